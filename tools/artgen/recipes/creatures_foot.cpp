// The middle of the horde: the rattling skeleton, the armoured beetle and the spitting plant.
#include <cmath>

#include "recipes/creature_parts.hpp"

namespace hb::art {

namespace {

using namespace palette;

// Ramps list their steps as light, base and shade. DrawToon takes a whole ramp, while small
// details pick one step by name. DrawBeetleLeg builds a ramp from two of these steps, so the order
// matters there.
constexpr Ramp kBone{Color::Hex(0xfffdf4), Color::Hex(0xebe3cc), Color::Hex(0xbcae8f)};
constexpr Ramp kRust{Color::Hex(0xd9a27a), Color::Hex(0xa86b48), Color::Hex(0x7a4630)};
constexpr Ramp kDullSteel{Color::Hex(0xe6ebf2), Color::Hex(0xaeb7c8), Color::Hex(0x78829b)};
constexpr Ramp kRag{Color::Hex(0x9c7bd1), Color::Hex(0x6d4fa3), Color::Hex(0x4a3275)};
constexpr Ramp kShell{Color::Hex(0x7fa2f2), Color::Hex(0x3559b8), Color::Hex(0x1f3478)};
constexpr Ramp kBeetleDark{Color::Hex(0x4b5a8c), Color::Hex(0x2c3562), Color::Hex(0x1b2042)};
constexpr Ramp kPod{Color::Hex(0xffc27a), Color::Hex(0xff8a36), Color::Hex(0xd2561f)};
constexpr Ramp kStem{Color::Hex(0x9fdc6a), Color::Hex(0x5fae43), Color::Hex(0x3b7d34)};
constexpr Ramp kRoot{Color::Hex(0xb08a5e), Color::Hex(0x866240), Color::Hex(0x5e432d)};
constexpr Ramp kGoo{Color::Hex(0xf4ffb0), Color::Hex(0xc5f24a), Color::Hex(0x8cc22c)};
// Also used for the gaps between the ribs, the tooth lines and the nose, so changing it alters
// more than the eye sockets.
constexpr Color kSocket = Color::Hex(0x3a2a4c);
constexpr Color kEmber = Color::Hex(0xff5b4a);
constexpr Color kMouthDark = Color::Hex(0x6b1f2e);

// ---- Skeleton ------------------------------------------------------------------------------------

constexpr float kSkeletonGround = 115.2f;

// A bone between two canvas points, knobbly at both ends.
void DrawBoneAt(Canvas& canvas, Vec2 a, Vec2 b, float r) {
  // The shaft and both knobs are joined into one shape before drawing, so they are shaded as a
  // single piece with no seam where they meet. A radius of 2.0 gives knobs of 2.9.
  const Shape bone = Capsule(a, b, r) | Circle(a, r * 1.45f) | Circle(b, r * 1.45f);
  DrawToon(canvas, bone, kBone, Toon(1.5f, 1.8f, 1.0f));
}

// Only the end points go through the transform. The radius is passed on unchanged, as a size on
// the canvas.
void DrawBone(Canvas& canvas, const Xform& v, Vec2 a, Vec2 b, float r) { DrawBoneAt(canvas, v(a), v(b), r); }

}  // namespace

// Parts are painted from back to front: back arm and leg, pelvis, chest, front leg, skull, then
// the sword arm, so moving a block changes what covers what. Coordinates describe a standing
// figure facing +x with y pointing down. The switch only sets offsets from that pose, and an
// action that leaves a value alone keeps the default declared here.
void DrawSkeleton(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float bob = 0.0f;
  float lean = 0.06f;
  float jaw = 0.0f;
  Vec2 backFoot{};
  Vec2 frontFoot{};
  float backSwing = 0.0f;
  float frontSwing = 0.0f;
  switch (pose.action) {
    case Action::Movement: {
      // The quarter turn makes the loop start at the widest stride: with a turn of 0, s is 1 and c
      // is 0, so the front foot is 8 ahead and the back foot 8 behind.
      const float phase = Turn(pose.cycle) + kPi * 0.5f;
      const float s = std::sin(phase);
      const float c = std::cos(phase);
      // A foot is lifted only while it travels forward. As the turn goes from 0 to pi, c is
      // negative, so the front foot stays down and slides from 8 to -8. In the other half c is
      // positive and the foot rises by up to 6 on its way back to the front.
      frontFoot = {8.0f * s, -6.0f * std::max(0.0f, c)};
      backFoot = {-8.0f * s, -6.0f * std::max(0.0f, -c)};
      // The body is lowest, at +1.5, when the feet are furthest apart, and highest, at -1.5, when
      // they pass each other. That happens twice per loop.
      bob = 3.0f * (1.0f - std::abs(c)) - 1.5f;
      // Each arm swings against the leg on its own side. The sword arm gets half the swing of the
      // back arm.
      backSwing = 0.5f * s;
      frontSwing = -0.25f * s;
      jaw = 1.5f + 1.5f * s;
      lean = 0.1f;
      break;
    }
    case Action::Idle:
      bob = 1.2f * std::sin(Turn(pose.cycle));
      jaw = pose.frame % 2 == 0 ? 0.5f : 3.0f;  // rattling teeth
      break;
    case Action::Damaged:
      jaw = 3.5f;
      lean = -0.12f;
      break;
    case Action::Death:
      jaw = 4.0f;
      break;
    case Action::Attack:
      break;
  }
  // Collapse is read only for Death, so a value left in the pose during another action cannot pull
  // the skeleton apart.
  const float fall = pose.action == Action::Death ? pose.collapse : 0.0f;
  const Vec2 ground{64.0f, kSkeletonGround};
  Xform body;
  // Leaning about a point on the ground keeps the base of the figure in place while the upper
  // parts tip over.
  body.Rotate(lean, ground).Move({0.0f, bob});
  // Parts placed with "up" lean and bob, while those placed with "low" follow the view alone. This
  // is what keeps the feet planted while the body sways.
  const Xform up = body.Then(view);
  const Xform low = view;

  // Where each part lands when the skeleton falls apart.
  const Xform skullFall = Scatter({70.0f, 50.0f}, 0.5f, {12.0f, 42.0f}, fall).Then(up);
  // The scatter is applied first and the lean, bob and view after it, so its points and offsets
  // are in the coordinates of the standing figure.
  const Xform chestFall = Scatter({63.0f, 76.0f}, -1.35f, {-14.0f, 20.0f}, fall).Then(up);
  const Xform hipFall = Scatter({62.0f, 92.0f}, 0.3f, {2.0f, 10.0f}, fall).Then(up);
  const Xform backArmFall = Scatter({56.0f, 72.0f}, -1.2f, {-20.0f, 30.0f}, fall).Then(up);
  const Xform frontArmFall = Scatter({72.0f, 72.0f}, 1.0f, {16.0f, 23.0f}, fall).Then(up);
  // Legs join the swaying hips to the planted feet, so each end is placed on its own.
  const Xform backLegScatter = Scatter({60.0f, 104.0f}, -1.4f, {-8.0f, 2.0f}, fall);
  // Both ends of a leg must use the same scatter, or the bone would stretch as it falls. Only what
  // follows differs: the hip continues through "up" and the sole through "low".
  const Xform frontLegScatter = Scatter({68.0f, 104.0f}, 1.35f, {18.0f, 2.0f}, fall);
  const Xform legFall = backLegScatter.Then(low);
  const Xform frontLegFall = frontLegScatter.Then(low);

  const Vec2 backHip{58.0f, 94.0f};
  const Vec2 frontHip{67.0f, 94.0f};
  const Vec2 backSole = Vec2{56.0f, 110.0f} + backFoot;
  const Vec2 frontSole = Vec2{71.0f, 110.0f} + frontFoot;

  // Back arm, back leg.
  const Vec2 backShoulder{56.0f, 71.0f};
  // A negative angle swings a hanging arm forward, so the back arm comes forward together with the
  // front foot.
  const Vec2 backHand = backShoulder + Rotate({0.0f, 18.0f}, -backSwing);
  DrawBone(canvas, backArmFall, backShoulder, backHand, 2.0f);
  // The bone stops 3 above the sole, leaving room for the foot drawn over its end. Its length
  // changes slightly as the hip bobs and the foot does not.
  DrawBoneAt(canvas, backLegScatter.Then(up)(backHip), legFall(backSole + Vec2{0.0f, -3.0f}), 2.3f);
  DrawToon(canvas, legFall(Ellipse(backSole + Vec2{2.0f, -1.0f}, {6.0f, 3.0f})), kBone, Toon(1.5f, 1.5f, 0.0f));

  // Pelvis with a tattered rag, spine and ribs.
  DrawToon(canvas, hipFall(Polygon({{50.0f, 88.0f}, {76.0f, 88.0f}, {74.0f, 104.0f}, {69.0f, 99.0f}, {63.0f, 106.0f}, {57.0f, 99.0f}, {51.0f, 103.0f}}).Grown(1.0f)),
           kRag, Toon(1.5f, 2.5f, 1.0f));
  // Drawn after the rag so that the bone covers the top of the cloth.
  DrawToon(canvas, hipFall(Ellipse({62.0f, 90.0f}, {10.5f, 4.5f})), kBone, Toon(1.5f, 1.5f, 1.0f));
  for (int i = 0; i < 3; ++i) {
    // The vertebrae sit at heights 89, 85 and 81, running from the pelvis up under the ribcage.
    // They use the chest's transform, so in a fall the spine goes with the ribs and leaves the
    // pelvis behind.
    const float y = 83.0f + static_cast<float>(i) * -4.0f;
    DrawToon(canvas, chestFall(RoundedRect({62.5f, y + 6.0f}, {2.6f, 1.8f}, 1.0f)), kBone, Toon(1.2f, 1.0f, 0.0f));
  }
  // Kept as a shape already in canvas space, because the gaps and the breastbone are clipped
  // against it below.
  const Shape ribs = chestFall(Ellipse({63.0f, 73.5f}, {13.5f, 10.0f}));
  DrawToon(canvas, ribs, kBone, Toon(1.5f, 2.5f, 1.2f));
  for (int i = 0; i < 3; ++i) {
    const float y = 70.0f + static_cast<float>(i) * 4.6f;
    canvas.Fill(chestFall(Capsule({53.0f + static_cast<float>(i), y}, {68.0f, y + 1.0f}, 1.1f)) & ribs, kSocket);
  }
  // The breastbone covers the front ends of the rib gaps, which stop at x 68, so it has to be
  // painted after them.
  canvas.Fill(chestFall(Capsule({69.0f, 66.0f}, {69.0f, 82.0f}, 2.2f)) & ribs, kBone.base);

  // Front leg.
  DrawBoneAt(canvas, frontLegScatter.Then(up)(frontHip), frontLegFall(frontSole + Vec2{0.0f, -3.0f}), 2.3f);
  DrawToon(canvas, frontLegFall(Ellipse(frontSole + Vec2{2.0f, -1.0f}, {6.0f, 3.0f})), kBone, Toon(1.5f, 1.5f, 0.0f));

  // Skull: big cranium, cheek and a loose jaw, dark sockets with ember eyes.
  const Vec2 skull{70.0f, 44.0f};
  // Adding jaw to the height lowers the chin. The cranium is painted later and so lies over the
  // top of the jaw.
  const Shape jawShape = skullFall(RoundedRect(skull + Vec2{8.0f, 18.0f + jaw}, {11.0f, 4.5f}, 3.5f));
  DrawToon(canvas, jawShape, kBone, Toon(1.5f, 1.8f, 0.8f));
  for (int i = 0; i < 4; ++i) {
    // The lower tooth lines include jaw in their height and drop with the chin. The upper ones
    // further down leave it out and stay fixed to the skull.
    const float x = skull.x + 1.0f + static_cast<float>(i) * 4.2f;
    canvas.Fill(skullFall(Capsule({x, skull.y + 15.5f + jaw}, {x, skull.y + 18.0f + jaw}, 0.7f)), kSocket);
  }
  const Shape cranium = skullFall(SmoothUnion(Circle(skull, 20.5f), RoundedRect(skull + Vec2{7.0f, 11.0f}, {11.0f, 6.5f}, 4.0f), 4.0f));
  DrawToon(canvas, cranium, kBone, Toon(1.6f, 4.0f, 2.0f));
  DrawGloss(canvas, cranium, skullFall(skull + Vec2{-9.0f, -11.0f}), {6.0f, 3.5f}, 0.7f);
  // Teeth along the upper jaw.
  canvas.Fill(skullFall(Capsule(skull + Vec2{0.0f, 15.0f}, skull + Vec2{16.0f, 14.5f}, 0.8f)), kSocket);
  for (int i = 0; i < 4; ++i) {
    const float x = skull.x + 2.0f + static_cast<float>(i) * 4.2f;
    canvas.Fill(skullFall(Capsule({x, skull.y + 12.5f}, {x, skull.y + 15.0f}, 0.6f)), kSocket);
  }
  // A crack over the brow.
  canvas.Fill(skullFall(Curve({skull + Vec2{-4.0f, -19.0f}, skull + Vec2{-1.0f, -13.0f}, skull + Vec2{-5.0f, -9.0f}, skull + Vec2{-2.0f, -5.0f}}, 1.0f, 0.5f)) & cranium,
              kBone.shade);
  // The socket nearer the front of the face is smaller, which makes the skull look turned slightly
  // towards the viewer.
  for (const auto& [at, r] : {std::pair{skull + Vec2{5.0f, 1.0f}, 6.0f}, std::pair{skull + Vec2{16.0f, 0.5f}, 5.0f}}) {
    const Shape socket = skullFall(Ellipse(at, {r * 0.9f, r}));
    canvas.Fill(socket, kSocket);
    // Angry and Calm show a soft ember with a small bright core. Other moods are left to DrawEye,
    // which gets the skull's transform so the eye still falls with the head.
    if (pose.mood == Mood::Angry || pose.mood == Mood::Calm) {
      canvas.Fill(skullFall(Circle(at + Vec2{1.0f, 0.5f}, r * 0.42f)), kEmber, {.feather = 1.0f});
      canvas.Fill(skullFall(Circle(at + Vec2{0.5f, 0.0f}, r * 0.18f)), Color::Hex(0xfff0c0));
    } else {
      DrawEye(canvas, skullFall, at, pose.mood, {.radius = r * 0.75f, .mark = kEmber});
    }
  }
  canvas.Fill(skullFall(Polygon({skull + Vec2{12.0f, 6.0f}, skull + Vec2{14.5f, 10.0f}, skull + Vec2{9.5f, 10.0f}})), kSocket);

  // Front arm with a rusty short sword held up and forward.
  const Vec2 frontShoulder{72.0f, 72.0f};
  // At rest the hand is about 12.5 ahead of the shoulder and 10 below it, near (84.5, 81.9).
  const Vec2 frontHand = frontShoulder + Rotate({0.0f, 16.0f}, -0.9f - frontSwing);
  // The sword tip is measured from the hand, so it follows the arm. At rest it lands near (100.2,
  // 56.4). Only half of the arm's swing is added to the blade's own angle.
  const Vec2 tip = frontHand + Rotate({0.0f, -30.0f}, 0.55f + frontSwing * 0.5f);
  // The blade begins 12 percent of the way from hand to tip, leaving space for the guard and grip.
  const Shape blade = frontArmFall(TaperedCapsule(frontHand + (tip - frontHand) * 0.12f, tip, 3.8f, 1.2f));
  DrawToon(canvas, blade, kDullSteel, Toon(1.5f, 2.0f, 1.0f));
  canvas.Fill(frontArmFall(Capsule(frontHand + (tip - frontHand) * 0.2f, tip - (tip - frontHand) * 0.1f, 0.7f)), kDullSteel.light);
  // Rust and a notch in the old blade.
  canvas.Fill(frontArmFall(Circle(Lerp(frontHand, tip, 0.45f) + Vec2{1.5f, 0.0f}, 2.0f)) & blade, kRust.base);
  // Clipping to the blade keeps the patch from staining the background where the circle passes the
  // edge.
  canvas.Fill(frontArmFall(Circle(Lerp(frontHand, tip, 0.7f) + Vec2{-1.0f, 1.0f}, 1.4f)) & blade, kRust.shade);
  // The guard is turned by 0.55, the blade's resting angle, so it lies square across it.
  DrawToon(canvas, frontArmFall(Capsule(frontHand + Rotate({-6.0f, 0.0f}, 0.55f), frontHand + Rotate({6.0f, 0.0f}, 0.55f), 1.8f)), kIron,
           Toon(1.3f, 1.0f, 0.0f));
  // The arm comes last so that the knob at its end covers the sword's grip like a fist.
  DrawBone(canvas, frontArmFall, frontShoulder, frontHand, 2.0f);
}

// ---- Armoured beetle -----------------------------------------------------------------------------

namespace {

constexpr float kBeetleGround = 100.8f;

// A jointed leg from the body out to the foot, knee raised.
void DrawBeetleLeg(Canvas& canvas, const Xform& v, Vec2 hip, Vec2 foot, bool far) {
  // The knee is 40 percent of the way down but 85 percent of the way out, then raised by 11. For a
  // hip at (50, 84) and a foot at (28, 97.8) it lands near (31.3, 78.5), higher than the hip.
  const Vec2 knee = Lerp(hip, foot, 0.4f) + Vec2{(foot.x - hip.x) * 0.45f, -11.0f};
  // Far legs use the same colours moved one step darker, so they recede behind the body.
  const Ramp ramp = far ? Ramp{kBeetleDark.base, kBeetleDark.shade, Darken(kBeetleDark.shade, 0.3f)} : kBeetleDark;
  DrawToon(canvas, v(TaperedCapsule(hip, knee, 4.2f, 3.2f) | TaperedCapsule(knee, foot, 3.2f, 1.8f)), ramp, Toon(1.4f, 1.4f, 0.8f));
}

}  // namespace

// Far legs, underside, head and shell are painted in that order, with the near legs on top.
// Everything goes through v, so the whole beetle rolls as one piece in Death. A stride of 0 keeps
// the feet still.
void DrawBeetle(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float phase = 0.0f;
  float stride = 0.0f;
  float bob = 0.0f;
  float antenna = 0.0f;
  float flip = 0.0f;
  switch (pose.action) {
    case Action::Movement:
      phase = Turn(pose.cycle);
      stride = 1.0f;
      // Doubling the phase and taking the absolute value gives four small rises per loop, each up
      // to 1.5 and never below the rest height.
      bob = std::abs(std::sin(phase * 2.0f)) * -1.5f;
      antenna = std::sin(phase) * 0.15f;
      break;
    case Action::Idle:
      bob = 0.8f * std::sin(Turn(pose.cycle));
      antenna = 0.25f * std::sin(Turn(pose.cycle));
      break;
    case Action::Damaged:
      antenna = -0.3f;
      break;
    case Action::Death:
      // Nothing turns until collapse passes 0.3, and then the roll starts slowly: at 0.65 flip is
      // only about 0.22. The clamp must stay inside the power, because a negative base with a
      // fractional exponent gives NaN.
      flip = std::pow(Clamp01((pose.collapse - 0.3f) / 0.7f), 2.2f);  // rolls onto its back
      // The frame number drives the legs here instead of the cycle. A step of 2.1 is about a third
      // of a turn, so the kicking nearly repeats every three frames.
      phase = static_cast<float>(pose.frame) * 2.1f;
      stride = 0.6f;
      break;
    case Action::Attack:
      break;
  }
  const Vec2 centre{70.0f, 72.0f};
  Xform v;
  // Turning over: half a turn about the shell's centre, then dropped so the shell rests on the ground.
  const float turn = kPi * Ease(flip);
  // How far the shell (and the legs sticking out of it mid-roll) reach below its centre.
  const float reach = std::sqrt(std::pow(41.0f * std::sin(turn), 2.0f) + std::pow(28.0f * std::cos(turn), 2.0f)) + 30.0f * std::sin(turn);
  // Shifting by 28 minus reach holds the lowest point at y 100 throughout the roll. Halfway over,
  // the beetle is raised by 43, and at both ends by nothing. The rotation has to come before this
  // shift.
  v.Move({-4.0f, bob}).Rotate(-turn, centre).Move({8.0f * Ease(flip), 28.0f - reach});
  v = v.Then(view);

  // Feet step in two alternating sets of three; on its back they wave in the air.
  const auto foot = [&](float x, int set, float spread) {
    // The second set runs half a turn behind the first, so while one set is lifted the other is on
    // the ground.
    const float p = phase + (set == 0 ? 0.0f : kPi);
    const float lift = std::max(0.0f, std::sin(p)) * 6.0f * stride;
    // Subtracting bob cancels the bob already in v. Without it the planted feet would rise and
    // sink with the body.
    return Vec2{x + spread + std::cos(p) * 6.0f * stride, kBeetleGround - 3.0f - lift - bob};
  };
  // From rear to front the far legs use sets 1, 0, 1 and the near legs 0, 1, 0. Each set therefore
  // has two feet on one side and one on the other.
  DrawBeetleLeg(canvas, v, {56.0f, 82.0f}, foot(46.0f, 1, -6.0f), true);
  DrawBeetleLeg(canvas, v, {72.0f, 84.0f}, foot(70.0f, 0, 0.0f), true);
  DrawBeetleLeg(canvas, v, {88.0f, 83.0f}, foot(94.0f, 1, 6.0f), true);

  // Underside, head with a curved horn, then the shell over them.
  DrawToon(canvas, v(Ellipse({72.0f, 84.0f}, {38.0f, 8.0f})), kBeetleDark, Toon(1.5f, 2.0f, 0.0f));
  const Vec2 head{114.0f, 79.0f};
  // Antennae.
  for (const float side : {0.0f, 5.0f}) {
    // The second antenna starts 5 further forward and leans 0.15 more, so the two do not overlap.
    const Vec2 root = head + Vec2{-2.0f + side, -9.0f};
    const Vec2 tip = root + Rotate({10.0f, -16.0f}, antenna + side * 0.03f);
    canvas.Fill(v(Curve({root, Lerp(root, tip, 0.5f) + Vec2{-2.0f, 0.0f}, tip}, 1.2f, 0.9f)), kBeetleDark.shade);
    canvas.Fill(v(Circle(tip, 2.4f)), kBeetleDark.base);
  }
  const Shape headShape = v(Ellipse(head, {15.5f, 12.5f}));
  DrawToon(canvas, headShape, kBeetleDark, Toon(1.6f, 3.0f, 1.4f));
  const Shape horn = v(Curve({head + Vec2{8.0f, -4.0f}, head + Vec2{17.0f, -10.0f}, head + Vec2{22.0f, -21.0f}, head + Vec2{19.0f, -31.0f}}, 6.5f, 1.6f));
  DrawToon(canvas, horn, kShell, Toon(1.6f, 2.2f, 1.2f));
  // Mandibles and a glinting eye.
  canvas.Fill(v(Curve({head + Vec2{10.0f, 6.0f}, head + Vec2{17.0f, 8.0f}, head + Vec2{19.0f, 4.0f}}, 2.2f, 1.0f)), kBeetleDark.shade);
  DrawEye(canvas, v, head + Vec2{5.0f, -2.0f}, pose.mood, {.radius = 3.8f, .iris = Color::Hex(0xffd23f), .glow = true, .mark = Color::Hex(0xffd23f)});

  // The half-plane keeps the side its normal points away from. Here it cuts the ellipse off at y
  // 86, giving a dome with a flat lower edge.
  const Shape shell = v(Ellipse(centre, {41.0f, 28.0f}) & HalfPlane({0.0f, 86.0f}, {0.0f, 1.0f}));
  DrawToon(canvas, shell, kShell, Toon(1.8f, 6.0f, 2.4f));
  // Armour plates: bands across the shell, a rim along its lower edge, rivets.
  for (const float x : {52.0f, 70.0f, 88.0f}) {
    // Each band is part of a circle of radius 60 centred 60 to its left, which gives a shallow
    // curve crossing y 80 at x. The shrunken shell keeps the bands clear of the outline.
    canvas.Fill(v(Ring({x - 60.0f, 80.0f}, 60.0f + (x - 52.0f) * 0.0f, 2.0f)) & shell.Grown(-2.0f), kShell.shade, {.opacity = 0.9f});
  }
  const Shape rim = shell & v(HalfPlane({0.0f, 78.0f}, {0.0f, -1.0f}));
  canvas.Fill(rim, kShell.shade);
  // Repaints only the strip from y 78 to 80, leaving the darker rim below it.
  canvas.Fill(rim & v(HalfPlane({0.0f, 80.0f}, {0.0f, 1.0f})), kShell.base);
  // The rivets need no clipping: at y 82 the shell spans roughly x 32 to 108.
  for (const float x : {44.0f, 60.0f, 78.0f, 96.0f}) canvas.Fill(v(Circle({x, 82.0f}, 1.6f)), kShell.light);
  DrawGloss(canvas, shell, v(Vec2{52.0f, 54.0f}), {14.0f, 6.0f}, 0.55f);
  DrawGloss(canvas, shell, v(Vec2{70.0f, 49.0f}), {4.0f, 2.5f}, 0.8f);

  DrawBeetleLeg(canvas, v, {50.0f, 84.0f}, foot(36.0f, 0, -8.0f), false);
  DrawBeetleLeg(canvas, v, {68.0f, 86.0f}, foot(64.0f, 1, 0.0f), false);
  DrawBeetleLeg(canvas, v, {88.0f, 85.0f}, foot(98.0f, 0, 8.0f), false);
}

// ---- Spitter -------------------------------------------------------------------------------------

namespace {

constexpr float kSpitterGround = 129.6f;

}  // namespace

// The plant is built from the ground up: roots, stem, leaves, then a head carried on the end of
// the stem. Sway bends the stem and also tilts the head, so one value moves both. Glob is set only
// in Idle.
void DrawSpitter(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float sway = 0.0f;    // stem bend, positive forward
  float hop = 0.0f;
  float puff = 0.0f;    // cheeks swelling before a shot
  float glob = 0.0f;    // the shot forming in the mouth
  float wilt = 0.0f;
  float leafFlap = 0.0f;
  float rootWiggle = 0.0f;
  switch (pose.action) {
    case Action::Idle: {
      // Aiming: it rears back, swells up and a glob of goo gathers in its mouth.
      static constexpr float kSway[] = {-0.08f, -0.16f, -0.22f, -0.18f};
      static constexpr float kPuff[] = {0.0f, 0.4f, 0.8f, 1.0f};
      static constexpr float kGlob[] = {0.0f, 3.0f, 5.0f, 6.5f};
      // The tables are indexed directly by frame, so Idle frames must stay within 0 to 3. All
      // three need the same number of entries.
      sway = kSway[pose.frame];
      puff = kPuff[pose.frame];
      glob = kGlob[pose.frame];
      leafFlap = -0.15f * kPuff[pose.frame];
      break;
    }
    case Action::Movement:
      sway = 0.12f + 0.08f * std::sin(Turn(pose.cycle));
      // Starts and ends on the ground, reaches 5 at mid-loop and never goes negative.
      hop = 2.5f - 2.5f * std::cos(Turn(pose.cycle));  // one hop per loop
      leafFlap = 0.35f * std::sin(Turn(pose.cycle));
      rootWiggle = std::sin(Turn(pose.cycle));
      break;
    case Action::Damaged:
      sway = -0.25f;
      break;
    case Action::Death:
      wilt = pose.collapse;
      sway = 0.75f * Ease(wilt);
      leafFlap = 0.6f * wilt;
      break;
    case Action::Attack:
      break;
  }
  const Vec2 base{62.0f, kSpitterGround - 7.5f};
  Xform v;
  v.Move({0.0f, -hop});
  v = v.Then(view);

  // Roots splayed on the ground.
  for (const auto& [dx, len] : {std::pair{-1.0f, 14.0f}, std::pair{-0.45f, 12.0f}, std::pair{0.45f, 12.0f}, std::pair{1.0f, 15.0f}}) {
    // The sign of dx picks the side and its size the spread, so it also scales len. For dx -0.45
    // and len 12 the tip is only 5.4 to the left.
    const Vec2 root = base + Vec2{dx * 4.0f, 0.0f};
    const Vec2 tip = base + Vec2{dx * len + rootWiggle * 2.0f * dx, 5.0f - std::abs(dx) * 1.5f};
    DrawToon(canvas, v(Curve({root, Lerp(root, tip, 0.5f) + Vec2{0.0f, 2.0f}, tip}, 4.5f, 1.6f)), kRoot, Toon(1.4f, 1.4f, 0.8f));
  }
  const Shape rootBall = v(Ellipse(base + Vec2{0.0f, -3.0f}, {12.0f, 7.0f}));
  DrawToon(canvas, rootBall, kRoot, Toon(1.5f, 2.0f, 1.0f));

  // The stem bends from the root towards the head.
  const float stemLength = 52.0f - 10.0f * wilt;
  // Wilting shortens the stem from 52 to 42 and pulls the neck back and down. The drop uses the
  // square of wilt, so the head sags slowly at first.
  const Vec2 neck = base + Rotate({0.0f, -stemLength}, sway) + Vec2{-4.0f * wilt, 10.0f * wilt * wilt};
  // The control point leans the opposite way to the neck, so the stem bows back before curving
  // forward.
  const Vec2 control = base + Rotate({0.0f, -stemLength * 0.55f}, -sway * 0.6f);
  std::vector<Vec2> stemPoints;
  for (int i = 0; i <= 6; ++i) stemPoints.push_back(Bezier(base + Vec2{0.0f, -4.0f}, control, neck, static_cast<float>(i) / 6.0f));
  const Shape stem = v(Curve(stemPoints, 5.8f, 4.2f));
  DrawToon(canvas, stem, kStem, Toon(1.5f, 2.2f, 1.2f));

  // Two leaves off the stem, like arms.
  const Vec2 leafRoot = Bezier(base, control, neck, 0.45f);
  for (const float side : {-1.0f, 1.0f}) {
    // The angle is measured from straight up and is 0.85 to either side at rest. Fully wilted it
    // becomes 0.85 + 0.6 + 0.5 = 1.95, past horizontal, so the leaves hang down.
    const float a = side * (1.05f + leafFlap) + (side > 0.0f ? -0.2f : 0.2f) + 0.5f * wilt * side;
    const Vec2 tip = leafRoot + Rotate({0.0f, -24.0f}, a);
    const Vec2 mid = Lerp(leafRoot, tip, 0.5f);
    const Vec2 across = Normalized(Rotate(tip - leafRoot, kPi * 0.5f)) * 6.5f;
    // One edge bulges by 6.5 and the other by 3.9, giving a lopsided leaf.
    const Shape leaf = v(Polygon({leafRoot, mid + across, tip, mid - across * 0.6f}).Grown(1.5f));
    DrawToon(canvas, leaf, kStem, Toon(1.5f, 2.5f, 1.2f));
    canvas.Fill(v(Capsule(leafRoot, Lerp(leafRoot, tip, 0.85f), 0.8f)) & leaf, kStem.shade);
  }

  // The head: an orange bulb that opens at the front into a toothy mouth, a crown of leaves on top.
  const float nod = sway * 0.8f + 0.7f * wilt;
  Xform head;
  const Vec2 headRest{66.0f, 56.0f};
  // The head is designed around a neck at (62, 72), and this moves it by however far the real neck
  // lies from there. Moving the head's artwork means adjusting that point too.
  head.Rotate(nod, headRest).Move(neck - Vec2{62.0f, 72.0f});
  const Xform h = head.Then(v);
  for (int i = 0; i < 3; ++i) {
    // With y pointing down, negative angles point upwards. The three leaves fan from -2.35 to
    // -1.35, mostly tilted back, and wilting tips them forward. Their roots are hidden by the bulb
    // painted afterwards.
    const float a = -2.35f + static_cast<float>(i) * 0.5f + 0.4f * wilt;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 root = headRest + Vec2{-4.0f, -12.0f};
    const Shape crown = h(TaperedCapsule(root, root + dir * (20.0f - 4.0f * static_cast<float>(i % 2)), 5.0f, 1.2f));
    DrawToon(canvas, crown, kStem, Toon(1.5f, 2.0f, 1.2f));
  }
  const float swell = 1.0f + 0.08f * puff;
  const float open = 0.35f + 0.65f * puff;  // how wide the jaws part
  const Shape bulb = h(SmoothUnion(Ellipse(headRest, Vec2{20.0f, 18.0f} * swell), Ellipse(headRest + Vec2{-3.0f, 8.0f}, Vec2{15.0f, 10.0f}), 5.0f));
  const Vec2 hinge = headRest + Vec2{2.0f, 4.0f};
  // A wedge from the hinge out past the front of the bulb, so cutting it away always opens the
  // mouth to the outside. At full puff its front edge is 30 high before growing, and at rest about
  // 21.
  const Shape gape = h(Polygon({hinge, headRest + Vec2{26.0f, -5.0f - 7.0f * open}, headRest + Vec2{26.0f, 11.0f + 7.0f * open}}).Grown(1.5f));
  // The mouth is really removed from the pod, and the cut-out part is filled separately as the
  // inside. The two pieces together make up the whole bulb.
  const Shape pod = bulb - gape;
  DrawToon(canvas, pod, kPod, Toon(1.6f, 5.0f, 2.2f));
  // Inside of the mouth, a row of teeth on each jaw, and the goo glob gathering.
  const Shape inside = bulb & gape;
  canvas.Fill(inside, kMouthDark);
  canvas.Fill(inside & h(Circle(hinge + Vec2{6.0f, 1.0f}, 7.0f)), Darken(kMouthDark, 0.4f));
  for (int i = 0; i < 3; ++i) {
    const float t = 0.4f + 0.22f * static_cast<float>(i);
    // These end points repeat the corners of the gape, so the teeth follow the jaws as they part.
    // Change both together.
    const Vec2 upper = Lerp(hinge, headRest + Vec2{26.0f, -5.0f - 7.0f * open}, t);
    const Vec2 lower = Lerp(hinge, headRest + Vec2{26.0f, 11.0f + 7.0f * open}, t);
    canvas.Fill(h(Polygon({upper + Vec2{-2.2f, -0.5f}, upper + Vec2{2.2f, -0.5f}, upper + Vec2{0.3f, 4.0f}})) & bulb, Color::Hex(0xffffff));
    canvas.Fill(h(Polygon({lower + Vec2{-2.2f, 0.5f}, lower + Vec2{2.2f, 0.5f}, lower + Vec2{0.3f, -4.0f}})) & bulb, Color::Hex(0xffffff));
  }
  // A thin ink band just outside the gape draws the lips, clipped so that it stops at the front of
  // the bulb.
  canvas.Fill((gape.Grown(1.3f) - gape) & bulb, kInk);
  if (glob > 0.0f) {
    // The centre moves forward as the glob grows, from 9.9 ahead of the hinge at size 3 to about
    // 11 at 6.5. It is not clipped to the mouth, so it can swell over the teeth.
    const Shape goo = h(Circle(hinge + Vec2{9.0f + glob * 0.3f, 2.0f}, glob));
    DrawToon(canvas, goo, kGoo, Toon(1.4f, 1.6f, 1.0f));
    DrawGloss(canvas, goo, h(hinge + Vec2{8.0f, 2.0f - glob * 0.4f}), Vec2{glob * 0.35f, glob * 0.25f}, 0.9f);
  }
  // Lighter spots on the bulb.
  for (const auto& [at, r] : {std::pair{Vec2{-10.0f, -4.0f}, 3.2f}, std::pair{Vec2{-4.0f, -11.0f}, 2.2f}, std::pair{Vec2{-13.0f, 6.0f}, 2.2f},
                              std::pair{Vec2{-4.0f, 13.0f}, 1.8f}}) {
    // Clipped to the pod rather than the bulb, so a spot can never show inside the mouth.
    canvas.Fill(h(Circle(headRest + at, r)) & pod, kPod.light, {.opacity = 0.8f});
  }
  DrawGloss(canvas, pod, h(headRest + Vec2{-8.0f, -9.0f}), {6.0f, 3.5f}, 0.6f);
  // Eyes on top, narrowed at the target.
  DrawEye(canvas, h, headRest + Vec2{0.0f, -8.5f}, pose.mood, {.radius = 5.0f, .lid = 0.8f, .mirrorLid = true});
  DrawEye(canvas, h, headRest + Vec2{11.0f, -9.0f}, pose.mood, {.radius = 4.4f, .lid = 0.8f});
}

}  // namespace hb::art
