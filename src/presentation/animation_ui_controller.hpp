#pragma once
// The interface twin of AnimationController: drives UI images and advances in real time (it keeps playing
// while the game is paused).
#include "presentation/animation_controller.hpp"

namespace hb {

class AnimationUIController final : public BasicAnimationController<AnimationUISetupElement, AnimationClock::Unscaled> {
};

}  // namespace hb
