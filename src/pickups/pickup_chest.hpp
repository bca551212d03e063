#pragma once
// A chest the hero's weapons can break. Broken, it drops one pickup drawn by weight (or nothing) and stays
// broken until its refresh time has passed and it is out of the camera's view, so it never comes back
// where the player can see it. A new run leaves chests as they are.
//
// One that drops nothing says so: it plays its "Emptied" animation (a puff of dust, a moth, a greyed wreck) in
// place of the plain wreck, and the word for "empty" rises over it.
#include <functional>

#include "enemies/damagable.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace hb {

class AnimationController;
class Collider2D;
class PickupChestConfigSO;
struct PickupChestLootElement;
class SpriteRenderer;

class PickupChest : public Component, public IDamagable {
 public:
  // How far outside the view (as a share of it) the chest must be before it comes back.
  static constexpr float kViewportMargin = 0.1f;

  // Set in the scene.
  PickupChestConfigSO* pickupChestConfig = nullptr;
  SpriteRenderer* myRenderer = nullptr;

  void ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) override;
  // Only a whole chest can be hit.
  bool PlayerCanDamage() const override { return isActive; }

  // Whole again: full health, its collider back, the "Idle" animation.
  void RefreshChest();
  // Breaks now: the break animation, then the drop; from now on its refresh time runs.
  void DestroyChest();
  // Draws the drop by weight: nothing ("Chest empty" in the log) or one of the loot entries; whether it
  // dropped something.
  bool DropRandomPickup();
  void SpawnLoot(const PickupChestLootElement& loot);
  // Refreshes the chest when it is outside the level camera's view by more than the margin.
  bool TryRefresh();

  bool IsActive() const { return isActive; }
  // Broken, and it held nothing.
  bool WasEmpty() const { return !isActive && wasEmpty; }
  int CurrentHP() const { return currentHP; }
  float RefreshTimer() const { return refreshTimer; }
  AnimationController* Animator() const { return myAnimator; }

  void Start() override;
  // The refresh time runs only while the chest is switched on, as a per-frame count would.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The hit animation, then rest again.
  Routine ShowHit();
  // The break animation, then the drop.
  Routine BreakOpen();
  void OnBreakAnimationFinished();
  // The refresh time, counted down on every frame the chest lies broken, then the wait until nobody can see it come
  // back; then it is whole again.
  Routine RefreshWhenOutOfView();
  void StartRefreshCount();

  AnimationController* myAnimator = nullptr;  // on itself or a child, found at start
  Collider2D* myCollider = nullptr;           // on itself or a child, found at start
  int currentHP = 0;
  bool isActive = false;
  bool wasEmpty = false;
  float refreshTimer = 0.0f;
  RoutineHandle refreshCount;
};

}  // namespace hb
