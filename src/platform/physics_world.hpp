#pragma once
// 2D physics world (filled in by the physics module).
namespace hb {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // Runs the fixed steps that `scaledDelta` seconds of game time add up to.
  void Simulate(float scaledDelta);
};

}  // namespace hb
