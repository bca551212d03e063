/*
 * Looks up screen parameters by key with one linear search, which the typed getters share.
 */
#include "ui/ui_screen.hpp"

namespace hb {
namespace {

template <class T>
std::optional<T> Find(const std::optional<ScreenParameters>& parameters, std::string_view key) {
  if (!parameters) return std::nullopt;
  for (const auto& [name, value] : *parameters) {
    if (name != key) continue;
    // The first pair with the name decides: if "Count" comes as a float and then as an int,
    // Find<int> returns nothing.
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> GetBool(const std::optional<ScreenParameters>& parameters, std::string_view key) {
  return Find<bool>(parameters, key);
}

std::optional<int> GetInt(const std::optional<ScreenParameters>& parameters, std::string_view key) {
  return Find<int>(parameters, key);
}

std::optional<float> GetFloat(const std::optional<ScreenParameters>& parameters, std::string_view key) {
  return Find<float>(parameters, key);
}

}  // namespace hb
