/*
 * Times the main weapon's swings, publishes the cooldown and deals the damage shortly after each
 * swing starts. DoUpdate gathers time until Swing is due; Swing shows the hero's weapon area,
 * starts DamageAfterSwing and plays the animation whose callback hides the area again. The damage
 * itself is done by the function handed to SetUp, so a swing before that hurts nothing.
 */
#include "skills/axe_controller.hpp"

#include <utility>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/collider_2d.hpp"
#include "platform/game_object.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/whole_numbers.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/weapon.hpp"
#include "skills/weapons_controller.hpp"

namespace hb {

void AxeController::SetUp(float timerSync, std::function<void(Collider2D*, int)> damageInsideCollider) {
  axeDelay = timerSync;
  damageInsideColliderFunction = std::move(damageInsideCollider);
}

void AxeController::DoUpdate(float deltaTime) {
  if (!axe) return;
  axeDelay += deltaTime;
  const float attackDelay = axe->AttackDelay;
  // A delay of 0 or less swings every frame, always at a full cooldown.
  const int cooldown = attackDelay > 0.0f ? ClampToInt(100.0f * axeDelay / attackDelay) : 100;
  // Raised before the timer is reset, so the frame that swings still reports its full cooldown.
  // With a delay of 2, a timer of 0.5 gives 25.
  if (MainWeaponCooldownChangedEvent) MainWeaponCooldownChangedEvent->RaiseEvent(cooldown);
  if (axeDelay < attackDelay) return;
  // Time beyond the delay is dropped, so one long frame gives one swing.
  axeDelay = 0.0f;
  Swing();
}

void AxeController::Swing() {
  CharacterGO* hero = WeaponsController::Hero();
  const Ref<GameObject> area = hero ? hero->WeaponAoE : nullptr;
  if (area) area->SetActive(true);
  StartRoutine(DamageAfterSwing());
  if (AnimationController* animator = hero ? hero->MyAnimator() : nullptr) {
    // The callback holds a Ref and tests it, as the area may be gone by then.
    animator->PlayAnimation("Attack", true, kAttackPriority, [area] {
      if (area) area->SetActive(false);
    });
  }
  AudioController::PlayRandom({"AxeFling01", "AxeFling02", "AxeFling03"}, true);
}

Routine AxeController::DamageAfterSwing() {
  co_await WaitForSeconds{kDamageDelay};
  if (!axeCollider) {
    CharacterGO* hero = WeaponsController::Hero();
    if (hero && hero->WeaponAoE) axeCollider = hero->WeaponAoE->GetComponentInChildren<BoxCollider2D>(true);
  }
  if (axeCollider && damageInsideColliderFunction) {
    // The damage is read after the wait, so a change during the swing counts.
    damageInsideColliderFunction(axeCollider.Get(), WeaponsController::AttackDamage());
  }
}

void AxeController::BindChannels(GameChannels& channels) {
  MainWeaponCooldownChangedEvent = &channels.mainWeaponCooldownChanged;
}

}  // namespace hb
