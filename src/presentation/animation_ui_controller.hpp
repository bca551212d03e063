#pragma once
// The interface twin of AnimationController: drives UI images, advances in real time (it keeps playing
// while the game is paused) and can start a chosen animation whenever its object is enabled.
#include <string>

#include "presentation/animation_controller.hpp"

namespace hb {

class AnimationUIController final : public BasicAnimationController<AnimationUISetupElement, AnimationClock::Unscaled> {
 public:
  // Played, after stopping everything, each time the object is enabled; empty means none.
  std::string _animationKeyToPlayOnEnable;

  void OnEnable() override;
};

}  // namespace hb
