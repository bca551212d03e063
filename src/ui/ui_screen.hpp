#pragma once
// Screens: every menu and in-run panel is a scene object whose component derives from UIScreen.
// The screen manager (UIController) knows them by their class name, so any part of the game can open a
// screen by naming it (frame/screens.hpp), without including the screen's class or holding a reference to it.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "frame/screens.hpp"
#include "platform/component.hpp"

namespace hb {

class UIScreen : public Component {
 public:
  // Makes the screen visible and fills it. Called again while the screen is already visible, it must
  // simply show the screen again.
  virtual void ShowScreen(const std::optional<ScreenParameters>& parameters) = 0;
  // Makes the screen invisible and undoes what it changed while shown (the time scale, for example).
  virtual void HideScreen() = 0;
  // The screen manager calls this on every registered screen once it has shown or hidden screens, so a screen
  // that depends on what lies over it (the level screen's heads-up display) can follow at once.
  virtual void OnShownScreensChanged() {}
};

// Every screen class names itself with `static constexpr const char* kScreenName`, the same text as its
// class name; this is what lets UIController::ShowUIScreen<T>() stand for ShowUIScreen(T::kScreenName).
template <class T>
concept NamedScreen = std::is_base_of_v<UIScreen, T> && requires {
  { T::kScreenName } -> std::convertible_to<const char*>;
};

// The value of the first pair named `key`, when it holds that type; absent otherwise (no list, no such
// key, or a value of another type).
std::optional<bool> GetBool(const std::optional<ScreenParameters>& parameters, std::string_view key);
std::optional<int> GetInt(const std::optional<ScreenParameters>& parameters, std::string_view key);
std::optional<float> GetFloat(const std::optional<ScreenParameters>& parameters, std::string_view key);

// An enumeration as a screen value, and back.
template <class E>
  requires std::is_enum_v<E>
ScreenValue EnumValue(E value) {
  return ScreenValue(static_cast<int>(value));
}

template <class E>
  requires std::is_enum_v<E>
std::optional<E> GetEnum(const std::optional<ScreenParameters>& parameters, std::string_view key) {
  const std::optional<int> raw = GetInt(parameters, key);
  if (!raw) return std::nullopt;
  return static_cast<E>(*raw);
}

}  // namespace hb
