#include "platform/material.hpp"

#include <algorithm>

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

bool Material::HasProperty(std::string_view property) const {
  return std::any_of(floats_.begin(), floats_.end(), [&](const auto& entry) { return entry.first == property; });
}

}  // namespace hb
