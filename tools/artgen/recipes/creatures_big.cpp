// The heavy hitters: the slow stone golem and the late-game ogre brute.
#include <cmath>

#include "recipes/creature_parts.hpp"

namespace hb::art {

namespace {

using namespace palette;

// Each Ramp lists its tones from light to dark. The drawing code below takes `.shade` for cracks,
// grooves and folds, so changing a ramp's last tone also changes that fine detail.
constexpr Ramp kStone{Color::Hex(0xc9ced9), Color::Hex(0x939aab), Color::Hex(0x626879)};
constexpr Ramp kDarkStone{Color::Hex(0xa3a9b8), Color::Hex(0x757c8e), Color::Hex(0x4e5364)};
constexpr Ramp kMoss{Color::Hex(0xa9e06a), Color::Hex(0x6fb347), Color::Hex(0x44803a)};
// Shared by the chest rune, the golem's glowing eyes and the marks that replace those eyes when it
// is hurt, blinking or knocked out.
constexpr Color kRune = Color::Hex(0x5ff2ff);
constexpr Ramp kOgreSkin{Color::Hex(0xd3d98c), Color::Hex(0xa4b35c), Color::Hex(0x717f3c)};
constexpr Ramp kOgreBelly{Color::Hex(0xe8e7a8), Color::Hex(0xc9cc84), Color::Hex(0x9ba25c)};
// Used for the ogre's shoes, loincloth and chest strap alike, so a new tone here changes all
// three.
constexpr Ramp kHide{Color::Hex(0xb98a5e), Color::Hex(0x8d623f), Color::Hex(0x61412b)};
constexpr Ramp kRope{Color::Hex(0xf1dca0), Color::Hex(0xd2b36e), Color::Hex(0xa3824a)};
constexpr Ramp kClubWood{Color::Hex(0xc8925f), Color::Hex(0x9c6a3e), Color::Hex(0x6e4628)};
constexpr Ramp kTusk{Color::Hex(0xffffff), Color::Hex(0xf4ead2), Color::Hex(0xcdbb98)};
constexpr Ramp kHairDark{Color::Hex(0x6d5a52), Color::Hex(0x4a3b36), Color::Hex(0x2f2522)};

// A rounded lump of rock: a polygon through points around `centre`, softened at the corners.
Shape Boulder(Vec2 centre, const std::vector<Vec2>& around, float soften) {
  std::vector<Vec2> points;
  for (const Vec2 p : around) points.push_back(centre + p);
  // Growing rounds the corners but also pushes the whole edge out by `soften`, so a lump ends up
  // larger than its listed points: the torso's leftmost point, at x = 88 - 38 = 50, gives an edge
  // near x = 43.
  return Polygon(points).Grown(soften);
}

// ---- Golem ---------------------------------------------------------------------------------------

constexpr float kGolemGround = 161.92f;

// Every lump of the golem gets the same shading and rim depth from here; only the ink line varies,
// and the torso halves ask for a slightly thicker one.
void DrawRock(Canvas& canvas, const Shape& rock, const Ramp& ramp, float outline = 2.0f) {
  DrawToon(canvas, rock, ramp, Toon(outline, 6.0f, 2.4f));
}

// `at` and `width` are rest coordinates that pass through `v`, while `on` must already be placed
// on the canvas. Cutting the patch to `on` keeps it from hanging in the air beside the rock.
void DrawMoss(Canvas& canvas, const Xform& v, const Shape& on, Vec2 at, float width) {
  const Shape moss = v(SmoothUnion(Ellipse(at, {width, 4.5f}), Circle(at + Vec2{-width * 0.45f, 2.5f}, 3.5f) | Circle(at + Vec2{width * 0.4f, 3.0f}, 3.0f), 2.0f)) & on;
  DrawToon(canvas, moss, kMoss, Toon(0.0f, 1.6f, 1.0f));
}

}  // namespace

// Paints from back to front: back arm, legs, torso, head, front arm. Each later lump hides the
// joint of the one before, so reordering the blocks would expose pillar tops and arm roots. The
// action only sets a few numbers first; the drawing after the switch is the same for every action.
void DrawGolem(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float bob = 0.0f;
  float lean = 0.0f;
  float backStep = 0.0f;  // -1 .. 1 stride of each leg
  float frontStep = 0.0f;
  float backLift = 0.0f;
  float frontLift = 0.0f;
  float glow = 0.8f;
  switch (pose.action) {
    case Action::Movement: {
      const float p = Turn(pose.cycle);
      // One loop is two steps. At cycle 0 the front foot is 7 px up and passing the middle; at
      // 0.25 it is down and fully forward; at 0.5 the back foot is up instead. The cosine lifts a
      // foot only while its sine carries it forward, so a planted foot slides backwards under the
      // body.
      frontStep = std::sin(p);
      backStep = -std::sin(p);
      frontLift = std::max(0.0f, std::cos(p)) * 7.0f;
      backLift = std::max(0.0f, -std::cos(p)) * 7.0f;
      // Y grows downwards, so this runs from -2 (raised, both feet down and spread) to 1.5 (sunk,
      // one foot at its highest).
      bob = 3.5f * std::abs(std::cos(p)) - 2.0f;
      lean = 0.05f * std::cos(p) + 0.03f;
      break;
    }
    case Action::Idle:
      bob = 1.6f * std::sin(Turn(pose.cycle));
      // The rune pulses between 0.6 and 1.0 once per loop; the sine is first mapped to 0 .. 1 so
      // the glow never leaves that range.
      glow = 0.6f + 0.4f * (0.5f + 0.5f * std::sin(Turn(pose.cycle)));
      break;
    case Action::Damaged:
      lean = -0.06f;
      glow = 1.0f;
      break;
    case Action::Death:
      // The rune goes out as the body breaks: collapse 0.3, 0.65 and 1 give a glow of 0.56, 0.28
      // and 0.
      glow = 0.8f * (1.0f - pose.collapse);
      break;
    case Action::Attack:
      break;
  }
  // Stays 0 outside a death, which makes every Scatter below an identity, so the lumps keep
  // together in all other actions.
  const float fall = pose.action == Action::Death ? pose.collapse : 0.0f;
  const Vec2 ground{88.0f, kGolemGround};
  Xform body;
  body.Rotate(lean, ground).Move({0.0f, bob});
  // Lean and bob come first, then the caller's view. Whatever should sway with the body goes
  // through `up`; the legs use `view` directly so that their feet stay on the ground.
  const Xform up = body.Then(view);

  // When it crumbles, each lump drops to the ground on its own.
  const Xform headFall = Scatter({100.0f, 54.0f}, 0.7f, {24.0f, 78.0f}, fall).Then(up);
  // Scatter eases `fall` again, so the death frames' 0.3, 0.65 and 1 become about 0.22, 0.72 and
  // 1. The head, which has 78 px to drop, is then about 17, 56 and 78 px down.
  const Xform backArmFall = Scatter({48.0f, 104.0f}, -0.6f, {-2.0f, 8.0f}, fall).Then(up);
  const Xform frontArmFall = Scatter({134.0f, 110.0f}, 0.5f, {4.0f, 2.0f}, fall).Then(up);
  const Xform torsoLeft = Scatter({70.0f, 104.0f}, -0.35f, {-10.0f, 20.0f}, fall).Then(up);
  const Xform torsoRight = Scatter({106.0f, 104.0f}, 0.3f, {8.0f, 22.0f}, fall).Then(up);
  // The legs have no turn and sink just 4 px, leaving a low base for the rubble to settle around.
  const Xform legs = Scatter({88.0f, 146.0f}, 0.0f, {0.0f, 4.0f}, fall).Then(view);

  // Back arm: shoulder, forearm and fist hanging beside the body.
  const Vec2 backFist = Vec2{42.0f, 128.0f} + Vec2{-frontStep * 6.0f, 0.0f};
  // Only the fist takes the full swing. The shoulder stays put, and the forearm, centred halfway
  // between the two, moves half as far: 3 px when the fist moves 6.
  DrawRock(canvas, backArmFall(Boulder({52.0f, 82.0f}, {{-14.0f, -6.0f}, {-2.0f, -15.0f}, {13.0f, -6.0f}, {12.0f, 10.0f}, {-10.0f, 12.0f}}, 4.0f)), kDarkStone);
  DrawRock(canvas, backArmFall(Boulder(Lerp({50.0f, 90.0f}, backFist, 0.5f), {{-8.0f, -9.0f}, {8.0f, -8.0f}, {9.0f, 8.0f}, {-8.0f, 8.0f}}, 4.0f)), kDarkStone);
  DrawRock(canvas, backArmFall(Boulder(backFist, {{-13.0f, -10.0f}, {8.0f, -14.0f}, {15.0f, 2.0f}, {6.0f, 14.0f}, {-12.0f, 10.0f}}, 5.0f)), kDarkStone);

  // Legs: short stone pillars.
  for (const auto& [x, step, lift, ramp] : {std::tuple{72.0f, backStep, backLift, kDarkStone}, std::tuple{104.0f, frontStep, frontLift, kStone}}) {
    // The pillar's top is fixed at y = 132 and only its foot moves, so lifting a leg shortens it
    // from below. The torso, painted later, covers the top edge.
    const Vec2 footAt{x + step * 6.0f, kGolemGround - 3.0f - lift};
    const Shape leg = legs(RoundedBox({footAt.x - 11.0f, 132.0f}, {footAt.x + 11.0f, footAt.y}, 6.0f));
    DrawRock(canvas, leg, ramp);
    canvas.Fill(legs(Capsule({footAt.x - 9.0f, footAt.y - 7.0f}, {footAt.x + 9.0f, footAt.y - 7.5f}, 1.0f)) & leg, ramp.shade);
  }

  // Torso: one big boulder, drawn as two halves that can break apart.
  const Vec2 chest{88.0f, 104.0f};
  const std::vector<Vec2> torsoOutline{{-38.0f, -8.0f}, {-30.0f, -28.0f}, {-6.0f, -34.0f}, {24.0f, -31.0f}, {38.0f, -12.0f},
                                       {36.0f, 16.0f}, {20.0f, 29.0f}, {-12.0f, 31.0f}, {-33.0f, 19.0f}};
  const Shape torso = Boulder(chest, torsoOutline, 7.0f);
  const Shape split = HalfPlane(chest + Vec2{4.0f, 0.0f}, {1.0f, -0.18f});
  for (const auto& [half, place] : {std::pair{torso & split, torsoLeft}, std::pair{torso - split, torsoRight}}) {
    // Cracks, rune and moss are laid out for the whole chest and then cut to this half. The rune
    // straddles the split, so each half carries its own part of it away when the torso breaks.
    const Shape piece = place(half);
    DrawRock(canvas, piece, kStone, 2.2f);
    // Cracks, and the glowing rune carved across the chest.
    canvas.Fill(place(Curve({chest + Vec2{-30.0f, -20.0f}, chest + Vec2{-22.0f, -12.0f}, chest + Vec2{-26.0f, -2.0f}}, 1.3f, 0.6f)) & piece, kStone.shade);
    canvas.Fill(place(Curve({chest + Vec2{26.0f, 16.0f}, chest + Vec2{18.0f, 22.0f}, chest + Vec2{20.0f, 30.0f}}, 1.3f, 0.6f)) & piece, kStone.shade);
    const Shape rune = place(Ring(chest + Vec2{2.0f, 4.0f}, 11.0f, 3.0f) | Capsule(chest + Vec2{2.0f, -12.0f}, chest + Vec2{2.0f, 20.0f}, 1.6f) |
                             Capsule(chest + Vec2{-9.0f, 4.0f}, chest + Vec2{13.0f, 4.0f}, 1.6f)) &
                       piece;
    // The soft halo goes under the rune itself and is cut to the rock. Both follow `glow`: at 0
    // the halo is invisible and the rune is left in the stone's shade tone, like a plain carving.
    canvas.Fill(rune.Grown(3.0f) & piece, kRune, {.opacity = 0.3f * glow, .feather = 3.0f});
    canvas.Fill(rune, Mix(kStone.shade, kRune, glow));
    DrawMoss(canvas, place, piece, chest + Vec2{-16.0f, -33.0f}, 13.0f);
  }

  // Head sunk between the shoulders, with glowing eyes under a heavy brow.
  const Vec2 head{100.0f, 54.0f};
  // `head` is also the pivot written into `headFall`, so the head rolls about its own middle as it
  // falls. Move one and the other has to follow.
  const Shape headRock = headFall(Boulder(head, {{-18.0f, -6.0f}, {-10.0f, -17.0f}, {10.0f, -17.0f}, {20.0f, -4.0f}, {16.0f, 12.0f}, {-14.0f, 12.0f}}, 5.0f));
  DrawRock(canvas, headRock, kStone);
  DrawMoss(canvas, headFall, headRock, head + Vec2{-4.0f, -20.0f}, 11.0f);
  canvas.Fill(headFall(Capsule(head + Vec2{-6.0f, -5.0f}, head + Vec2{20.0f, -7.0f}, 3.4f)) & headRock, kStone.shade);
  // No lid is set, so calm and angry eyes look the same here. The fields have to stay in
  // EyeStyle's declaration order, as designated initializers require.
  DrawEye(canvas, headFall, head + Vec2{4.0f, 1.0f}, pose.mood, {.radius = 3.6f, .squeeze = {1.3f, 0.8f}, .iris = kRune, .glow = true, .mark = kRune});
  DrawEye(canvas, headFall, head + Vec2{15.0f, 0.5f}, pose.mood, {.radius = 3.2f, .squeeze = {1.3f, 0.8f}, .iris = kRune, .glow = true, .mark = kRune});
  canvas.Fill(headFall(Capsule(head + Vec2{6.0f, 8.5f}, head + Vec2{15.0f, 8.0f}, 1.2f)), kStone.shade);

  // Front arm: a huge shoulder, forearm and fist swinging opposite the front leg.
  const Vec2 frontFist = Vec2{137.0f, 131.0f} + Vec2{-backStep * 4.0f, 0.0f};
  const Vec2 frontShoulder{128.0f, 88.0f};
  // The front arm is painted last so that it lies over the torso. Its fist shifts against the back
  // one: when the back fist is 6 px one way, this one is 4 px the other.
  DrawRock(canvas, frontArmFall(Boulder(frontShoulder, {{-15.0f, -6.0f}, {-4.0f, -16.0f}, {14.0f, -9.0f}, {16.0f, 9.0f}, {-7.0f, 14.0f}}, 5.0f)), kStone);
  DrawMoss(canvas, frontArmFall, frontArmFall(Circle(frontShoulder, 22.0f)), frontShoulder + Vec2{-2.0f, -17.0f}, 9.0f);
  DrawRock(canvas, frontArmFall(Boulder(Lerp(frontShoulder + Vec2{4.0f, 10.0f}, frontFist, 0.5f), {{-9.0f, -9.0f}, {9.0f, -8.0f}, {10.0f, 8.0f}, {-9.0f, 9.0f}}, 4.0f)), kStone);
  const Shape fist = frontArmFall(Boulder(frontFist, {{-15.0f, -11.0f}, {9.0f, -15.0f}, {17.0f, 1.0f}, {8.0f, 15.0f}, {-13.0f, 12.0f}}, 5.5f));
  DrawRock(canvas, fist, kStone);
  for (const float y : {-4.0f, 4.0f}) {
    canvas.Fill(frontArmFall(Capsule(frontFist + Vec2{4.0f, y}, frontFist + Vec2{16.0f, y + 1.0f}, 1.0f)) & fist, kStone.shade);
  }
}

// ---- Ogre ----------------------------------------------------------------------------------------

namespace {

// Equals 256 * (1 - 0.06), the canvas height and foot pivot InfoOf gives the ogre. The caller does
// not shift the ogre onto its layout's feet, so both must change together.
constexpr float kOgreGround = 240.64f;

}  // namespace

// Paints from back to front: legs, back arm, ear, body, head, then the club and the arm that holds
// it. As with the golem, the switch only sets numbers, and the body moves through `up` while the
// feet are placed through `view`.
void DrawOgre(Canvas& canvas, const Xform& view, const CreaturePose& pose) {
  float bob = 0.0f;
  float lean = 0.02f;
  float breathe = 0.0f;
  float backStep = 0.0f;
  float frontStep = 0.0f;
  float backLift = 0.0f;
  float frontLift = 0.0f;
  float club = 0.0f;  // swing of the club arm
  switch (pose.action) {
    case Action::Movement: {
      const float p = Turn(pose.cycle);
      frontStep = std::sin(p);
      backStep = -std::sin(p);
      frontLift = std::max(0.0f, std::cos(p)) * 10.0f;
      backLift = std::max(0.0f, -std::cos(p)) * 10.0f;
      bob = 5.0f * std::abs(std::cos(p)) - 3.0f;
      lean = 0.05f + 0.03f * std::cos(p);
      club = 0.12f * std::sin(p);
      break;
    }
    case Action::Idle:
      // Breathing widens the body by up to 2% while flattening it by the same share, and lowers it
      // by 1.5 px at the widest point.
      breathe = std::sin(Turn(pose.cycle));
      bob = 1.5f * breathe;
      // The club arm is still except for a twitch on this one frame.
      club = pose.frame == 2 ? -0.12f : 0.0f;
      break;
    case Action::Damaged:
      lean = -0.05f;
      break;
    case Action::Death: {
      // Buckles and sits down hard, then tips back.
      const float c = Ease(pose.collapse);
      lean = -0.35f * c;
      bob = 15.0f * c;
      club = 0.15f * c;
      break;
    }
    case Action::Attack:
      break;
  }
  const Vec2 hips{120.0f, 200.0f};
  Xform body;
  // The breathing scale is taken about the ground line, so the body swells upwards from there, and
  // the lean turns about the hips, so the belly stays over the legs.
  body.Scale({1.0f + 0.02f * breathe, 1.0f - 0.02f * breathe}, {120.0f, kOgreGround}).Rotate(lean, hips).Move({0.0f, bob});
  const Xform up = body.Then(view);
  const float sit = pose.action == Action::Death ? Ease(pose.collapse) : 0.0f;

  // Legs: thick and short; sitting down they fold forward.
  for (const auto& [hipX, step, lift, far] : {std::tuple{100.0f, backStep, backLift, true}, std::tuple{140.0f, frontStep, frontLift, false}}) {
    // The far leg takes every tone one step darker, which sets it behind the near one. `backSkin`
    // repeats the same mix for the back arm, so keep the two alike.
    const Ramp ramp = far ? Ramp{kOgreSkin.base, kOgreSkin.shade, Darken(kOgreSkin.shade, 0.25f)} : kOgreSkin;
    // The feet rest at x = 96 and 144; when the ogre sits down in death, both slide 24 px forward
    // while the hips sink.
    const Vec2 foot{hipX + step * 10.0f + (far ? -4.0f : 4.0f) + 24.0f * sit, kOgreGround - 12.0f - lift};
    const Vec2 hip = up(Vec2{hipX, 198.0f});
    // The hip follows the body and the ankle the ground, so the leg stretches between them. Both
    // ends are already canvas points: the capsule must not go through `up` again, and its 16 px
    // radius ignores any squash in the view.
    DrawToon(canvas, Capsule(hip, view(foot + Vec2{0.0f, -6.0f}), 16.0f), ramp, Toon(2.0f, 4.0f, 1.6f));
    const Shape shoe = view(SmoothUnion(Ellipse(foot, {18.0f, 9.0f}), Ellipse(foot + Vec2{8.0f, 1.5f}, {12.0f, 7.0f}), 4.0f));
    DrawToon(canvas, shoe, kHide, Toon(2.0f, 3.0f, 1.6f));
  }

  // Back arm hanging behind the belly.
  const Vec2 backShoulder{86.0f, 120.0f};
  const Vec2 backFist = Vec2{80.0f, 186.0f} + Vec2{frontStep * 8.0f, 0.0f};
  const Ramp backSkin{kOgreSkin.base, kOgreSkin.shade, Darken(kOgreSkin.shade, 0.25f)};
  // The shoulder is fixed and the fist moves up to 8 px against the back foot's stride.
  DrawToon(canvas, up(TaperedCapsule(backShoulder, backFist, 17.0f, 13.0f)), backSkin, Toon(2.0f, 4.0f, 1.6f));
  DrawToon(canvas, up(Circle(backFist, 17.0f)), backSkin, Toon(2.0f, 4.0f, 1.6f));

  // Ears behind the head.
  const Vec2 head{152.0f, 70.0f};
  // The ear's root lies inside the skull, which is painted later and hides it, so only the tip
  // shows.
  DrawToon(canvas, up(Polygon({head + Vec2{-20.0f, -5.0f}, head + Vec2{-35.0f, -15.0f}, head + Vec2{-21.0f, 8.0f}}).Grown(3.0f)), kOgreSkin, Toon(2.0f, 3.0f, 1.4f));
  canvas.Fill(up(Polygon({head + Vec2{-22.0f, -2.0f}, head + Vec2{-31.0f, -11.0f}, head + Vec2{-22.0f, 4.0f}}).Grown(1.0f)), kOgreSkin.shade);

  // Body: a big round belly under a broad chest, a hide loincloth on a rope belt.
  const Shape torso = up(SmoothUnion(Ellipse({118.0f, 162.0f}, {56.0f, 52.0f}), Ellipse({126.0f, 118.0f}, {46.0f, 34.0f}), 14.0f));
  DrawToon(canvas, torso, kOgreSkin, Toon(2.2f, 9.0f, 3.0f));
  const Shape belly = up(Ellipse({130.0f, 166.0f}, {36.0f, 32.0f})) & torso;
  DrawToon(canvas, belly, kOgreBelly, Toon(0.0f, 5.0f, 2.0f));
  canvas.Fill(up(Ring({132.0f, 170.0f}, 2.6f, 1.4f)), kOgreSkin.shade);
  const Shape cloth = up(Polygon({{64.0f, 186.0f}, {176.0f, 186.0f}, {170.0f, 214.0f}, {152.0f, 208.0f}, {138.0f, 220.0f}, {120.0f, 209.0f},
                                  {102.0f, 219.0f}, {86.0f, 207.0f}, {70.0f, 212.0f}}).Grown(2.0f)) & up(Ellipse({118.0f, 186.0f}, {60.0f, 40.0f}));
  DrawToon(canvas, cloth, kHide, Toon(2.0f, 4.0f, 1.6f));
  for (const float x : {84.0f, 110.0f, 134.0f, 158.0f}) {
    canvas.Fill(up(Capsule({x, 192.0f}, {x - 1.0f, 206.0f}, 1.0f)) & cloth, kHide.shade);
  }
  // Painted after the cloth to cover its straight top edge. The ellipse trims the rope's ends to
  // the curve of the belly.
  DrawToon(canvas, up(Capsule({66.0f, 186.0f}, {174.0f, 186.0f}, 4.2f)) & up(Ellipse({118.0f, 186.0f}, {59.0f, 40.0f})), kRope, Toon(1.8f, 1.8f, 1.2f));
  DrawToon(canvas, up(Capsule({150.0f, 184.0f}, {164.0f, 190.0f}, 3.0f) | Circle({150.0f, 184.0f}, 4.0f) | Circle({164.0f, 190.0f}, 4.0f)), kTusk,
           Toon(1.6f, 1.4f, 1.0f));
  // A leather strap across the chest.
  DrawToon(canvas, up(Capsule({96.0f, 100.0f}, {160.0f, 150.0f}, 5.0f)) & torso, kHide, Toon(0.0f, 2.0f, 1.2f));
  // The strap has no outline of its own, since that would also run along the torso's edge. This
  // inks only a 1.4 px band beside the strap, cut to the torso.
  canvas.Fill((up(Capsule({96.0f, 100.0f}, {160.0f, 150.0f}, 5.0f)).Grown(1.4f) - up(Capsule({96.0f, 100.0f}, {160.0f, 150.0f}, 5.0f))) & torso, kInk);

  // Head: a small bald dome, a heavy jaw with tusks, a big nose and a single angry brow.
  const Shape jaw = up(Ellipse(head + Vec2{10.0f, 18.0f}, {27.0f, 17.0f}));
  const Shape skull = up(SmoothUnion(Ellipse(head, {29.0f, 27.0f}), Ellipse(head + Vec2{10.0f, 18.0f}, {27.0f, 17.0f}), 6.0f));
  DrawToon(canvas, skull, kOgreSkin, Toon(2.2f, 6.0f, 2.4f));
  canvas.Fill(jaw - up(HalfPlane(head + Vec2{0.0f, 14.0f}, {0.0f, -1.0f})), kOgreSkin.shade, {.opacity = 0.5f});
  DrawToon(canvas, up(Curve({head + Vec2{-6.0f, -26.0f}, head + Vec2{-2.0f, -34.0f}, head + Vec2{6.0f, -36.0f}}, 4.0f, 1.5f)), kHairDark, Toon(1.6f, 1.2f, 0.8f));
  // Mouth line and tusks poking up from the lower jaw.
  canvas.Fill(up(Curve({head + Vec2{4.0f, 20.0f}, head + Vec2{18.0f, 22.0f}, head + Vec2{32.0f, 18.0f}}, 1.6f, 1.4f)), kInk);
  for (const float x : {8.0f, 27.0f}) {
    DrawToon(canvas, up(TaperedCapsule(head + Vec2{x, 23.0f}, head + Vec2{x + 1.0f, 11.0f}, 3.6f, 1.4f)), kTusk, Toon(1.5f, 1.2f, 0.8f));
  }
  // `mirrorLid` makes the two angry lids mirror images. It also flips the hurt mark, so this eye
  // shows < and the other >.
  DrawEye(canvas, up, head + Vec2{9.0f, -2.0f}, pose.mood, {.radius = 4.6f, .lid = 0.9f, .mirrorLid = true});
  DrawEye(canvas, up, head + Vec2{24.0f, -3.0f}, pose.mood, {.radius = 4.2f, .lid = 0.9f});
  // The brow disappears for the idle blink and once the ogre is knocked out.
  if (pose.mood == Mood::Angry || pose.mood == Mood::Hurt) {
    canvas.Fill(up(Curve({head + Vec2{0.0f, -13.0f}, head + Vec2{14.0f, -8.0f}, head + Vec2{30.0f, -12.0f}}, 3.0f, 2.4f)), kHairDark.shade);
  }
  const Shape nose = up(Ellipse(head + Vec2{33.0f, 6.0f}, {8.0f, 7.0f}));
  DrawToon(canvas, nose, kOgreSkin, Toon(1.8f, 2.4f, 1.4f));
  DrawGloss(canvas, skull, up(head + Vec2{-10.0f, -16.0f}), {8.0f, 4.5f}, 0.45f);

  // Front arm holding the spiked club low and ready.
  const Vec2 frontShoulder{150.0f, 130.0f};
  // The fist circles the shoulder at a fixed reach of about 37 px, and the club turns 1.5 times as
  // far as the arm: a swing of 0.12 tilts it by 0.18 radians. At rest the fist is at (172, 160)
  // and the club's end near (199, 204), clear of the ground.
  const Vec2 frontFist = frontShoulder + Rotate({22.0f, 30.0f}, -club);
  const Vec2 clubDir = Rotate(Normalized({0.62f, 1.0f}), -club * 1.5f);
  const Vec2 clubEnd = frontFist + clubDir * 52.0f;
  // The handle runs to 30 px past the fist and the head starts at 24, so the overlap leaves no gap
  // between them.
  const Shape clubShape = up(TaperedCapsule(frontFist - clubDir * 10.0f, frontFist + clubDir * 30.0f, 5.0f, 8.0f) |
                             TaperedCapsule(frontFist + clubDir * 24.0f, clubEnd, 11.0f, 18.0f));
  // Iron studs first so the wood sits over their roots.
  for (int i = 0; i < 5; ++i) {
    // Five studs sit 32 to 53 px along the club on alternating sides. For the first, t = 0.5 gives
    // a side length of 14: its base lies 8.4 px off the axis, under the wood, and its tip 20.3 px
    // off, well outside.
    const float t = 0.5f + 0.1f * static_cast<float>(i);
    const Vec2 at = frontFist + clubDir * (52.0f * t + 6.0f);
    const Vec2 side = Vec2{-clubDir.y, clubDir.x} * ((i % 2 == 0 ? 1.0f : -1.0f) * (10.0f + 8.0f * t));
    const Vec2 tipAt = at + side * 1.45f;
    DrawToon(canvas, up(Polygon({at + side * 0.6f - clubDir * 4.0f, tipAt, at + side * 0.6f + clubDir * 4.0f}).Grown(1.0f)), kIron, Toon(1.6f, 1.4f, 0.8f));
  }
  DrawToon(canvas, clubShape, kClubWood, Toon(2.0f, 4.0f, 1.8f));
  canvas.Fill(up(Capsule(frontFist + clubDir * 34.0f, clubEnd - clubDir * 6.0f, 1.2f)) & clubShape, kClubWood.shade);
  // The iron band is cut to the club grown by 1 px, so it stands slightly proud of the wood
  // without sticking out at the sides.
  DrawToon(canvas, up(Capsule(frontFist + clubDir * 26.0f - Vec2{-clubDir.y, clubDir.x} * 12.0f, frontFist + clubDir * 26.0f + Vec2{-clubDir.y, clubDir.x} * 12.0f, 3.2f)) & clubShape.Grown(1.0f),
           kIron, Toon(1.4f, 1.4f, 0.8f));
  // Arm and fist come after the club so that the hand covers the grip and seems to close round it.
  DrawToon(canvas, up(TaperedCapsule(frontShoulder, frontFist, 19.0f, 15.0f)), kOgreSkin, Toon(2.0f, 4.0f, 1.8f));
  DrawToon(canvas, up(Circle(frontFist, 17.0f)), kOgreSkin, Toon(2.0f, 4.0f, 1.8f));
  // Iron pad on the shoulder.
  const Shape pad = up(Ellipse(frontShoulder + Vec2{0.0f, -6.0f}, {20.0f, 12.0f}) & HalfPlane(frontShoulder + Vec2{0.0f, 1.0f}, {0.0f, 1.0f}));
  // The half plane's normal points down, so it keeps the ellipse's upper part and gives the pad a
  // flat lower edge.
  DrawToon(canvas, pad, kIron, Toon(1.8f, 3.0f, 1.6f));
  for (const float x : {-9.0f, 0.0f, 9.0f}) canvas.Fill(up(Circle(frontShoulder + Vec2{x, -8.0f}, 1.8f)), kIron.light);
}

}  // namespace hb::art
