/*
 * Throws volleys of pooled hatchets at the closest enemy. SetUp has to run first: it builds the
 * pool and opens the way for DoUpdate, which gathers time and starts ThrowVolley. Each Throw takes
 * a hatchet from the pool, aims it and gives it the function that brings it back. The list of made
 * hatchets stands apart from the pools, so InFlight can also count those of a replaced pool.
 */
#include "skills/flying_hatchets_controller.hpp"

#include <algorithm>

#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/trail_renderer.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "skills/flying_hatchet.hpp"
#include "skills/weapon.hpp"

namespace hb {
namespace {

void StartTrail(GameObject& hatchet) {
  if (TrailRenderer* trail = hatchet.GetComponent<TrailRenderer>()) {
    trail->emitting = true;
    trail->Clear();
  }
}

void StopTrail(GameObject& hatchet) {
  if (TrailRenderer* trail = hatchet.GetComponent<TrailRenderer>()) {
    trail->Clear();
    trail->emitting = false;
  }
}

}  // namespace

void FlyingHatchetsController::SetUp(float syncTimer) {
  isSetUp = true;
  hatchetDelay = syncTimer;
  // Only references to vanished hatchets go; living ones from an earlier pool must stay for
  // InFlight.
  std::erase_if(made, [](const Ref<GameObject>& hatchet) { return !hatchet; });
  // Only this function captures the controller. The ones for taking, returning and destroying
  // capture nothing, so a replaced pool can still take its hatchets back.
  auto create = [this]() -> Ref<GameObject> {
    GameObject& hatchet = scene().Instantiate(flyingHatchetTemplate, PlayerMovementController::PlayerProjectileSpawnPosition);
    made.emplace_back(&hatchet);
    return Ref<GameObject>(&hatchet);
  };
  auto onGet = [](Ref<GameObject>& hatchet) {
    if (!hatchet) return;
    // The move comes before StartTrail clears the trail, or a streak could run from where the
    // hatchet was last given back.
    hatchet->transform().SetPosition(PlayerMovementController::PlayerProjectileSpawnPosition);
    hatchet->SetActive(true);
    StartTrail(*hatchet);
  };
  auto onRelease = [](Ref<GameObject>& hatchet) {
    if (!hatchet) return;
    StopTrail(*hatchet);
    hatchet->SetActive(false);
  };
  auto onDestroy = [](Ref<GameObject>& hatchet) {
    if (GameObject* object = hatchet.Get()) object->scene().Destroy(*object);
  };
  // No check against a second release: a hatchet gives itself back once per throw.
  flyingHatchetPool =
      std::make_shared<HatchetPool>(create, onGet, onRelease, onDestroy, false, kPoolCapacity, kPoolMaxSize);
}

void FlyingHatchetsController::DoUpdate(float deltaTime) {
  // Returns before any time is added, so the timer keeps its value while the skill has no
  // hatchets.
  if (static_cast<float>(PlayerController::FlyingHatchets) <= 0.0f || !isSetUp || !flyingHatchet) return;
  hatchetDelay += deltaTime;
  if (hatchetDelay < flyingHatchet->AttackDelay) return;
  hatchetDelay = 0.0f;
  // The volley runs beside the timer, so volleys can overlap: with a delay of 1 second and seven
  // hatchets, the last leaves about 1.2 seconds after the first, when the next volley has begun.
  StartRoutine(ThrowVolley());
}

Routine FlyingHatchetsController::ThrowVolley() {
  // The count is read again before every throw, so a level taken during the volley already counts.
  for (int i = 0; static_cast<float>(i) < static_cast<float>(PlayerController::FlyingHatchets); ++i) {
    Throw();
    co_await WaitForSeconds{kTimeBetweenHatchets};
  }
}

void FlyingHatchetsController::Throw() {
  const std::shared_ptr<HatchetPool> pool = flyingHatchetPool;
  if (!pool || !flyingHatchet) return;
  const Ref<GameObject> hatchet = pool->Get();
  FlyingHatchet* flying = hatchet ? hatchet->GetComponent<FlyingHatchet>() : nullptr;
  if (!flying) {
    // A template without its FlyingHatchet could never give itself back.
    if (hatchet) pool->Release(hatchet);
    return;
  }
  // The enemy's position is read once, so the hatchet does not follow it. Normalising makes the
  // speed independent of distance: from (1, 0) to an enemy at (4, 4) the direction is (0.6, 0.8).
  const Vector3 from = PlayerMovementController::PlayerProjectileSpawnPosition;
  const Enemy* closest = EnemyController::GetEnemyClosestToPlayer(false);
  const Vector3 target = closest ? closest->transform().position() : from + Vector3(Random::insideUnitCircle());
  // Back to the pool it came from, even when a later set-up has replaced that pool here.
  flying->SetUp((target - from).Normalized(), flyingHatchet->AttackDelay,
                [pool](GameObject& thrown) { pool->Release(Ref<GameObject>(&thrown)); });
}

int FlyingHatchetsController::InFlight() const {
  return static_cast<int>(std::count_if(made.begin(), made.end(), [](const Ref<GameObject>& hatchet) {
    const GameObject* object = hatchet.Get();
    // Idle hatchets wait inactive in their pool and are left out here.
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) return false;
    const FlyingHatchet* flying = object->GetComponent<FlyingHatchet>();
    return flying && !flying->Spent();
  }));
}

}  // namespace hb
