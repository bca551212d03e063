/*
 * Turns records into recipes: the functions that take a record return a lambda that fits
 * components onto a bare root object each time a copy is built. Records are captured by value, so
 * a recipe does not depend on the record it came from, while channels and chest configs are
 * captured as plain pointers and must outlive the copies that use them. Pickups keep renderer and
 * animator together on a "Visuals" child; a chest keeps its animator on the root and only the
 * renderer on the child.
 */
#include "pickups/pickup_bodies.hpp"

#include "frame/layers.hpp"
#include "pickups/bomb_pickup.hpp"
#include "pickups/coin_pickup.hpp"
#include "pickups/experience.hpp"
#include "pickups/in_level_star_pickup.hpp"
#include "pickups/pickup.hpp"
#include "pickups/pickup_chest.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {
namespace {

constexpr float kChestShadowAlpha = 0.4f;
constexpr float kChestShadowScale = 1.1f;

// The pickup component of the record's kind, on `root`, playing on `animator`.
Pickup& AddPickup(GameObject& root, AnimationController& animator, const PickupBodyRecord& body,
                  const PickupChannels& channels) {
  // The bomb case leaves the switch for the code below, so a value that matches no case also
  // builds a bomb and every path returns a component.
  switch (body.kind) {
    case PickupKind::InLevelStarPickup: {
      InLevelStarPickup& star = root.AddComponent<InLevelStarPickup>();
      star.myAnimator = &animator;
      star.myType = body.myType;
      star.experienceCollectedEvent = channels.experienceCollected;
      return star;
    }
    case PickupKind::CoinPickup: {
      CoinPickup& coin = root.AddComponent<CoinPickup>();
      coin.cointAmount = body.cointAmount;
      coin.myAnimator = &animator;
      return coin;
    }
    case PickupKind::HealthPickup: {
      HealthPickup& heart = root.AddComponent<HealthPickup>();
      heart.healthPickupType = body.healthPickupType;
      heart.healthRestoredPercentage = body.healthRestoredPercentage;
      heart.healthRestoredAmount = body.healthRestoredAmount;
      heart.myAnimator = &animator;
      return heart;
    }
    case PickupKind::BombPickup: break;
  }
  BombPickup& bomb = root.AddComponent<BombPickup>();
  bomb.myAnimator = &animator;
  return bomb;
}

}  // namespace

ObjectTemplate PickupBody(const std::string& name, const PickupBodyRecord& body, PickupChannels channels) {
  return {name, [body, channels](GameObject& root) {
            root.layer = kPickupLayer;
            // Kinematic with a trigger collider: contacts are reported, but physics neither moves
            // the pickup nor lets it block anyone.
            root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            root.AddComponent<CircleCollider2D>(body.collider).SetTrigger(true);
            GameObject& visuals = CreateObject("Visuals", &root.transform());
            SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
            renderer.sortingOrder = kPickupSortingOrder;
            // The animator is built first, as an argument, because the pickup component stores its
            // address.
            Pickup& pickup = AddPickup(root, AddAnimator(visuals, renderer, body.animations), body, channels);
            pickup.LevelRestarted = channels.levelRestarted;
          }};
}

ObjectTemplate PlacedPickupBody(const ObjectTemplate& pickup, bool destroyOnLevelRestart, bool destroyOnPickup) {
  return {pickup.name, [build = pickup.build, destroyOnLevelRestart, destroyOnPickup](GameObject& root) {
            // The body must be built first, since the pickup component looked up next is added by
            // it. A template without one is built unchanged.
            build(root);
            if (Pickup* placed = root.GetComponent<Pickup>()) {
              placed->destroyOnLevelRestart = destroyOnLevelRestart;
              placed->destroyOnPickup = destroyOnPickup;
            }
          }};
}

ObjectTemplate ChestBody(const std::string& name, const ChestBodyRecord& body, PickupChestConfigSO* config) {
  return {name, [body, config](GameObject& root) {
            root.layer = kDamagableLayer;
            root.tag = kObstacleTag;  // the horde walks round it
            // Dynamic, so the hatchets' kinematic bodies meet it, and frozen, so nothing pushes it.
            root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic).SetConstraints(RigidbodyConstraints2D::FreezeAll);
            // Lifted by half its height so the box stands on the root's origin: a height of 0.6
            // gives an offset of 0.3 and a box from 0 to 0.6.
            root.AddComponent<BoxCollider2D>(body.collider).SetOffset({0, body.collider.y / 2});
            AddShadow(root, body.shadow, kChestShadowAlpha, kChestShadowScale);
            GameObject& visuals = CreateObject("Visuals", &root.transform());
            SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
            renderer.sortingOrder = kBodySortingOrder;
            // PickupChest::Start searches the root and its children, so it finds the animator
            // here.
            AddAnimator(root, renderer, body.animations);
            PickupChest& chest = root.AddComponent<PickupChest>();
            chest.pickupChestConfig = config;
            chest.myRenderer = &renderer;
          }};
}

EnemyStarBuilder EnemyStarBody(const KeyedAnimations& stars, IntEventChannelSO* experienceCollected) {
  // The return type is spelled out because deduction would drop the reference and yield an object
  // by value.
  return [stars, experienceCollected](GameObject& root) -> EnemyStar& {
    GameObject& starObject = CreateObject("Star", &root.transform());
    SpriteRenderer& starRenderer = starObject.AddComponent<SpriteRenderer>();
    starRenderer.sortingOrder = kPickupSortingOrder;
    AnimationController& starAnimator = AddAnimator(starObject, starRenderer, stars);
    starObject.SetActive(false);
    // The component sits on the enemy's root, not on the star's child, so it stays reachable while
    // that child is switched off.
    Experience& star = root.AddComponent<Experience>();
    star.myAnimator = &starAnimator;
    star.experienceCollectedEvent = experienceCollected;
    return star;
  };
}

}  // namespace hb
