#include "platform/physics_world.hpp"

namespace hb {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Simulate(float) {}
}  // namespace hb
