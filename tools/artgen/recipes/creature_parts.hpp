#pragma once
// Shared pieces of the creature recipes: the pose a frame asks for, cartoon eyes, and the
// per-creature drawing functions the dispatcher in creatures.cpp calls.
#include "raster/canvas.hpp"
#include "recipes/characters.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

enum class Mood { Calm, Blink, Angry, Hurt, KnockedOut };

// What one frame asks of a creature recipe. Knock-back and squash of a hit are applied by the
// caller through the view; the recipe adds its own motion for the action.
struct CreaturePose {
  Action action = Action::Idle;
  int frame = 0;
  float cycle = 0.0f;     // frame / frame count: 0 .. 1 round a looping sequence
  Mood mood = Mood::Calm;
  float collapse = 0.0f;  // death: 0 standing .. 1 down
};

inline float Turn(float cycle) { return 2.0f * kPi * cycle; }

inline float Ease(float t) { return Smoothstep(0.0f, 1.0f, t); }

// A piece that flies off to its own resting place as a body falls apart: t runs 0 (in place)
// to 1 (turned by `turn` about `pivot` and moved by `offset`).
inline Xform Scatter(Vec2 pivot, float turn, Vec2 offset, float t) {
  Xform x;
  x.Rotate(turn * Ease(t), pivot).Move(offset * Ease(t));
  return x;
}

inline ToonStyle Toon(float outline, float shade, float rim) {
  return {.outline = outline, .shadeDepth = shade, .rimDepth = rim};
}

// A round cartoon eye looking right: white, a dark pupil with a glint, and for angry creatures a
// lid slanting down towards the front. Hurt and knocked-out moods draw > < and X instead.
struct EyeStyle {
  float radius = 5.0f;
  Vec2 squeeze{1.0f, 1.15f};  // taller than wide by default
  Color iris = palette::kEye;
  float pupil = 0.55f;        // pupil radius as a fraction of the eye
  float lid = 0.0f;           // 0 none; > 0 angry lid, how far down it cuts at the front
  bool mirrorLid = false;     // the far eye's lid slants the other way
  bool glow = false;          // glowing eye without a white: sockets, stone, bugs
  Color mark = palette::kInk; // colour of the > < and X marks of hurt and knocked-out eyes
};
void DrawEye(Canvas& canvas, const Xform& view, Vec2 centre, Mood mood, const EyeStyle& style);

// Body of each creature for one frame, painted through `view` (rest coordinates to canvas).
void DrawSlime(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawBat(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawDog(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawSkeleton(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawBeetle(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawSpitter(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawGolem(Canvas& canvas, const Xform& view, const CreaturePose& pose);
void DrawOgre(Canvas& canvas, const Xform& view, const CreaturePose& pose);

}  // namespace hb::art
