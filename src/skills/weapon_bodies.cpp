/*
 * Builds the hero's weapon objects from records and art. HeroWeapons returns a builder that
 * creates the parts under the hero's root and stores their pointers on the CharacterGO, where the
 * weapons later find them. FlyingHatchetBody returns a template for an object of its own instead.
 * The colliders are all triggers, with the two areas on the weapon area layer and the pizzas and
 * hatchets on the hero hit layer.
 */
#include "skills/weapon_bodies.hpp"

#include <cmath>
#include <string>

#include "frame/layers.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/trail_renderer.hpp"
#include "player/character.hpp"
#include "presentation/animation_controller.hpp"
#include "skills/flying_hatchet.hpp"
#include "skills/flying_pizza.hpp"
#include "skills/player_good_light_animation.hpp"

namespace hb {
namespace {

// One pizza for each level of the pizza skill.
constexpr int kPizzaCount = 5;

// Showing this object is what starts the sweep, because "Idle" is keyed to play on enable. It must
// therefore be switched off and on again for the sweep to replay.
GameObject& AxeArea(GameObject& root, const WeaponAreaRecord& axe, const KeyedAnimations& sweep) {
  GameObject& area = CreateObject("WeaponAoE", &root.transform());
  area.layer = kWeaponAreaLayer;
  area.transform().SetLocalPosition({0, axe.hitAreaCenterY, 0});
  area.AddComponent<BoxCollider2D>(axe.hitArea).SetTrigger(true);
  SpriteRenderer& sweepRenderer = area.AddComponent<SpriteRenderer>();
  sweepRenderer.sortingOrder = kGroundEffectSortingOrder;
  AddAnimator(area, sweepRenderer, sweep)._animationKeyToPlayOnEnable = "Idle";  // a sweep at every swing
  area.SetActive(false);
  return area;
}

// Capsule and picture sit on the same object, so the scale that WeaponsController::OnSkillAcquired
// sets on it applies to both.
GameObject& Aura(GameObject& root, const WeaponAreaRecord& light, const KeyedAnimations& aura) {
  GameObject& object = CreateObject("GoodLight", &root.transform());
  object.layer = kWeaponAreaLayer;
  object.transform().SetLocalPosition({0, light.hitAreaCenterY, 0});
  object.AddComponent<CapsuleCollider2D>(light.hitArea, CapsuleDirection2D::Horizontal).SetTrigger(true);
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sortingOrder = kAuraSortingOrder;
  AnimationController& animator = AddAnimator(object, renderer, aura);
  object.AddComponent<PlayerGoodLightAnimation>().goodLightAnimationController = &animator;
  object.SetActive(false);
  return object;
}

// The pizzas stand evenly round the ring, the first one straight above its centre.
GameObject& PizzaRing(GameObject& root, const PizzaRingRecord& pizzas, const Sprite* pizza) {
  GameObject& ring = CreateObject("FlyingPizza", &root.transform());
  ring.transform().SetLocalPosition({0, pizzas.orbitCenterY, 0});
  for (int i = 0; i < kPizzaCount; ++i) {
    GameObject& slice = CreateObject("Pizza" + std::to_string(i + 1), &ring.transform());
    slice.layer = kHeroHitLayer;
    // The step is 360 / 5 = 72 degrees, counter-clockwise from the top: 90, 162, 234, 306 and 378.
    // With an orbitRadius of 1, the first pizza stands at (0, 1) and the second at about (-0.95,
    // 0.31).
    const float angle = Mathf::Deg2Rad * (90.0f + 360.0f / kPizzaCount * static_cast<float>(i));
    slice.transform().SetLocalPosition(
        {std::cos(angle) * pizzas.orbitRadius, std::sin(angle) * pizzas.orbitRadius, 0});
    SpriteRenderer& r = slice.AddComponent<SpriteRenderer>();
    r.sprite = pizza;
    r.sortingOrder = kProjectileSortingOrder;
    slice.AddComponent<CircleCollider2D>(pizzas.radius).SetTrigger(true);
    slice.AddComponent<FlyingPizza>();
    // Each pizza is hidden on its own as well as through the ring, so that showing the ring does
    // not bring out all five. The weapons controller shows them from the first child on, so
    // creation order decides which appear first.
    slice.SetActive(false);
  }
  ring.SetActive(false);
  return ring;
}

}  // namespace

HeroWeaponsBuilder HeroWeapons(const WeaponBodiesRecord& bodies, const HeroWeaponsArt& art) {
  // Records and art are captured by value, since the builder may run after the arguments are gone.
  // The pizza sprite is held only as a pointer and must outlive the builder.
  return [bodies, art](GameObject& root, CharacterGO& hero) {
    hero.WeaponGFX = &CreateObject("WeaponGFX", &root.transform());
    hero.WeaponAoE = &AxeArea(root, bodies.axe, art.sweep);
    hero.GoodLightSkillObject = &Aura(root, bodies.goodLight, art.aura);
    hero.FlyingPizzaSkillObject = &PizzaRing(root, bodies.flyingPizza, art.pizza);
  };
}

ObjectTemplate FlyingHatchetBody(const HatchetBodyRecord& body, const Sprite* art) {
  // The same capture rule holds here: the radius is copied, while the sprite must live as long as
  // the template is used.
  return {"FlyingHatchet", [body, art](GameObject& root) {
            root.layer = kHeroHitLayer;
            root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            root.AddComponent<CircleCollider2D>(body.radius).SetTrigger(true);
            SpriteRenderer& r = root.AddComponent<SpriteRenderer>();
            r.sprite = art;
            r.sortingOrder = kProjectileSortingOrder;
            TrailRenderer& trail = root.AddComponent<TrailRenderer>();
            // A point of the trail lasts 0.22 seconds, while the trail narrows from 0.26 to
            // nothing and its alpha falls from 0.55 to 0.
            trail.time = 0.22f;
            trail.startWidth = 0.26f;
            trail.endWidth = 0.0f;
            trail.startColor = {1.0f, 0.95f, 0.8f, 0.55f};
            trail.endColor = {1.0f, 0.85f, 0.5f, 0.0f};
            trail.sortingOrder = kTrailSortingOrder;
            root.AddComponent<FlyingHatchet>();
          }};
}

}  // namespace hb
