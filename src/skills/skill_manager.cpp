/*
 * Applies picked skills to the player's statistics and answers which skills can be offered. A pick
 * arrives on the skill channel, passes the double-tap guard in OnSkillGained and reaches AddSkill,
 * which raises the level, adds the modifier and queues the skill for the weapons. Levels live on
 * the SkillSO objects themselves, so ResetSkills has to clear them at the start and on each level
 * restart.
 */
#include "skills/skill_manager.hpp"

#include <algorithm>
#include <string>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/time.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "skills/weapons_controller.hpp"

namespace hb {
namespace {

float RealNow() { return static_cast<float>(Time::realtimeSinceStartup()); }

}  // namespace

void SkillManager::Awake() { instance = this; }

void SkillManager::Start() {
  lastSkillTime = 0.0f;
  anySkillGained = false;
  if (levelRestartedEvent) levelRestartedEvent->OnEventRaised.Add(this, &SkillManager::ResetSkills);
  if (skillSelectedEvent) skillSelectedEvent->OnEventRaised.Add(this, &SkillManager::OnSkillGained);
  ResetSkills();
}

void SkillManager::OnDestroy() {
  if (levelRestartedEvent) levelRestartedEvent->OnEventRaised.Remove(this, &SkillManager::ResetSkills);
  if (skillSelectedEvent) skillSelectedEvent->OnEventRaised.Remove(this, &SkillManager::OnSkillGained);
  // Another manager may have taken the static pointer in its own Awake, and that one must stay.
  if (instance == this) instance = nullptr;
}

void SkillManager::AddSkill(SkillSO* skill) {
  if (!skill) {
    Debug::LogError("Something is wrong, because skill was null");
    return;
  }
  const int level = skill->SkillLevel;
  // All three checks protect the index below: the current level is the entry of the next one. At
  // level 0 entry 0 is used and the level becomes 1; with _maxLevel 5 but three values, level 3 is
  // refused.
  if (level < 0 || level >= skill->_maxLevel || static_cast<std::size_t>(level) >= skill->ModifierValues.size()) {
    Debug::LogWarning("Skill " + skill->Id + " cannot go past level " + std::to_string(level));
    return;
  }
  const float value = skill->ModifierValues[static_cast<std::size_t>(level)];
  skill->SkillLevel = level + 1;
  PlayerController::AddStatisticModifier(
      skill->ModifiedStatistic, Modifier(skill->ModifierName, SkillSO::ModifierSource, skill->ModifierType, value));
  // Comes after the new level and modifier are in place, because the weapons read both when they
  // handle the skill.
  WeaponsController::CheckForAcquiredSkills(skill);
  Debug::Log("Gained a skill " + skill->Id + ", now at " + std::to_string(skill->SkillLevel) + " level");
}

// A dropped pick does not move lastSkillTime. With picks at 10.00, 10.15 and 10.30 seconds, the
// second is dropped and the third counts, being 0.30 after the first.
void SkillManager::OnSkillGained(SkillSO* skill) {
  const float now = RealNow();
  // The guard is against a second tap on the same choice; the very first pick has nothing to repeat.
  if (anySkillGained && now - lastSkillTime < kMinimumTimeBetweenSkills) return;
  anySkillGained = true;
  lastSkillTime = now;
  AddSkill(skill);
}

// Levels and modifiers must be cleared together, or a skill at level 0 would still change its
// statistic.
void SkillManager::ResetSkills() {
  Debug::Log("Resetting skills");
  for (SkillSO* skill : skills) {
    if (skill) skill->SkillLevel = 0;
  }
  PlayerController::RemoveModiersFromAllStatistics(SkillSO::ModifierSource);
}

// Passing true does not widen the choice: it leaves only the fully leveled skills.
SkillSO* SkillManager::GetRandomSkill(SkillType skillType, bool allowFullyLeveled) const {
  std::vector<SkillSO*> candidates;
  for (SkillSO* skill : skills) {
    if (skill && skill->SkillType == skillType && skill->FullyLeveled() == allowFullyLeveled) {
      candidates.push_back(skill);
    }
  }
  if (candidates.empty()) return nullptr;
  // The list's size is passed as the upper bound, so the index relies on Range leaving that bound
  // out.
  return candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<SkillSO*> SkillManager::GetAllSkills(bool allowFullyLeveled) const {
  std::vector<SkillSO*> found;
  for (SkillSO* skill : skills) {
    if (skill && skill->FullyLeveled() == allowFullyLeveled) found.push_back(skill);
  }
  // The sort has to be stable, since equal colours must keep their list order.
  std::stable_sort(found.begin(), found.end(), [](const SkillSO* a, const SkillSO* b) {
    return static_cast<int32_t>(a->SkillType) < static_cast<int32_t>(b->SkillType);
  });
  return found;
}

void SkillManager::ResetStatics() { instance = nullptr; }

void SkillManager::BindChannels(GameChannels& channels) {
  levelRestartedEvent = &channels.levelRestarted;
  skillSelectedEvent = &channels.skillSelected;
}

}  // namespace hb
