#pragma once
// The hero's main weapon: a swing every AttackDelay seconds that hurts what is inside the hero's axe area a
// moment after the swing starts. The cooldown is published every frame the weapons act, as a percentage.
#include <functional>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/routine.hpp"

namespace hb {

struct GameChannels;

class BoxCollider2D;
class Collider2D;
class IntEventChannelSO;
class Weapon;

class AxeController : public Component {
 public:
  // The blade reaches the area this long (game time) after the swing starts.
  static constexpr float kDamageDelay = 0.1f;
  // Above walking and being hit, below dying.
  static constexpr int kAttackPriority = 2;

  // Scene data.
  Weapon* axe = nullptr;
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  IntEventChannelSO* MainWeaponCooldownChangedEvent = nullptr;

  // The area of the current hero's WeaponAoE; looked up again whenever it is gone (a new hero).
  Ref<BoxCollider2D> axeCollider;
  std::function<void(Collider2D*, int)> damageInsideColliderFunction;

  void SetUp(float timerSync, std::function<void(Collider2D*, int)> damageInsideCollider);
  void DoUpdate(float deltaTime);

  // Seconds since the last swing; the other weapons start in step with it.
  float CurrentTimer() const { return axeDelay; }

 private:
  void Swing();
  Routine DamageAfterSwing();

  float axeDelay = 0.0f;
};

}  // namespace hb
