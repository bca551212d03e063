#include "presentation/animation_ui_controller.hpp"

namespace hb {

void AnimationUIController::OnEnable() {
  if (_animationKeyToPlayOnEnable.empty()) return;
  // Routines end when the object is disabled, so whatever was playing then is cleared first.
  StopAllAnimations();
  PlayAnimation(_animationKeyToPlayOnEnable, true, 0);
}

}  // namespace hb
