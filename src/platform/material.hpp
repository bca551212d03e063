#pragma once
// A material: named float properties that change how a renderer draws. Shared between renderers
// (one per enemy, so a hit flashes only that enemy, or one for a whole group).
//
// Properties the sprite drawing understands:
//   "_Flash"  0..1, blends the sprite toward white (hit flashes)
//   "_Alpha"  multiplies the sprite's alpha (fades)
//
// Properties the interface's images understand (simple and tiled ones, see UIImage), for backgrounds that
// scroll on their own:
//   "_ScrollSpeedX", "_ScrollSpeedY"  how fast the texture slides, in texture repeats (UV) per second
//   "_UnscaledTime"                   the clock they slide by, in seconds
// The texture offset is speed times time, wrapped into [0, 1) per axis (TextureOffset). The screen manager
// writes the unscaled time since start into its scrolling materials every frame, so a background keeps
// drifting while the game is paused. The offset moves the texture under the image: a positive X shows the
// texture's next columns, so the pattern travels left; a positive Y travels down.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.hpp"

namespace hb {

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  bool HasProperty(std::string_view property) const;

  // "_ScrollSpeedX" and "_ScrollSpeedY" at once.
  void SetScrollSpeed(Vector2 uvPerSecond);
  // Where the texture starts, as fractions of it in [0, 1) (origin bottom-left): the scroll speed times
  // "_UnscaledTime", wrapped. Zero without a speed, and for values that are not finite.
  Vector2 TextureOffset() const;

  static constexpr std::string_view kFlash = "_Flash";
  static constexpr std::string_view kAlpha = "_Alpha";
  static constexpr std::string_view kScrollSpeedX = "_ScrollSpeedX";
  static constexpr std::string_view kScrollSpeedY = "_ScrollSpeedY";
  static constexpr std::string_view kUnscaledTime = "_UnscaledTime";

 private:
  // A handful of properties at most: a flat list beats a map here.
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace hb
