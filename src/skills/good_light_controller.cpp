/*
 * Times the aura's strikes and hands each one to a damage function supplied from outside. SetUp
 * must run first: it looks up the capsule on the hero's aura and stores the function. DoUpdate
 * then adds up frame time and strikes whenever AttackDelay is reached.
 */
#include "skills/good_light_controller.hpp"

#include <utility>

#include "platform/collider_2d.hpp"
#include "platform/game_object.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/whole_numbers.hpp"
#include "skills/weapon.hpp"
#include "skills/weapons_controller.hpp"

namespace hb {

void GoodLightController::SetUp(float syncTimer, std::function<void(Collider2D*, int)> damageInsideCollider) {
  // The count goes on from syncTimer: with 0.4 and an AttackDelay of 1, the first strike comes 0.6
  // seconds later.
  goodLightDelay = syncTimer;
  CharacterGO* hero = WeaponsController::Hero();
  GameObject* aura = hero ? hero->GoodLightSkillObject : nullptr;
  goodLightCollider = aura ? aura->GetComponentInChildren<CapsuleCollider2D>(true) : nullptr;
  damageInsideColliderFunction = std::move(damageInsideCollider);
}

bool GoodLightController::AuraShown() {
  const CharacterGO* hero = WeaponsController::Hero();
  return hero && hero->GoodLightSkillObject && hero->GoodLightSkillObject->activeSelf();
}

void GoodLightController::DoUpdate(float deltaTime) {
  if (static_cast<float>(PlayerController::GoodLight) <= 0.0f || !goodLight) return;
  goodLightDelay += deltaTime;
  if (goodLightDelay < goodLight->AttackDelay) return;
  // Time beyond AttackDelay is dropped, so one call strikes at most once.
  goodLightDelay = 0.0f;
  if (goodLightCollider && damageInsideColliderFunction) {
    // Attack is read at the strike, so later upgrades count: 25 gives 10.
    const float attack = PlayerController::Attack;
    damageInsideColliderFunction(goodLightCollider.Get(), ClampToInt(attack * kAttackShare));
  }
}

}  // namespace hb
