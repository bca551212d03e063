#pragma once
// The flying hatchets: every AttackDelay seconds a volley of "FlyingHatchets" hatchets, 0.2 s apart, each
// thrown from the hero's projectile spawn point at the nearest enemy the hero may hurt (in a random
// direction when there is none). Hatchets come from a pool and go back to it.
#include <memory>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/object_pool.hpp"
#include "platform/routine.hpp"
#include "platform/scene.hpp"

namespace hb {

class GameObject;
class Weapon;

class FlyingHatchetsController : public Component {
 public:
  static constexpr float kTimeBetweenHatchets = 0.2f;
  static constexpr int kPoolCapacity = 10;
  static constexpr int kPoolMaxSize = 100;

  using HatchetPool = ObjectPool<Ref<GameObject>>;

  // Scene data. AttackDelay is both the time between volleys and how long a hatchet flies.
  Weapon* flyingHatchet = nullptr;
  // One hatchet: a FlyingHatchet, a kinematic Rigidbody2D, a trigger collider and a TrailRenderer.
  ObjectTemplate flyingHatchetTemplate;

  // Each set-up makes a new pool; hatchets of an earlier one still in flight go back to theirs, which
  // lives until they are all back.
  std::shared_ptr<HatchetPool> flyingHatchetPool;
  float hatchetDelay = 0.0f;
  bool isSetUp = false;

  void SetUp(float syncTimer);
  void DoUpdate(float deltaTime);

  // Hatchets flying now, from any pool of this controller.
  int InFlight() const;

 private:
  Routine ThrowVolley();
  void Throw();

  std::vector<Ref<GameObject>> made;  // every hatchet this controller has made, for InFlight
};

}  // namespace hb
