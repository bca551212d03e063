#pragma once
// One thrown hatchet: flies straight and spins until it hits something the weapons hurt or its time is up,
// then goes back to the pool it came from.
#include <functional>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class Collider2D;
class GameObject;
class Rigidbody2D;

class FlyingHatchet : public Component {
 public:
  static constexpr float HatchetAngularVelocity = 800.0f;  // degrees a second, clockwise
  static constexpr float HatchetLinerVelocity = 2.4f;      // world units a second

  // Gives the hatchet back; called once per throw.
  std::function<void(GameObject&)> onRelease;
  float releaseTimer = 0.0f;
  Vector3 targetDirection;
  Rigidbody2D* myRigidbody = nullptr;

  // Starts a throw in `direction` (a zero direction spins on the spot), for `releaseAfter` seconds at most.
  // Thrown leftward, the hatchet is mirrored.
  void SetUp(Vector3 direction, float releaseAfter, std::function<void(GameObject&)> release);

  // Given back already: the hatchet does nothing more until the next throw.
  bool Spent() const { return released; }

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Release();

  bool released = false;
};

}  // namespace hb
