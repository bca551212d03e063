#pragma once
// The sprite library: every sprite of every loaded atlas, by "atlas/sprite" name.
//
// An atlas is two files, <atlas>.png and <atlas>.atlas.json:
//   {"texture": "demo.png", "pixelsPerUnit": 100,
//    "sprites": {"hero_idle_0": {"rect": [x, y, w, h], "pivot": [0.5, 0.1]}, ...}}
// rect is in pixels with the origin top-left; pivot is a fraction of the rect with the origin
// bottom-left (optional, the centre by default). An atlas is checked completely before any of it is
// used: a broken file adds nothing.
//
// Sprites keep their address until the library is cleared (every new engine starts from an empty library), so
// components and records can hold plain pointers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite.hpp"

struct SDL_Surface;
struct SDL_Texture;

namespace hb {

// The pixels of one atlas image. The library keeps them in memory so that any render device (window
// or headless) can upload them when it first draws them.
struct Texture {
  // Takes ownership of `pixels` (RGBA, 8 bits a channel).
  Texture(SDL_Surface* pixels, std::string sourcePath);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Surface* surface = nullptr;
  std::string source;
  int width = 0;
  int height = 0;

  // Uploaded copies, one entry per render device. A device removes its entries when it closes, so
  // every entry still here belongs to a live device.
  struct Upload {
    uint64_t device = 0;
    SDL_Texture* image = nullptr;
    SDL_Texture* silhouette = nullptr;  // white with the image's alpha, made on the first flash
  };
  std::vector<Upload> uploads;
};

class SpriteLibrary {
 public:
  // Loads an atlas from a path ("data/sprites/demo.atlas.json") or by name ("demo", looked up in the
  // atlas directory). On failure returns false with one message naming the file, the JSON path and the
  // problem; the message goes to `error`, or to the debug log when no `error` is given.
  // Loading an atlas that is already loaded does nothing.
  static bool LoadAtlas(std::string_view pathOrName, std::string* error = nullptr);
  // Loads every *.atlas.json of a directory, in name order. Failures are reported one line each.
  static bool LoadAllAtlases(std::string_view directory, std::string* error = nullptr);

  // The sprite "atlas/sprite", or null with one error line in the log the first time a name is missed.
  static const Sprite* Get(std::string_view name);
  // The same without a log line, for code that only asks.
  static const Sprite* Find(std::string_view name);
  static bool HasAtlas(std::string_view atlasName);

  // Where atlases named without a path are found ("data/sprites" by default).
  static void SetDirectory(std::string directory);
  static const std::string& directory();

  // Forgets every atlas and sprite and the directory setting (a new engine starts from an empty library).
  static void Clear();
};

}  // namespace hb
