#pragma once
// A heart on the ground: health for the hero, a share of its maximum or a fixed amount.
#include "pickups/pickup.hpp"
#include "platform/object.hpp"

namespace hb {

class PlayerController;

enum class HealthPickupType : int { Percentage = 0, FlatAmount = 1 };

class HealthPickup : public IdlePickup {
 public:
  // Taken from the controller in use at start; a scene loaded again brings a new one, so it is held weakly.
  Ref<PlayerController> playerController;
  HealthPickupType healthPickupType = HealthPickupType::Percentage;
  // A fraction of the hero's maximum health (0.25 is a quarter); the hero's healing bonus adds to it.
  float healthRestoredPercentage = 0.0f;
  int healthRestoredAmount = 0;

  // The health this heart gives now.
  int HealAmount() const;

  void Start() override;
  void OnPickup() override;
};

}  // namespace hb
