/*
 * Turns the body descriptions in the records into the structs that the body builders take.
 * Numbered sprites are gathered into frame animations, which go into the list handed to the
 * constructor; the returned records carry raw pointers to them, so that list must outlive the
 * records. Sprites are looked up by name in SpriteLibrary, which therefore has to be filled before
 * these methods run. A name that matches nothing is reported through the RecordReader it came
 * from, so the message can point at the record.
 */
#include "app/body_records.hpp"

#include <algorithm>
#include <cctype>

#include "pickups/experience.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/utf8.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb::app {
namespace {

using namespace limits;

// The art of each star kind, in StarType order; the animation keys are the stars' own.
struct StarArt {
  StarType type;
  const char* art;
};
constexpr StarArt kStarArt[] = {{StarType::Common, "combat/star_green"},
                                {StarType::Rare, "combat/star_blue"},
                                {StarType::Epic, "combat/star_purple"},
                                {StarType::Legendary, "combat/star_gold"}};

// Every body stands over the same soft shadow.
constexpr const char* kShadowSprite = "demo/shadow";

// The match is exact, case included. Nothing is returned after FailAt, so this relies on FailAt
// throwing, as the other name readers here do.
HealthPickupType HealthTypeFrom(const RecordReader& r) {
  const std::string name = r.String("healthPickupType");
  if (name == "Percentage") return HealthPickupType::Percentage;
  if (name == "FlatAmount") return HealthPickupType::FlatAmount;
  r.FailAt("healthPickupType", "unknown kind '" + name + "' (Percentage or FlatAmount)");
}

// The axe and the light share this pair of fields; the hatchet and the pizza read a radius
// instead.
WeaponAreaRecord WeaponArea(const RecordReader& weapon) {
  WeaponAreaRecord area;
  area.hitArea = weapon.Vec2("hitArea", kBodySize);
  area.hitAreaCenterY = weapon.Float("hitAreaCenterY", kBodyOffset);
  return area;
}

}  // namespace

// Frames are looked up one number at a time until a number is missing. With art
// "combat/star_green" and key "Idle" the first name tried is "combat/star_green_idle_0".
const FrameAnimationSO* BodyRecords::Animation(const RecordReader& at, const std::string& art, const std::string& key,
                                               bool loop, float fps) {
  std::vector<const Sprite*> frames;
  // Only the key is lowered; the art is used as written. The animation's own name, made further
  // down, keeps the key's case.
  const std::string prefix = art + "_" + utf8::AsciiLower(key) + "_";
  // The first missing number ends the animation, so with frames 0, 1 and 3 only 0 and 1 are
  // played.
  for (int i = 0;; ++i) {
    const Sprite* frame = SpriteLibrary::Find(prefix + std::to_string(i));
    if (!frame) break;
    frames.push_back(frame);
  }
  if (frames.empty()) at.FailAt("art", "no sprite frames named '" + prefix + "0'");
  // The list holds unique_ptrs, so pointers returned earlier stay valid when it grows.
  animations_.push_back(std::make_unique<FrameAnimationSO>(art + "_" + key, std::move(frames), fps, loop));
  return animations_.back().get();
}

// For names written in a record: the error is put on the field that holds the name.
const Sprite* BodyRecords::SpriteNamed(const RecordReader& at, const std::string& key) {
  const std::string name = at.String(key);
  const Sprite* sprite = SpriteLibrary::Find(name);
  if (!sprite) at.FailAt(key, "no sprite named '" + name + "'");
  return sprite;
}

// For names fixed in the code: no field holds the name, so the error is put on the record as a
// whole.
const Sprite* BodyRecords::RequireSprite(const RecordReader& at, const std::string& name) {
  const Sprite* sprite = SpriteLibrary::Find(name);
  if (!sprite) at.Fail("needs the sprite '" + name + "', which no atlas has");
  return sprite;
}

// One "fps" serves all the animations of the body, and one key without frames fails the whole
// body.
KeyedAnimations BodyRecords::Animations(const RecordReader& body, const std::vector<std::string>& looping,
                                        const std::vector<std::string>& once) {
  const std::string art = body.String("art");
  const float fps = body.Float("fps", kFps);
  KeyedAnimations result;
  for (const std::string& key : looping) result.push_back({key, Animation(body, art, key, true, fps)});
  for (const std::string& key : once) result.push_back({key, Animation(body, art, key, false, fps)});
  return result;
}

KeyedAnimations BodyRecords::StarAnimations(const RecordReader& at, float fps) {
  KeyedAnimations result;
  for (const StarArt& star : kStarArt) {
    // Each star's art has only "Idle" frames; they are filed under the key of the star's type, so
    // a single set serves all the kinds.
    result.push_back({ExperienceData::AnimationKey(star.type), Animation(at, star.art, "Idle", true, fps)});
  }
  return result;
}

StarType BodyRecords::StarTypeFrom(const RecordReader& r, const std::string& key) {
  const std::string name = r.String(key);
  static const std::pair<const char*, StarType> kNames[] = {{"Common", StarType::Common},
                                                            {"Rare", StarType::Rare},
                                                            {"Epic", StarType::Epic},
                                                            {"Legendary", StarType::Legendary}};
  for (const auto& [text, type] : kNames) {
    if (name == text) return type;
  }
  r.FailAt(key, "unknown star kind '" + name + "' (Common, Rare, Epic or Legendary)");
}

// The collider is a width and height pair here, while a hero's is a single number.
EnemyBodyAndStar BodyRecords::EnemyBody(const RecordReader& body) {
  EnemyBodyAndStar enemy;
  enemy.body.animations = Animations(body, {"Movement", "Idle"}, {"Damaged", "Death"});
  // Reads the same "fps" field as the body's own animations, with the same limits, so the star
  // keeps the body's pace.
  enemy.stars = StarAnimations(body, body.Float("fps", kFps));
  enemy.body.collider = body.Vec2("collider", kBodySize);
  enemy.body.colliderOffset = body.Vec2("colliderOffset", kBodyOffset);
  enemy.body.mass = body.Float("mass", kMass);
  enemy.body.shadow = SpriteLibrary::Find(kShadowSprite);
  enemy.body.shadowScale = body.Float("shadowScale", kShadowScale);
  return enemy;
}

HeroBodyRecord BodyRecords::HeroBody(const RecordReader& body) {
  HeroBodyRecord hero;
  hero.animations = Animations(body, {"Idle", "Movement"}, {"Attack", "Damaged", "Death"});
  hero.collider = body.Float("collider", kBodySize);
  hero.attractionRadius = body.Float("attractionRadius", kAttractionRadius);
  hero.attractionScale = body.Float("attractionScale", kAttractionScale);
  hero.mass = body.Float("mass", kMass);
  hero.linearDamping = body.Float("linearDamping", kLinearDamping);
  hero.shadow = SpriteLibrary::Find(kShadowSprite);
  return hero;
}

// The art names and frame rates are fixed here; the hero's reader only tells where to report a
// missing sprite. The sweep plays once, the aura loops.
HeroWeaponsArt BodyRecords::HeroWeapons(const RecordReader& hero) {
  HeroWeaponsArt art;
  art.sweep = {{"Idle", Animation(hero, "combat/axe_aoe", "Idle", false, 24)}};
  art.aura = {{"Idle", Animation(hero, "combat/light", "Idle", true, 10)}};
  art.pizza = RequireSprite(hero, "combat/pizza");
  return art;
}

PickupBodyRecord BodyRecords::PickupBody(const RecordReader& r) {
  PickupBodyRecord pickup;
  const std::string kind = r.String("kind");
  const float fps = r.Float("fps", kFps);
  pickup.collider = r.Float("collider", kBodySize);
  // A placed star returns early because its art comes from the star table, not from an "art"
  // field, and it needs a star type that the other kinds do not have.
  if (kind == "InLevelStarPickup") {
    pickup.kind = PickupKind::InLevelStarPickup;
    pickup.animations = StarAnimations(r, fps);
    pickup.myType = StarTypeFrom(r, "myType");
    return pickup;
  }
  // The remaining kinds share one looping "Idle" animation. It is made before the kind is checked,
  // so missing frames are reported ahead of an unknown kind.
  pickup.animations.push_back({"Idle", Animation(r, r.String("art"), "Idle", true, fps)});
  if (kind == "CoinPickup") {
    pickup.kind = PickupKind::CoinPickup;
    pickup.cointAmount = r.Int("cointAmount", kGoldReward);
  } else if (kind == "HealthPickup") {
    pickup.kind = PickupKind::HealthPickup;
    pickup.healthPickupType = HealthTypeFrom(r);
    // Both the share and the amount are read and checked whichever health type was chosen.
    pickup.healthRestoredPercentage = r.Float("healthRestoredPercentage", kHealShare);
    pickup.healthRestoredAmount = r.Int("healthRestoredAmount", kHealAmount);
  } else if (kind == "BombPickup") {
    pickup.kind = PickupKind::BombPickup;
  } else {
    r.FailAt("kind", "unknown pickup kind '" + kind + "' (CoinPickup, HealthPickup, BombPickup or InLevelStarPickup)");
  }
  return pickup;
}

ChestBodyRecord BodyRecords::ChestBody(const RecordReader& r) {
  ChestBodyRecord chest;
  chest.animations = Animations(r, {"Idle", "EmptyDestroyed"}, {"Damage", "Death", "Emptied"});
  chest.collider = r.Vec2("collider", kBodySize);
  chest.shadow = SpriteLibrary::Find(kShadowSprite);
  return chest;
}

// The four weapons are looked up by fixed names. No animation is made here, so the method can be
// static.
WeaponBodiesRecord BodyRecords::WeaponBodies(const RecordReader& weapons) {
  WeaponBodiesRecord bodies;
  bodies.axe = WeaponArea(weapons.Field("Axe"));
  bodies.flyingHatchet.radius = weapons.Field("FlyingHatchet").Float("radius", kBodySize);
  const RecordReader pizza = weapons.Field("FlyingPizza");
  bodies.flyingPizza.radius = pizza.Float("radius", kBodySize);
  bodies.flyingPizza.orbitRadius = pizza.Float("orbitRadius", kBodySize);
  bodies.flyingPizza.orbitCenterY = pizza.Float("orbitCenterY", kBodyOffset);
  bodies.goodLight = WeaponArea(weapons.Field("GoodLight"));
  return bodies;
}

// Pieces are collected like animation frames: "ATLAS/tile_0", "ATLAS/tile_1" and so on up to the
// first gap. The props stay empty for the caller to fill in.
TileBodyRecord BodyRecords::TileBody(const RecordReader& tile) {
  TileBodyRecord body;
  const std::string atlas = tile.String("atlas");
  body.seed = tile.Int("seed", kTileSeed);
  body.grid = tile.Int("grid", kTileGrid);
  for (int i = 0;; ++i) {
    const Sprite* piece = SpriteLibrary::Find(atlas + "/tile_" + std::to_string(i));
    if (!piece) break;
    body.pieces.push_back(piece);
  }
  if (body.pieces.empty()) tile.FailAt("atlas", "no sprites named '" + atlas + "/tile_0'");
  return body;
}

}  // namespace hb::app
