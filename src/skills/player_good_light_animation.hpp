#pragma once
// Keeps the good light's glow animation running whenever the aura is shown.
#include "platform/component.hpp"

namespace hb {

class AnimationController;

class PlayerGoodLightAnimation : public Component {
 public:
  // Scene data: the aura's animator, with an "Idle" animation.
  AnimationController* goodLightAnimationController = nullptr;

  void Start() override;
  void OnEnable() override;
  // A hidden aura's animation routines are gone; stopping marks them so, and the next show starts afresh.
  void OnDisable() override;

 private:
  void PlayIdle();
};

}  // namespace hb
