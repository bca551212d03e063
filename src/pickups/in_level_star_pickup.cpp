/*
 * Wakes a placed star at start and again on each respawn, both through Activate.
 */
#include "pickups/in_level_star_pickup.hpp"

#include "player/player_controller.hpp"
#include "presentation/animation_controller.hpp"

namespace hb {

void InLevelStarPickup::Activate(StarType type) {
  myType = type;
  ShowStar();
}

void InLevelStarPickup::Start() {
  playerController = PlayerController::instance;
  if (!experienceCollectedEvent && playerController) experienceCollectedEvent = playerController->ExperienceCollectedEvent;
  // Comes before Activate: it finds the animator and body ShowStar uses, and stores the start
  // position before the hop.
  StartPlacedPickup(myAnimator);
  Activate(myType);
}

void InLevelStarPickup::OnPickup() {
  GiveExperience();
  FinishPickup();
}

void InLevelStarPickup::OnRespawn() {
  isActive = true;
  Activate(myType);
}

}  // namespace hb
