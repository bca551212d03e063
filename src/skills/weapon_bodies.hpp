#pragma once
// The bodies of the hero's weapons, built from the weapon records: the axe's hit area with its sweep over the
// ground, the good light's aura, the ring of pizzas and the flying hatchet.
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "player/hero_body.hpp"
#include "presentation/body_art.hpp"

namespace hb {

// A hit area round the hero (the axe's box, the aura's capsule): what is inside it when the weapon strikes is hit.
struct WeaponAreaRecord {
  Vector2 hitArea{1.0f, 1.0f};   // its whole width and height
  float hitAreaCenterY = 0.0f;   // its centre, above the hero's feet
};

// The ring of pizzas circling the hero.
struct PizzaRingRecord {
  float radius = 0.1f;         // the circle each pizza hits with
  float orbitRadius = 1.0f;    // from the ring's centre to each pizza
  float orbitCenterY = 0.0f;   // the ring's centre, above the hero's feet
};

struct HatchetBodyRecord {
  float radius = 0.1f;  // the circle a flying hatchet hits with
};

// The weapons' shapes in weapons.json.
struct WeaponBodiesRecord {
  WeaponAreaRecord axe;
  WeaponAreaRecord goodLight;
  PizzaRingRecord flyingPizza;
  HatchetBodyRecord flyingHatchet;
};

// The art of the weapons a hero carries.
struct HeroWeaponsArt {
  KeyedAnimations sweep;  // the axe's sweep over the ground, "Idle", played at every swing
  KeyedAnimations aura;   // the good light, "Idle"
  const Sprite* pizza = nullptr;
};

// The weapons of one hero: the axe (its hand-held part is in the hero's own frames, so WeaponGFX only groups what
// hides with the weapons), its hit area, the aura and the ring of pizzas, all hidden until the weapons show them.
HeroWeaponsBuilder HeroWeapons(const WeaponBodiesRecord& bodies, const HeroWeaponsArt& art);

// One flying hatchet, a kinematic circle with a trail, as the hatchets' pool copies it.
ObjectTemplate FlyingHatchetBody(const HatchetBodyRecord& body, const Sprite* art);

}  // namespace hb
