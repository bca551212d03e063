#include "skills/flying_hatchet.hpp"

#include <utility>

#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"
#include "skills/weapons_controller.hpp"

namespace hb {

void FlyingHatchet::SetUp(Vector3 direction, float releaseAfter, std::function<void(GameObject&)> release) {
  onRelease = std::move(release);
  releaseTimer = releaseAfter;
  released = false;
  myRigidbody = gameObject().GetComponent<Rigidbody2D>();
  targetDirection = direction;
  if (direction.x < 0.0f) {
    Vector3 euler = transform().localEulerAngles();
    euler.y = 180.0f;
    transform().SetLocalEulerAngles(euler);
  }
}

void FlyingHatchet::Update() {
  if (released) return;
  const float deltaTime = Time::deltaTime();
  releaseTimer -= deltaTime;
  if (releaseTimer < 0.0f) {
    Release();
    return;
  }
  const Vector2 step = targetDirection.xy() * (HatchetLinerVelocity * deltaTime);
  if (myRigidbody) {
    myRigidbody->MovePosition(myRigidbody->position() + step);
  } else {
    transform().SetPosition(transform().position() + Vector3(step));
  }
  Vector3 euler = transform().localEulerAngles();
  euler.z -= HatchetAngularVelocity * deltaTime;
  transform().SetLocalEulerAngles(euler);
}

void FlyingHatchet::OnTriggerEnter2D(Collider2D& other) {
  // A hatchet hurts one thing: a second contact that began in the same step finds it spent.
  if (released) return;
  if (!WeaponsController::StrikeDamagable(other, WeaponsController::AttackDamage(),
                                          WeaponsController::weaponsWtextController.Get())) {
    return;  // not something to hurt (another layer, an ally, a dying enemy): it flies on
  }
  Release();
}

void FlyingHatchet::Release() {
  released = true;
  // Moved out: an idle hatchet must not keep its pool alive, so a pool dropped by a new set-up goes once its
  // last hatchet is back.
  std::function<void(GameObject&)> release = std::move(onRelease);
  onRelease = nullptr;
  if (release) release(gameObject());
}

}  // namespace hb
