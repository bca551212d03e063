#include "enemies/enemy_controller.hpp"

namespace hb {

void EnemyController::ResetStatics() {
  enemies.reset();
  EnemyMovementAllowed = true;
  Instance = nullptr;
}

}  // namespace hb
