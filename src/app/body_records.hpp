#pragma once
// Reads the descriptions of bodies in the records (their art, colliders and sizes) into the records the body
// builders take, finding the art they name. The frame animations it makes live as long as the content.
#include <memory>
#include <string>
#include <vector>

#include "app/record_reader.hpp"
#include "enemies/enemy_body.hpp"
#include "level/tile_body.hpp"
#include "pickups/pickup_bodies.hpp"
#include "enemies/star_type.hpp"
#include "player/hero_body.hpp"
#include "presentation/body_art.hpp"
#include "skills/weapon_bodies.hpp"

namespace hb::app {

// An enemy's body and the four star animations of the star it may leave, played at the body's pace.
struct EnemyBodyAndStar {
  EnemyBodyRecord body;
  KeyedAnimations stars;
};

class BodyRecords {
 public:
  explicit BodyRecords(std::vector<std::unique_ptr<FrameAnimationSO>>& animations) : animations_(animations) {}

  // The frames "<art>_<key>_0", "_1", ... of an atlas, as a frame animation; none is an error at `at`'s "art".
  const FrameAnimationSO* Animation(const RecordReader& at, const std::string& art, const std::string& key, bool loop,
                                    float fps);
  // The sprite named by the string field `key`.
  static const Sprite* SpriteNamed(const RecordReader& at, const std::string& key);
  // A sprite the game's code names, which some atlas must have.
  static const Sprite* RequireSprite(const RecordReader& at, const std::string& name);

  EnemyBodyAndStar EnemyBody(const RecordReader& body);
  HeroBodyRecord HeroBody(const RecordReader& body);
  // The weapons' art, checked with each hero, as the hero carries them.
  HeroWeaponsArt HeroWeapons(const RecordReader& hero);
  PickupBodyRecord PickupBody(const RecordReader& pickup);
  ChestBodyRecord ChestBody(const RecordReader& chest);
  // The shapes of the weapons under `Weapon` of weapons.json.
  static WeaponBodiesRecord WeaponBodies(const RecordReader& weapons);
  // A ground tile's pieces, seed and grid (its props come from the records it names).
  static TileBodyRecord TileBody(const RecordReader& tile);

  static StarType StarTypeFrom(const RecordReader& r, const std::string& key);

 private:
  // The animations of a body with "art" and "fps": `looping` ones, then the `once` ones.
  KeyedAnimations Animations(const RecordReader& body, const std::vector<std::string>& looping,
                             const std::vector<std::string>& once);
  // The four star animations under their keys, as the enemies' stars and the placed stars play them.
  KeyedAnimations StarAnimations(const RecordReader& at, float fps);

  std::vector<std::unique_ptr<FrameAnimationSO>>& animations_;
};

}  // namespace hb::app
