#pragma once
// Sprite recipes: each returns one freshly drawn frame.
#include "raster/canvas.hpp"

namespace hb::art {

// How the hero stands in one animation frame. Offsets are in pixels, y down.
struct HeroPose {
  float bob = 0.0f;            // whole upper body moves down (positive) or up
  float squash = 1.0f;         // > 1 wider and shorter, < 1 taller and thinner
  float lean = 0.0f;           // radians, positive leans forward (right)
  Vec2 backFoot{};             // relative to where the foot rests; negative y lifts it
  Vec2 frontFoot{};
  float backArmSwing = 0.0f;   // radians, positive swings the hand forward
  float frontArmSwing = 0.0f;
  float scarfWave = 0.0f;      // phase of the scarf tail's flutter, radians
};

// The hero sprite canvas is this square; its soles rest kHeroFeetPivot of the way up from the bottom.
inline constexpr int kHeroSize = 128;
inline constexpr float kHeroFeetPivot = 0.1f;
inline constexpr float kHeroGroundY = static_cast<float>(kHeroSize) * (1.0f - kHeroFeetPivot);

HeroPose HeroIdlePose(int frame, int frameCount);
HeroPose HeroWalkPose(int frame, int frameCount);
Canvas DrawHero(const HeroPose& pose);

Canvas DrawCrate();
Canvas DrawBarrel();
// spin in turns: 0 faces the viewer, 0.25 is edge-on, 0.5 shows the back.
Canvas DrawCoin(float spin);
// The same coin on a `size` px square canvas with an ink line of `outline` px.
Canvas DrawCoin(float spin, int size, float outline);

Canvas DrawZone();
Canvas DrawGroundTile();
Canvas DrawShadow();
Canvas DrawSpark();

Canvas DrawButton(bool orange);
Canvas DrawPanel();

}  // namespace hb::art
