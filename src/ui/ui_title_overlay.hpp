#pragma once
// The game's opening: its name on a banner under its emblem, over the first screen from the very first frame, so a
// start never shows an empty field. It holds for a moment and then fades out in real time; a press on it skips it
// (and goes no further), and it goes at once when the screen under it changes, so a choice made without touching
// it (through the automation harness) is never hidden. It is not one of the registered screens: the screen
// manager's active and visible screens are those under it, as they would be without it.
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui_controls.hpp"

namespace hb {

class Transform;
class UIGraphic;

class UITitleOverlay : public Component, public IPointerDownHandler {
 public:
  static constexpr const char* kObjectName = "UITitleOverlay";
  // Real seconds: fully shown, then fading out.
  static constexpr float kHoldSeconds = 1.3f;
  static constexpr float kFadeSeconds = 0.6f;
  // The rays behind the emblem swell and settle by this share once in this many seconds.
  static constexpr float kRaysBreath = 0.05f;
  static constexpr float kRaysBreathSeconds = 1.6f;

  // The overlay's objects under `canvas`, shown; build it after every screen so that it lies over them all.
  static UITitleOverlay& Build(Transform& canvas);

  bool Shown() const;
  // 1 while it holds, down to 0 as it fades.
  float Opacity() const { return opacity_; }

  void OnPointerDown(const PointerEventData& data) override;
  void Update() override;

 private:
  void SetOpacity(float opacity);
  void Close();

  std::vector<UIGraphic*> graphics_;  // everything it draws, faded together
  Transform* rays_ = nullptr;
  float elapsed_ = 0.0f;
  float opacity_ = 1.0f;
  // The screen it was first seen over; once another is shown the overlay goes.
  std::optional<std::string> screenUnder_;
  bool sawScreen_ = false;
};

}  // namespace hb
