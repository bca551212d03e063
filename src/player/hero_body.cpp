/*
 * Turns a hero's record into a template whose builder assembles the hero on the root it is handed.
 * Physics and the CharacterGO sit on the root, while the picture, attraction zone and projectile
 * point are child objects whose pointers the CharacterGO receives. The weapons builder runs last,
 * so it finds those pointers set.
 */
#include "player/hero_body.hpp"

#include "frame/layers.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"
#include "player/character.hpp"

namespace hb {
namespace {

constexpr float kShadowAlpha = 0.5f;
// Where the hatchets leave the hero: its hand, in the art of every hero.
constexpr Vector3 kProjectileSpawnPoint{0.3f, 0.55f, 0};

}  // namespace

ObjectTemplate HeroBody(const std::string& name, const HeroBodyRecord& body, HeroWeaponsBuilder addWeapons) {
  // The record is captured by value, but its shadow is only a pointer, so that sprite must outlive
  // the template.
  return {name, [body, addWeapons = std::move(addWeapons)](GameObject& root) {
            Rigidbody2D& rb = AddUprightBody(root, kPlayerTag, kHeroLayer, body.mass);
            // A heavy, well-damped body: the horde presses on the hero without shoving it across the field.
            rb.SetLinearDamping(body.linearDamping);
            // Raised by its own radius, the circle has its lowest point at the root's origin:
            // radius 0.1 spans y 0 to 0.2.
            root.AddComponent<CircleCollider2D>(body.collider).SetOffset({0, body.collider});
            CharacterGO& hero = root.AddComponent<CharacterGO>();

            AddShadow(root, body.shadow, kShadowAlpha, 1.0f);
            GameObject& rotatable = CreateObject("Rotatable", &root.transform());
            SpriteRenderer& renderer = rotatable.AddComponent<SpriteRenderer>();
            renderer.sortingOrder = kHeroSortingOrder;
            AddAnimator(root, renderer, body.animations);
            hero.Rotatable = &rotatable;

            GameObject& zone = CreateObject("AttractionZone", &root.transform());
            zone.layer = kAttractionZoneLayer;
            zone.tag = kAttractionZoneTag;
            zone.transform().SetLocalScale({body.attractionScale, body.attractionScale, 1});
            // PlayerController overwrites this radius when AttractionRange changes; the scale
            // stays, so 0.3 at scale 2 reaches 0.6 under an unscaled root.
            CircleCollider2D& zoneCollider = zone.AddComponent<CircleCollider2D>(body.attractionRadius);
            zoneCollider.SetTrigger(true);
            hero.AttractionZoneCollider = &zoneCollider;

            GameObject& spawnPoint = CreateObject("ProjectileSpawnPoint", &rotatable.transform());
            spawnPoint.transform().SetLocalPosition(kProjectileSpawnPoint);
            hero.ProjectileSpawnPont = &spawnPoint;
            if (addWeapons) addWeapons(root, hero);
          }};
}

}  // namespace hb
