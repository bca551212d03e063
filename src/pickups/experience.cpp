/*
 * Maps star kinds to experience and animation, and runs an enemy's star from waking to collection.
 * Start leaves the star inert; Activate gives it a body, layer, deadline and kind, then ShowStar
 * makes it collectable. From there the inherited Update and contact handling move it, expire it or
 * call OnPickup, which raises the experience on an event channel.
 */
#include "pickups/experience.hpp"

#include <algorithm>

#include "frame/event_channels.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "player/player_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {
namespace {

struct StarKind {
  StarType type;
  int experience;
  std::string animationKey;
};

// The one table behind both lookups: a new kind needs a row here, or it gives 0 experience and has
// no animation.
const std::vector<StarKind>& StarKinds() {
  static const std::vector<StarKind> kinds = {
      {StarType::Common, 1, "ExperienceStarGreen"},
      {StarType::Rare, 2, "ExperienceStarBlue"},
      {StarType::Epic, 4, "ExperienceStarPurple"},
      {StarType::Legendary, 8, "ExperienceStarGold"},
  };
  return kinds;
}

const StarKind* KindOf(StarType type) {
  for (const StarKind& kind : StarKinds()) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
// The body's layer once the enemy is gone: the hero's body and attraction zone meet it there.
constexpr int kStarLayer = kPickupLayer;

}  // namespace

const std::map<StarType, int>& ExperienceData::ExperiencePerStarType() {
  static const std::map<StarType, int> table = [] {
    std::map<StarType, int> built;
    for (const StarKind& kind : StarKinds()) built.emplace(kind.type, kind.experience);
    return built;
  }();
  return table;
}

int ExperienceData::ExperienceFor(StarType type) {
  const std::map<StarType, int>& table = ExperiencePerStarType();
  const auto found = table.find(type);
  return found == table.end() ? 0 : found->second;
}

const std::string& ExperienceData::AnimationKey(StarType type) {
  static const std::string none;
  const StarKind* kind = KindOf(type);
  return kind ? kind->animationKey : none;
}

// ---- both stars ----

void StarPickup::ShowStar() {
  // An unknown kind has an empty key and skips the animation, but still becomes collectable.
  const std::string& key = ExperienceData::AnimationKey(myType);
  if (!key.empty()) PlayAlongside(myAnimator, key);
  isActive = true;
  // One step at the base speed of 4 units per second: a frame of 0.02 s lifts the star 0.08 units.
  MoveInDirection(kUp, Time::deltaTime());
}

void StarPickup::GiveExperience() {
  IntEventChannelSO* channel = experienceCollectedEvent;
  if (!channel && PlayerController::instance) channel = PlayerController::instance->ExperienceCollectedEvent;
  if (channel) channel->RaiseEvent(ExperienceData::ExperienceFor(myType));
  AudioController::Play("PickupStar01", true);
}

// ---- the enemy's star ----

void Experience::Start() { isActive = false; }

void Experience::Activate(int starSpawnType) {
  // Needed before ShowStar, whose hop goes through the body when there is one.
  FindBody();
  gameObject().layer = kStarLayer;
  if (EnableDestrucitonAfterLongevityExcedeed) {
    destroyAt = Time::realtimeSinceStartup() + ExperienceLongevity;
    // Update pauses itself while a pickup lies still without a deadline, so without this call the
    // new deadline would go unchecked.
    ResumeUpdates();  // its Update watches the clock from now on
  }
  myType = static_cast<StarType>(starSpawnType);
  // Switched on before the animation asks for its frame routines, which only run on an active object.
  if (myAnimator) myAnimator->gameObject().SetActive(true);
  ShowStar();
}

void Experience::OnPickup() {
  GiveExperience();
  Destroy(gameObject());
}

Experience::Following Experience::CountFollowing(const Scene& scene) {
  Following following;
  for (const Experience* star : scene.FindComponents<Experience>()) {
    // A collected star keeps isActive set, so IsDestroying is what leaves it out of the count.
    if (!star->isActive || !star->followingPlayer || star->IsDestroying()) continue;
    ++following.count;
    // A star following since 97.0 has flown 3 s at game time 100.0; the largest such value is
    // kept.
    following.oldestSeconds = std::max(following.oldestSeconds, Time::time() - star->followingSince);
  }
  return following;
}

// Counts resting stars and those already flying to the hero.
int Experience::CountActive(const Scene& scene) {
  int count = 0;
  for (const Experience* star : scene.FindComponents<Experience>()) {
    if (star->isActive && !star->IsDestroying()) ++count;
  }
  return count;
}

}  // namespace hb
