#pragma once
// Sprites: named rectangles of an atlas texture, with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>

#include "platform/math.hpp"

namespace hb {

struct Texture;  // pixels owned by the sprite library; uploaded to each render device on first use

struct Sprite {
  std::string name;                  // "atlas/sprite", e.g. "demo/hero_idle_0"
  std::shared_ptr<Texture> texture;  // shared with every sprite of the atlas
  Rect rect;                         // pixels in the texture, origin top-left
  Vector2 pivot{0.5f, 0.5f};         // fraction of the rect, origin bottom-left
  float pixelsPerUnit = 100.0f;

  // Size in world units.
  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace hb
