#pragma once
// The body of one kind of enemy, built from its record: a dynamic box on the damagable layer, its animated picture
// over a shadow, the Enemy component and the star it may leave.
#include <functional>
#include <string>

#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "presentation/body_art.hpp"

namespace hb {

class EnemyStar;

// An enemy kind's `EnemyBody` in enemies.json.
struct EnemyBodyRecord {
  KeyedAnimations animations;  // "Movement" and "Idle" looping, "Damaged" and "Death" once
  Vector2 collider;            // the box the enemy pushes and is hit with
  Vector2 colliderOffset;      // the box's centre from the feet
  float mass = 1.0f;
  const Sprite* shadow = nullptr;
  float shadowScale = 1.0f;
};

// Adds the star an enemy may leave to the enemy's root and returns it; the stars are the pickups' to build.
using EnemyStarBuilder = std::function<EnemyStar&(GameObject& root)>;

ObjectTemplate EnemyBody(const std::string& name, const EnemyBodyRecord& body, EnemyStarBuilder addStar);

}  // namespace hb
