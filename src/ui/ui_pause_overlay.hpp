#pragma once
// The pause of a run: a small overlay over the level screen with one Resume button, holding the game while it
// shows. `PauseKeys` opens it: Escape or P during a run, or the window losing the focus (a player called away
// loses nothing). Escape or P on the overlay resume. Under a screen that already holds the game (the level-up
// choice, the continue offer, an advertisement, the end screens) nothing opens: the game simply stays held, and
// getting the focus back never lets it go on by itself.
#include <optional>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/time.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class Transform;

class UIPauseOverlay : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIPauseOverlay";

  // The screen's objects under `canvas`: the root "UIPauseOverlay" (hidden) with this component.
  static UIPauseOverlay& Build(Transform& canvas);

  // Shown over the level screen: holds the game (time scale 0). Hidden: lets it go on.
  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // Back to the run.
  void OnResumeButtonClicked();

  // Opens the overlay over a running level screen; false (and nothing changes) when something else is on top.
  static bool PauseRun();
};

// Listens for the inputs that pause and resume a run, every frame, paused or not.
class PauseKeys : public Component {
 public:
  void Update() override;
  // Escape closed a screen in this frame (so it does not also leave the game from the screen beneath).
  static bool UsedEscapeThisFrame() { return escapeUsedInFrame_ == Time::frameCount(); }
  static void ResetStatics() { escapeUsedInFrame_ = -1; }
  inline static const ClassState::Registration classStateReset{"PauseKeys", &ResetStatics};

 private:
  inline static int64_t escapeUsedInFrame_ = -1;
};

}  // namespace hb
