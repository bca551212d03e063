#include "pickups/pickup_chest.hpp"

#include <string>
#include <utility>

#include "enemies/enemy.hpp"
#include "level/camera_controller.hpp"
#include "pickups/pickup_chest_config_so.hpp"
#include "platform/camera.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/time.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "player/whole_numbers.hpp"
#include "presentation/damage_numbers.hpp"

namespace hb {
namespace {

const std::string kIdleKey = "Idle";
const std::string kDamageKey = "Damage";
const std::string kDeathKey = "Death";
const std::string kEmptyKey = "EmptyDestroyed";
const std::string kEmptiedKey = "Emptied";
const std::string kEmptyNoticeKey = "UI.CHEST_EMPTY";

constexpr int kIdlePriority = 0;
constexpr int kDamagePriority = 1;
constexpr int kDeathPriority = 2;
// Above the break itself: the empty chest shows until the chest is whole again.
constexpr int kEmptyPriority = 3;

constexpr Vector3 kLootOffset{0.0f, 0.1f, 0.0f};

Camera* LevelCamera() {
  const CameraController* cameraController = CameraController::cameraControllerReference;
  return cameraController ? cameraController->LevelCamera() : nullptr;
}

}  // namespace

void PickupChest::Start() {
  gameObject().layer = IDamagable::kLayer;
  myAnimator = gameObject().GetComponentInChildren<AnimationController>(true);
  myCollider = gameObject().GetComponentInChildren<Collider2D>(true);
  RefreshChest();
}

void PickupChest::OnEnable() {
  if (started() && !isActive) StartRefreshCount();
}

void PickupChest::OnDisable() {
  StopRoutine(refreshCount);
  refreshCount = {};
}

void PickupChest::RefreshChest() {
  StopRoutine(refreshCount);
  refreshCount = {};
  isActive = true;
  wasEmpty = false;
  currentHP = pickupChestConfig ? pickupChestConfig->MaxHP : 0;
  if (myCollider) myCollider->SetEnabled(true);
  if (myAnimator) {
    // Stopped first: the empty chest's animation outranks the idle one and would keep it out.
    myAnimator->StopAllAnimations();
    myAnimator->PlayAnimation(kIdleKey, false, kIdlePriority);
  }
}

void PickupChest::ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) {
  if (!isActive) return;
  // Chests have no defence: the whole hit lands.
  currentHP = SaturatingSub(currentHP, damage);
  if (onDamageTaken) onDamageTaken(damage);
  AudioController::PlayRandom(Enemy::kDamagedSounds, true);
  if (currentHP <= 0) {
    DestroyChest();
    return;
  }
  if (myAnimator) StartRoutine(ShowHit());
}

Routine PickupChest::ShowHit() {
  const bool shown = co_await myAnimator->PlayToEnd(kDamageKey, true, kDamagePriority);
  if (!shown) co_return;
  // The hit animation still counts as playing while it reports its end, and it outranks the idle one.
  myAnimator->StopAllAnimations();
  myAnimator->PlayAnimation(kIdleKey, true, kIdlePriority);
}

void PickupChest::DestroyChest() {
  isActive = false;
  if (myCollider) myCollider->SetEnabled(false);
  refreshTimer = pickupChestConfig ? pickupChestConfig->RefreshTime : 0.0f;
  StartRefreshCount();
  if (!myAnimator) {
    OnBreakAnimationFinished();
    return;
  }
  // A refresh before the break has played out stops the animation, and with it the drop.
  StartRoutine(BreakOpen());
}

Routine PickupChest::BreakOpen() {
  const bool broken = co_await myAnimator->PlayToEnd(kDeathKey, true, kDeathPriority);
  if (!broken) co_return;
  OnBreakAnimationFinished();
}

void PickupChest::OnBreakAnimationFinished() {
  wasEmpty = !DropRandomPickup();
  // The wreck shows until the chest is whole again, the emptied one when nothing came out (the plain one for
  // chests without that animation). It carries no callback: the drop above is the only one a break makes,
  // even when the wreck's animation does not loop.
  if (myAnimator) {
    const bool emptied = wasEmpty && myAnimator->_animations.contains(kEmptiedKey);
    myAnimator->PlayAnimation(emptied ? kEmptiedKey : kEmptyKey, true, kEmptyPriority);
  }
  if (!wasEmpty) return;
  if (DamageNumbers* texts = DamageNumbers::Current()) {
    texts->ShowNotice(Localization::Translate(kEmptyNoticeKey), texts->AboveOf(gameObject()));
  }
}

void PickupChest::StartRefreshCount() {
  StopRoutine(refreshCount);
  refreshCount = StartRoutine(RefreshWhenOutOfView());
}

Routine PickupChest::RefreshWhenOutOfView() {
  // Counted from the frame of the break: a break in a contact or a weapon's update still counts its own frame.
  co_await NextRoutinePass{};
  for (;;) {
    refreshTimer -= Time::deltaTime();
    // Past its refresh time it waits, the clock running on, until it is out of view; then it is whole again.
    if (refreshTimer < 0.0f && TryRefresh()) co_return;
    co_await NextFrame{};
  }
}

bool PickupChest::DropRandomPickup() {
  if (!pickupChestConfig) return false;
  const PickupChestConfigSO& config = *pickupChestConfig;
  int total = config.EmptyChestProbabilityWeight;
  for (const PickupChestLootElement& loot : config.ChestLootConfig) total += loot.PickupProbabilityWeight;
  if (total <= 0) return false;
  int roll = Random::Range(0, total);
  if (roll < config.EmptyChestProbabilityWeight) {
    Debug::Log("Chest empty");
    return false;
  }
  roll -= config.EmptyChestProbabilityWeight;
  for (const PickupChestLootElement& loot : config.ChestLootConfig) {
    if (roll < loot.PickupProbabilityWeight) {
      SpawnLoot(loot);
      return true;
    }
    roll -= loot.PickupProbabilityWeight;
  }
  return false;
}

void PickupChest::SpawnLoot(const PickupChestLootElement& loot) {
  // At the top level: the loot must not go with anything else.
  Instantiate(loot.PickupTemplate, transform().position() + kLootOffset, nullptr);
}

bool PickupChest::TryRefresh() {
  const Camera* camera = LevelCamera();
  if (!camera) return false;
  const Vector3 viewport = camera->WorldToViewportPoint(transform().position());
  constexpr float kLow = -kViewportMargin;
  constexpr float kHigh = 1.0f + kViewportMargin;
  const bool outOfView = viewport.y > kHigh || viewport.y < kLow || viewport.x < kLow || viewport.x > kHigh;
  if (!outOfView) return false;
  RefreshChest();
  return true;
}

}  // namespace hb
