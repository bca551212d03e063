#pragma once
// A named set of sprites baked into one PNG plus the description the game's sprite loader reads:
//   {"texture": "demo.png", "pixelsPerUnit": 100,
//    "sprites": {"hero_idle_0": {"rect": [x, y, w, h], "pivot": [0.5, 0.1]}, ...}}
// rect is in PNG pixels from the top-left; pivot is a fraction of the sprite from its bottom-left.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "raster/canvas.hpp"

namespace hb::art {

inline constexpr Vec2 kPivotCentre{0.5f, 0.5f};

// What fills the gutter around a sprite, so filtering at its border samples sensible pixels.
enum class Gutter {
  Extend,  // the sprite's own border pixels repeated outwards
  Wrap,    // the opposite border, for tiles drawn repeatedly side by side
};

struct SpriteImage {
  std::string name;
  Canvas image;
  Vec2 pivot = kPivotCentre;
  Gutter gutter = Gutter::Extend;
};

// True for lowercase snake_case names such as "coin" or "hero_walk_3".
bool IsValidSpriteName(const std::string& name);

class Atlas {
 public:
  Atlas(std::string name, float pixelsPerUnit);

  const std::string& Name() const { return name_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const std::vector<SpriteImage>& Sprites() const { return sprites_; }

  // Throws std::invalid_argument for a bad or repeated name, an empty image or a pivot outside 0..1.
  void Add(std::string name, Canvas image, Vec2 pivot = kPivotCentre, Gutter gutter = Gutter::Extend);
  // An animation: adds name_0 .. name_{count-1}, drawing frame i with draw(i).
  void AddFrames(const std::string& name, int count, const std::function<Canvas(int)>& draw,
                 Vec2 pivot = kPivotCentre);

 private:
  std::string name_;
  float pixelsPerUnit_;
  std::vector<SpriteImage> sprites_;
};

struct SpriteRect {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vec2 pivot = kPivotCentre;
};

struct BakedAtlas {
  std::string name;
  float pixelsPerUnit = 100.0f;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, row by row
  std::vector<SpriteRect> rects;   // sorted by name

  std::string TextureFileName() const { return name + ".png"; }
  std::string DescriptionFileName() const { return name + ".atlas.json"; }
  std::string DescriptionJson() const;
  const SpriteRect* Find(const std::string& spriteName) const;
};

struct BakeOptions {
  int padding = 2;
  int maxSize = 1024;
};

// Packs and composes the sprites. Throws std::runtime_error when they do not fit.
BakedAtlas Bake(const Atlas& atlas, BakeOptions options = {});

// Writes <name>.png and <name>.atlas.json into the directory. Throws std::runtime_error on failure.
void WriteAtlas(const BakedAtlas& atlas, const std::filesystem::path& directory);
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads a PNG as straight-alpha RGBA. Throws std::runtime_error on failure.
std::vector<std::uint8_t> ReadPng(const std::filesystem::path& file, int& width, int& height);

}  // namespace hb::art
