#pragma once
// The fourteen channels of the game. The scene owns one of each; every controller field that names a channel
// refers to these objects, so a raise reaches every listener of the game. Each controller sets its channel
// fields from here in its own BindChannels, beside the class; the scene assembly calls them in one place.
#include "frame/event_channels.hpp"

namespace hb {

struct GameChannels {
  VoidEventChannelSO levelRestarted{"LevelRestarted"};
  VoidEventChannelSO levelCompleted{"LevelCompleted"};
  VoidEventChannelSO playerDied{"PlayerDied"};
  EnemyEventChannelSO enemyDied{"EnemyDied"};
  IntEventChannelSO playerDamaged{"PlayerDamaged"};
  TwoIntEventChannelSO playerHPChanged{"PlayerHPChanged"};
  TwoIntEventChannelSO playerExpGained{"PlayerExpGained"};
  IntEventChannelSO playerLevelUp{"PlayerLevelUp"};
  IntEventChannelSO experienceCollected{"ExperienceCollected"};
  IntEventChannelSO playerGoldChanged{"PlayerGoldChanged"};
  IntEventChannelSO mainWeaponCooldownChanged{"MainWeaponCooldownChanged"};
  Vector3EventChannelSO levelMovement{"LevelMovement"};
  Vector3EventChannelSO playerMoved{"PlayerMoved"};
  SkillEventChannelSO skillSelected{"SkillSelected"};
};

}  // namespace hb
