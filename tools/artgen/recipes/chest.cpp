// The treasure chest: planks of warm wood with iron straps and a gold lock, seen from the front
// and a little above. It rests with a glint on its gold, shakes and flashes when hit, bursts open
// (the lid splits and flies off, planks and splinters scatter) and leaves its broken shell behind.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/toon.hpp"
#include "recipes/wood.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr FrameLayout kLayout{112, 104, 0.5f, 0.12f};
const float kGround = kLayout.GroundY();

// The box: its front face, the lid on top of it, the straps and the lock, in canvas pixels.
constexpr float kLeft = 25.0f;
constexpr float kRight = 87.0f;
constexpr float kBaseTop = 57.5f;
constexpr float kLidTop = 33.0f;
constexpr float kLidBottom = 59.5f;
constexpr float kPlankSplit = 74.5f;
constexpr float kStrapX[] = {36.0f, 76.0f};
constexpr float kStrapHalf = 3.5f;
constexpr Vec2 kLock{56.0f, 63.0f};
constexpr Vec2 kLidCentre{56.0f, 46.0f};

constexpr Ramp kLidWood{Color::Hex(0xf7cf98), Color::Hex(0xeab77a), Color::Hex(0xcd8b4c)};
const Color kHollow = Darken(kDarkWood.shade, 0.55f);
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Everything: keeps a piece whole where a clip is asked for.
Shape Whole() { return HalfPlane({0.0f, 1.0e6f}, {0.0f, 1.0f}); }

Shape Box(float x0, float y0, float x1, float y1) { return RoundedBox({x0, y0}, {x1, y1}, 0.0f); }

// The crack the lid splits along when the chest bursts, and the halves either side of it.
const std::vector<Vec2> kCrack{{57.0f, 28.0f}, {53.5f, 37.0f}, {58.5f, 44.0f}, {54.0f, 51.0f}, {57.5f, 56.0f}, {55.5f, 63.0f}};
Shape LidHalf(bool left) {
  std::vector<Vec2> points = kCrack;
  if (left) {
    points.push_back({10.0f, 63.0f});
    points.push_back({10.0f, 28.0f});
  } else {
    points.push_back({102.0f, 63.0f});
    points.push_back({102.0f, 28.0f});
  }
  return Polygon(points);
}
constexpr Vec2 kLidHalfCentre[] = {{40.0f, 46.0f}, {72.0f, 46.0f}};

// The jagged line the front's top plank breaks along, and what stays of it.
const std::vector<Vec2> kBreak{{kLeft - 1.0f, 66.0f}, {30.0f, 62.5f}, {35.0f, 68.0f}, {42.0f, 64.0f}, {48.0f, 69.0f}, {55.0f, 65.5f},
                               {61.0f, 70.0f}, {68.0f, 64.5f}, {74.0f, 68.5f}, {80.0f, 63.0f}, {kRight + 1.0f, 66.5f}};
Shape BelowBreak() {
  std::vector<Vec2> points = kBreak;
  points.push_back({kRight + 1.0f, 100.0f});
  points.push_back({kLeft - 1.0f, 100.0f});
  return Polygon(points);
}
// The two chunks of that plank that fly off: the left and right ends of what is above the break.
Shape BrokenChunk(bool left) {
  std::vector<Vec2> points = kBreak;
  points.push_back({kRight + 1.0f, kBaseTop - 1.0f});
  points.push_back({kLeft - 1.0f, kBaseTop - 1.0f});
  const Shape above = Polygon(points);
  return left ? above & Box(kLeft - 1.0f, 0.0f, 49.0f, 100.0f) : above & Box(63.0f, 0.0f, kRight + 1.0f, 100.0f);
}
constexpr Vec2 kChunkCentre[] = {{37.0f, 62.0f}, {75.0f, 62.0f}};

// Grain direction `along` at `at`, carried through a transform.
Vec2 Along(const Xform& place, Vec2 at, Vec2 along) { return place(at + along) - place(at); }

void DrawRivet(Canvas& canvas, const Xform& place, Vec2 at) {
  const float px = place.Size();
  canvas.Fill(place(Circle(at, 1.9f)), kIron.shade);
  canvas.Fill(place(Circle(at + Vec2{-0.5f, -0.5f}, 1.0f * px)), kIron.light);
}

void DrawStrap(Canvas& canvas, const Xform& place, const Shape& strap) {
  const float px = place.Size();
  DrawToon(canvas, place(strap), kIron, {.outline = 1.2f * px, .shadeDepth = 1.8f * px, .rimDepth = 1.0f * px});
}

// The lid, or the part of it inside `keep`, placed by `place`.
void PaintLid(Canvas& canvas, const Xform& place, const Shape& keep) {
  const float px = place.Size();
  const Shape lid = RoundedBox({kLeft - 1.5f, kLidTop}, {kRight + 1.5f, kLidBottom}, 12.0f) |
                    RoundedBox({kLeft - 1.5f, kLidTop + 14.0f}, {kRight + 1.5f, kLidBottom}, 2.0f);
  canvas.Fill(place(lid.Grown(0.6f) & keep), kInk);
  canvas.Fill(place(lid & keep), kDarkWood.shade);
  const float split = 46.5f;
  DrawPlank(canvas, place(lid & Box(0.0f, 0.0f, 112.0f, split - 0.4f) & keep), kLidWood, Along(place, kLidCentre, {1.0f, 0.0f}), 61u);
  DrawPlank(canvas, place(lid & Box(0.0f, split + 0.4f, 112.0f, 104.0f) & keep), kWood, Along(place, kLidCentre, {1.0f, 0.0f}), 62u);
  // The lid's top catches the light.
  canvas.Fill(place(lid.Grown(-2.0f) & Box(0.0f, kLidTop, 112.0f, kLidTop + 4.0f) & keep), kLidWood.light, {.opacity = 0.55f});
  // An iron lip along the lid's edge and straps over it.
  DrawStrap(canvas, place, RoundedBox({kLeft - 2.0f, kLidBottom - 5.0f}, {kRight + 2.0f, kLidBottom}, 1.5f) & keep);
  for (const float x : kStrapX) {
    DrawStrap(canvas, place, RoundedBox({x - kStrapHalf, kLidTop - 0.5f}, {x + kStrapHalf, kLidBottom - 4.0f}, 1.5f) & lid.Grown(0.6f) & keep);
    for (const float y : {kLidTop + 5.0f, kLidTop + 15.0f}) {
      if (keep.Contains({x, y})) DrawRivet(canvas, place, {x, y});
    }
  }
  // The hasp that closes over the lock.
  const Shape hasp = RoundedBox({kLock.x - 4.5f, kLidBottom - 10.0f}, {kLock.x + 4.5f, kLidBottom + 0.5f}, 2.0f) & keep;
  DrawToon(canvas, place(hasp), kGold, {.outline = 1.1f * px, .shadeDepth = 1.5f * px, .rimDepth = 0.9f * px});
}

enum class Shell {
  Closed,  // the lid sits on it
  Open,    // the lid is off, the box still whole: its dark inside shows over the front
  Broken,  // the front's top plank is gone and the back wall splintered
};

// The front of the box, the straps and the lock, placed by `view`.
void PaintBase(Canvas& canvas, const Xform& view, Shell shell) {
  const float px = view.Size();
  const float bottom = kGround - 2.0f;
  const Shape face = RoundedBox({kLeft, kBaseTop}, {kRight, bottom}, 3.0f);
  if (shell != Shell::Closed) {
    // The inside: the back wall's inner face above a dark hollow.
    const Shape back = shell == Shell::Open
                           ? RoundedBox({kLeft + 1.0f, kBaseTop - 4.5f}, {kRight - 1.0f, kBaseTop + 2.0f}, 1.5f)
                           : Polygon({{kLeft + 1.0f, 70.0f}, {kLeft + 1.0f, 53.0f}, {33.0f, 50.5f}, {40.0f, 54.0f}, {48.0f, 51.0f}, {57.0f, 55.0f},
                                      {65.0f, 50.0f}, {74.0f, 53.5f}, {80.0f, 51.0f}, {kRight - 1.0f, 54.0f}, {kRight - 1.0f, 70.0f}});
    canvas.Fill(view(back.Grown(1.2f)), kInk);
    DrawPlank(canvas, view(back), kDarkWood, Along(view, kLock, {1.0f, 0.0f}), 71u);
    const Shape hollow = Box(kLeft + 2.0f, shell == Shell::Open ? kBaseTop - 1.0f : 57.0f, kRight - 2.0f, 74.0f);
    canvas.Fill(view(hollow), kHollow);
    canvas.Fill(view(hollow & Box(0.0f, 0.0f, 112.0f, shell == Shell::Open ? kBaseTop : 59.0f)), kDarkWood.shade, {.opacity = 0.8f});
  }
  const Shape keep = shell == Shell::Broken ? BelowBreak() : Whole();
  canvas.Fill(view(face.Grown(0.6f) & keep), kInk);
  canvas.Fill(view(face & keep), kDarkWood.shade);
  DrawPlank(canvas, view(face & Box(0.0f, 0.0f, 112.0f, kPlankSplit - 0.4f) & keep), kWood, Along(view, kLock, {1.0f, 0.0f}), 63u);
  DrawPlank(canvas, view(face & Box(0.0f, kPlankSplit + 0.4f, 112.0f, 104.0f)), kWood, Along(view, kLock, {1.0f, 0.0f}), 64u);
  if (shell == Shell::Broken) {
    // Pale splintered wood along the break.
    for (std::size_t i = 0; i + 1 < kBreak.size(); ++i) {
      canvas.Fill(view(Capsule(kBreak[i] + Vec2{0.0f, 1.6f}, kBreak[i + 1] + Vec2{0.0f, 1.6f}, 1.1f) & face & keep), kLidWood.light, {.opacity = 0.9f});
    }
  }

  // Iron: a band along the bottom, corner plates and the straps down the front.
  DrawStrap(canvas, view, RoundedBox({kLeft - 0.5f, bottom - 5.5f}, {kRight + 0.5f, bottom}, 1.5f));
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side < 0.0f ? kLeft - 0.5f : kRight + 0.5f;
    const Shape plate = Polygon({{x, bottom - 11.0f}, {x - side * 4.5f, bottom - 7.5f}, {x - side * 6.5f, bottom}, {x, bottom}});
    DrawStrap(canvas, view, plate.Grown(0.5f));
  }
  for (const float x : kStrapX) {
    const Shape strap = RoundedBox({x - kStrapHalf, kBaseTop - 1.0f}, {x + kStrapHalf, bottom - 5.0f}, 1.5f) & keep;
    DrawStrap(canvas, view, strap);
    for (const float y : {kBaseTop + 4.5f, kPlankSplit + 4.0f}) {
      if (keep.Contains({x, y})) DrawRivet(canvas, view, {x, y});
    }
    if (shell == Shell::Broken) {
      // Torn off at the break, its end bent outwards.
      const float top = x < kLock.x ? 64.0f : 65.0f;
      const float out = x < kLock.x ? -1.0f : 1.0f;
      DrawStrap(canvas, view, Capsule({x, top + 1.5f}, {x + out * 2.5f, top - 1.5f}, 1.9f));
    }
  }

  // The gold lock; once the chest is broken it hangs askew from one nail.
  Xform lockPlace;
  if (shell == Shell::Broken) lockPlace.Rotate(0.55f, kLock + Vec2{0.0f, 5.0f}).Move({1.5f, 6.0f});
  lockPlace = lockPlace.Then(view);
  const Shape plate = RoundedRect(kLock, {6.5f, 7.5f}, 2.5f);
  DrawToon(canvas, lockPlace(plate), kGold, {.outline = 1.2f * px, .shadeDepth = 2.0f * px, .rimDepth = 1.0f * px});
  const Shape keyhole = Circle(kLock + Vec2{0.0f, -1.5f}, 2.0f) | TaperedCapsule(kLock + Vec2{0.0f, -1.0f}, kLock + Vec2{0.0f, 3.5f}, 1.2f, 1.7f);
  canvas.Fill(lockPlace(keyhole), kInk);
  for (const float dx : {-4.0f, 4.0f}) canvas.Fill(lockPlace(Circle(kLock + Vec2{dx, -5.0f}, 0.9f)), kGold.shade);
}

// How a loose piece sits in one frame: turned about its centre, then laid flat onto the ground
// (`flat` < 1 foreshortens it, as seen from above), then moved.
struct PiecePose {
  float turn = 0.0f;
  Vec2 shift{};
  float flat = 1.0f;
};

Xform PlacePiece(Vec2 centre, const PiecePose& pose, const Xform& view) {
  Xform x;
  x.Rotate(pose.turn, centre).Scale({1.0f, pose.flat}, centre).Move(pose.shift);
  return x.Then(view);
}

void PaintChunk(Canvas& canvas, bool left, const Xform& place) {
  const Shape chunk = BrokenChunk(left) & RoundedBox({kLeft, kBaseTop}, {kRight, kPlankSplit - 0.4f}, 3.0f);
  canvas.Fill(place(chunk.Grown(0.6f)), kInk);
  DrawPlank(canvas, place(chunk), kWood, Along(place, kChunkCentre[left ? 0 : 1], {1.0f, 0.0f}), left ? 65u : 66u);
  const float x = kStrapX[left ? 0 : 1];
  DrawStrap(canvas, place, RoundedBox({x - kStrapHalf, kBaseTop - 1.0f}, {x + kStrapHalf, 70.0f}, 1.5f) & chunk);
}

// A splinter of wood, `length` px long, pointing along `angle`.
void PaintSplinter(Canvas& canvas, Vec2 at, float angle, float length, float flat) {
  const Vec2 d = Vec2{std::cos(angle), std::sin(angle) * flat} * (length * 0.5f);
  const Shape s = TaperedCapsule(at - d, at + d, 1.7f, 0.5f);
  canvas.Fill(s.Grown(1.1f), kInk);
  canvas.Fill(s, kLidWood.base);
  canvas.Fill(TaperedCapsule(at - d, at + d, 0.7f, 0.2f).Moved({-0.3f, -0.4f}), kLidWood.light);
}

// Where every loose piece is through the burst: the two halves of the lid, the two chunks of the
// front plank; frame 5 is where they come to rest, which the broken shell keeps.
constexpr PiecePose kLidPoses[2][6] = {
    {{0.0f, {0.0f, -3.0f}, 1.0f}, {-0.25f, {-5.0f, -19.0f}, 1.0f}, {-0.8f, {-12.0f, -20.0f}, 1.0f}, {-1.5f, {-15.0f, -18.0f}, 0.95f},
     {-2.6f, {-11.0f, 25.0f}, 0.55f}, {-3.0f, {-14.0f, 29.0f}, 0.5f}},
    {{0.0f, {0.0f, -3.0f}, 1.0f}, {0.25f, {5.0f, -19.0f}, 1.0f}, {0.85f, {12.0f, -20.0f}, 1.0f}, {1.6f, {15.0f, -17.0f}, 0.95f},
     {2.7f, {11.0f, 27.0f}, 0.55f}, {3.05f, {14.0f, 31.0f}, 0.5f}},
};
constexpr PiecePose kChunkPoses[2][6] = {
    {{}, {}, {-0.5f, {-10.0f, -10.0f}, 1.0f}, {-1.3f, {-15.0f, 4.0f}, 0.9f}, {-2.6f, {-10.0f, 24.0f}, 0.6f}, {-2.9f, {-8.0f, 26.0f}, 0.55f}},
    {{}, {}, {0.6f, {10.0f, -9.0f}, 1.0f}, {1.4f, {15.0f, 6.0f}, 0.9f}, {2.5f, {10.0f, 24.0f}, 0.6f}, {2.8f, {9.0f, 25.5f}, 0.55f}},
};

// Splinters thrown out of the chest: from the opening, fanning up and out, falling back.
void PaintSplinters(Canvas& canvas, const Xform& view, float t) {
  Rng rng(83u);
  for (int i = 0; i < 11; ++i) {
    const float a = -kPi * 0.5f + rng.Range(-1.35f, 1.35f);
    const float speed = rng.Range(26.0f, 44.0f);
    const float spin = rng.Range(-6.0f, 6.0f);
    const float length = rng.Range(5.0f, 9.0f);
    const Vec2 from{rng.Range(36.0f, 76.0f), rng.Range(52.0f, 60.0f)};
    Vec2 at = from + Vec2{std::cos(a), std::sin(a)} * speed * t + Vec2{0.0f, 70.0f * t * t};
    at.x = std::clamp(at.x, 8.0f, 104.0f);
    at.y = std::clamp(at.y, 8.0f, kGround - 2.0f);
    PaintSplinter(canvas, view(at), rng.Range(0.0f, kPi) + spin * t, length, at.y >= kGround - 2.5f ? 0.45f : 1.0f);
  }
}

// Splinters left lying round the broken chest.
void PaintLitter(Canvas& canvas) {
  const Vec2 lying[] = {{14.0f, kGround - 3.0f}, {44.0f, kGround - 0.5f}, {70.0f, kGround}, {99.0f, kGround - 4.0f}};
  const float angles[] = {0.3f, -0.2f, 2.9f, 0.5f};
  for (int i = 0; i < 4; ++i) PaintSplinter(canvas, lying[i], angles[i], 7.0f, 0.5f);
}

// The broken chest as it is left, its pieces lying round it; `sway` 1 tips a splinter dangling
// from the back wall a little further over.
void PaintWreck(Canvas& canvas, int sway) {
  const Xform still;
  for (int side = 0; side < 2; ++side) {
    PaintLid(canvas, PlacePiece(kLidHalfCentre[side], kLidPoses[side][5], still), LidHalf(side == 0));
  }
  PaintBase(canvas, still, Shell::Broken);
  const Vec2 hinge{47.0f, 51.5f};
  PaintSplinter(canvas, hinge + Rotate(Vec2{0.0f, 3.5f}, 0.25f + 0.12f * static_cast<float>(sway)), kPi * 0.5f + 0.25f + 0.12f * static_cast<float>(sway),
                7.0f, 1.0f);
  for (int side = 0; side < 2; ++side) PaintChunk(canvas, side == 0, PlacePiece(kChunkCentre[side], kChunkPoses[side][5], still));
  PaintLitter(canvas);
}

// The whole chest, `flash` of the way to white under its ink line, with frame `glint` of the glint.
Canvas DrawClosed(const Xform& view, int glint, float flash = 0.0f) {
  Canvas canvas(kLayout.width, kLayout.height);
  PaintBase(canvas, view, Shell::Closed);
  PaintLid(canvas, view, Whole());
  if (flash > 0.0f) Tint(canvas, kWhite, flash);
  AddOutline(canvas, 2.4f, kInk);
  // The glint: a bright band crossing the gold, then a sparkle that flares and fades.
  if (glint == 1 || glint == 2) {
    const float x = kLock.x - 9.0f + 10.0f * static_cast<float>(glint - 1);
    const Shape band = Polygon({{x, 44.0f}, {x + 4.0f, 44.0f}, {x - 4.0f, 74.0f}, {x - 8.0f, 74.0f}});
    const Shape gold = view(RoundedRect(kLock, {6.5f, 7.5f}, 2.5f) | RoundedBox({kLock.x - 4.5f, kLidBottom - 10.0f}, {kLock.x + 4.5f, kLidBottom + 0.5f}, 2.0f));
    canvas.Fill(view(band) & gold, kWhite, {.opacity = 0.7f});
  }
  constexpr float kSparkle[] = {0.0f, 3.5f, 7.0f, 3.0f};
  const Vec2 sparkleAt = glint == 3 ? Vec2{kStrapX[1] + 1.0f, kLidTop + 4.0f} : kLock + Vec2{4.5f, -6.0f};
  DrawSparkle(canvas, view(sparkleAt), kSparkle[glint], glint == 3 ? 0.7f : 0.95f);
  return canvas;
}

Canvas DrawDeath(int frame) {
  Canvas canvas(kLayout.width, kLayout.height);
  const Vec2 feet{kLayout.FeetX(), kGround};
  if (frame == 5) {
    PaintWreck(canvas, 0);
    AddOutline(canvas, 2.4f, kInk);
    DrawPoof(canvas, {28.0f, kGround - 5.0f}, 9.0f, 0.92f, 12u);
    DrawPoof(canvas, {86.0f, kGround - 5.0f}, 9.0f, 0.95f, 13u);
    return canvas;
  }
  // The first frame swells and flashes with light leaking from under the lid.
  Xform view;
  if (frame == 0) view.Scale({1.05f, 0.95f}, feet);
  const Shell shell = frame == 0 ? Shell::Closed : frame == 1 ? Shell::Open : Shell::Broken;

  // Lid halves falling behind the box are drawn first, the rest over it.
  const bool lidBehind = frame >= 4;
  const auto lid = [&] {
    for (int side = 0; side < 2; ++side) {
      const PiecePose& pose = kLidPoses[side][frame];
      PaintLid(canvas, frame == 0 ? PlacePiece(kLidCentre, pose, view) : PlacePiece(kLidHalfCentre[side], pose, view),
               frame == 0 ? Whole() : LidHalf(side == 0));
    }
  };
  if (lidBehind) lid();
  if (frame == 0) {
    canvas.Fill(view(Box(kLeft + 2.0f, kLidBottom - 4.0f, kRight - 2.0f, kLidBottom + 1.0f)), kGold.light);
  }
  PaintBase(canvas, view, shell);
  if (!lidBehind) lid();
  if (frame >= 2) {
    for (int side = 0; side < 2; ++side) PaintChunk(canvas, side == 0, PlacePiece(kChunkCentre[side], kChunkPoses[side][frame], view));
  }
  if (frame >= 1) PaintSplinters(canvas, view, 0.22f * static_cast<float>(frame));
  if (frame >= 4) PaintLitter(canvas);
  if (frame == 0) Tint(canvas, Color::Hex(0xfff6dc), 0.45f);
  AddOutline(canvas, 2.4f, kInk);
  if (frame == 0) {
    canvas.Fill(view(Ellipse({kLock.x, kLidBottom}, {34.0f, 5.0f})), kGold.light, {.opacity = 0.7f, .feather = 6.0f});
  }
  // The burst of light out of the opening, then dust where the pieces land.
  if (frame == 1 || frame == 2) {
    const float size = frame == 1 ? 1.0f : 0.6f;
    const Vec2 at{kLock.x, kBaseTop - 3.0f};
    canvas.Fill(Circle(at, 26.0f * size), kGold.light, {.opacity = 0.6f * size, .feather = 20.0f});
    canvas.Fill(Star(at, 30.0f * size, 9.0f * size, 10, 0.15f * static_cast<float>(frame)), kGold.light, {.opacity = 0.75f * size});
    canvas.Fill(Star(at, 18.0f * size, 6.0f * size, 10, 0.3f), kWhite, {.opacity = 0.85f * size});
  }
  if (frame >= 3) {
    const float t = frame == 3 ? 0.25f : 0.68f;
    DrawPoof(canvas, {28.0f, kGround - 5.0f}, 9.0f, t, 12u);
    DrawPoof(canvas, {86.0f, kGround - 5.0f}, 9.0f, t + 0.05f, 13u);
  }
  return canvas;
}

// A small grey moth with two round wings, `open` 0 (folded up) .. 1 (spread), at `at`.
void PaintMoth(Canvas& canvas, Vec2 at, float open) {
  const Color wing = Color::Hex(0xc9c2b8);
  const Color body = Color::Hex(0x6d6258);
  const float spread = 0.35f + 0.65f * open;
  for (const float side : {-1.0f, 1.0f}) {
    const Shape w = Ellipse(at + Vec2{side * 5.5f * spread, -2.0f}, {5.6f * spread + 1.2f, 4.6f});
    canvas.Fill(w.Grown(1.3f), kInk);
    canvas.Fill(w, wing);
    canvas.Fill(Circle(at + Vec2{side * 5.8f * spread, -2.4f}, 1.4f), body, {.opacity = 0.8f});
  }
  const Shape b = Capsule(at + Vec2{0.0f, -4.5f}, at + Vec2{0.0f, 3.5f}, 1.9f);
  canvas.Fill(b.Grown(1.1f), kInk);
  canvas.Fill(b, body);
}

// A cobweb in the upper-left corner of the broken chest's hollow: threads fanning from the corner, crossed by
// two sagging rings.
void PaintCobweb(Canvas& canvas) {
  const Color thread = Color::Hex(0xf2efe8);
  const Vec2 corner{kLeft + 2.5f, 57.5f};
  constexpr int kThreads = 4;
  std::vector<Vec2> ends;
  for (int i = 0; i < kThreads; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(kThreads - 1);
    ends.push_back(corner + Vec2{std::cos(a), std::sin(a)} * 16.0f);
    canvas.Fill(Capsule(corner, ends.back(), 0.55f), thread, {.opacity = 0.95f});
  }
  for (const float reach : {0.45f, 0.8f}) {
    for (int i = 0; i + 1 < kThreads; ++i) {
      const Vec2 a = Lerp(corner, ends[static_cast<std::size_t>(i)], reach);
      const Vec2 b = Lerp(corner, ends[static_cast<std::size_t>(i + 1)], reach);
      canvas.Fill(Capsule(a, b, 0.5f), thread, {.opacity = 0.9f});
    }
  }
}

// A chest that held nothing: a puff of grey dust rises out of its hollow with a moth fluttering away, and the wreck
// is left greyed, a cobweb in its corner, so it reads at a glance as "nothing inside".
Canvas DrawEmptied(int frame) {
  constexpr int kLast = 5;
  Canvas canvas(kLayout.width, kLayout.height);
  PaintWreck(canvas, 0);
  // Greyer with every frame, down to the dull look that stays.
  Tint(canvas, Color::Hex(0x8f8a96), 0.62f * static_cast<float>(frame + 1) / static_cast<float>(kLast + 1));
  if (frame == kLast) PaintCobweb(canvas);
  AddOutline(canvas, 2.4f, kInk);
  if (frame == kLast) return canvas;
  const float t = static_cast<float>(frame) / static_cast<float>(kLast);
  DrawPoof(canvas, {kLock.x, 52.0f - 20.0f * t}, 19.0f + 6.0f * t, 0.12f + 0.8f * t, 21u);
  if (frame >= 1) PaintMoth(canvas, {kLock.x + 8.0f + 26.0f * t, 46.0f - 32.0f * t}, frame % 2 == 0 ? 1.0f : 0.2f);
  return canvas;
}

}  // namespace

std::string ChestStateName(ChestState state) {
  switch (state) {
    case ChestState::Idle:
      return "idle";
    case ChestState::Damage:
      return "damage";
    case ChestState::Death:
      return "death";
    case ChestState::EmptyDestroyed:
      return "emptydestroyed";
    case ChestState::Emptied:
      return "emptied";
  }
  throw std::invalid_argument("unknown chest state");
}

int ChestFrameCount(ChestState state) {
  switch (state) {
    case ChestState::Idle:
      return 4;
    case ChestState::Damage:
      return 3;
    case ChestState::Death:
      return 6;
    case ChestState::EmptyDestroyed:
      return 2;
    case ChestState::Emptied:
      return 6;
  }
  throw std::invalid_argument("unknown chest state");
}

FrameLayout ChestLayout() { return kLayout; }

Canvas DrawChest(ChestState state, int frame) {
  if (frame < 0 || frame >= ChestFrameCount(state)) throw std::invalid_argument("chest frame out of range");
  switch (state) {
    case ChestState::Idle:
      return DrawClosed(Xform{}, frame);
    case ChestState::Damage: {
      // Knocked sideways and back, flashing white and fading to its own colours.
      constexpr float kShove[] = {-3.5f, 2.5f, -1.0f};
      constexpr float kFlash[] = {0.7f, 0.35f, 0.1f};
      const Vec2 feet{kLayout.FeetX(), kGround};
      Xform view;
      if (frame == 0) view.Scale({1.04f, 0.96f}, feet);
      view.Move({kShove[frame], 0.0f});
      return DrawClosed(view, 0, kFlash[frame]);
    }
    case ChestState::Death:
      return DrawDeath(frame);
    case ChestState::EmptyDestroyed: {
      Canvas canvas(kLayout.width, kLayout.height);
      PaintWreck(canvas, frame);
      AddOutline(canvas, 2.4f, kInk);
      return canvas;
    }
    case ChestState::Emptied:
      return DrawEmptied(frame);
  }
  throw std::invalid_argument("unknown chest state");
}

}  // namespace hb::art
