#pragma once
// The bodies of what lies on the ground, built from their records: the pickups (coins, hearts, bombs, placed stars),
// the breakable chests, and the star every enemy carries until its death may leave it behind.
#include <string>

#include "enemies/enemy_body.hpp"
#include "pickups/health_pickup.hpp"
#include "enemies/star_type.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "presentation/body_art.hpp"

namespace hb {

class IntEventChannelSO;
class PickupChestConfigSO;
class VoidEventChannelSO;

enum class PickupKind { CoinPickup, HealthPickup, BombPickup, InLevelStarPickup };

// One of the `Pickups` of pickups.json. The fields of the other kinds are left as they are.
struct PickupBodyRecord {
  PickupKind kind = PickupKind::CoinPickup;
  KeyedAnimations animations;  // "Idle", or for a star the four star animations under their keys
  float collider = 0.1f;       // the radius the hero's body and attraction zone meet
  int cointAmount = 0;         // a coin's gold
  HealthPickupType healthPickupType = HealthPickupType::Percentage;
  float healthRestoredPercentage = 0.0f;
  int healthRestoredAmount = 0;
  StarType myType = StarType::Common;  // a star's kind
};

// The channels the copies of a pickup talk on; either may be null (content loaded without a scene).
struct PickupChannels {
  VoidEventChannelSO* levelRestarted = nullptr;
  IntEventChannelSO* experienceCollected = nullptr;
};

ObjectTemplate PickupBody(const std::string& name, const PickupBodyRecord& body, PickupChannels channels);

// A pickup placed on a ground tile: `pickup`'s body, told whether a new run takes it away (or brings it back) and
// whether collecting it takes it away (or only switches it off until the next run).
ObjectTemplate PlacedPickupBody(const ObjectTemplate& pickup, bool destroyOnLevelRestart, bool destroyOnPickup);

// A chest's art and collider in `PickupChestConfigSO` of pickups.json.
struct ChestBodyRecord {
  KeyedAnimations animations;  // "Idle", "EmptyDestroyed" looping; "Damage", "Death", "Emptied" once
  Vector2 collider;            // a box standing on the chest's feet
  const Sprite* shadow = nullptr;
};

ObjectTemplate ChestBody(const std::string& name, const ChestBodyRecord& body, PickupChestConfigSO* config);

// The star an enemy carries, switched off on its own child object until the enemy's death turns the enemy into it.
// `stars` are the four star animations under their keys.
EnemyStarBuilder EnemyStarBody(const KeyedAnimations& stars, IntEventChannelSO* experienceCollected);

}  // namespace hb
