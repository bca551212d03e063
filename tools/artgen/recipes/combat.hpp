#pragma once
// The combat atlas: the hero's weapons and the effects of his skills on the ground, what a run
// drops (experience stars, coins, hearts, bombs) and the treasure chest that holds them.
#include <string>

#include "raster/canvas.hpp"
#include "recipes/characters.hpp"
#include "recipes/rig.hpp"

namespace hb::art {

// Frames of each loop.
inline constexpr int kAxeSweepFrames = 6;
inline constexpr int kGoodLightFrames = 8;
inline constexpr int kStarFrames = 6;
// A star's square canvas, in pixels: the gem with its ink line, pale rim and glow.
inline constexpr int kStarSize = 60;
inline constexpr int kCoinFrames = 6;
inline constexpr int kHeartFrames = 4;
inline constexpr int kBombFrames = 4;

// The axe's hit area, a see-through crescent swept round the hero on the ground and fading out:
// 200x140, the hero's feet in the centre.
Canvas DrawAxeSweep(int frame);
// The good light: a soft golden ellipse of rays and rings on the ground round the hero, mostly
// see-through so the crowd reads through it; 256x200, loops.
Canvas DrawGoodLight(int frame);

// The hero's small hand axe, 48x56.
Canvas DrawHandAxe();
// A throwing hatchet from the side, balanced about the centre of its 56x56 canvas so it spins well.
Canvas DrawHatchet();
// A whole pizza from above, 64x64.
Canvas DrawPizza();

// Pieces the skill icons draw larger: laid out on their sprite's canvas (56x56 for the hatchet,
// 64x64 for the pizza) and painted through `view`. No silhouette line: the caller adds it.
void PaintHatchet(Canvas& canvas, const Xform& view);
void PaintPizza(Canvas& canvas, const Xform& view);
// A cartoon heart about 34 * size px wide, its middle at `centre`.
Shape HeartShape(Vec2 centre, float size);
// Paints a heart of HeartShape with its shading and gloss, no silhouette line.
void PaintHeart(Canvas& canvas, Vec2 centre, float size);

// Experience stars, one colour per worth.
enum class StarColour { Green, Blue, Purple, Gold };
inline constexpr StarColour kStarColours[] = {StarColour::Green, StarColour::Blue, StarColour::Purple, StarColour::Gold};
// "green", "blue", "purple", "gold".
std::string StarColourName(StarColour colour);
// A faceted five-pointed gem that bobs and twinkles, ringed by a pale rim and glow; kStarSize square.
Canvas DrawStar(StarColour colour, int frame);

// A gold coin turning on its upright axis (half a turn per loop: both faces look alike), 40x40.
Canvas DrawSpinningCoin(int frame);
// A red heart beating, 48x44.
Canvas DrawHeart(int frame);
// A round bomb with a sparking fuse, 52x56.
Canvas DrawBomb(int frame);

// The treasure chest: at rest with a glint, shaken by a hit, bursting open, and what is left; a chest that held
// nothing lets out a puff of dust and a moth and is left greyed, with a cobweb (played once, its last frame stays).
enum class ChestState { Idle, Damage, Death, EmptyDestroyed, Emptied };
inline constexpr ChestState kChestStates[] = {ChestState::Idle, ChestState::Damage, ChestState::Death, ChestState::EmptyDestroyed,
                                              ChestState::Emptied};
// "idle", "damage", "death", "emptydestroyed", "emptied".
std::string ChestStateName(ChestState state);
// idle 4, damage 3, death 6, emptydestroyed 2, emptied 6.
int ChestFrameCount(ChestState state);
// Every chest frame: 112x104, standing on a feet pivot of [0.5, 0.12].
FrameLayout ChestLayout();
Canvas DrawChest(ChestState state, int frame);

}  // namespace hb::art
