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

// The pixels of one atlas image. Loading an atlas reads only the image's header (its size); the pixels are
// decoded when a render device first draws the texture, so a run that never draws never decodes. A device that
// has uploaded the pixels gives the decoded copy back, and another that needs them later decodes them again.
struct Texture {
  // Pixels in hand (RGBA, 8 bits a channel), kept for the texture's life: there is no file to read them again.
  Texture(SDL_Surface* pixels, std::string sourcePath);
  // An image file whose header said `width` x `height`, decoded on first use.
  Texture(std::string sourcePath, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The pixels, decoded from the file now when they are not in memory. Null when the file cannot be decoded, or
  // decodes to another size than its header said: one error naming the file goes to the log, and the texture
  // stays broken (it draws nothing) rather than being read again every frame.
  SDL_Surface* Pixels();
  // Frees the decoded pixels when they can be read again from the file.
  void ReleasePixels();
  bool decoded() const { return surface_ != nullptr; }
  bool broken() const { return broken_; }
  // How many times the file has been decoded.
  int decodeCount() const { return decodes_; }

  std::string source;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 0;  // of every sprite on it; 0 when it is not an atlas's image
  std::vector<Rect> spriteRects;  // where its sprites lie, in its pixels


  // Uploaded copies, one entry per render device. A device removes its entries when it closes, so
  // every entry still here belongs to a live device.
  struct Upload {
    uint64_t device = 0;
    SDL_Texture* image = nullptr;
    SDL_Texture* silhouette = nullptr;  // white with the image's alpha, made on the first flash
    float scale = 1.0f;                 // of `image` and `silhouette` to the atlas image
    bool overlay = false;               // drawn outside the world too (the interface), at sizes of its own
  };
  std::vector<Upload> uploads;

 private:
  SDL_Surface* surface_ = nullptr;
  bool fromFile_ = false;
  bool broken_ = false;
  int decodes_ = 0;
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
