#include "platform/material.hpp"

#include <algorithm>
#include <cmath>

namespace hb {

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [key, stored] : floats_) {
    if (key == property) {
      stored = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [key, stored] : floats_) {
    if (key == property) return stored;
  }
  return fallback;
}

void Material::SetScrollSpeed(Vector2 uvPerSecond) {
  SetFloat(kScrollSpeedX, uvPerSecond.x);
  SetFloat(kScrollSpeedY, uvPerSecond.y);
}

namespace {

// How far past its last whole repeat a texture sliding at `speed` has come after `time`, in [0, 1).
float WrappedTravel(float speed, float time) {
  const double travel = static_cast<double>(speed) * static_cast<double>(time);
  if (!std::isfinite(travel)) return 0.0f;
  const float wrapped = static_cast<float>(travel - std::floor(travel));
  return wrapped < 1.0f ? wrapped : 0.0f;  // a value just below a whole repeat can round up to it
}

}  // namespace

Vector2 Material::TextureOffset() const {
  const float time = GetFloat(kUnscaledTime, 0.0f);
  return {WrappedTravel(GetFloat(kScrollSpeedX, 0.0f), time), WrappedTravel(GetFloat(kScrollSpeedY, 0.0f), time)};
}

bool Material::HasProperty(std::string_view property) const {
  return std::any_of(floats_.begin(), floats_.end(), [&](const auto& entry) { return entry.first == property; });
}

}  // namespace hb
