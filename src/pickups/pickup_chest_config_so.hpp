#pragma once
// One kind of breakable chest, as a designer tunes it: its health, how long it stays broken and what it drops.
#include <vector>

#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

struct PickupChestLootElement {
  ObjectTemplate PickupTemplate;  // copied into the scene when this entry is drawn
  int PickupProbabilityWeight = 0;
};

class PickupChestConfigSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  int MaxHP = 1;
  float RefreshTime = 0.0f;  // game seconds broken before it may come back (off screen only)
  int EmptyChestProbabilityWeight = 0;  // the weight of dropping nothing, next to the entries' weights
  std::vector<PickupChestLootElement> ChestLootConfig;
};

}  // namespace hb
