// The small, quick ones: the bouncing slime, the flapping bat, and the hero's dog.
#include <cmath>

#include "recipes/creature_parts.hpp"

namespace hb::art {

namespace {

using namespace palette;

// Paints three creatures in fixed rest coordinates with y running downwards, layer by layer, so
// what is drawn later covers what came before. Each draw function first turns the pose's action
// into a few motion values such as lift, flap or bob, builds a transform v from them and appends
// the caller's view. Nearly all shapes pass through v before they are filled, which keeps faces,
// gloss and limbs attached to the moving body. Mood is handled apart from the action and affects
// just the eyes and mouth. Nothing is remembered between calls, so a frame follows from the pose
// and the view alone.
constexpr Ramp kSlimeGreen{Color::Hex(0xc4f58a), Color::Hex(0x74d44c), Color::Hex(0x3e9c3c)};
constexpr Ramp kBatPurple{Color::Hex(0xc7a0f5), Color::Hex(0x9163d9), Color::Hex(0x5f3ca3)};
constexpr Ramp kBatWing{Color::Hex(0x9b74d8), Color::Hex(0x6e46b3), Color::Hex(0x4a2c80)};
constexpr Ramp kShiba{Color::Hex(0xffd6a0), Color::Hex(0xf6a65c), Color::Hex(0xcb7538)};
constexpr Ramp kCream{Color::Hex(0xffffff), Color::Hex(0xfff1dc), Color::Hex(0xe9cfb0)};
constexpr Ramp kPink{Color::Hex(0xffb3c1), Color::Hex(0xff8aa0), Color::Hex(0xd9607a)};
constexpr Color kMouth = Color::Hex(0x7a2442);
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// ---- Slime ---------------------------------------------------------------------------------------

constexpr float kSlimeGround = 100.8f;

// Takes the body's own transform, so the features stretch, lean and hop with it. Hurt and
// KnockedOut share the round open mouth; the other moods get the grin.
void DrawSlimeFace(Canvas& canvas, const Xform& v, Mood mood, float wobble) {
  DrawEye(canvas, v, {62.0f, 67.0f + wobble}, mood, {.radius = 5.6f, .lid = 0.6f, .mirrorLid = true});
  DrawEye(canvas, v, {77.0f, 66.0f + wobble}, mood, {.radius = 5.0f, .lid = 0.6f});
  const Vec2 mouth{71.0f, 79.0f + wobble};
  if (mood == Mood::Hurt || mood == Mood::KnockedOut) {
    // The outline is grown after v has been applied, so the body's squash does not scale its
    // width. It must be filled before the mouth colour, which leaves just the rim showing.
    canvas.Fill(v(Ellipse(mouth, {3.6f, 2.6f})).Grown(1.0f), kInk);
    canvas.Fill(v(Ellipse(mouth, {3.6f, 2.6f})), kMouth);
  } else {
    // A wide toothy grin: mischievous, not scary.
    const Shape grin = v(Ellipse(mouth, {6.0f, 4.0f}) & HalfPlane(mouth + Vec2{0.0f, -1.0f}, {0.0f, -1.0f}));
    canvas.Fill(grin.Grown(1.1f), kInk);
    canvas.Fill(grin, kMouth);
    // A half-plane's normal points to the side that is cut away. The grin starts 1 above the
    // mouth's centre and this cut ends 1 below it, so the teeth form a band 2 units high along the
    // top.
    canvas.Fill(grin & v(HalfPlane(mouth + Vec2{0.0f, 1.0f}, {0.0f, 1.0f})), kWhite);
  }
}

}  // namespace

void DrawSlime(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  const Vec2 feet{56.0f, kSlimeGround};
  float squash = 1.0f;
  float lift = 0.0f;
  float lean = 0.0f;
  // Actions without a case of their own keep the neutral values: no squash, lift or lean.
  switch (pose.action) {
    case Action::Movement: {
      // One hop per loop: crouch, spring up stretched, float, drop, splat, settle.
      static constexpr float kSquash[] = {1.24f, 0.8f, 0.9f, 0.94f, 1.28f, 1.08f};
      static constexpr float kLift[] = {0.0f, 7.0f, 19.0f, 12.0f, 0.0f, 0.0f};
      static constexpr float kLean[] = {0.0f, 0.12f, 0.08f, -0.04f, 0.0f, 0.0f};
      // The frame indexes the six-entry tables directly, so a Movement pose must have a frame from
      // 0 to 5. The three tables are read in step: frame 2 is the top of the hop, with squash 0.9,
      // lift 19 and lean 0.08.
      squash = kSquash[pose.frame];
      lift = kLift[pose.frame];
      lean = kLean[pose.frame];
      break;
    }
    case Action::Idle:
      squash = 1.0f + 0.06f * std::sin(Turn(pose.cycle));
      break;
    case Action::Death:
      squash = 1.0f + 0.38f * pose.collapse;
      break;
    default:
      break;
  }
  Xform v;
  // Height is scaled by the inverse of the width, so the slime keeps its area: a squash of 1.24
  // makes it about 0.81 as tall, and 0.8 makes it 1.25 as tall. Scaling and leaning pivot on the
  // feet and come before the lift, so they neither shift the contact point nor change the height
  // of the hop.
  v.Scale({squash, 1.0f / squash}, feet).Rotate(lean, feet).Move({0.0f, -lift});
  v = v.Then(view);

  // The lower ellipse reaches y 101, just past the ground at 100.8, and the half-plane trims it to
  // a flat base. The cut leans with v, but the grounded hop frames have no lean, so the base lies
  // level there.
  const Shape body = v(SmoothUnion(Ellipse({56.0f, 87.0f}, {33.0f, 14.0f}), Circle({53.0f, 66.0f}, 23.0f), 10.0f) &
                       HalfPlane(feet, {0.0f, 1.0f}));
  DrawToon(canvas, body, kSlimeGreen, Toon(1.6f, 6.0f, 2.4f));
  // A lighter core and a couple of bubbles inside the jelly.
  canvas.Fill(v(Ellipse({58.0f, 80.0f}, {20.0f, 11.0f})), kSlimeGreen.light, {.opacity = 0.35f, .feather = 10.0f});
  canvas.Fill(v(Circle({40.0f, 84.0f}, 3.0f)), kSlimeGreen.light, {.opacity = 0.8f});
  canvas.Fill(v(Circle({46.0f, 90.0f}, 1.8f)), kSlimeGreen.light, {.opacity = 0.8f});
  // The body is already transformed, so the highlight's centre has to go through v as well to land
  // in the same space.
  DrawGloss(canvas, body, v(Vec2{43.0f, 56.0f}), {7.0f, 4.6f}, 0.85f);
  DrawGloss(canvas, body, v(Vec2{54.0f, 49.5f}), {2.4f, 2.0f}, 0.85f);
  DrawSlimeFace(canvas, v, pose.mood, 0.0f);

  if (pose.action == Action::Death && pose.collapse > 0.5f) {
    // Droplets flung out as it splats.
    const float out = pose.collapse;
    for (const Vec2 d : {Vec2{-1.0f, -0.7f}, Vec2{1.0f, -0.9f}, Vec2{-0.6f, -1.2f}, Vec2{0.7f, -1.4f}}) {
      // Droplets use view rather than v, so the flattening body does not flatten them. They appear
      // about halfway out and travel on: at collapse 1 the first one sits 40 left of the feet and
      // 12 + 15.4 = 27.4 above them.
      const Vec2 at = feet + Vec2{d.x * 40.0f * out, -12.0f + d.y * 22.0f * out};
      DrawToon(canvas, view(Circle(at, 3.8f)), kSlimeGreen, Toon(1.3f, 1.5f, 1.0f));
    }
  }
}

// ---- Bat -----------------------------------------------------------------------------------------

namespace {

constexpr float kBatGround = 103.04f;

// A wing spread to the right of `shoulder`, raised by `flap` radians (negative is up); `side` -1
// mirrors it to the left.
Shape BatWing(Vec2 shoulder, float flap, float side) {
  // Rest outline relative to the shoulder, for the right wing. BatWingBones and the claw in
  // DrawBatWing repeat some of these points, so a change here has to be made there too.
  const std::vector<Vec2> rest{{0.0f, -5.0f}, {16.0f, -15.0f}, {44.0f, -19.0f}, {46.0f, -1.0f},
                               {37.0f, 13.0f}, {20.0f, 14.0f}, {4.0f, 8.0f}};
  // Mirroring x also reverses the sense of rotation, so the angle is multiplied by side as well.
  // One flap value therefore raises or lowers both wings together.
  const auto place = [&](Vec2 p) { return shoulder + Rotate(Vec2{p.x * side, p.y}, flap * side); };
  std::vector<Vec2> points;
  for (const Vec2 p : rest) points.push_back(place(p));
  Shape wing = Polygon(points).Grown(1.5f);
  // Scalloped trailing edge between the finger tips.
  for (const auto& [a, b] : {std::pair{Vec2{44.0f, -19.0f}, Vec2{46.0f, -1.0f}}, std::pair{Vec2{46.0f, -1.0f}, Vec2{37.0f, 13.0f}},
                             std::pair{Vec2{37.0f, 13.0f}, Vec2{20.0f, 14.0f}}, std::pair{Vec2{20.0f, 14.0f}, Vec2{4.0f, 8.0f}}}) {
    // The points run clockwise, so the outside of each edge is to its left.
    const Vec2 mid = (a + b) * 0.5f;
    // Worked out in rest coordinates, before place mirrors anything; after mirroring, the winding
    // would be reversed and this normal would point into the wing.
    const Vec2 out = Normalized(Vec2{(b - a).y, -(b - a).x});
    // The circle's centre lies 0.78 r outside the edge, so it bites 0.22 r past it. For the 18.1
    // long outer edge, r is about 10 and the bite about 2.2 deep, narrower than the edge, so the
    // finger tips survive.
    const float r = Length(b - a) * 0.55f;
    wing = wing - Circle(place(mid + out * r * 0.78f), r);
  }
  return wing;
}

// The finger bones running through a wing.
Shape BatWingBones(Vec2 shoulder, float flap, float side) {
  const auto place = [&](Vec2 p) { return shoulder + Rotate(Vec2{p.x * side, p.y}, flap * side); };
  const Vec2 wrist = place({16.0f, -15.0f});
  return Capsule(place({0.0f, -5.0f}), wrist, 1.8f) | Capsule(wrist, place({44.0f, -19.0f}), 1.2f) |
         Capsule(wrist, place({46.0f, -1.0f}), 1.0f) | Capsule(wrist, place({37.0f, 13.0f}), 1.0f) |
         Capsule(wrist, place({20.0f, 14.0f}), 0.9f);
}

void DrawBatWing(Canvas& canvas, const Xform& v, Vec2 shoulder, float flap, float side, bool far) {
  const Shape wing = v(BatWing(shoulder, flap, side));
  // The far wing moves each tone one step darker, which sets it back behind the near one.
  const Ramp ramp = far ? Ramp{kBatWing.base, kBatWing.shade, Darken(kBatWing.shade, 0.3f)} : kBatWing;
  DrawToon(canvas, wing, ramp, Toon(1.6f, 4.0f, 1.6f));
  // Intersecting with the wing keeps the bones from showing where the scallops have been cut out.
  canvas.Fill(v(BatWingBones(shoulder, flap, side)) & wing, far ? kBatPurple.shade : kBatPurple.base);
  // The claw at the wrist.
  const Vec2 wrist = shoulder + Rotate(Vec2{16.0f * side, -15.0f}, flap * side);
  // The offset turns with the wing, so the claw stays on its leading edge. It is not clipped to
  // the wing and can stick out.
  canvas.Fill(v(Circle(wrist + Rotate(Vec2{0.0f, -3.0f}, flap * side), 2.2f)), kCream.shade);
}

}  // namespace

void DrawBat(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float flap = 0.0f;
  float hover = 0.0f;
  float tilt = 0.0f;
  switch (pose.action) {
    case Action::Movement:
      flap = -0.8f * std::cos(Turn(pose.cycle));
      // Hover is positive downwards and runs against the flap: with the wings fully raised the
      // body is 4 lower, and with them fully lowered it is 4 higher, as if each downstroke pushed
      // it up.
      hover = 4.0f * std::cos(Turn(pose.cycle));
      tilt = 0.12f;
      break;
    case Action::Idle:
      flap = -0.6f * std::cos(Turn(pose.cycle));
      hover = 3.0f * std::cos(Turn(pose.cycle));
      break;
    case Action::Damaged:
      flap = -0.4f;
      break;
    case Action::Death:
      // Wings go limp and it drops to the ground.
      flap = -0.3f - 0.4f * pose.collapse;
      // Squaring the collapse makes the fall speed up: 7 units at half collapse, 28 at the end.
      hover = 28.0f * pose.collapse * pose.collapse;
      tilt = -0.45f * pose.collapse;
      break;
    case Action::Attack:
      break;
  }
  const Vec2 centre{72.0f, 52.0f};
  Xform v;
  v.Rotate(tilt, centre).Move({0.0f, hover - 2.0f});
  v = v.Then(view);

  // Both wings spread behind the body, so the face always shows.
  DrawBatWing(canvas, v, {65.0f, 50.0f}, flap, -1.0f, true);
  DrawBatWing(canvas, v, {79.0f, 50.0f}, flap, 1.0f, false);
  // Ears, the far one first.
  for (const auto& [base, tip] : {std::pair{Vec2{64.0f, 42.0f}, Vec2{57.0f, 26.0f}}, std::pair{Vec2{78.0f, 41.0f}, Vec2{84.0f, 25.0f}}}) {
    // The ear's base lies inside the body circle, so the body painted later hides the seam.
    const Shape ear = v(Polygon({base + Vec2{-7.0f, 2.0f}, tip, base + Vec2{7.0f, 2.0f}}).Grown(2.0f));
    DrawToon(canvas, ear, kBatPurple, Toon(1.6f, 2.5f, 1.4f));
    canvas.Fill(v(Polygon({base + Vec2{-3.5f, 1.0f}, Lerp(base, tip, 0.7f), base + Vec2{3.5f, 1.0f}}).Grown(0.8f)), kPink.base);
  }
  const Shape body = v(SmoothUnion(Circle(centre, 15.5f), Ellipse(centre + Vec2{0.0f, 8.0f}, {11.0f, 9.0f}), 4.0f));
  // Dangling feet.
  for (const float x : {66.0f, 76.0f}) {
    // The feet start inside the body and are drawn before it, so just their lower ends show.
    DrawToon(canvas, v(Capsule({x, 66.0f}, {x + 1.0f, 73.0f}, 2.0f)), kBatPurple, Toon(1.4f, 1.0f, 0.0f));
  }
  DrawToon(canvas, body, kBatPurple, Toon(1.6f, 5.0f, 2.2f));
  // Fluffy chest tuft.
  canvas.Fill(v(Ellipse(centre + Vec2{3.0f, 9.0f}, {7.5f, 6.0f})), kBatPurple.light, {.opacity = 0.6f});
  DrawEye(canvas, v, centre + Vec2{2.0f, -2.0f}, pose.mood, {.radius = 5.2f, .iris = Color::Hex(0xb3163a), .lid = 0.7f, .mirrorLid = true});
  DrawEye(canvas, v, centre + Vec2{12.0f, -2.5f}, pose.mood, {.radius = 4.6f, .iris = Color::Hex(0xb3163a), .lid = 0.7f});
  // Little mouth with two fangs.
  const Vec2 mouth = centre + Vec2{9.0f, 7.0f};
  canvas.Fill(v(Capsule(mouth + Vec2{-4.0f, 0.0f}, mouth + Vec2{4.0f, -0.5f}, 1.0f)), kInk);
  for (const float x : {-2.5f, 2.0f}) {
    canvas.Fill(v(Polygon({mouth + Vec2{x - 1.6f, 0.0f}, mouth + Vec2{x + 1.6f, 0.0f}, mouth + Vec2{x, 4.0f}})), kWhite);
  }
  DrawGloss(canvas, body, v(centre + Vec2{-7.0f, -8.0f}), {4.5f, 3.0f}, 0.55f);
}

// ---- Dog -----------------------------------------------------------------------------------------

namespace {

constexpr float kDogGround = 86.4f;

void DrawDogLeg(Canvas& canvas, const Xform& v, Vec2 hip, Vec2 paw, bool far) {
  // The conditional yields a temporary Ramp in both cases, and binding it to a const reference
  // keeps it alive until the function returns.
  const Ramp& fur = far ? Ramp{kShiba.base, kShiba.shade, Darken(kShiba.shade, 0.25f)} : kShiba;
  DrawToon(canvas, v(Capsule(hip, paw + Vec2{0.0f, -2.0f}, 3.6f)), fur, Toon(1.5f, 2.0f, 1.0f));
  // Painted over the end of the leg, a little forward of it, to hide the joint.
  DrawToon(canvas, v(Ellipse(paw + Vec2{1.0f, 0.0f}, {4.6f, 3.0f})), far ? Ramp{kCream.base, kCream.shade, kShiba.shade} : kCream,
           Toon(1.4f, 1.4f, 0.0f));
}

}  // namespace

void DrawDog(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float bob = 0.0f;
  float legPhase = 0.0f;
  float stride = 0.0f;
  // The doubled angle gives two wags for each leg cycle or idle breath. Damaged and Death set it
  // to zero.
  float wag = std::sin(Turn(pose.cycle) * 2.0f);
  float headDip = 0.0f;
  bool tongue = false;
  float down = 0.0f;  // death: lying down
  switch (pose.action) {
    case Action::Movement:
      legPhase = Turn(pose.cycle);
      stride = 1.0f;
      // Taking the absolute value lifts the body twice per leg cycle, highest when the legs are
      // spread furthest.
      bob = -2.0f * std::abs(std::sin(legPhase));
      tongue = true;
      break;
    case Action::Idle:
      bob = 0.8f * std::sin(Turn(pose.cycle));
      tongue = pose.frame % 2 == 0;
      break;
    case Action::Damaged:
      headDip = 3.0f;
      wag = 0.0f;
      break;
    case Action::Death:
      down = pose.collapse;
      wag = 0.0f;
      headDip = 7.0f * down;
      break;
    case Action::Attack:
      break;
  }
  const float drop = 12.0f * down;  // lying down: the body sinks and the legs tuck under it
  Xform v;
  v.Move({4.0f, bob + drop});  // centred on the feet pivot
  v = v.Then(view);

  const auto paw = [&](float x, float phase) {
    const float s = std::sin(phase);
    // v later adds bob and drop to everything, so both are subtracted here to keep the paws from
    // moving with the body. A planted paw ends at 86.4 - 3 = 83.4, and its radius of 3 puts the
    // sole on the ground. The cosine term raises a paw by up to 4 while it swings forward and is
    // zero on the way back.
    const float standing = kDogGround - 3.0f - 4.0f * std::max(0.0f, std::cos(phase)) * stride - drop - bob;
    // Dying blends the paw towards y 70 in body coordinates and 6 forward. At full collapse the
    // drop of 12 brings that to 82, close under the sunken body.
    return Vec2{x + 5.0f * s * stride + 6.0f * down, standing + (70.0f - standing) * down};
  };
  // Far legs, then tail and body, then near legs over the belly.
  DrawDogLeg(canvas, v, {38.0f, 66.0f}, paw(36.0f, legPhase + kPi), true);
  DrawDogLeg(canvas, v, {66.0f, 66.0f}, paw(66.0f, legPhase), true);

  // Curled tail over the back, wagging.
  const Vec2 tailRoot{33.0f, 52.0f};
  // The root stays fixed while the wag shifts the points beyond it by up to 2.5, so the tail bends
  // instead of sliding.
  const Shape tail = v(Curve({tailRoot, tailRoot + Vec2{-9.0f + wag, -6.0f}, tailRoot + Vec2{-7.0f + wag * 2.0f, -17.0f},
                              tailRoot + Vec2{3.0f + wag * 2.5f, -19.0f}, tailRoot + Vec2{6.0f + wag * 2.0f, -12.0f}},
                             6.5f, 4.0f));
  DrawToon(canvas, tail, kShiba, Toon(1.6f, 2.5f, 1.4f));
  canvas.Fill(v(Circle(tailRoot + Vec2{2.0f + wag * 2.2f, -14.0f}, 3.2f)) & tail, kCream.base);

  const Shape body = v(SmoothUnion(Ellipse({50.0f, 58.0f}, {22.0f, 12.5f}), Circle({66.0f, 55.0f}, 11.0f), 6.0f));
  DrawToon(canvas, body, kShiba, Toon(1.6f, 4.5f, 2.0f));
  canvas.Fill(body & v(Ellipse({52.0f, 70.0f}, {20.0f, 7.0f})), kCream.base);
  // Red collar with a gold tag: this one is on the hero's side.
  const Vec2 neck{73.0f, 50.0f + headDip * 0.5f};

  // Diagonal legs share a phase: this one moves with the far front leg, and the near front leg
  // with the far hind leg, which makes a trot.
  DrawDogLeg(canvas, v, {44.0f, 67.0f}, paw(44.0f, legPhase), false);
  DrawDogLeg(canvas, v, {71.0f, 66.0f}, paw(72.0f, legPhase + kPi), false);

  // Head with pointed ears, a cream muzzle and cheeks.
  const Vec2 head{80.0f, 40.0f + headDip};
  for (const auto& [base, tip] : {std::pair{head + Vec2{-9.0f, -8.0f}, head + Vec2{-10.0f, -21.0f}}, std::pair{head + Vec2{2.0f, -10.0f}, head + Vec2{5.0f, -23.0f}}}) {
    const Shape ear = v(Polygon({base + Vec2{-6.0f, 2.0f}, tip, base + Vec2{6.0f, 1.0f}}).Grown(2.0f));
    DrawToon(canvas, ear, kShiba, Toon(1.6f, 2.0f, 1.2f));
    canvas.Fill(v(Polygon({base + Vec2{-3.0f, 1.0f}, Lerp(base, tip, 0.72f), base + Vec2{3.0f, 0.5f}}).Grown(0.8f)), kCream.base);
  }
  const Shape skull = v(SmoothUnion(Circle(head, 14.0f), Ellipse(head + Vec2{10.0f, 5.0f}, {9.0f, 7.0f}), 4.0f));
  DrawToon(canvas, skull, kShiba, Toon(1.6f, 4.0f, 2.0f));
  const Shape muzzle = skull & v(Ellipse(head + Vec2{11.0f, 8.5f}, {10.0f, 7.0f}) | Ellipse(head + Vec2{-3.0f, 11.0f}, {7.0f, 5.0f}));
  canvas.Fill(muzzle, kCream.base);
  canvas.Fill(v(Ellipse(head + Vec2{18.5f, 2.5f}, {3.2f, 2.4f})), kInk);
  canvas.Fill(v(Circle(head + Vec2{17.8f, 1.6f}, 0.9f)), kWhite);
  // Eyebrow dots, a Shiba trademark.
  canvas.Fill(v(Ellipse(head + Vec2{2.0f, -6.5f}, {2.4f, 1.5f})), kCream.base);
  canvas.Fill(v(Ellipse(head + Vec2{10.0f, -6.5f}, {2.0f, 1.4f})), kCream.base);
  if (pose.mood == Mood::Calm) {
    // Happy closed-crescent eyes.
    for (const Vec2 e : {head + Vec2{3.0f, -1.0f}, head + Vec2{11.0f, -1.0f}}) {
      // The half-plane keeps the upper part of the ring, giving an arch; keeping the lower part
      // would turn it into a smile shape.
      canvas.Fill(v(Ring(e + Vec2{0.0f, 1.5f}, 2.8f, 1.6f) & HalfPlane(e + Vec2{0.0f, 1.0f}, {0.0f, 1.0f})), kInk);
    }
  } else {
    DrawEye(canvas, v, head + Vec2{3.0f, -1.0f}, pose.mood, {.radius = 3.2f});
    DrawEye(canvas, v, head + Vec2{11.0f, -1.0f}, pose.mood, {.radius = 3.0f});
  }
  canvas.Fill(v(Ellipse(head + Vec2{0.0f, 6.0f}, {3.2f, 2.0f})), kPink.base, {.opacity = 0.6f, .feather = 1.5f});
  // Smile, and the tongue when panting.
  const Vec2 mouth = head + Vec2{13.0f, 10.0f};
  // The tongue needs both the action and a calm mood; when idle it shows on even frames only. It
  // is drawn before the smile so that the mouth lines lie over its top.
  if (tongue && pose.mood == Mood::Calm) {
    const Shape t = v(Ellipse(mouth + Vec2{0.5f, 3.0f}, {2.8f, 3.6f}));
    canvas.Fill(t.Grown(1.0f), kInk);
    canvas.Fill(t, kPink.base);
    canvas.Fill(v(Capsule(mouth + Vec2{0.5f, 1.5f}, mouth + Vec2{0.5f, 4.5f}, 0.5f)), kPink.shade);
  }
  canvas.Fill(v(Ring(mouth + Vec2{-2.0f, -1.0f}, 2.4f, 1.1f) & HalfPlane(mouth + Vec2{-2.0f, -1.0f}, {0.0f, -1.0f})), kInk);
  canvas.Fill(v(Ring(mouth + Vec2{2.5f, -1.0f}, 2.4f, 1.1f) & HalfPlane(mouth + Vec2{2.5f, -1.0f}, {0.0f, -1.0f})), kInk);

  // Drawn after the head and near legs so that neither covers the collar or its tag.
  const Shape collar = v(Capsule(neck + Vec2{-6.0f, -3.0f}, neck + Vec2{4.0f, 6.0f}, 2.6f));
  DrawToon(canvas, collar, kRed, Toon(1.3f, 1.2f, 0.8f));
  DrawToon(canvas, v(Circle(neck + Vec2{2.0f, 9.0f}, 2.8f)), kGold, Toon(1.2f, 1.0f, 0.8f));
}

}  // namespace hb::art
