/*
 * Works out a heart's healing at the moment of contact, so changes to maximum health or the
 * healing bonus since the start count.
 */
#include "pickups/health_pickup.hpp"

#include "player/player_controller.hpp"
#include "player/whole_numbers.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {

int HealthPickup::HealAmount() const {
  if (healthPickupType == HealthPickupType::FlatAmount) return healthRestoredAmount;
  // The bonus is added to the share, not multiplied: 0.25 plus a bonus of 0.25 heals 40 of 80.
  const float share = healthRestoredPercentage + static_cast<float>(PlayerController::HealingReceivedEffectiveness);
  return ClampToInt(static_cast<float>(PlayerController::MaxHP) * share);
}

void HealthPickup::Start() {
  playerController = PlayerController::instance;
  IdlePickup::Start();
}

void HealthPickup::OnPickup() {
  const int amount = HealAmount();
  AudioController::Play("PickupHeart01", true);
  // Falls back to the current controller when the stored reference is empty.
  PlayerController* player = playerController ? playerController.Get() : PlayerController::instance;
  // The controller caps the hero's health at its maximum.
  if (player) player->IncreasePlayerHP(amount);
  FinishPickup();
}

}  // namespace hb
