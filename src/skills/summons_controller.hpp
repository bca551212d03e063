#pragma once
// The hero's summons: the Shiba Inu, an allied dog that joins the horde's list on the first level of its
// skill and bites harder with every further level.
#include "platform/component.hpp"

namespace hb {

struct GameChannels;

class EnemyController;
class EnemyTemplateSO;
class SkillEventChannelSO;
class SkillSO;
class VoidEventChannelSO;

class SummonsController : public Component {
 public:
  // Scene data. On SkillAcquired this controller's listener must come after the skill manager's, which
  // counts the level first.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* LevelRestarted = nullptr;
  SkillEventChannelSO* SkillAcquired = nullptr;
  EnemyController* enemyController = nullptr;
  EnemyTemplateSO* shibaInuTemplate = nullptr;  // an ally

  void OnSkillAcquired(SkillSO* skill);
  // The horde's own reset takes the dog away with the other enemies; the next run may summon a new one.
  void OnLevelRestarted() { dogSummoned = false; }

  void Start() override;
  void OnDestroy() override;

 private:
  // One dog a run: a second tap on the choice, which the skill manager drops, still reaches this listener
  // with the skill at level 1.
  bool dogSummoned = false;
};

}  // namespace hb
