#pragma once
// A bomb on the ground: every enemy on screen dies when the hero takes it.
#include "pickups/pickup.hpp"

namespace hb {

class BombPickup : public IdlePickup {
 public:
  void OnPickup() override;
};

}  // namespace hb
