#pragma once
// A coin on the ground: gold for the hero's purse, with the hero's gold multiplier.
#include "pickups/pickup.hpp"

namespace hb {

class CoinPickup : public IdlePickup {
 public:
  int cointAmount = 1;

  void OnPickup() override;
};

}  // namespace hb
