#pragma once
// A screen that only counts how often the screen manager showed and hid it: it stands in for the screens a
// screen under test opens.
#include <optional>

#include "ui/ui_screen.hpp"

namespace hb::test {

class CountingScreen : public UIScreen {
 public:
  void ShowScreen(const std::optional<ScreenParameters>&) override { ++shown; }
  void HideScreen() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
};

}  // namespace hb::test
