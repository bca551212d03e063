/*
 * Summons the dog when its skill is picked and keeps its attack in step with the ShibaInu
 * statistic. The picks come straight from the skill channel, so the level and the statistic are
 * read as the skill manager has just left them.
 */
#include "skills/summons_controller.hpp"

#include <string>

#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/log.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "skills/skill_so.hpp"

namespace hb {

void SummonsController::Start() {
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &SummonsController::OnLevelRestarted);
  if (SkillAcquired) SkillAcquired->OnEventRaised.Add(this, &SummonsController::OnSkillAcquired);
}

void SummonsController::OnDestroy() {
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &SummonsController::OnLevelRestarted);
  if (SkillAcquired) SkillAcquired->OnEventRaised.Remove(this, &SummonsController::OnSkillAcquired);
}

void SummonsController::OnSkillAcquired(SkillSO* skill) {
  if (!skill || skill->name != "ShibaInu") return;
  Debug::Log("Gained Shiba Inu at level (summon)" + std::to_string(skill->SkillLevel));
  if (!shibaInuTemplate) return;
  // Level 1 spawns the dog at the hero's position, and higher levels only refresh Attack. Without
  // an enemyController the flag stays false.
  if (skill->SkillLevel == 1 && enemyController && !dogSummoned) {
    enemyController->SpawnEnemy(shibaInuTemplate, PlayerMovementController::PlayerPosition, 1);
    dogSummoned = true;
  }
  shibaInuTemplate->Attack = PlayerController::ShibaInu;
}

// Must run before Start, which subscribes only to channels already set.
void SummonsController::BindChannels(GameChannels& channels) {
  LevelRestarted = &channels.levelRestarted;
  SkillAcquired = &channels.skillSelected;
}

}  // namespace hb
