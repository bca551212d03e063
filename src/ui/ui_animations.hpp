#pragma once
// The opening animation shared by the level-up screen and the end-of-run screens: the background fades in,
// then each frame element grows from nothing to full size, one after another. It runs in unscaled time, so it
// plays while the game is paused.
#include <vector>

#include "platform/game_object.hpp"
#include "platform/image.hpp"
#include "platform/routine.hpp"

namespace hb {

class UIGraphic;

class UIAnimations {
 public:
  static constexpr float firstPhaseTime = 0.2f;
  static constexpr float secondPhaseTime = 0.25f;

  // A routine, not yet started, for the calling screen to start on its own object, once per opening: it
  // takes the background colour as it is when the routine starts.
  static Routine ShowScreenRoutine(Image& backgroundImage, GameObject& frame,
                                   float firstPhaseDuration = firstPhaseTime,
                                   float secondPhaseDuration = secondPhaseTime);
  static Routine ShowScreenRoutine(Image& backgroundImage, const std::vector<GameObject*>& frameElements,
                                   float firstPhaseDuration = firstPhaseTime,
                                   float secondPhaseDuration = secondPhaseTime);
  // The same over a background of the interface kit (an image or a text of a canvas).
  static Routine ShowScreenRoutine(UIGraphic& backgroundImage, GameObject& frame,
                                   float firstPhaseDuration = firstPhaseTime,
                                   float secondPhaseDuration = secondPhaseTime);
  static Routine ShowScreenRoutine(UIGraphic& backgroundImage, const std::vector<GameObject*>& frameElements,
                                   float firstPhaseDuration = firstPhaseTime,
                                   float secondPhaseDuration = secondPhaseTime);
};

}  // namespace hb
