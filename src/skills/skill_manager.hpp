#pragma once
// The run's skills: taking one (a level more, its modifier on the player statistic, news for the weapons),
// clearing them all when a run starts, and choosing the ones the level-up screen offers.
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "skills/skill_so.hpp"

namespace hb {

struct GameChannels;

class SkillEventChannelSO;
class VoidEventChannelSO;

class SkillManager : public Component {
 public:
  // Two picks closer together than this (in real time) count once: a double tap on the level-up screen.
  static constexpr float kMinimumTimeBetweenSkills = 0.2f;

  // Scene data.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* levelRestartedEvent = nullptr;
  SkillEventChannelSO* skillSelectedEvent = nullptr;
  std::vector<SkillSO*> skills;  // every skill of the game, in a fixed order

  // Real time of the last pick that counted.
  float lastSkillTime = 0.0f;
  bool anySkillGained = false;  // false until the first pick, which the guard lets through whenever it comes

  inline static SkillManager* instance = nullptr;

  // Takes the skill one level further. A skill that is already at its last level (or has no value for the
  // next one) is refused with a warning and left as it is.
  static void AddSkill(SkillSO* skill);

  // A pick from the level-up screen.
  void OnSkillGained(SkillSO* skill);
  // Every skill back to level 0 and every skill modifier off the statistics.
  void ResetSkills();

  // One skill of that type whose FullyLeveled() equals `allowFullyLeveled`, chosen at random among them in
  // list order; null when there is none.
  SkillSO* GetRandomSkill(SkillType skillType, bool allowFullyLeveled) const;
  // The skills whose FullyLeveled() equals `allowFullyLeveled`: red ones first, then blue, then green, each
  // group in list order.
  std::vector<SkillSO*> GetAllSkills(bool allowFullyLeveled) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Back to a fresh process: no manager in use. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"SkillManager", &ResetStatics};
};

}  // namespace hb
