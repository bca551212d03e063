// The horde and the hero's dog: names, frame layouts, and what every creature's frames share —
// the hit reaction of a damaged frame and the puff of smoke a death ends in.
#include <stdexcept>

#include "raster/effects.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/creature_parts.hpp"

namespace hb::art {

namespace {

struct CreatureInfo {
  const char* name;
  FrameLayout layout;
  Vec2 poofCentre;    // where the death puff appears, in canvas pixels
  float poofRadius;
  float outline;      // ink line round the whole silhouette
  float give = 1.0f;  // how far a hit squashes it: heavy creatures barely budge
  float scale = 1.0f; // drawn larger than its recipe's own layout, about the feet
  // Where the recipe stands the creature, when that is not the layout's feet: the recipe is
  // scaled about this point and moved onto the layout's feet.
  Vec2 recipeFeet{};
};

CreatureInfo InfoOf(Creature creature) {
  switch (creature) {
    case Creature::Slime:
      return {"slime", {128, 128, 0.5f, 0.1f}, {64.0f, 92.0f}, 34.0f, 2.2f, 1.0f, 1.22f, {56.0f, 100.8f}};
    case Creature::Bat:
      return {"bat", {144, 128, 0.5f, 0.08f}, {72.0f, 84.0f}, 30.0f, 2.2f, 1.0f, 1.0f, {72.0f, 109.04f}};
    case Creature::Skeleton:
      return {"skeleton", {128, 128, 0.5f, 0.1f}, {64.0f, 86.0f}, 34.0f, 2.4f};
    case Creature::Golem:
      return {"golem", {176, 176, 0.5f, 0.08f}, {88.0f, 114.0f}, 52.0f, 3.0f, 0.55f};
    case Creature::ArmoredBeetle:
      return {"armored_beetle", {144, 112, 0.5f, 0.1f}, {72.0f, 74.0f}, 36.0f, 2.6f, 0.6f};
    case Creature::Spitter:
      return {"spitter", {128, 144, 0.5f, 0.1f}, {68.0f, 100.0f}, 36.0f, 2.4f};
    case Creature::Ogre:
      return {"ogre", {240, 256, 0.5f, 0.06f}, {124.0f, 170.0f}, 66.0f, 3.4f, 0.55f};
    case Creature::Dog:
      return {"dog", {120, 96, 0.5f, 0.1f}, {60.0f, 62.0f}, 28.0f, 2.2f};
  }
  throw std::invalid_argument("unknown creature");
}

void DrawBody(Creature creature, Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  switch (creature) {
    case Creature::Slime:
      return DrawSlime(canvas, view, pose);
    case Creature::Bat:
      return DrawBat(canvas, view, pose);
    case Creature::Skeleton:
      return DrawSkeleton(canvas, view, pose);
    case Creature::Golem:
      return DrawGolem(canvas, view, pose);
    case Creature::ArmoredBeetle:
      return DrawBeetle(canvas, view, pose);
    case Creature::Spitter:
      return DrawSpitter(canvas, view, pose);
    case Creature::Ogre:
      return DrawOgre(canvas, view, pose);
    case Creature::Dog:
      return DrawDog(canvas, view, pose);
  }
  throw std::invalid_argument("unknown creature");
}

// A death: the body goes down over the first three frames, then fades behind a puff of smoke.
constexpr float kDeathCollapse[] = {0.3f, 0.65f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDeathOpacity[] = {1.0f, 1.0f, 1.0f, 0.7f, 0.35f, 0.0f};
constexpr float kDeathPoof[] = {-1.0f, -1.0f, 0.05f, 0.3f, 0.58f, 0.85f};

// A hit squashes the body flat, then stretches it, while pushing it back a little.
constexpr float kHitSquash[] = {1.14f, 0.9f, 1.04f};
constexpr float kHitPush[] = {-5.0f, -3.0f, -1.0f};

}  // namespace

std::string CreatureName(Creature creature) { return InfoOf(creature).name; }

FrameLayout CreatureLayout(Creature creature) { return InfoOf(creature).layout; }

Canvas DrawCreatureFrame(Creature creature, Action action, int frame) {
  if (action == Action::Attack) throw std::invalid_argument("creatures have no attack frames");
  if (frame < 0 || frame >= FrameCount(action)) throw std::invalid_argument("frame out of range");
  const CreatureInfo info = InfoOf(creature);
  const FrameLayout& layout = info.layout;
  Canvas canvas(layout.width, layout.height);

  CreaturePose pose;
  pose.action = action;
  pose.frame = frame;
  pose.cycle = static_cast<float>(frame) / static_cast<float>(FrameCount(action));
  Xform view;
  const Vec2 feet{layout.FeetX(), layout.GroundY()};
  if (info.recipeFeet != Vec2{}) view.Scale({info.scale, info.scale}, info.recipeFeet).Move(feet - info.recipeFeet);
  switch (action) {
    case Action::Idle:
      pose.mood = frame == FrameCount(action) - 1 ? Mood::Blink : Mood::Angry;
      break;
    case Action::Movement:
      pose.mood = Mood::Angry;
      break;
    case Action::Damaged: {
      pose.mood = Mood::Hurt;
      const float s = 1.0f + (kHitSquash[frame] - 1.0f) * info.give;
      view.Scale({s, 1.0f / s}, feet).Move({kHitPush[frame], 0.0f});
      break;
    }
    case Action::Death:
      pose.mood = frame == 0 ? Mood::Hurt : Mood::KnockedOut;
      pose.collapse = kDeathCollapse[frame];
      break;
    case Action::Attack:
      break;
  }
  if (creature == Creature::Dog && pose.mood == Mood::Angry) pose.mood = Mood::Calm;  // the dog is a friend

  DrawBody(creature, canvas, view, pose);
  AddOutline(canvas, info.outline, palette::kInk);
  if (action == Action::Damaged) HitFlash(canvas, frame);
  if (action == Action::Death) {
    Fade(canvas, kDeathOpacity[frame]);
    if (kDeathPoof[frame] >= 0.0f) {
      DrawPoof(canvas, info.poofCentre, info.poofRadius, kDeathPoof[frame], 7u + static_cast<unsigned>(creature));
    }
  }
  return canvas;
}

void DrawEye(Canvas& canvas, const Xform& view, Vec2 centre, Mood mood, const EyeStyle& style) {
  const float r = style.radius;
  const Vec2 radii = style.squeeze * r;
  switch (mood) {
    case Mood::Hurt: {
      const Vec2 c = view(centre);
      const float s = r * 0.9f;
      const float dir = style.mirrorLid ? -1.0f : 1.0f;
      canvas.Fill(Capsule(c + Vec2{-s * dir, -s}, c + Vec2{s * 0.6f * dir, 0.0f}, r * 0.32f) |
                      Capsule(c + Vec2{s * 0.6f * dir, 0.0f}, c + Vec2{-s * dir, s}, r * 0.32f),
                  style.mark);
      return;
    }
    case Mood::KnockedOut: {
      const Vec2 c = view(centre);
      const float s = r * 0.75f;
      canvas.Fill(Capsule(c + Vec2{-s, -s}, c + Vec2{s, s}, r * 0.28f) | Capsule(c + Vec2{-s, s}, c + Vec2{s, -s}, r * 0.28f),
                  style.mark);
      return;
    }
    case Mood::Blink: {
      const Vec2 c = view(centre);
      canvas.Fill(Capsule(c + Vec2{-r, 0.0f}, c + Vec2{r, 0.0f}, r * 0.28f), style.mark);
      return;
    }
    case Mood::Calm:
    case Mood::Angry:
      break;
  }
  const Shape eye = view(Ellipse(centre, radii));
  if (style.glow) {
    canvas.Fill(eye.Grown(r * 0.5f), style.iris, {.opacity = 0.35f, .feather = r});
    canvas.Fill(eye, Lighten(style.iris, 0.25f));
    canvas.Fill(view(Ellipse(centre, radii * 0.45f)), Lighten(style.iris, 0.8f));
  } else {
    canvas.Fill(eye.Grown(1.2f), palette::kInk);
    canvas.Fill(eye, Color::Hex(0xffffff));
    const Vec2 pupilAt = centre + Vec2{r * 0.3f, r * 0.1f};
    canvas.Fill(view(Circle(pupilAt, r * style.pupil)) & eye, style.iris);
    canvas.Fill(view(Circle(pupilAt + Vec2{-r * 0.2f, -r * 0.25f}, r * 0.18f)), Color::Hex(0xffffff));
  }
  if (style.lid > 0.0f && mood == Mood::Angry) {
    // The lid: everything above a line sloping down towards the front (or back, mirrored).
    const float slope = style.mirrorLid ? -style.lid : style.lid;
    const Vec2 a = centre + Vec2{-radii.x * 1.3f, -radii.y * 0.55f - slope * radii.y * 0.6f};
    const Vec2 b = centre + Vec2{radii.x * 1.3f, -radii.y * 0.55f + slope * radii.y * 0.6f};
    const Vec2 down = Normalized(Vec2{-(b - a).y, (b - a).x});
    const Shape lid = view(HalfPlane(a, down)) & eye.Grown(1.3f);
    canvas.Fill(lid, palette::kInk);
  }
}

}  // namespace hb::art
