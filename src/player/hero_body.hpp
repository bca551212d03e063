#pragma once
// A hero's body, built from its record: a heavy dynamic circle, its animated picture over a shadow, the zone that
// draws the pickups in, the point projectiles leave from and, through the skills, the weapons it carries.
#include <functional>
#include <string>

#include "platform/scene.hpp"
#include "presentation/body_art.hpp"

namespace hb {

class CharacterGO;

// A hero's `CharacterTemplate` in characters.json.
struct HeroBodyRecord {
  KeyedAnimations animations;  // "Idle" and "Movement" looping; "Attack", "Damaged" and "Death" once
  float collider = 0.1f;       // the body circle's radius; the circle stands on the feet
  // The attraction zone's radius is the hero's attraction statistic, in the hero's own measure: the scale turns it
  // into world units for art of this size.
  float attractionRadius = 0.1f;
  float attractionScale = 1.0f;
  float mass = 1.0f;
  float linearDamping = 0.0f;
  const Sprite* shadow = nullptr;
};

// Adds the weapons to the hero's root and names them in the hero's CharacterGO; the weapons are the skills' to build.
using HeroWeaponsBuilder = std::function<void(GameObject& root, CharacterGO& hero)>;

ObjectTemplate HeroBody(const std::string& name, const HeroBodyRecord& body, HeroWeaponsBuilder addWeapons);

}  // namespace hb
