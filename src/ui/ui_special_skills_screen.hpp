#pragma once
// The heroes' special skills, explained: a page opened from the hero menu and left with its back button.
#include <optional>

#include "ui/ui_screen.hpp"

namespace hb {

class Transform;

class UISpecialSkillsScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UISpecialSkillsScreen";

  // The screen's objects under `canvas`: the root "UISpecialSkillsScreen" (hidden) with this component and its
  // "BackButton".
  static UISpecialSkillsScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // Always to the hero menu.
  void OnBackButtonClicked();
};

}  // namespace hb
