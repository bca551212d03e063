#pragma once
// Where the game's objects stand: the physics layer of each kind of object, the tags that components test what
// they touch by, and the order kinds are drawn in the world. One list, read by the bodies built from the records,
// by the components that look at what they meet and by the scene's layer matrix.

namespace hb {

// Physics layers (0-31). Which of them meet is set once, in the scene's layer matrix.
inline constexpr int kPickupLayer = 0;          // pickups on the ground and stars (every object starts here)
inline constexpr int kHeroLayer = 3;            // the hero's body
inline constexpr int kDamagableLayer = 6;       // what the weapons hurt: enemies and breakable chests
inline constexpr int kAttractionZoneLayer = 7;  // the zone round the hero that draws pickups in; meets pickups only
inline constexpr int kHeroHitLayer = 8;         // the hero's pizzas and hatchets; meet the damagable layer only
inline constexpr int kWeaponAreaLayer = 9;      // the axe's hit area and the aura: found by overlap queries only

// Tags.
inline constexpr const char* kPlayerTag = "Player";  // the hero's body: pickups are collected and enemies bite on it
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kObstacleTag = "Obstacle";  // the horde walks round it (chests)
inline constexpr const char* kAttractionZoneTag = "AttractionZone";

// Sorting orders in the world: a lower order is drawn first, under the higher ones.
inline constexpr int kGroundSortingOrder = -100;
inline constexpr int kGroundEffectSortingOrder = -20;                     // the axe's sweep over the ground
inline constexpr int kAuraSortingOrder = kGroundEffectSortingOrder + 1;  // the good light, over the sweep
inline constexpr int kShadowSortingOrder = -10;
inline constexpr int kPickupSortingOrder = -5;                     // pickups and stars, under every body
inline constexpr int kBodySortingOrder = 0;                        // enemies and chests
inline constexpr int kHeroSortingOrder = 1;                        // the hero, over the bodies round it
inline constexpr int kProjectileSortingOrder = 5;                  // pizzas and hatchets
inline constexpr int kTrailSortingOrder = kProjectileSortingOrder - 1;  // a hatchet's trail, under the hatchet
inline constexpr int kDamageTextSortingOrder = 50;                 // damage numbers, over everything in the world

}  // namespace hb
