// The hero: a chunky little knight with a big head, a plumed helmet and a red scarf, facing right.
#include <cmath>

#include "raster/effects.hpp"
#include "recipes/palette.hpp"
#include "recipes/sprites.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Vec2 kGroundPivot{64.0f, kHeroGroundY};
// The upper body is laid out in rest coordinates, shrunk a touch towards the feet so the plume
// clears the top of the sprite, and lifted a little, leaving room for the legs.
constexpr float kTorsoScale = 0.96f;
constexpr Vec2 kTorsoLift{0.0f, -1.5f};
constexpr Vec2 kBackFootRest{54.0f, 107.5f};
constexpr Vec2 kFrontFootRest{73.0f, 107.5f};
constexpr Ramp kPants{Color::Hex(0x5a6aa8), Color::Hex(0x3c4680), Color::Hex(0x2a3160)};

// Places a piece of the upper body for this pose: squash about the feet, lean, then bob.
struct UpperBody {
  const HeroPose& pose;

  Shape operator()(const Shape& s) const {
    return s.Scaled({pose.squash * kTorsoScale, kTorsoScale / pose.squash}, kGroundPivot).Rotated(pose.lean, kGroundPivot).Moved(Vec2{0.0f, pose.bob} + kTorsoLift);
  }
  Vec2 operator()(Vec2 p) const {
    const Vec2 scaled{kGroundPivot.x + (p.x - kGroundPivot.x) * pose.squash * kTorsoScale,
                      kGroundPivot.y + (p.y - kGroundPivot.y) * kTorsoScale / pose.squash};
    return kGroundPivot + Rotate(scaled - kGroundPivot, pose.lean) + Vec2{0.0f, pose.bob} + kTorsoLift;
  }
};

Shape Boot(Vec2 centre) {
  // A rounded sole with the toe pushed forward.
  return SmoothUnion(Ellipse(centre, {8.5f, 6.0f}), Ellipse(centre + Vec2{4.0f, 1.2f}, {6.5f, 4.8f}), 2.0f);
}

void DrawLeg(Canvas& canvas, Vec2 hip, Vec2 foot) {
  DrawToon(canvas, Capsule(hip, foot + Vec2{0.0f, -3.0f}, 4.6f), kPants, {.shadeDepth = 2.5f, .rimDepth = 0.0f});
}

void DrawArm(Canvas& canvas, Vec2 shoulder, float swing, float length) {
  const Vec2 hand = shoulder + Rotate({0.0f, length}, -swing);
  DrawToon(canvas, Capsule(shoulder, hand, 5.0f), kTunic, {.shadeDepth = 3.0f, .rimDepth = 1.4f});
  DrawToon(canvas, Circle(hand, 5.6f), kLeather, {.shadeDepth = 2.5f, .rimDepth = 1.4f});
}

}  // namespace

HeroPose HeroIdlePose(int frame, int frameCount) {
  const float t = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frameCount);
  const float breath = (1.0f - std::cos(t)) * 0.5f;  // 0 standing tall .. 1 settled
  HeroPose pose;
  pose.bob = 1.8f * breath;
  pose.squash = 1.0f + 0.045f * breath;
  pose.backArmSwing = -0.08f * breath;
  pose.frontArmSwing = 0.1f * breath;
  pose.scarfWave = t;
  return pose;
}

HeroPose HeroWalkPose(int frame, int frameCount) {
  // Frame 0 is the contact pose: front foot forward, back foot behind, both planted.
  const float phase = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frameCount) + kPi * 0.5f;
  const float s = std::sin(phase);
  const float c = std::cos(phase);
  const float stride = 8.5f;
  const float lift = 6.0f;
  HeroPose pose;
  pose.frontFoot = {stride * s, -lift * std::max(0.0f, c)};
  pose.backFoot = {-stride * s, -lift * std::max(0.0f, -c)};
  pose.bob = 2.8f * (1.0f - std::abs(c)) - 1.2f;
  pose.squash = 1.0f + 0.035f * std::abs(s);
  pose.lean = 0.07f;
  pose.frontArmSwing = -0.6f * s;
  pose.backArmSwing = 0.6f * s;
  pose.scarfWave = phase * 2.0f;
  return pose;
}

Canvas DrawHero(const HeroPose& pose) {
  Canvas canvas(kHeroSize, kHeroSize);
  const UpperBody up{pose};

  const Vec2 backFoot = kBackFootRest + pose.backFoot;
  const Vec2 frontFoot = kFrontFootRest + pose.frontFoot;

  // Back limbs first: everything nearer the viewer is painted over them.
  DrawLeg(canvas, up(Vec2{57.0f, 98.0f}), backFoot);
  DrawToon(canvas, Boot(backFoot), kLeather, {.shadeDepth = 3.0f, .rimDepth = 1.5f});
  DrawArm(canvas, up(Vec2{50.0f, 83.0f}), pose.backArmSwing + pose.lean, 13.0f);

  // Scarf tail trailing behind the neck.
  const float wave = std::sin(pose.scarfWave);
  const Vec2 tailRoot = up(Vec2{50.0f, 76.0f});
  const Vec2 tailTip = tailRoot + Vec2{-15.0f, 6.0f + 3.0f * wave};
  DrawToon(canvas, TaperedCapsule(tailRoot, tailTip, 5.5f, 3.2f) | Circle(tailTip + Vec2{-1.0f, 2.5f}, 3.2f), kRed,
           {.shadeDepth = 2.5f, .rimDepth = 1.2f});

  DrawLeg(canvas, up(Vec2{70.0f, 98.0f}), frontFoot);
  DrawToon(canvas, Boot(frontFoot), kLeather, {.shadeDepth = 3.0f, .rimDepth = 1.5f});

  // Round tunic with a belt and buckle.
  const Shape body = up(Ellipse({63.0f, 90.0f}, {21.0f, 18.0f}));
  DrawToon(canvas, body, kTunic, {.shadeDepth = 6.0f});
  const Shape belt = body & up(RoundedBox({30.0f, 93.0f}, {100.0f, 99.5f}, 0.0f));
  canvas.Fill(belt, kLeather.base);
  canvas.Fill(belt - belt.Moved({0.0f, -2.0f}), kLeather.shade);
  DrawToon(canvas, up(RoundedRect({77.0f, 96.2f}, {3.6f, 4.0f}, 1.4f)), kGold, {.outline = 1.2f, .shadeDepth = 1.5f, .rimDepth = 1.0f});

  // Scarf knot around the neck.
  DrawToon(canvas, up(Ellipse({64.0f, 75.5f}, {17.0f, 6.0f})), kRed, {.shadeDepth = 3.0f});

  // Head and face.
  const Vec2 headCentre{66.0f, 50.0f};
  const Shape head = up(Circle(headCentre, 26.0f));
  DrawToon(canvas, head, kSkin, {.shadeDepth = 5.0f});

  // Helmet: a dome over the top and back of the head, open at the face, with a gold trim.
  const Shape faceOpening = up(Ellipse({80.0f, 59.0f}, {20.0f, 16.5f}));
  const Shape dome = up(Circle({64.5f, 48.0f}, 29.5f) & HalfPlane({64.0f, 66.0f}, {0.35f, 1.0f}));
  const Shape helmet = dome - faceOpening;
  DrawToon(canvas, helmet, kSteel, {.shadeDepth = 6.0f, .rimDepth = 0.0f});
  const Shape trim = (helmet & faceOpening.Grown(3.6f)) | (helmet - helmet.Moved({0.0f, -3.6f}));
  canvas.Fill(trim, kGold.base);
  canvas.Fill(trim - trim.Moved(kTowardsLight * 1.6f), kGold.shade);
  canvas.Fill(helmet.Grown(0.8f) - helmet, kInk);
  // Shine on the dome and a rivet on the side.
  DrawGloss(canvas, helmet.Grown(-3.0f), up(Vec2{50.0f, 31.0f}), {8.0f, 5.0f}, 0.85f);
  DrawGloss(canvas, helmet.Grown(-3.0f), up(Vec2{42.0f, 44.0f}), {2.5f, 4.5f}, 0.45f);
  DrawToon(canvas, up(Circle({52.0f, 57.0f}, 3.0f)), kGold, {.outline = 1.2f, .shadeDepth = 1.5f, .rimDepth = 0.0f});

  // Plume: three swept-back feathers in a gold knob, lagging a little behind the bob.
  const Vec2 socket = up(Vec2{60.5f, 21.0f});
  const Vec2 plumeRoot = socket + Vec2{-1.5f, -2.0f - pose.bob * 0.4f};
  const Shape plume = TaperedCapsule(plumeRoot, plumeRoot + Vec2{-7.5f, -8.5f}, 4.2f, 4.8f) |
                      TaperedCapsule(plumeRoot, plumeRoot + Vec2{-13.0f, -1.5f}, 3.8f, 4.2f) |
                      TaperedCapsule(plumeRoot, plumeRoot + Vec2{0.5f, -10.0f}, 3.6f, 4.0f);
  DrawToon(canvas, plume, kRed, {.shadeDepth = 3.0f, .rimDepth = 1.6f});
  DrawToon(canvas, Ellipse(socket, {4.2f, 3.4f}), kGold, {.outline = 1.3f, .shadeDepth = 1.6f, .rimDepth = 1.0f});

  // Big friendly eyes looking forward, rosy cheek, small smile.
  const Vec2 nearEye = up(Vec2{78.5f, 58.0f});
  const Vec2 farEye = up(Vec2{89.5f, 57.5f});
  canvas.Fill(Ellipse(nearEye, {3.7f, 5.4f}), kEye);
  canvas.Fill(Ellipse(farEye, {3.0f, 4.9f}), kEye);
  canvas.Fill(Circle(nearEye + Vec2{-1.0f, -2.0f}, 1.6f), Color{1.0f, 1.0f, 1.0f, 1.0f});
  canvas.Fill(Circle(farEye + Vec2{-0.8f, -1.8f}, 1.3f), Color{1.0f, 1.0f, 1.0f, 1.0f});
  canvas.Fill(up(Ellipse({75.0f, 67.5f}, {4.5f, 2.6f})), kBlush, {.opacity = 0.55f, .feather = 2.0f});
  const Vec2 mouth = up(Vec2{84.0f, 66.0f});
  canvas.Fill(Ring(mouth, 2.6f, 1.4f) & HalfPlane(mouth, {0.0f, -1.0f}), kInk);

  // Front arm last, over the tunic.
  DrawArm(canvas, up(Vec2{74.0f, 83.0f}), pose.frontArmSwing + pose.lean, 13.0f);

  AddOutline(canvas, 2.4f, kInk);
  return canvas;
}

}  // namespace hb::art
