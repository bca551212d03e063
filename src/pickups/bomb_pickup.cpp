/*
 * Runs the bomb's effect and sound before FinishPickup destroys the object or switches it off.
 */
#include "pickups/bomb_pickup.hpp"

#include "enemies/enemy_controller.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {

void BombPickup::OnPickup() {
  EnemyController::KillAllEnemiesOnscreen();
  AudioController::Play("PickupBomb01", true);
  FinishPickup();
}

}  // namespace hb
