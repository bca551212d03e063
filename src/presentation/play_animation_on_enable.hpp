#pragma once
// Plays one animation of an object's animator whenever the object is switched on, and stops it when it
// is switched off: effects that exist only while shown, like the axe's sweep over the ground.
#include <string>

#include "platform/component.hpp"
#include "presentation/animation_controller.hpp"

namespace hb {

class PlayAnimationOnEnable : public Component {
 public:
  AnimationController* animator = nullptr;
  std::string key = "Idle";

  void OnEnable() override {
    if (animator) animator->PlayAnimation(key, true, 0);
  }
  void OnDisable() override {
    if (animator) animator->StopAllAnimations();
  }
};

}  // namespace hb
