#pragma once
// Screens as the game's rules see them: any controller opens a screen by naming it, with the values it hands
// over. The screen manager (UIController, in ui/) registers itself behind this front, so the rules never include
// the interface; with no manager registered a request opens nothing.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frame/class_state.hpp"
#include "frame/front.hpp"

namespace hb {

// A value handed to a screen when it opens. Enumerations travel as their int value (see EnumValue in ui_screen.hpp).
using ScreenValue = std::variant<bool, int, float>;
using ScreenParameter = std::pair<std::string, ScreenValue>;
// Ordered (key, value) pairs. A screen reads the keys it knows and ignores the others.
using ScreenParameters = std::vector<ScreenParameter>;

// The names of the game's screens, for callers that open a screen whose class they do not see.
namespace ScreenNames {
inline constexpr const char* kUILevelScreen = "UILevelScreen";
inline constexpr const char* kUILevelUpScreen = "UILevelUpScreen";
inline constexpr const char* kUISpecialSkillsScreen = "UISpecialSkillsScreen";
inline constexpr const char* kUILevelContinueScreen = "UILevelContinueScreen";
inline constexpr const char* kUILevelVictoryScreen = "UILevelVictoryScreen";
inline constexpr const char* kUIRestartLevelScreen = "UIRestartLevelScreen";
inline constexpr const char* kUIWorldSelectScreen = "UIWorldSelectScreen";
inline constexpr const char* kUICharacterSelectScreen = "UICharacterSelectScreen";
inline constexpr const char* kUIHeroMenuScreen = "UIHeroMenuScreen";
inline constexpr const char* kUIAllItemsScreen = "UIAllItemsScreen";
inline constexpr const char* kUIShopMenu = "UIShopMenu";
inline constexpr const char* kUIBuyCoinsScreen = "UIBuyCoinsScreen";
inline constexpr const char* kUISettingsScreen = "UISettingsScreen";
inline constexpr const char* kUINoInternetConnection = "UINoInternetConnection";
inline constexpr const char* kUIPauseOverlay = "UIPauseOverlay";
}  // namespace ScreenNames

// What the screen manager offers below the interface; UIController's own operations of these names implement it.
class ScreenManager {
 public:
  // The front is empty in a fresh process.
  inline static const ClassState::Registration frontReset{"ScreenManager", &Front<ScreenManager>::Reset};

  virtual void ShowUIScreen(std::optional<std::string> screen, bool hidePrevious,
                            std::optional<ScreenParameters> parameters, bool registerInHistory) = 0;
  virtual void ShowUIScreenAfterDelay(float delaySeconds, std::string screen, bool hidePrevious,
                                      std::optional<ScreenParameters> parameters) = 0;

 protected:
  ~ScreenManager() = default;
};

class Screens {
 public:
  // Shows the screen named `name` over (or, with `hidePrevious`, in place of) the one in front, recorded in the
  // history for the back action.
  static void Show(const std::string& name, bool hidePrevious = true,
                   std::optional<ScreenParameters> parameters = std::nullopt) {
    if (ScreenManager* manager = Front<ScreenManager>::Get()) {
      manager->ShowUIScreen(name, hidePrevious, std::move(parameters), true);
    }
  }

  // The same after `delaySeconds` of game time; lost if the manager goes first.
  static void ShowAfterDelay(float delaySeconds, const std::string& name, bool hidePrevious = true) {
    if (ScreenManager* manager = Front<ScreenManager>::Get()) {
      manager->ShowUIScreenAfterDelay(delaySeconds, name, hidePrevious, std::nullopt);
    }
  }
};

}  // namespace hb
