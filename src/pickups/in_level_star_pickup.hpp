#pragma once
// An experience star placed in a level (not left by an enemy): collectable from the start.
#include "pickups/experience.hpp"
#include "platform/object.hpp"

namespace hb {

class PlayerController;

class InLevelStarPickup : public StarPickup {
 public:
  // Taken from the controller in use at start; its channel stands in when the scene names none.
  Ref<PlayerController> playerController;

  // Shows the star as a `type` star and makes it collectable.
  void Activate(StarType type);

  void Start() override;
  void OnPickup() override;
  void OnRespawn() override;
};

}  // namespace hb
