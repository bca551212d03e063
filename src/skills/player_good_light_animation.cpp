/*
 * Plays "Idle" on start and on every enable, and stops all animations on disable; without a
 * controller set, each of these calls does nothing.
 */
#include "skills/player_good_light_animation.hpp"

#include "presentation/animation_controller.hpp"

namespace hb {

void PlayerGoodLightAnimation::Start() { PlayIdle(); }

void PlayerGoodLightAnimation::OnEnable() { PlayIdle(); }

void PlayerGoodLightAnimation::OnDisable() {
  if (goodLightAnimationController) goodLightAnimationController->StopAllAnimations();
}

void PlayerGoodLightAnimation::PlayIdle() {
  if (goodLightAnimationController) goodLightAnimationController->PlayAnimation("Idle", true, 0);
}

}  // namespace hb
