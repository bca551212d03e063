#pragma once
// One kind of enemy, as a designer tunes it (also the hero's allied dog).
#include "enemies/star_type.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

class EnemyTemplateSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  ObjectTemplate EnemyBody;     // copied to make one enemy; its root carries the Enemy component
  float Speed = 1.0f;           // times the controller's base speed, world units per second
  int MaxHP = 1;
  float Attack = 0.0f;          // damage factor; 0 means harmless. The ally summon overwrites it at run time
  int Defense = 0;              // subtracted from every hit taken
  int EnemyRank = 0;            // no rule reads it
  float StarSpawnProbability = 0.0f;
  StarType StarSpawnType = StarType::Common;
  float MinDistanceToPlayer = 0.0f;  // > 0: stops and waits this close to the hero
  bool IsAlly = false;
};

}  // namespace hb
