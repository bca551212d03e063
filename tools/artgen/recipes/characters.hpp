#pragma once
// The game's characters: three playable heroes and the creatures of the horde, each drawn frame by
// frame for every action the game plays. All face right and stand on a feet pivot.
#include <string>

#include "raster/canvas.hpp"

namespace hb::art {

// What a sequence shows. Heroes have all five; creatures have all but Attack.
enum class Action { Idle, Movement, Attack, Damaged, Death };

// Frames per sequence: idle 4, movement 6, attack 6, damaged 3, death 6.
int FrameCount(Action action);
// The word used in sprite names: "idle", "movement", "attack", "damaged", "death".
std::string ActionName(Action action);

// Where a character's sprite frames stand: canvas size and the feet pivot (fractions from the
// bottom-left), shared by all frames of one sequence so the body does not jump between them.
struct FrameLayout {
  int width = 0;
  int height = 0;
  float pivotX = 0.5f;
  float pivotY = 0.1f;
  float GroundY() const { return static_cast<float>(height) * (1.0f - pivotY); }
  float FeetX() const { return static_cast<float>(width) * pivotX; }
};

enum class Hero { Knight, Ranger, Berserker };
inline constexpr Hero kHeroes[] = {Hero::Knight, Hero::Ranger, Hero::Berserker};

std::string HeroName(Hero hero);
FrameLayout HeroLayout(Action action);
Canvas DrawHeroFrame(Hero hero, Action action, int frame);
// A 160x160 bust in a framed card, for menus.
inline constexpr int kPortraitSize = 160;
Canvas DrawHeroPortrait(Hero hero);

enum class Creature { Slime, Bat, Skeleton, Golem, ArmoredBeetle, Spitter, Ogre, Dog };
inline constexpr Creature kCreatures[] = {Creature::Slime, Creature::Bat,     Creature::Skeleton, Creature::Golem,
                                          Creature::ArmoredBeetle, Creature::Spitter, Creature::Ogre, Creature::Dog};

std::string CreatureName(Creature creature);
FrameLayout CreatureLayout(Creature creature);
// Action::Attack is not drawn for creatures and throws std::invalid_argument.
Canvas DrawCreatureFrame(Creature creature, Action action, int frame);

}  // namespace hb::art
