#pragma once
// Experience stars. Every enemy carries an inert one; when the enemy dies and its star roll succeeds, the
// star wakes on the enemy's object, which then stays behind as the star until the hero collects it or it
// has lain on the ground for a minute of real time. Stars placed in a level are InLevelStarPickup.
#include <map>
#include <string>

#include "enemies/enemy_star.hpp"
#include "enemies/star_type.hpp"
#include "pickups/pickup.hpp"

namespace hb {

class IntEventChannelSO;
class Scene;

class ExperienceData {
 public:
  // Experience per kind of star: Common 1, Rare 2, Epic 4, Legendary 8. Made on first use, never changed.
  static const std::map<StarType, int>& ExperiencePerStarType();
  // The experience of one star of `type`; 0 for a value that names no kind.
  static int ExperienceFor(StarType type);
  // The star's animation key: "ExperienceStarGreen", "...Blue", "...Purple", "...Gold"; empty for no kind.
  static const std::string& AnimationKey(StarType type);
};

// What both kinds of star share: the star animation, the little hop when it appears and the experience
// it gives.
class StarPickup : public Pickup {
 public:
  // On a child object (for an enemy's star, one that stays switched off while the enemy lives).
  AnimationController* myAnimator = nullptr;
  IntEventChannelSO* experienceCollectedEvent = nullptr;
  StarType myType = StarType::Common;

 protected:
  // Plays the kind's animation next to anything else, becomes collectable and hops up once.
  void ShowStar();
  // Raises the kind's experience on the channel (the hero controller's when the scene named none) and
  // plays the pickup sound.
  void GiveExperience();
};

class Experience : public StarPickup, public EnemyStar {
 public:
  static constexpr bool EnableDestrucitonAfterLongevityExcedeed = true;
  // Real seconds a star lies on the ground before it disappears; one flying to the hero is still collected.
  static constexpr float ExperienceLongevity = 60.0f;

  // The enemy died and left its star of kind `starSpawnType` (a StarType value).
  void Activate(int starSpawnType) override;

  void Start() override;
  // The enemy's object goes with the star, whatever destroyOnPickup says.
  void OnPickup() override;
  void OnRespawn() override {}

  // The enemies' stars in `scene` that can be collected now (for the game's state dump).
  static int CountActive(const Scene& scene);
  // The stars flying to the hero now, and how many seconds of game time the longest of those flights has lasted
  // (0 when none flies): a star that keeps following and never arrives shows here.
  struct Following {
    int count = 0;
    double oldestSeconds = 0.0;
  };
  static Following CountFollowing(const Scene& scene);
};

}  // namespace hb
