#pragma once
// A weapon's tuning, as a designer sets it.
#include "platform/object.hpp"

namespace hb {

class Weapon : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  // Seconds between two attacks (for the flying hatchets also how long one flies, for the pizzas the length
  // of one step of their cycle).
  float AttackDelay = 1.0f;
};

}  // namespace hb
