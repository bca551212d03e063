#pragma once
// The notice that an online action (a store purchase, a rewarded video) needs a connection. Its one button goes
// back to the screen it was opened from.
#include <optional>

#include "ui/ui_screen.hpp"

namespace hb {

class Transform;

class UINoInternetConnection : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UINoInternetConnection";

  // The screen's objects under `canvas`: the root "UINoInternetConnection" (hidden) with this component.
  static UINoInternetConnection& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // The back action.
  void OnButtonClicked();
};

}  // namespace hb
