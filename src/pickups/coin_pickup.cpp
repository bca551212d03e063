/*
 * Credits cointAmount and plays the sound before FinishPickup destroys the coin or switches it
 * off.
 */
#include "pickups/coin_pickup.hpp"

#include "player/player_controller.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {

void CoinPickup::OnPickup() {
  PlayerController::CollectGold(cointAmount, true);
  AudioController::Play("PickupCoin01", true);
  FinishPickup();
}

}  // namespace hb
