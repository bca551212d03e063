// The three playable heroes: the knight, the ranger and the berserker. They share one chunky body
// (big head, round torso, stubby limbs) and a big double-bitted axe, and differ in build, colours
// and headgear, so each reads at a glance in a crowd.
#include <cmath>
#include <stdexcept>

#include "raster/effects.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/characters.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

// Rest layout: a 128x128 frame whose soles rest on y = kGround.
constexpr float kGround = 115.2f;
constexpr Vec2 kGroundPivot{64.0f, kGround};
constexpr float kTorsoScale = 0.96f;
constexpr Vec2 kTorsoLift{0.0f, -1.5f};

constexpr Ramp kPantsBlue{Color::Hex(0x5a6aa8), Color::Hex(0x3c4680), Color::Hex(0x2a3160)};
constexpr Ramp kHood{Color::Hex(0x8fdc6a), Color::Hex(0x4fae45), Color::Hex(0x2f7d3a)};
constexpr Ramp kHoodLining{Color::Hex(0x3f8f3c), Color::Hex(0x2d6e34), Color::Hex(0x1f5028)};
constexpr Ramp kLightLeather{Color::Hex(0xd4a46f), Color::Hex(0xb27a4b), Color::Hex(0x835332)};
constexpr Ramp kOlive{Color::Hex(0x8b8a55), Color::Hex(0x67673c), Color::Hex(0x4a4a2b)};
constexpr Ramp kHair{Color::Hex(0xb7784a), Color::Hex(0x8a5230), Color::Hex(0x633720)};
constexpr Ramp kBeard{Color::Hex(0xffa864), Color::Hex(0xe8632e), Color::Hex(0xb23e1f)};
constexpr Ramp kFur{Color::Hex(0xc9a27a), Color::Hex(0xa07750), Color::Hex(0x6f4d33)};
constexpr Ramp kHorn{Color::Hex(0xfffbea), Color::Hex(0xf1ddb4), Color::Hex(0xc4a57a)};
constexpr Ramp kDarkIron{Color::Hex(0x8d97ac), Color::Hex(0x5d6680), Color::Hex(0x3d435a)};
constexpr Ramp kKilt{Color::Hex(0xd0584e), Color::Hex(0xa8363a), Color::Hex(0x7a2430)};
constexpr Ramp kBerserkerPants{Color::Hex(0x7b6a5e), Color::Hex(0x574a42), Color::Hex(0x3d332e)};

// Build and colours of one hero; positions are rest coordinates.
struct Look {
  Hero hero;
  Vec2 torso;        // centre
  Vec2 torsoRadii;
  Vec2 backShoulder;
  Vec2 frontShoulder;
  Vec2 backHip;
  Vec2 frontHip;
  Vec2 backFoot;
  Vec2 frontFoot;
  float legRadius;
  float armRadius;
  float armLength;
  float handRadius;
  Vec2 head;
  float headRadius;
  Ramp tunic;
  Ramp sleeve;
  Ramp hand;
  Ramp pants;
  Ramp boot;
  // The axe: steel of the blades, size of the head.
  Ramp blade;
  float bladeSize;
  float haft;        // handle length from the grip to the head
};

Look LookOf(Hero hero) {
  switch (hero) {
    case Hero::Knight:
      return {hero, {63.0f, 90.0f}, {21.0f, 18.0f}, {50.0f, 83.0f}, {74.0f, 83.0f}, {57.0f, 98.0f}, {70.0f, 98.0f},
              {54.0f, 107.5f}, {73.0f, 107.5f}, 4.6f, 5.0f, 13.0f, 5.6f, {66.0f, 50.0f}, 26.0f,
              kTunic, kTunic, kLeather, kPantsBlue, kLeather, kSteel, 1.0f, 50.0f};
    case Hero::Ranger:
      return {hero, {63.5f, 91.0f}, {17.0f, 16.5f}, {52.0f, 84.0f}, {73.0f, 84.0f}, {58.0f, 99.0f}, {69.0f, 99.0f},
              {55.0f, 107.5f}, {72.0f, 107.5f}, 3.9f, 4.3f, 13.5f, 5.0f, {66.0f, 51.0f}, 25.0f,
              kLightLeather, kHood, kLeather, kOlive, kLeather, kSteel, 0.88f, 48.0f};
    case Hero::Berserker:
      return {hero, {63.0f, 88.5f}, {25.5f, 20.0f}, {45.0f, 80.0f}, {80.0f, 80.0f}, {55.0f, 98.0f}, {72.0f, 98.0f},
              {51.0f, 106.8f}, {76.0f, 106.8f}, 5.4f, 6.2f, 13.0f, 6.6f, {66.0f, 51.0f}, 25.0f,
              kFur, kSkin, kSkin, kBerserkerPants, kLeather, kDarkIron, 1.1f, 51.0f};
  }
  throw std::invalid_argument("unknown hero");
}

enum class Face { Calm, Blink, Fierce, Hurt, KnockedOut };

enum class Grip {
  Shoulder,  // resting on the front shoulder, held in the front hand
  Swing,     // both hands, swept around the body
  Flying,    // let go, tumbling through the air
  Stuck,     // let go, landed blade first in the ground in front
};

// One frame's stance. Offsets are pixels in rest coordinates, y down; angles in radians.
struct Motion {
  float bob = 0.0f;        // upper body down (positive)
  float squash = 1.0f;     // > 1 wider and shorter
  float lean = 0.0f;       // positive leans forward
  Vec2 backFoot{};
  Vec2 frontFoot{};
  float backArmSwing = 0.0f;  // free arm, positive swings the hand forward
  float frontArmSwing = 0.0f;
  float wave = 0.0f;          // phase of scarves, capes, hoods
  Face face = Face::Calm;

  Grip grip = Grip::Shoulder;
  float carryTilt = 0.0f;     // extra tilt of the shouldered axe
  float swing = 0.0f;         // Grip::Swing: where the axe points around the body, see Sweep
  float swingLift = 0.0f;     // raises the swing's grip and blade
  float sweep = 0.0f;         // length of the motion arc behind the axe, radians

  // The whole figure, for falling over: tilt about `tiltPivot`, then shift, then flatten onto the ground.
  float tilt = 0.0f;
  Vec2 tiltPivot = kGroundPivot;
  Vec2 shift{};
  float flatten = 1.0f;
  bool dizzy = false;
};

struct Rig {
  Xform upper;  // torso, head and arms
  Xform lower;  // legs and feet
  Xform ground;  // the canvas view alone, for things lying on the ground
  float px;     // size of one rest pixel on the canvas, for line widths

  ToonStyle Style(float outline, float shade, float rim) const {
    return {.outline = outline * px, .shadeDepth = shade * px, .rimDepth = rim * px, .rimInset = 1.5f * px};
  }
};

Rig MakeRig(const Motion& m, const Xform& view) {
  Xform figure;
  figure.Rotate(m.tilt, m.tiltPivot).Move(m.shift).Scale({1.0f, m.flatten}, kGroundPivot);
  figure = figure.Then(view);
  Xform upper;
  upper.Scale({m.squash * kTorsoScale, kTorsoScale / m.squash}, kGroundPivot)
      .Rotate(m.lean, kGroundPivot)
      .Move(Vec2{0.0f, m.bob} + kTorsoLift);
  return {upper.Then(figure), figure, view, view.Size()};
}

Shape Boot(const Look& look, Vec2 centre) {
  const float s = look.hero == Hero::Berserker ? 1.12f : (look.hero == Hero::Ranger ? 0.92f : 1.0f);
  return SmoothUnion(Ellipse(centre, Vec2{8.5f, 6.0f} * s), Ellipse(centre + Vec2{4.0f, 1.2f} * s, Vec2{6.5f, 4.8f} * s), 2.0f);
}

void DrawLegAndBoot(Canvas& canvas, const Rig& rig, const Look& look, Vec2 hip, Vec2 foot) {
  const Vec2 hipAt = rig.upper(hip);
  const Shape leg = Capsule(hipAt, rig.lower(foot + Vec2{0.0f, -3.0f}), look.legRadius * rig.px);
  DrawToon(canvas, leg, look.pants, rig.Style(1.6f, 2.5f, 0.0f));
  const Shape boot = rig.lower(Boot(look, foot));
  DrawToon(canvas, boot, look.boot, rig.Style(1.6f, 3.0f, 1.5f));
  if (look.hero == Hero::Berserker) {
    // Fur cuff over the boot top.
    const Shape cuff = rig.lower(Ellipse(foot + Vec2{-0.5f, -5.5f}, {7.5f, 3.6f}));
    DrawToon(canvas, cuff, kFur, rig.Style(1.4f, 1.8f, 1.0f));
  }
}

// An arm from the shoulder to the hand, with a round fist.
void DrawArm(Canvas& canvas, const Rig& rig, const Look& look, Vec2 shoulder, Vec2 hand) {
  const Vec2 s = rig.upper(shoulder);
  const Vec2 h = rig.upper(hand);
  DrawToon(canvas, Capsule(s, h, look.armRadius * rig.px), look.sleeve, rig.Style(1.6f, 3.0f, 1.4f));
  if (look.hero == Hero::Berserker) {
    // Leather bracer at the wrist.
    const Vec2 wrist = Lerp(s, h, 0.72f);
    DrawToon(canvas, Capsule(Lerp(s, h, 0.55f), wrist, (look.armRadius + 0.6f) * rig.px), kLeather, rig.Style(1.2f, 2.0f, 1.0f));
  }
  DrawToon(canvas, Circle(h, look.handRadius * rig.px), look.hand, rig.Style(1.6f, 2.5f, 1.4f));
}

Vec2 FreeHand(const Look& look, Vec2 shoulder, float swing) {
  return shoulder + hb::art::Rotate({0.0f, look.armLength}, -swing);
}

// ---- The axe ----------------------------------------------------------------------------------

// Where the axe is: the grip (in rest coordinates, moving with the upper body unless let go),
// the direction the head points on screen and how much the handle is foreshortened.
struct AxePlacement {
  Vec2 grip;
  float angle = 0.0f;
  float reach = 1.0f;
  bool onBody = true;
  bool inFront = true;
  float flat = 1.0f;  // squashes the blades across the handle, for an axe lying on the ground
};

void DrawAxe(Canvas& canvas, const Rig& rig, const Look& look, const AxePlacement& at) {
  const Xform& carrier = at.onBody ? rig.upper : rig.ground;
  Xform local;
  local.Scale({at.reach, at.flat}, {0.0f, 0.0f}).Rotate(at.angle, {0.0f, 0.0f}).Move(at.grip);
  const Xform place = local.Then(carrier);
  const float px = rig.px;
  const float s = look.bladeSize;
  const float head = look.haft;

  // Handle: wood with leather wraps at the grip and a steel cap at the butt.
  const Shape handle = place(Capsule({-9.0f, 0.0f}, {head + 6.0f, 0.0f}, 2.9f));
  DrawToon(canvas, handle, kWood, {.outline = 1.5f * px, .shadeDepth = 1.6f * px, .rimDepth = 0.9f * px});
  for (float x : {-2.0f, 4.0f}) {
    DrawToon(canvas, place(RoundedRect({x, 0.0f}, {2.2f, 3.6f}, 1.2f)), kLeather, {.outline = 1.0f * px, .shadeDepth = 1.2f * px, .rimDepth = 0.0f});
  }
  DrawToon(canvas, place(Circle({-9.5f, 0.0f}, 3.6f)), look.blade, {.outline = 1.3f * px, .shadeDepth = 1.4f * px, .rimDepth = 0.8f * px});

  // Two crescent blades either side of the handle's end, with a bright honed edge.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 c{head, 0.0f};
    const Shape wing = Polygon({c + Vec2{-6.0f, side * 3.0f} * s, c + Vec2{6.0f, side * 3.0f} * s,
                                c + Vec2{15.0f, side * 20.0f} * s, c + Vec2{0.0f, side * 23.0f} * s,
                                c + Vec2{-15.0f, side * 20.0f} * s});
    const Shape blade = (wing.Grown(1.5f * s) & Circle(c + Vec2{0.0f, side * -4.0f} * s, 27.5f * s)) -
                        Circle(c + Vec2{-19.0f, side * 15.0f} * s, 7.5f * s) - Circle(c + Vec2{19.0f, side * 15.0f} * s, 7.5f * s);
    const Shape placed = place(blade);
    DrawToon(canvas, placed, look.blade, {.outline = 1.7f * px, .shadeDepth = 3.0f * px, .rimDepth = 1.2f * px});
    const Shape edge = place(blade - Circle(c + Vec2{0.0f, side * -4.0f} * s, 23.0f * s));
    canvas.Fill(edge, Lighten(look.blade.light, 0.4f), {.opacity = 0.9f});
    if (look.hero == Hero::Knight) {
      // Gold inlay on the knight's blades.
      canvas.Fill(place(Circle(c + Vec2{0.0f, side * 11.0f} * s, 3.0f * s)), kGold.base);
    }
  }
  // Socket holding the blades, and a short spike on top.
  DrawToon(canvas, place(RoundedRect({head, 0.0f}, {6.5f * s, 5.0f}, 2.0f)), look.hero == Hero::Knight ? kGold : look.blade,
           {.outline = 1.4f * px, .shadeDepth = 1.8f * px, .rimDepth = 1.0f * px});
  DrawToon(canvas, place(TaperedCapsule({head + 5.0f, 0.0f}, {head + 12.0f * s, 0.0f}, 2.8f, 1.0f)), look.blade,
           {.outline = 1.3f * px, .shadeDepth = 1.0f * px, .rimDepth = 0.0f});
}

// Torso centre the swing turns about, and the flattened circle the axe follows.
constexpr float kSwingDepth = 0.38f;  // how squashed the swing's circle looks from the camera
constexpr float kGripReach = 13.0f;

Vec2 SwingCentre(const Look& look) { return look.torso + Vec2{1.0f, -10.0f}; }

AxePlacement PlaceAxe(const Look& look, const Motion& m) {
  AxePlacement at;
  switch (m.grip) {
    case Grip::Shoulder: {
      at.grip = look.frontShoulder + Vec2{5.0f, 7.0f};
      at.angle = -2.82f + m.carryTilt;
      at.reach = 0.86f;
      at.inFront = false;
      break;
    }
    case Grip::Swing: {
      const Vec2 dir{std::cos(m.swing), kSwingDepth * std::sin(m.swing) - 0.45f * m.swingLift};
      at.grip = SwingCentre(look) + Vec2{dir.x, dir.y} * kGripReach + Vec2{0.0f, -8.0f * m.swingLift};
      at.angle = std::atan2(dir.y, dir.x);
      at.reach = std::clamp(Length(dir), 0.42f, 1.0f);
      at.inFront = std::sin(m.swing) > -0.25f;
      break;
    }
    case Grip::Flying: {
      at.grip = {100.0f, 80.0f};
      at.angle = -2.0f;
      at.onBody = false;
      at.inFront = false;
      break;
    }
    case Grip::Stuck: {
      at.grip = {118.0f, 64.0f};
      at.angle = 2.05f;
      at.onBody = false;
      at.inFront = false;
      break;
    }
  }
  return at;
}

// ---- Faces --------------------------------------------------------------------------------------

void DrawEyes(Canvas& canvas, const Rig& rig, const Look& look, Face face) {
  const Vec2 nearEye = rig.upper(look.head + Vec2{12.5f, 8.0f});
  const Vec2 farEye = rig.upper(look.head + Vec2{23.5f, 7.5f});
  const float px = rig.px;
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  switch (face) {
    case Face::Calm:
    case Face::Fierce: {
      canvas.Fill(Ellipse(nearEye, Vec2{3.7f, 5.4f} * px), kEye);
      canvas.Fill(Ellipse(farEye, Vec2{3.0f, 4.9f} * px), kEye);
      canvas.Fill(Circle(nearEye + Vec2{-1.0f, -2.0f} * px, 1.6f * px), white);
      canvas.Fill(Circle(farEye + Vec2{-0.8f, -1.8f} * px, 1.3f * px), white);
      if (face == Face::Fierce || look.hero == Hero::Berserker) {
        // Brows slanting down towards the nose.
        const float lift = face == Face::Fierce ? 0.0f : 1.2f;
        const Color brow = look.hero == Hero::Berserker ? kBeard.shade : kInk;
        canvas.Fill(Capsule(nearEye + Vec2{-4.5f, -8.0f - lift} * px, nearEye + Vec2{3.5f, -5.5f - lift} * px, 1.7f * px), brow);
        canvas.Fill(Capsule(farEye + Vec2{-3.0f, -5.5f - lift} * px, farEye + Vec2{3.5f, -7.5f - lift} * px, 1.5f * px), brow);
      }
      break;
    }
    case Face::Blink: {
      for (const Vec2 e : {nearEye, farEye}) {
        canvas.Fill(Ring(e + Vec2{0.0f, -1.0f} * px, 3.2f * px, 1.6f * px) & HalfPlane(e, {0.0f, 1.0f}), kEye);
      }
      break;
    }
    case Face::Hurt: {
      // Squeezed shut: > <
      canvas.Fill(Capsule(nearEye + Vec2{-3.0f, -3.5f} * px, nearEye + Vec2{2.5f, 0.0f} * px, 1.4f * px) |
                      Capsule(nearEye + Vec2{2.5f, 0.0f} * px, nearEye + Vec2{-3.0f, 3.5f} * px, 1.4f * px),
                  kEye);
      canvas.Fill(Capsule(farEye + Vec2{3.0f, -3.5f} * px, farEye + Vec2{-2.0f, 0.0f} * px, 1.3f * px) |
                      Capsule(farEye + Vec2{-2.0f, 0.0f} * px, farEye + Vec2{3.0f, 3.5f} * px, 1.3f * px),
                  kEye);
      break;
    }
    case Face::KnockedOut: {
      for (const Vec2 e : {nearEye, farEye}) {
        const float r = 3.0f * px;
        canvas.Fill(Capsule(e + Vec2{-r, -r}, e + Vec2{r, r}, 1.3f * px) | Capsule(e + Vec2{-r, r}, e + Vec2{r, -r}, 1.3f * px), kEye);
      }
      break;
    }
  }
}

void DrawMouth(Canvas& canvas, const Rig& rig, const Look& look, Face face) {
  const float px = rig.px;
  const Vec2 mouth = rig.upper(look.head + Vec2{18.0f, 16.0f});
  switch (face) {
    case Face::Calm:
    case Face::Blink:
      canvas.Fill(Ring(mouth, 2.6f * px, 1.4f * px) & HalfPlane(mouth, {0.0f, -1.0f}), kInk);
      break;
    case Face::Fierce:
    case Face::Hurt: {
      const Shape open = Ellipse(mouth + Vec2{0.0f, 1.0f} * px, Vec2{3.4f, face == Face::Hurt ? 2.6f : 3.4f} * px);
      canvas.Fill(open.Grown(0.6f * px), kInk);
      canvas.Fill(open & HalfPlane(mouth + Vec2{0.0f, 2.0f} * px, {0.0f, -1.0f}), Color::Hex(0xe0556a));
      break;
    }
    case Face::KnockedOut:
      canvas.Fill(Capsule(mouth + Vec2{-2.5f, 0.5f} * px, mouth + Vec2{2.5f, 0.5f} * px, 1.1f * px), kInk);
      break;
  }
}

// ---- Headgear ------------------------------------------------------------------------------------

void DrawKnightHead(Canvas& canvas, const Rig& rig, const Motion& m) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const Shape faceOpening = up(Ellipse({80.0f, 59.0f}, {20.0f, 16.5f}));
  const Shape dome = up(Circle({64.5f, 48.0f}, 29.5f) & HalfPlane({64.0f, 66.0f}, {0.35f, 1.0f}));
  const Shape helmet = dome - faceOpening;
  DrawToon(canvas, helmet, kSteel, rig.Style(1.6f, 6.0f, 0.0f));
  const Shape trim = (helmet & faceOpening.Grown(3.6f * px)) | (helmet - helmet.Moved(Vec2{0.0f, -3.6f} * px));
  canvas.Fill(trim, kGold.base);
  canvas.Fill(trim - trim.Moved(kTowardsLight * 1.6f * px), kGold.shade);
  canvas.Fill(helmet.Grown(0.8f * px) - helmet, kInk);
  DrawGloss(canvas, helmet.Grown(-3.0f * px), up(Vec2{50.0f, 31.0f}), Vec2{8.0f, 5.0f} * px, 0.85f);
  DrawGloss(canvas, helmet.Grown(-3.0f * px), up(Vec2{42.0f, 44.0f}), Vec2{2.5f, 4.5f} * px, 0.45f);
  DrawToon(canvas, up(Circle({52.0f, 57.0f}, 3.0f)), kGold, rig.Style(1.2f, 1.5f, 0.0f));
  // Plume of three swept-back feathers, lagging a little behind the bob.
  const Vec2 socket = up(Vec2{60.5f, 21.0f});
  const Vec2 root = socket + Vec2{-1.5f, -2.0f - m.bob * 0.4f} * px;
  const float flutter = std::sin(m.wave) * 1.2f;
  const Shape plume = TaperedCapsule(root, root + Vec2{-7.5f, -8.5f + flutter} * px, 4.2f * px, 4.8f * px) |
                      TaperedCapsule(root, root + Vec2{-13.0f, -1.5f + flutter} * px, 3.8f * px, 4.2f * px) |
                      TaperedCapsule(root, root + Vec2{0.5f, -10.0f} * px, 3.6f * px, 4.0f * px);
  DrawToon(canvas, plume, kRed, rig.Style(1.6f, 3.0f, 1.6f));
  DrawToon(canvas, Ellipse(socket, Vec2{4.2f, 3.4f} * px), kGold, rig.Style(1.3f, 1.6f, 1.0f));
}

// The ranger's hood: it hugs the head, opens at the face and ends in a floppy point behind.
void DrawRangerHood(Canvas& canvas, const Rig& rig, const Look& look, const Motion& m) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const float flop = std::sin(m.wave) * 2.0f;
  const Shape tail = up(Curve({{48.0f, 30.0f}, {36.0f, 33.0f + flop * 0.3f}, {27.0f, 42.0f + flop}, {23.0f, 52.0f + flop * 1.4f}}, 9.0f, 2.6f));
  const Shape faceOpening = up(Ellipse({81.0f, 60.0f}, {19.5f, 16.5f}));
  const Shape cowl = up(Circle(look.head + Vec2{-1.0f, -1.5f}, 28.5f) & HalfPlane({64.0f, 70.0f}, {0.25f, 1.0f}));
  const Shape hood = (SmoothUnion(cowl, tail, 4.0f * px)) - faceOpening;
  DrawToon(canvas, hood, kHood, rig.Style(1.6f, 6.0f, 2.0f));
  // Darker lining showing around the face, and a seam down the middle.
  const Shape lining = hood & faceOpening.Grown(3.4f * px);
  canvas.Fill(lining, kHoodLining.base);
  canvas.Fill(lining - lining.Moved(kTowardsLight * 1.4f * px), kHoodLining.shade);
  canvas.Fill(hood.Grown(0.8f * px) - hood, kInk);
  canvas.Fill((up(Ring(look.head + Vec2{14.0f, 14.0f}, 34.0f, 1.3f)) & hood.Grown(-2.5f * px)) - faceOpening.Grown(4.0f * px), kHood.shade, {.opacity = 0.8f});
  DrawGloss(canvas, hood.Grown(-3.0f * px), up(Vec2{52.0f, 31.0f}), Vec2{7.0f, 4.0f} * px, 0.35f);
}

// Brown fringe under the hood's rim.
void DrawRangerFringe(Canvas& canvas, const Rig& rig) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const Shape faceOpening = up(Ellipse({81.0f, 60.0f}, {19.5f, 16.5f}));
  Shape fringe = up(Curve({{66.0f, 44.0f}, {74.0f, 47.5f}, {79.0f, 51.0f}}, 4.0f, 2.0f));
  fringe = fringe | up(Curve({{72.0f, 44.0f}, {82.0f, 46.5f}, {88.0f, 50.5f}}, 4.0f, 1.8f));
  fringe = fringe & faceOpening.Grown(1.0f * px);
  DrawToon(canvas, fringe, kHair, rig.Style(1.2f, 1.6f, 1.0f));
}

// The far horn goes behind the head; the cap and the near horn over it.
void DrawBerserkerFarHorn(Canvas& canvas, const Rig& rig, const Look& look) {
  const Vec2 h = look.head;
  const Shape farHorn = rig.upper(Curve({h + Vec2{-13.0f, -14.0f}, h + Vec2{-24.0f, -20.0f}, h + Vec2{-29.0f, -30.0f}, h + Vec2{-27.5f, -38.5f}}, 6.2f, 1.3f));
  DrawToon(canvas, farHorn, kHorn, rig.Style(1.6f, 2.8f, 1.2f));
}

void DrawBerserkerHelmet(Canvas& canvas, const Rig& rig, const Look& look) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const Vec2 h = look.head;
  const Shape nearHorn = up(Curve({h + Vec2{17.0f, -16.0f}, h + Vec2{28.0f, -21.0f}, h + Vec2{33.0f, -31.0f}, h + Vec2{30.5f, -40.0f}}, 6.8f, 1.4f));
  const Ramp& hornRamp = kHorn;
  const Shape cap = up(Circle(h + Vec2{-0.5f, -1.5f}, 27.0f) & HalfPlane(h + Vec2{0.0f, -4.0f}, {-0.12f, 1.0f}));
  DrawToon(canvas, cap, kDarkIron, rig.Style(1.6f, 5.0f, 0.0f));
  DrawGloss(canvas, cap.Grown(-3.0f * px), up(h + Vec2{-12.0f, -19.0f}), Vec2{7.5f, 4.0f} * px, 0.55f);
  // A ridge over the crown and a riveted band round the rim.
  canvas.Fill(up(Capsule(h + Vec2{-18.0f, -21.0f}, h + Vec2{6.0f, -28.0f}, 1.4f)) & cap, kDarkIron.shade, {.opacity = 0.8f});
  const Shape band = cap & up(HalfPlane(h + Vec2{0.0f, -9.5f}, {0.12f, -1.0f}));
  DrawToon(canvas, band, kIron, rig.Style(0.0f, 1.8f, 1.0f));
  canvas.Fill(cap.Grown(0.8f * px) - cap, kInk);
  canvas.Fill((up(HalfPlane(h + Vec2{0.0f, -9.5f}, {0.12f, -1.0f})).Grown(0.7f * px) - up(HalfPlane(h + Vec2{0.0f, -9.5f}, {0.12f, -1.0f}))) & cap,
              kInk, {.opacity = 0.8f});
  for (float x : {-16.0f, -4.0f, 8.0f, 19.0f}) {
    canvas.Fill(up(Circle(h + Vec2{x, -6.8f + x * 0.12f}, 1.5f)) & cap, kSteel.light);
  }
  DrawToon(canvas, nearHorn, hornRamp, rig.Style(1.6f, 2.8f, 1.2f));
  // Grooves round the near horn.
  for (float t : {0.25f, 0.45f}) {
    const Vec2 at = Bezier(h + Vec2{17.0f, -16.0f}, h + Vec2{31.0f, -22.0f}, h + Vec2{30.5f, -40.0f}, t);
    canvas.Fill(up(Capsule(at + Vec2{-3.5f, 2.5f}, at + Vec2{3.5f, -2.0f}, 0.8f)) & nearHorn, hornRamp.shade);
  }
}

void DrawBerserkerBeard(Canvas& canvas, const Rig& rig, const Look& look, const Motion& m) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const Vec2 h = look.head;
  const float sway = std::sin(m.wave) * 0.8f;
  Shape beard = Circle(h + Vec2{11.0f, 17.0f}, 10.5f);
  beard = SmoothUnion(beard, Circle(h + Vec2{21.0f, 19.0f}, 10.0f), 3.0f);
  beard = SmoothUnion(beard, Circle(h + Vec2{4.0f, 12.0f}, 8.5f), 3.0f);
  beard = SmoothUnion(beard, Circle(h + Vec2{14.0f + sway, 27.0f}, 10.0f), 3.0f);
  beard = SmoothUnion(beard, Ellipse(h + Vec2{20.0f + sway, 35.5f}, {6.0f, 7.5f}), 3.0f);
  const Shape placed = up(beard);
  DrawToon(canvas, placed, kBeard, rig.Style(1.6f, 4.0f, 1.8f));
  // Locks: a few curved strands in the shade colour.
  for (const auto& lock : {std::vector<Vec2>{h + Vec2{8.0f, 20.0f}, h + Vec2{10.0f, 27.0f}, h + Vec2{14.0f, 33.0f}},
                           std::vector<Vec2>{h + Vec2{18.0f, 24.0f}, h + Vec2{20.0f, 31.0f}, h + Vec2{21.0f, 37.0f}}}) {
    canvas.Fill(up(Curve(lock, 1.1f, 0.5f)) & placed.Grown(-1.5f * px), kBeard.shade, {.opacity = 0.85f});
  }
  // Moustache over the mouth.
  const Shape stache = up(Ellipse(h + Vec2{17.0f, 14.5f}, {7.0f, 3.4f}).Rotated(0.25f, h + Vec2{17.0f, 14.5f}) |
                          Ellipse(h + Vec2{26.0f, 14.0f}, {5.0f, 3.0f}).Rotated(-0.3f, h + Vec2{26.0f, 14.0f}));
  DrawToon(canvas, stache, kBeard, rig.Style(1.3f, 1.8f, 1.2f));
  if (m.face == Face::Fierce || m.face == Face::Hurt) {
    const Shape open = up(Ellipse(h + Vec2{21.0f, 19.5f}, {3.6f, 3.0f}));
    canvas.Fill(open.Grown(0.6f * px), kInk);
    canvas.Fill(open & up(HalfPlane(h + Vec2{0.0f, 21.0f}, {0.0f, -1.0f})), Color::Hex(0xe0556a));
  }
}

// ---- The figure ----------------------------------------------------------------------------------

void DrawBackAccessory(Canvas& canvas, const Rig& rig, const Look& look, const Motion& m) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const float wave = std::sin(m.wave);
  switch (look.hero) {
    case Hero::Knight: {
      // Scarf tail trailing behind the neck.
      const Vec2 root = up(Vec2{50.0f, 76.0f});
      const Vec2 tip = root + Vec2{-15.0f, 6.0f + 3.0f * wave} * px;
      DrawToon(canvas, TaperedCapsule(root, tip, 5.5f * px, 3.2f * px) | Circle(tip + Vec2{-1.0f, 2.5f} * px, 3.2f * px), kRed,
               rig.Style(1.6f, 2.5f, 1.2f));
      break;
    }
    case Hero::Ranger: {
      // Short cape hanging down the back.
      const Shape cape = up(Polygon({{54.0f, 74.0f}, {66.0f, 76.0f}, {54.0f, 104.0f + wave}, {38.0f + wave * 2.0f, 101.0f + wave}}).Grown(3.0f));
      DrawToon(canvas, cape, kHoodLining, rig.Style(1.6f, 3.0f, 1.0f));
      break;
    }
    case Hero::Berserker: {
      // Shaggy red hair falling out under the helmet.
      const Vec2 h = look.head;
      const Shape mane = up(SmoothUnion(Circle(h + Vec2{-19.0f, 8.0f}, 9.5f), Circle(h + Vec2{-16.0f + wave * 0.6f, 20.0f}, 8.0f), 3.0f));
      DrawToon(canvas, mane, kBeard, rig.Style(1.6f, 3.0f, 1.4f));
      break;
    }
  }
}

void DrawTorso(Canvas& canvas, const Rig& rig, const Look& look) {
  const float px = rig.px;
  const Xform& up = rig.upper;
  const Shape body = up(Ellipse(look.torso, look.torsoRadii));
  switch (look.hero) {
    case Hero::Knight: {
      DrawToon(canvas, body, kTunic, rig.Style(1.6f, 6.0f, 2.2f));
      const Shape belt = body & up(RoundedBox({30.0f, 93.0f}, {100.0f, 99.5f}, 0.0f));
      canvas.Fill(belt, kLeather.base);
      canvas.Fill(belt - belt.Moved(Vec2{0.0f, -2.0f} * px), kLeather.shade);
      DrawToon(canvas, up(RoundedRect({77.0f, 96.2f}, {3.6f, 4.0f}, 1.4f)), kGold, rig.Style(1.2f, 1.5f, 1.0f));
      // Scarf knot round the neck.
      DrawToon(canvas, up(Ellipse({64.0f, 75.5f}, {17.0f, 6.0f})), kRed, rig.Style(1.6f, 3.0f, 2.2f));
      break;
    }
    case Hero::Ranger: {
      DrawToon(canvas, body, kLightLeather, rig.Style(1.6f, 5.0f, 2.0f));
      // Stitched seam down the front and a strap across the chest.
      canvas.Fill(up(Capsule({71.0f, 80.0f}, {72.0f, 104.0f}, 0.8f)) & body, kLightLeather.shade);
      const Shape strap = up(Capsule({52.0f, 78.0f}, {78.0f, 98.0f}, 2.6f)) & body;
      DrawToon(canvas, strap, kLeather, rig.Style(0.0f, 1.2f, 0.8f));
      canvas.Fill(strap.Grown(0.7f * px) - strap, kInk, {.opacity = 0.7f});
      const Shape belt = body & up(RoundedBox({30.0f, 95.0f}, {100.0f, 100.5f}, 0.0f));
      canvas.Fill(belt, kLeather.shade);
      DrawToon(canvas, up(RoundedRect({75.5f, 97.7f}, {2.8f, 3.4f}, 1.0f)), kSteel, rig.Style(1.1f, 1.2f, 0.8f));
      // Capelet over the shoulders in the hood's green.
      const Shape capelet = up(SmoothUnion(Ellipse({62.0f, 77.0f}, {19.0f, 7.5f}), Polygon({{48.0f, 76.0f}, {78.0f, 76.0f}, {63.0f, 88.0f}}), 3.0f));
      DrawToon(canvas, capelet, kHood, rig.Style(1.6f, 3.0f, 1.6f));
      DrawToon(canvas, up(Circle({70.0f, 80.0f}, 2.6f)), kGold, rig.Style(1.1f, 1.2f, 0.8f));
      break;
    }
    case Hero::Berserker: {
      // Bare chest under a fur mantle, a red kilt and a broad belt with a big iron buckle.
      DrawToon(canvas, body, kSkin, rig.Style(1.6f, 6.0f, 2.2f));
      const Shape kilt = body & up(HalfPlane({0.0f, 96.0f}, {0.0f, -1.0f}));
      DrawToon(canvas, kilt, kKilt, rig.Style(0.0f, 3.0f, 0.0f));
      for (float x : {50.0f, 62.0f, 74.0f}) canvas.Fill(up(Capsule({x, 98.0f}, {x - 1.0f, 110.0f}, 0.8f)) & kilt, kKilt.shade);
      const Shape belt = body & up(RoundedBox({30.0f, 91.0f}, {100.0f, 98.0f}, 0.0f));
      canvas.Fill(belt, kLeather.base);
      canvas.Fill(belt - belt.Moved(Vec2{0.0f, -2.0f} * px), kLeather.shade);
      DrawToon(canvas, up(Circle({78.0f, 94.5f}, 5.0f)), kDarkIron, rig.Style(1.3f, 1.6f, 1.0f));
      canvas.Fill(up(Circle({78.0f, 94.5f}, 2.0f)), kDarkIron.shade);
      // Belly button and a scar on the chest.
      canvas.Fill(up(Capsule({67.0f, 80.0f}, {73.0f, 86.0f}, 0.7f)), kSkin.shade);
      const Shape mantle = up(SmoothUnion(Ellipse({61.0f, 75.0f}, {27.0f, 8.0f}),
                                          Circle({42.0f, 80.0f}, 8.5f) | Circle({52.0f, 82.5f}, 6.5f) | Circle({70.0f, 82.0f}, 6.0f) |
                                              Circle({80.0f, 79.0f}, 7.5f),
                                          3.0f));
      DrawToon(canvas, mantle, kFur, rig.Style(1.6f, 3.5f, 1.8f));
      for (float x : {40.0f, 50.0f, 60.0f, 72.0f}) {
        canvas.Fill(up(Curve({{x, 72.0f}, {x + 1.5f, 77.0f}, {x + 0.5f, 81.0f}}, 0.9f, 0.4f)) & mantle.Grown(-1.0f * px), kFur.shade, {.opacity = 0.8f});
      }
      break;
    }
  }
}

void DrawHead(Canvas& canvas, const Rig& rig, const Look& look, const Motion& m) {
  const float px = rig.px;
  const Shape head = rig.upper(Circle(look.head, look.headRadius));
  if (look.hero == Hero::Berserker) DrawBerserkerFarHorn(canvas, rig, look);
  DrawToon(canvas, head, kSkin, rig.Style(1.6f, 5.0f, 2.2f));
  switch (look.hero) {
    case Hero::Knight:
      DrawKnightHead(canvas, rig, m);
      break;
    case Hero::Ranger:
      DrawRangerHood(canvas, rig, look, m);
      DrawRangerFringe(canvas, rig);
      break;
    case Hero::Berserker:
      DrawBerserkerHelmet(canvas, rig, look);
      break;
  }
  // Cheek, eyes, mouth.
  canvas.Fill(rig.upper(Ellipse(look.head + Vec2{9.0f, 17.5f}, {4.5f, 2.6f})), kBlush, {.opacity = 0.55f, .feather = 2.0f * px});
  DrawEyes(canvas, rig, look, m.face);
  if (look.hero == Hero::Berserker) {
    DrawBerserkerBeard(canvas, rig, look, m);
  } else {
    DrawMouth(canvas, rig, look, m.face);
  }
}

// Draws the hero for one frame through `view` (rest coordinates to canvas).
void DrawFigure(Canvas& canvas, const Look& look, const Motion& m, const Xform& view) {
  const Rig rig = MakeRig(m, view);
  const AxePlacement axe = PlaceAxe(look, m);
  const Vec2 backFoot = look.backFoot + m.backFoot;
  const Vec2 frontFoot = look.frontFoot + m.frontFoot;

  // Both hands hold the swinging axe; otherwise the back hand swings free and the front hand
  // holds the shouldered handle.
  const bool swinging = m.grip == Grip::Swing;
  const Vec2 backHand = swinging ? axe.grip + Vec2{-2.0f, 0.0f} : FreeHand(look, look.backShoulder, m.backArmSwing + m.lean);
  const Vec2 frontHand = swinging                  ? axe.grip + Vec2{4.0f, 0.0f} * axe.reach
                         : m.grip == Grip::Shoulder ? axe.grip
                                                    : FreeHand(look, look.frontShoulder, m.frontArmSwing + m.lean);

  if (m.grip == Grip::Flying) DrawAxe(canvas, rig, look, axe);
  if (m.grip == Grip::Stuck) {
    // Half the head is buried: draw it apart, cut at the ground and throw up a little dirt.
    Canvas stuck(canvas.Width(), canvas.Height());
    DrawAxe(stuck, rig, look, axe);
    const Vec2 entry = rig.ground(Vec2{axe.grip.x + (kGround - axe.grip.y) / std::tan(axe.angle), kGround});
    stuck.ClipTo(HalfPlane(entry, {0.0f, 1.0f}));
    canvas.Draw(stuck, 0, 0);
    const Shape dirt = Ellipse(entry + Vec2{0.0f, 1.0f}, Vec2{13.0f, 3.2f} * rig.px);
    DrawToon(canvas, dirt, kLeather, rig.Style(1.4f, 1.5f, 1.0f));
  }
  if (swinging && !axe.inFront) DrawAxe(canvas, rig, look, axe);

  DrawLegAndBoot(canvas, rig, look, look.backHip, backFoot);
  DrawArm(canvas, rig, look, look.backShoulder, backHand);
  DrawBackAccessory(canvas, rig, look, m);
  DrawLegAndBoot(canvas, rig, look, look.frontHip, frontFoot);
  DrawTorso(canvas, rig, look);
  // The shouldered handle runs across the chest from the front hand; the head hides its far end.
  if (m.grip == Grip::Shoulder) DrawAxe(canvas, rig, look, axe);
  DrawHead(canvas, rig, look, m);
  if (swinging && axe.inFront) DrawAxe(canvas, rig, look, axe);
  DrawArm(canvas, rig, look, look.frontShoulder, frontHand);
  if (m.dizzy) {
    DrawDizzyStars(canvas, rig.upper(look.head + Vec2{0.0f, -30.0f}), Vec2{16.0f, 5.0f} * rig.px, m.wave, 4.5f * rig.px);
  }
}

// ---- Sequences -----------------------------------------------------------------------------------

float Phase(int frame, int count) { return 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(count); }

Motion IdleMotion(int frame) {
  const float t = Phase(frame, 4);
  const float breath = (1.0f - std::cos(t)) * 0.5f;
  Motion m;
  m.bob = 1.8f * breath;
  m.squash = 1.0f + 0.045f * breath;
  m.backArmSwing = -0.08f * breath;
  m.carryTilt = 0.03f * breath;
  m.wave = t;
  m.face = frame == 3 ? Face::Blink : Face::Calm;
  return m;
}

Motion MovementMotion(int frame) {
  const float phase = Phase(frame, 6) + kPi * 0.5f;
  const float s = std::sin(phase);
  const float c = std::cos(phase);
  Motion m;
  m.frontFoot = {8.5f * s, -6.0f * std::max(0.0f, c)};
  m.backFoot = {-8.5f * s, -6.0f * std::max(0.0f, -c)};
  m.bob = 2.8f * (1.0f - std::abs(c)) - 1.2f;
  m.squash = 1.0f + 0.035f * std::abs(s);
  m.lean = 0.08f;
  m.backArmSwing = 0.6f * s;
  m.carryTilt = 0.05f * s;
  m.wave = phase * 2.0f;
  return m;
}

// A full turn of the axe around the body: wind up behind, sweep across the front, strike at full
// reach ahead, carry on round the back and settle.
Motion AttackMotion(int frame) {
  struct Key {
    float swing, lift, sweep, lean, bob, squash;
    Vec2 backFoot, frontFoot;
    Face face;
  };
  static constexpr Key kKeys[] = {
      {3.45f, 1.2f, 0.0f, -0.14f, 1.5f, 1.05f, {-3.0f, 0.0f}, {2.0f, 0.0f}, Face::Fierce},
      {2.45f, 0.25f, 1.1f, -0.02f, 0.5f, 1.0f, {-5.0f, 0.0f}, {5.0f, -3.0f}, Face::Fierce},
      {1.35f, 0.2f, 2.2f, 0.1f, 1.5f, 1.02f, {-6.0f, 0.0f}, {8.0f, 0.0f}, Face::Fierce},
      {0.05f, 0.0f, 2.9f, 0.16f, 2.5f, 1.05f, {-7.0f, 0.0f}, {9.0f, 0.0f}, Face::Fierce},
      {-1.25f, 0.05f, 2.6f, 0.1f, 2.0f, 1.03f, {-6.0f, 0.0f}, {8.0f, 0.0f}, Face::Fierce},
      {-2.45f, 0.25f, 1.2f, 0.02f, 1.0f, 1.01f, {-4.0f, 0.0f}, {5.0f, 0.0f}, Face::Calm},
  };
  const Key& k = kKeys[frame];
  Motion m;
  m.grip = Grip::Swing;
  m.swing = k.swing;
  m.swingLift = k.lift;
  m.sweep = k.sweep;
  m.lean = k.lean;
  m.bob = k.bob;
  m.squash = k.squash;
  m.backFoot = k.backFoot;
  m.frontFoot = k.frontFoot;
  m.face = k.face;
  m.wave = static_cast<float>(frame) * 1.3f;
  return m;
}

Motion DamagedMotion(int frame) {
  static constexpr float kLean[] = {-0.2f, -0.14f, -0.05f};
  static constexpr float kShift[] = {-5.0f, -3.0f, -1.0f};
  static constexpr float kSquash[] = {0.97f, 1.08f, 1.02f};
  Motion m;
  m.lean = kLean[frame];
  m.squash = kSquash[frame];
  m.bob = frame == 1 ? 2.0f : 1.5f;
  m.backFoot = {kShift[frame] * 0.6f, 0.0f};
  m.frontFoot = {kShift[frame] * 0.2f, frame == 0 ? -3.0f : 0.0f};
  m.backArmSwing = -0.6f;
  m.carryTilt = 0.12f;
  m.face = Face::Hurt;
  m.wave = static_cast<float>(frame) * 1.7f;
  return m;
}

// Staggers back and lets go of the axe, buckles, falls on his back and lies flat while the axe
// lands blade first beside him.
Motion DeathMotion(int frame) {
  Motion m;
  m.face = frame == 0 ? Face::Hurt : Face::KnockedOut;
  m.wave = static_cast<float>(frame) * 1.1f;
  m.backArmSwing = -0.5f;
  m.frontArmSwing = 0.4f;
  m.tiltPivot = {52.0f, 108.0f};
  m.grip = frame == 0 ? Grip::Shoulder : (frame == 1 ? Grip::Flying : Grip::Stuck);
  switch (frame) {
    case 0:
      m.lean = -0.2f;
      m.carryTilt = 0.25f;
      break;
    case 1:
      m.lean = -0.3f;
      m.bob = 7.0f;
      m.squash = 1.1f;
      m.backFoot = {-2.0f, 0.0f};
      m.frontFoot = {4.0f, -2.0f};
      m.frontArmSwing = 2.6f;
      m.backArmSwing = 1.6f;
      break;
    case 2:
      m.tilt = -0.75f;
      m.shift = {18.0f, -2.0f};
      m.frontArmSwing = 2.0f;
      m.backArmSwing = 1.0f;
      break;
    default:
      m.tilt = -1.5f;
      m.shift = {41.0f, frame == 3 ? -26.0f : -23.0f};
      m.frontArmSwing = 2.4f;
      m.backArmSwing = 1.3f;
      m.flatten = frame == 3 ? 0.95f : (frame == 4 ? 0.88f : 0.8f);
      m.dizzy = frame == 4;
      break;
  }
  return m;
}

Motion MotionFor(Action action, int frame) {
  switch (action) {
    case Action::Idle:
      return IdleMotion(frame);
    case Action::Movement:
      return MovementMotion(frame);
    case Action::Attack:
      return AttackMotion(frame);
    case Action::Damaged:
      return DamagedMotion(frame);
    case Action::Death:
      return DeathMotion(frame);
  }
  throw std::invalid_argument("unknown action");
}

}  // namespace

std::string HeroName(Hero hero) {
  switch (hero) {
    case Hero::Knight:
      return "knight";
    case Hero::Ranger:
      return "ranger";
    case Hero::Berserker:
      return "berserker";
  }
  throw std::invalid_argument("unknown hero");
}

FrameLayout HeroLayout(Action action) {
  switch (action) {
    case Action::Attack:
      return {192, 168, 0.5f, 0.1f};
    case Action::Death:
      return {160, 128, 0.5f, 0.1f};
    default:
      return {128, 128, 0.5f, 0.1f};
  }
}

Canvas DrawHeroFrame(Hero hero, Action action, int frame) {
  if (frame < 0 || frame >= FrameCount(action)) throw std::invalid_argument("frame out of range");
  const FrameLayout layout = HeroLayout(action);
  Canvas canvas(layout.width, layout.height);
  const Look look = LookOf(hero);
  const Motion m = MotionFor(action, frame);
  Xform view;
  view.Move({layout.FeetX() - kGroundPivot.x, layout.GroundY() - kGround});

  if (action == Action::Attack && m.sweep > 0.3f) {
    // The motion arc: the half behind the hero first, the near half after him.
    const Xform up = MakeRig(m, view).upper;
    const Vec2 centre = up(SwingCentre(look));
    const float radius = kGripReach + look.haft + 4.0f;
    // The arc starts a little behind the blade so it never hides the axe head.
    const Sweep sweep{centre, {radius, radius * kSwingDepth}, m.swing + 0.3f, m.sweep - 0.3f, 0.4f, 1.16f, 0.95f};
    DrawSweep(canvas, sweep, HalfPlane(centre, {0.0f, 1.0f}));
    Canvas body(layout.width, layout.height);
    DrawFigure(body, look, m, view);
    AddOutline(body, 2.4f, kInk);
    canvas.Draw(body, 0, 0);
    DrawSweep(canvas, sweep, HalfPlane(centre, {0.0f, -1.0f}));
    return canvas;
  }

  DrawFigure(canvas, look, m, view);
  AddOutline(canvas, 2.4f, kInk);
  if (action == Action::Damaged) HitFlash(canvas, frame);
  if (action == Action::Death) {
    if (frame == 0) Tint(canvas, Color::Hex(0xff3b3b), 0.4f);
    if (frame == 5) Fade(canvas, 0.5f);
  }
  return canvas;
}

Canvas DrawHeroPortrait(Hero hero) {
  const float size = static_cast<float>(kPortraitSize);
  Canvas canvas(kPortraitSize, kPortraitSize);
  const Look look = LookOf(hero);
  const Shape card = RoundedBox({6.0f, 6.0f}, {size - 6.0f, size - 6.0f}, 30.0f);

  // Background in the hero's colour, with soft rays behind the head.
  const Ramp& theme = hero == Hero::Knight ? kTunic : hero == Hero::Ranger ? kHood : kRed;
  canvas.Fill(card, RadialGradient({size * 0.42f, size * 0.38f}, size * 0.8f,
                                   {{0.0f, Lighten(theme.light, 0.35f)}, {0.5f, theme.base}, {1.0f, Darken(theme.shade, 0.3f)}}));
  for (int i = 0; i < 12; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    const Vec2 c{size * 0.45f, size * 0.4f};
    const Shape ray = Polygon({c, c + Vec2{std::cos(a0), std::sin(a0)} * 200.0f, c + Vec2{std::cos(a0 + 0.26f), std::sin(a0 + 0.26f)} * 200.0f});
    canvas.Fill(ray & card, Color{1.0f, 1.0f, 1.0f, 1.0f}, {.opacity = 0.1f});
  }

  // The bust: the idle pose, enlarged about the head and placed low in the card.
  Motion m = IdleMotion(0);
  m.carryTilt = 0.12f;
  const float zoom = 1.75f;
  Xform view;
  view.Scale({zoom, zoom}, look.head).Move(Vec2{size * 0.48f, size * 0.5f} - look.head);
  Canvas bust(kPortraitSize, kPortraitSize);
  DrawFigure(bust, look, m, view);
  AddOutline(bust, 3.0f, kInk);
  bust.ClipTo(card.Grown(-4.0f));
  canvas.Draw(bust, 0, 0);

  // Frame: an ink edge, a bright inner bevel and a darker lip at the bottom.
  const Shape rim = card - card.Grown(-5.0f);
  canvas.Fill(rim, LinearGradient({0.0f, 6.0f}, {0.0f, size - 6.0f}, {{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.shade}}));
  canvas.Fill(card.Grown(-5.0f) - card.Grown(-6.5f), kInk, {.opacity = 0.6f});
  AddOutline(canvas, 3.0f, kInk);
  return canvas;
}

}  // namespace hb::art
