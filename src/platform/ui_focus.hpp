#pragma once
// Gamepad focus on a screen's buttons. A screen that can be played with a pad lists its buttons in a
// UIFocusGroup, in the order the d-pad walks them; while the screen is shown the d-pad (or the stick flicked)
// moves the focus along that order, a bright outline shows the focused button, and A presses it as a click would.
//
// Only while a pad is connected (without one the screens look as they always did), only the group shown last
// listens (a screen opened over another takes the pad), and not while an advertisement or the store's payment
// sheet covers everything. The focus skips buttons that are hidden or not interactable, and starts on the first
// one each time the screen is shown.
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace hb {

class Clickable;
class GameObject;

class UIFocusGroup : public Component {
 public:
  // In the order the focus walks them: Up and Left go back, Down and Right go on (without wrapping round).
  std::vector<Clickable*> buttons;

  // The group that listens to the pad now: the one shown last, while a pad is connected.
  static UIFocusGroup* Current();
  // "UILevelUpScreen/SkillBox1": the current group's object and its focused button; nothing when no button has
  // the focus.
  static std::optional<std::string> FocusedPath();

  // The focused button, when one of the list is shown and interactable.
  Clickable* Focused() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool Usable(std::size_t index) const;
  // The first usable button from `from` going by `step`, or the current index when there is none.
  void MoveFocus(int step);
  void PlaceOutline();
  GameObject& Outline();

  std::size_t focused_ = 0;
  GameObject* outline_ = nullptr;
};

}  // namespace hb
