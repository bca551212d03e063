#include "player/player_movement_controller.hpp"

namespace hb {

void PlayerMovementController::ResetStatics() {
  PlayerPosition = {};
  PlayerProjectileSpawnPosition = {};
  MovementAllowed = true;
}

}  // namespace hb
