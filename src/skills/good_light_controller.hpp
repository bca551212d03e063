#pragma once
// The good light: an aura around the hero that hurts everything inside it every AttackDelay seconds, for
// 40 % of the hero's attack. Its size follows the "GoodLight" statistic (the weapons scale the aura object).
#include <functional>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace hb {

class CapsuleCollider2D;
class Collider2D;
class Weapon;

class GoodLightController : public Component {
 public:
  static constexpr float kAttackShare = 0.4f;

  // Scene data.
  Weapon* goodLight = nullptr;

  float goodLightDelay = 0.0f;
  // The aura's area: the first capsule on the hero's aura object or below it, taken at set-up.
  Ref<CapsuleCollider2D> goodLightCollider;
  std::function<void(Collider2D*, int)> damageInsideColliderFunction;

  void SetUp(float syncTimer, std::function<void(Collider2D*, int)> damageInsideCollider);
  void DoUpdate(float deltaTime);

  // Whether the spawned hero's aura is shown now.
  static bool AuraShown();
};

}  // namespace hb
