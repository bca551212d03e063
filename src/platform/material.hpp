#pragma once
// A material: named float properties that change how a renderer draws. Shared between renderers
// (one per enemy, so a hit flashes only that enemy, or one for a whole group).
//
// Properties the sprite drawing understands:
//   "_Flash"  0..1, blends the sprite toward white (hit flashes)
//   "_Alpha"  multiplies the sprite's alpha (fades)
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  bool HasProperty(std::string_view property) const;

  static constexpr std::string_view kFlash = "_Flash";
  static constexpr std::string_view kAlpha = "_Alpha";

 private:
  // A handful of properties at most: a flat list beats a map here.
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace hb
