#pragma once
// The ranges of every number in the game's records, and the caps on their lists. A value outside its range stops
// the start with a message naming the file, the JSON path and the range; nothing is clamped in silence.
//
// The ranges are wide enough for a modder's experiments and small enough that nothing downstream overflows:
// sizes and offsets stay far from what the physics can place (a tile of 100 units times the 16 cells of the
// starting grid is 1600 units), every whole number a sum or a product meets stays well inside an int, and every
// time a weapon waits is long enough that one over it is finite. The README's "Limits of the data files" lists
// them as a table; keep the two together.
#include <cstddef>

namespace hb::app::limits {

// A closed range of numbers (JSON integers are accepted wherever a number is).
struct NumberRange {
  double min;
  double max;
};

// A closed range of whole numbers.
struct WholeRange {
  long long min;
  long long max;
};

// ---- numbers ----

// A sound's volume: silent to full.
inline constexpr NumberRange kSoundVolume{0, 1};
// Frames per second of an animation.
inline constexpr NumberRange kFps{1, 120};
// A body's size: a collider's sides or radius, a weapon's hit area or radius, in world units.
inline constexpr NumberRange kBodySize{0.01, 50};
// Where a part sits from its body's origin (a collider's offset, a weapon's centre above the feet), world units.
inline constexpr NumberRange kBodyOffset{-50, 50};
// A body's mass for the physics, in kilograms.
inline constexpr NumberRange kMass{0.001, 100000};
// How fast the physics slows the hero down (Box2D's linear damping).
inline constexpr NumberRange kLinearDamping{0, 1000};
// The shadow's size, times the sprite's.
inline constexpr NumberRange kShadowScale{0, 100};
// The hero's star-attraction radius (world units) and its scale.
inline constexpr NumberRange kAttractionRadius{0, 50};
inline constexpr NumberRange kAttractionScale{0.01, 100};

// The enemies' base speed (world units per second) and each kind's factor of it.
inline constexpr NumberRange kEnemyBaseSpeed{0.01, 100};
inline constexpr NumberRange kSpeedFactor{0.01, 100};
// How far an enemy may stray from the hero before it comes back on the spawn circle, world units.
inline constexpr NumberRange kMaxEnemyDistance{1, 1000};
// How close a waiting kind stops before the hero (0: it walks into the hero), world units.
inline constexpr NumberRange kMinDistanceToPlayer{0, 100};
// An enemy's damage factor (0: harmless).
inline constexpr NumberRange kAttack{0, 10000};
// An enemy's or a chest's health, and an enemy's defence.
inline constexpr WholeRange kHitPoints{1, 1000000000};
inline constexpr WholeRange kDefense{0, 1000000};
inline constexpr WholeRange kEnemyRank{0, 1000};
// A chance, 0 to 1.
inline constexpr NumberRange kProbability{0, 1};

// The camera's half height in world units, and how long a change of it takes in seconds.
inline constexpr NumberRange kCameraSize{0.5, 100};
inline constexpr NumberRange kCameraSizeChangeTime{0, 60};

// Times on the run clock, in seconds (a day at most): when a wave begins, when it ends, when the world is won.
inline constexpr NumberRange kClockTime{0, 86400};
inline constexpr NumberRange kEndTime{1, 86400};
// Enemies a wave spawns per second.
inline constexpr NumberRange kEnemiesPerSecond{0.01, 100};
// How long a broken chest waits before it is whole again, seconds.
inline constexpr NumberRange kRefreshTime{0.1, 86400};
// How long a weapon waits between two strikes, seconds (far above a run's length: it never strikes); one over it
// stays finite.
inline constexpr NumberRange kAttackDelay{0.05, 1000000};

// Gold: the purse at the start, a world's reward, a coin's worth.
inline constexpr WholeRange kGold{0, 1000000000};
// The reminders one start schedules, the hours between them and the minutes before a short first one.
inline constexpr WholeRange kReminderRepeats{0, 64};
inline constexpr WholeRange kReminderHours{1, 8760};
inline constexpr WholeRange kReminderMinutes{1, 525600};
// A treasure's price in gold, and the gold of a coin pack.
inline constexpr WholeRange kTreasureCost{0, 1000000000};
inline constexpr WholeRange kCoinPackAmount{1, 1000000000};
// Items one treasure gives.
inline constexpr WholeRange kTreasureItems{1, 100};
// A rarity's weight in a treasure.
inline constexpr NumberRange kRarityWeight{0, 1000000};
// An item template's base bonus to attack, defence or health (negative: a drawback).
inline constexpr WholeRange kItemBonus{-10000, 10000};
inline constexpr WholeRange kGoldReward{0, 1000000};
// Health a pickup gives back: whole points, or a share of the maximum.
inline constexpr WholeRange kHealAmount{0, 1000000};
inline constexpr NumberRange kHealShare{0, 1};
// A loot table's weight.
inline constexpr WholeRange kWeight{0, 1000000};

// A ground tile: its side in world units, its place on the starting grid (cells), its art's seed and grid.
inline constexpr NumberRange kTileSide{0.5, 100};
inline constexpr WholeRange kTileCell{-16, 16};
inline constexpr WholeRange kTileSeed{0, 2147483647};
inline constexpr WholeRange kTileGrid{1, 8};

// A skill's value at one level, and its number of levels.
inline constexpr NumberRange kModifierValue{-1000, 1000};
inline constexpr WholeRange kSkillLevels{1, 32};

// ---- lists ----

inline constexpr std::size_t kMaxWorlds = 64;
inline constexpr std::size_t kMinTilesPerWorld = 9;
inline constexpr std::size_t kMaxTilesPerWorld = 64;
inline constexpr std::size_t kMaxChestsPerTile = 16;
inline constexpr std::size_t kMaxPickupsPerTile = 16;
inline constexpr std::size_t kMaxWavesPerWorld = 64;
inline constexpr std::size_t kMaxKindsPerWave = 64;
inline constexpr std::size_t kMaxSkills = 64;
inline constexpr std::size_t kMaxModifierValues = 32;
inline constexpr std::size_t kMaxLootEntries = 32;
inline constexpr std::size_t kMaxCharacters = 16;
// Item templates: at least one per equipment slot.
inline constexpr std::size_t kMinItemTemplates = 6;
inline constexpr std::size_t kMaxItemTemplates = 256;
inline constexpr std::size_t kMaxCoinPacks = 32;
inline constexpr std::size_t kMaxReminderTexts = 32;
// Sounds of data/records/sounds.json.
inline constexpr std::size_t kMaxSounds = 256;
inline constexpr std::size_t kMaxStoreProducts = 64;
// Named records of one table: enemy kinds, waves, pickups, chests.
inline constexpr std::size_t kMaxNamedRecords = 1024;

}  // namespace hb::app::limits
