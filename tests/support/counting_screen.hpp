#pragma once
// A screen that only counts how often the screen manager showed and hid it, and keeps what it was last shown with:
// it stands in for the screens a screen or controller under test opens.
#include <optional>

#include "ui/ui_screen.hpp"

namespace hb::test {

class CountingScreen : public UIScreen {
 public:
  void ShowScreen(const std::optional<ScreenParameters>& given) override {
    ++shown;
    parameters = given;
  }
  void HideScreen() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
  std::optional<ScreenParameters> parameters;  // of the last show
};

}  // namespace hb::test
