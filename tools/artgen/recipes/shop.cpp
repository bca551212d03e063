// The shop's art. The two chests for sale are bigger and finer than the breakable chest of a run: the small one
// is warm wood with iron bands, the big one dark wood trimmed in gold with gems and a purple velvet lining. Both
// are drawn front on, standing on a base line that no frame moves, so an opening never jumps on screen.
#include "recipes/shop.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"
#include "recipes/wood.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Ramp kVelvet{Color::Hex(0xd8a0ff), Color::Hex(0x9a4fe0), Color::Hex(0x5e2aa6)};
constexpr Ramp kMahogany{Color::Hex(0xc0664a), Color::Hex(0x94402f), Color::Hex(0x662720)};
constexpr Ramp kLightWood{Color::Hex(0xf7cf98), Color::Hex(0xeab77a), Color::Hex(0xcd8b4c)};
constexpr Ramp kSapphire{Color::Hex(0x9fe4ff), Color::Hex(0x3d9cf5), Color::Hex(0x2453c2)};
constexpr Ramp kEmerald{Color::Hex(0xa8ffc4), Color::Hex(0x34d27a), Color::Hex(0x1a8a55)};
constexpr Ramp kBurlap{Color::Hex(0xf0cf98), Color::Hex(0xd3a263), Color::Hex(0x9a6b3c)};

// How one chest is built, in its canvas's pixels: the box's front face spans cx - hw .. cx + hw and stands on
// `ground`; its face is `body` tall and the closed lid `lid` tall on top of it.
struct Look {
  int size;
  float cx;
  float ground;
  float hw;
  float body;
  float lid;
  Ramp wood;
  Ramp lidWood;
  Ramp metal;
  Ramp lining;  // the lid's inside
  Color glow;   // the light of the treasure inside
  bool rich;    // gems on the straps and the lock, a gold trim
  float ink;
};

const Look& LookOf(Treasure treasure) {
  static const Look kSmall{256, 128.0f, 204.0f, 70.0f, 62.0f, 50.0f, kWood, kLightWood, kIron, kDarkWood,
                           Color::Hex(0xffe27a), false, 3.0f};
  static const Look kBig{288, 144.0f, 230.0f, 86.0f, 70.0f, 58.0f, kMahogany, {Color::Hex(0xd6805c), Color::Hex(0xb05538), Color::Hex(0x7c3326)},
                         kGold, kVelvet, Color::Hex(0xe0a8ff), true, 3.4f};
  return treasure == Treasure::Small ? kSmall : kBig;
}

float Top(const Look& k) { return k.ground - k.body; }
Vec2 Lock(const Look& k) { return {k.cx, Top(k) + 6.0f}; }

Vec2 Along(const Xform& place, Vec2 at, Vec2 along) { return place(at + along) - place(at); }

void DrawBand(Canvas& canvas, const Xform& view, const Shape& band, const Ramp& metal) {
  const float px = view.Size();
  DrawToon(canvas, view(band), metal, {.outline = 1.6f * px, .shadeDepth = 2.6f * px, .rimDepth = 1.4f * px});
}

void DrawStud(Canvas& canvas, const Xform& view, Vec2 at, const Ramp& metal, float radius) {
  canvas.Fill(view(Circle(at, radius + 0.8f)), Darken(metal.shade, 0.3f));
  canvas.Fill(view(Circle(at, radius)), metal.base);
  canvas.Fill(view(Circle(at + Vec2{-0.4f, -0.4f} * radius, radius * 0.45f)), metal.light);
}

// A cut gem: a faceted oval with a bright table and a gloss.
void DrawGem(Canvas& canvas, const Xform& view, Vec2 at, Vec2 radii, const Ramp& ramp) {
  const Shape gem = Polygon({at + Vec2{0.0f, -radii.y}, at + Vec2{radii.x, -radii.y * 0.3f}, at + Vec2{radii.x * 0.7f, radii.y},
                             at + Vec2{-radii.x * 0.7f, radii.y}, at + Vec2{-radii.x, -radii.y * 0.3f}});
  DrawToon(canvas, view(gem), ramp, {.outline = 1.6f * view.Size(), .shadeDepth = 0.35f * radii.y, .rimDepth = 1.2f});
  canvas.Fill(view(Polygon({at + Vec2{-radii.x * 0.45f, -radii.y * 0.35f}, at + Vec2{radii.x * 0.45f, -radii.y * 0.35f},
                            at + Vec2{radii.x * 0.25f, radii.y * 0.25f}, at + Vec2{-radii.x * 0.25f, radii.y * 0.25f}})),
              ramp.light, {.opacity = 0.55f});
  canvas.Fill(view(Ellipse(at + Vec2{-radii.x * 0.35f, -radii.y * 0.45f}, radii * 0.22f)), kWhite, {.opacity = 0.85f});
}

Shape StrapAt(const Look& k, float x, float y0, float y1) {
  const float half = k.hw * 0.085f;
  return RoundedBox({x - half, y0}, {x + half, y1}, 2.0f);
}
float StrapX(const Look& k, int side) { return k.cx + (side == 0 ? -1.0f : 1.0f) * k.hw * 0.58f; }

// A piece of woodwork made of two planks one over the other, split at the row `split`, with its ink edge.
void PaintTwoPlanks(Canvas& canvas, const Xform& view, const Shape& piece, float split, const Ramp& wood, std::uint32_t seed) {
  canvas.Fill(view(piece.Grown(1.0f)), kInk);
  canvas.Fill(view(piece), wood.shade);
  const Vec2 along = Along(view, {0.0f, split}, {1.0f, 0.0f});
  DrawPlank(canvas, view(piece & RoundedBox({0.0f, 0.0f}, {400.0f, split - 0.6f}, 0.0f)), wood, along, seed);
  DrawPlank(canvas, view(piece & RoundedBox({0.0f, split + 0.6f}, {400.0f, 400.0f}, 0.0f)), wood, along, seed + 1u);
}

// The front of the box: two planks, a band along the bottom and the rim, straps down the front, corner plates.
void PaintBody(Canvas& canvas, const Xform& view, const Look& k) {
  const float x0 = k.cx - k.hw;
  const float x1 = k.cx + k.hw;
  const float top = Top(k);
  const Shape face = RoundedBox({x0, top}, {x1, k.ground}, 5.0f);
  const float split = top + k.body * 0.5f;
  PaintTwoPlanks(canvas, view, face, split, k.wood, 301u);
  DrawBand(canvas, view, RoundedBox({x0 - 1.0f, k.ground - k.body * 0.16f}, {x1 + 1.0f, k.ground}, 2.5f), k.metal);
  DrawBand(canvas, view, RoundedBox({x0 - 1.0f, top}, {x1 + 1.0f, top + k.body * 0.13f}, 2.0f), k.metal);
  for (int side = 0; side < 2; ++side) {
    const float x = StrapX(k, side);
    DrawBand(canvas, view, StrapAt(k, x, top, k.ground), k.metal);
    DrawStud(canvas, view, {x, top + k.body * 0.33f}, k.metal, 2.4f);
    DrawStud(canvas, view, {x, top + k.body * 0.68f}, k.metal, 2.4f);
    if (k.rich) DrawGem(canvas, view, {x, split + 1.0f}, {6.0f, 6.5f}, side == 0 ? kSapphire : kEmerald);
    // Corner plates over the bottom corners.
    const float cx = side == 0 ? x0 - 1.0f : x1 + 1.0f;
    const float in = side == 0 ? 1.0f : -1.0f;
    DrawBand(canvas, view,
             Polygon({{cx, k.ground - k.body * 0.42f}, {cx + in * 10.0f, k.ground - k.body * 0.3f}, {cx + in * 15.0f, k.ground}, {cx, k.ground}}),
             k.metal);
  }
  if (k.rich) {
    // A thin gold trim inside the face's edge.
    const Shape trim = face.Grown(-4.0f) - face.Grown(-6.0f);
    canvas.Fill(view(trim), kGold.light, {.opacity = 0.6f});
  }
}

// The lock over the seam; the big chest's holds a ruby.
void PaintLock(Canvas& canvas, const Xform& view, const Look& k) {
  const Vec2 at = Lock(k);
  const Vec2 half = k.rich ? Vec2{14.0f, 15.0f} : Vec2{11.0f, 13.0f};
  const Shape plate = RoundedRect(at, half, 4.0f);
  DrawToon(canvas, view(plate), kGold, {.outline = 1.8f * view.Size(), .shadeDepth = 3.0f, .rimDepth = 1.5f});
  if (k.rich) {
    DrawGem(canvas, view, at + Vec2{0.0f, -2.0f}, {8.0f, 8.5f}, kRed);
  } else {
    const Shape keyhole = Circle(at + Vec2{0.0f, -2.5f}, 3.2f) | TaperedCapsule(at + Vec2{0.0f, -1.5f}, at + Vec2{0.0f, 6.0f}, 2.0f, 2.8f);
    canvas.Fill(view(keyhole), kInk);
  }
}

Shape ClosedLidShape(const Look& k) {
  const float x0 = k.cx - k.hw - 3.0f;
  const float x1 = k.cx + k.hw + 3.0f;
  const float top = Top(k) - k.lid;
  const float bottom = Top(k) + 3.0f;
  return RoundedBox({x0, top}, {x1, bottom}, k.lid * 0.62f) | RoundedBox({x0, top + k.lid * 0.55f}, {x1, bottom}, 3.0f);
}

// The closed lid: planks, a lip along its edge, the straps over its dome.
void PaintClosedLid(Canvas& canvas, const Xform& view, const Look& k) {
  const Shape lid = ClosedLidShape(k);
  const float top = Top(k) - k.lid;
  PaintTwoPlanks(canvas, view, lid, top + k.lid * 0.48f, k.lidWood, 311u);
  canvas.Fill(view(lid.Grown(-3.0f) & RoundedBox({0.0f, top}, {400.0f, top + 6.0f}, 0.0f)), k.lidWood.light, {.opacity = 0.5f});
  DrawBand(canvas, view, RoundedBox({k.cx - k.hw - 4.0f, Top(k) - 6.0f}, {k.cx + k.hw + 4.0f, Top(k) + 3.0f}, 2.0f), k.metal);
  for (int side = 0; side < 2; ++side) {
    const float x = StrapX(k, side);
    DrawBand(canvas, view, StrapAt(k, x, top - 1.0f, Top(k) - 5.0f) & lid.Grown(1.0f), k.metal);
    DrawStud(canvas, view, {x, top + k.lid * 0.3f}, k.metal, 2.4f);
  }
  if (k.rich) {
    // Gold trim following the dome, and a gem set in its middle.
    const Shape trim = lid.Grown(-4.0f) - lid.Grown(-7.0f) - RoundedBox({0.0f, Top(k) - 8.0f}, {400.0f, 400.0f}, 0.0f);
    canvas.Fill(view(trim), kGold.base);
    canvas.Fill(view(trim & RoundedBox({0.0f, 0.0f}, {400.0f, top + 10.0f}, 0.0f)), kGold.light);
    DrawGem(canvas, view, {k.cx, top + k.lid * 0.42f}, {9.0f, 9.0f}, kVelvet);
  }
}

// The lid standing open behind the box, its inside towards us; `open` 0 (shut) .. 1 (upright), a little more
// when it overshoots.
void PaintOpenLid(Canvas& canvas, const Xform& view, const Look& k, float open) {
  const float hinge = Top(k) - 4.0f;
  const float height = k.lid * 1.25f * open;
  const float flare = 7.0f * open;
  // Seen from the front the domed rim of the thrown-back lid is an arch over its flat inside.
  std::vector<Vec2> outline{{k.cx + k.hw + 2.0f, hinge}, {k.cx - k.hw - 2.0f, hinge}};
  constexpr int kArch = 16;
  for (int i = 0; i <= kArch; ++i) {
    const float u = 2.0f * static_cast<float>(i) / kArch - 1.0f;
    outline.push_back({k.cx + u * (k.hw + 2.0f + flare), hinge - height * (0.72f + 0.28f * std::sqrt(1.0f - u * u))});
  }
  const Shape rounded = Polygon(outline).Grown(-3.0f).Grown(3.0f);
  canvas.Fill(view(rounded.Grown(1.0f)), kInk);
  DrawToon(canvas, view(rounded), k.metal, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.5f});
  const Shape inside = rounded.Grown(-6.0f);
  if (k.rich) {
    // Buttoned velvet.
    DrawToon(canvas, view(inside), k.lining, {.outline = 1.4f, .shadeDepth = 6.0f, .rimDepth = 2.0f});
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 2; ++j) {
        const Vec2 at{k.cx - k.hw * 0.6f + k.hw * 0.4f * static_cast<float>(i) + (j == 1 ? k.hw * 0.2f : 0.0f),
                      hinge - height * (j == 0 ? 0.35f : 0.7f)};
        if (j == 1 && i == 3) continue;
        canvas.Fill(view(Circle(at, 2.2f)), kVelvet.shade);
        canvas.Fill(view(Circle(at + Vec2{-0.6f, -0.6f}, 1.0f)), kVelvet.light);
      }
    }
  } else {
    canvas.Fill(view(inside.Grown(1.0f)), kInk);
    DrawPlank(canvas, view(inside), k.lining, Along(view, {k.cx, hinge}, {1.0f, 0.0f}), 321u);
  }
}

// A coin lying flat, seen from a little above: an elliptical face on a gold edge.
void PaintFlatCoin(Canvas& canvas, Vec2 at, float radius) {
  const Vec2 radii{radius, radius * 0.42f};
  const float thick = radius * 0.22f;
  const Shape edge = Ellipse(at + Vec2{0.0f, thick}, radii) | RoundedBox(at - Vec2{radius, 0.0f}, at + Vec2{radius, thick}, 0.0f);
  canvas.Fill((edge | Ellipse(at, radii)).Grown(1.6f), kInk);
  canvas.Fill(edge, kGold.shade);
  const Shape face = Ellipse(at, radii);
  canvas.Fill(face, kGold.base);
  canvas.Fill(face - face.Moved({1.5f, 1.2f}), kGold.light);
  canvas.Fill(Ellipse(at, radii * 0.66f) - Ellipse(at, radii * 0.5f), kGold.shade, {.opacity = 0.8f});
}

// A coin standing up, turned `turn` (0 face on .. 1 edge on).
void PaintUprightCoin(Canvas& canvas, Vec2 at, float radius, float turn, float tilt = 0.0f) {
  const float squeeze = std::max(0.25f, std::cos(turn * kPi * 0.5f));
  const Shape rim = Ellipse(at, {radius * squeeze, radius}).Rotated(tilt, at);
  const Shape side = rim.Moved({radius * 0.16f, 0.0f});
  canvas.Fill((rim | side).Grown(1.6f), kInk);
  canvas.Fill(side, kGold.shade);
  DrawToon(canvas, rim, kGold, {.outline = 0.0f, .shadeDepth = radius * 0.18f, .rimDepth = 1.6f});
  const Shape inner = Ellipse(at, {radius * squeeze * 0.68f, radius * 0.68f}).Rotated(tilt, at);
  canvas.Fill(inner.Grown(1.2f) - inner, kGold.shade, {.opacity = 0.9f});
  canvas.Fill(Star(at, radius * 0.42f, radius * 0.18f, 5, 0.0f).Scaled({squeeze, 1.0f}, at).Rotated(tilt, at), kGold.shade, {.opacity = 0.85f});
  canvas.Fill(Ellipse(at + Vec2{-radius * 0.35f * squeeze, -radius * 0.45f}, {radius * 0.16f * squeeze, radius * 0.22f}), kWhite, {.opacity = 0.75f});
}

// What fills the open chest, rising above its rim: coins, and for the big one gems among them.
void PaintHoard(Canvas& canvas, const Look& k, float rise, std::uint32_t seed) {
  const float rim = Top(k);
  // The dark back wall's top edge, then the hoard over it.
  const Shape back = RoundedBox({k.cx - k.hw + 2.0f, rim - 10.0f}, {k.cx + k.hw - 2.0f, rim + 4.0f}, 3.0f);
  canvas.Fill(back.Grown(1.2f), kInk);
  canvas.Fill(back, Darken(k.wood.shade, 0.5f));
  const Shape heap = Ellipse({k.cx, rim + 2.0f}, {k.hw - 6.0f, 8.0f + rise});
  canvas.Fill(heap & RoundedBox({0.0f, 0.0f}, {400.0f, rim + 2.0f}, 0.0f), kGold.base);
  canvas.Fill(Ellipse({k.cx - 10.0f, rim - rise * 0.4f}, {k.hw * 0.5f, 4.0f + rise * 0.4f}) & heap, kGold.light, {.opacity = 0.8f});
  Rng rng(seed);
  const int coins = static_cast<int>(k.hw * 0.2f);
  for (int i = 0; i < coins; ++i) {
    const float u = rng.Range(-0.85f, 0.85f);
    const float height = (8.0f + rise) * std::sqrt(std::max(0.0f, 1.0f - u * u));
    const Vec2 at{k.cx + u * (k.hw - 8.0f), rim + 2.0f - rng.Range(0.2f, 0.95f) * height};
    if (i % 4 == 3) {
      PaintUprightCoin(canvas, at, 7.0f, rng.Range(0.0f, 0.7f), rng.Range(-0.5f, 0.5f));
    } else {
      PaintFlatCoin(canvas, at, rng.Range(6.0f, 8.0f));
    }
  }
  if (k.rich) {
    const Xform still;
    DrawGem(canvas, still, {k.cx - k.hw * 0.42f, rim - rise * 0.45f}, {7.0f, 7.5f}, kRed);
    DrawGem(canvas, still, {k.cx + k.hw * 0.18f, rim - rise * 0.75f}, {8.0f, 8.5f}, kSapphire);
    DrawGem(canvas, still, {k.cx + k.hw * 0.55f, rim - rise * 0.3f}, {6.0f, 6.5f}, kEmerald);
  }
}

// Soft rays fanning upwards out of `origin`, turned by `turn`.
void PaintRays(Canvas& canvas, Vec2 origin, float length, float opacity, float turn, Color colour) {
  constexpr int kRays = 9;
  for (int i = 0; i < kRays; ++i) {
    const float a = -kPi * 0.5f + 1.25f * (2.0f * (static_cast<float>(i) + 0.5f) / kRays - 1.0f) + turn;
    const float width = i % 2 == 0 ? 0.11f : 0.07f;
    const float reach = length * (i % 2 == 0 ? 1.0f : 0.78f);
    const Vec2 l{std::cos(a - width), std::sin(a - width)};
    const Vec2 r{std::cos(a + width), std::sin(a + width)};
    const Shape ray = Polygon({origin + Vec2{std::cos(a), std::sin(a)} * 8.0f, origin + l * reach, origin + r * reach});
    canvas.Fill(ray, RadialGradient(origin, reach, {{0.0f, colour.WithAlpha(opacity)}, {0.55f, colour.WithAlpha(opacity * 0.6f)}, {1.0f, colour.WithAlpha(0.0f)}}),
                {.feather = 3.0f});
  }
}

// A soft pool of light, added on top.
void PaintGlow(Canvas& canvas, Vec2 at, Vec2 radii, Color colour, float strength) {
  canvas.Fill(Ellipse(at, radii), RadialGradient(at, radii.x, {{0.0f, colour.WithAlpha(strength)}, {1.0f, colour.WithAlpha(0.0f)}}, {1.0f, radii.x / radii.y}),
              {.blend = Blend::Add});
}

// Sparkles thrown out of the chest: t 0 (just out) .. 1 (far and fading).
void PaintSparkles(Canvas& canvas, const Look& k, float t, int count, std::uint32_t seed) {
  Rng rng(seed);
  const Vec2 from{k.cx, Top(k) - 8.0f};
  for (int i = 0; i < count; ++i) {
    const float a = -kPi * 0.5f + rng.Range(-1.3f, 1.3f);
    const float reach = rng.Range(0.55f, 1.0f) * k.hw * 1.35f;
    const float size = rng.Range(7.0f, 13.0f);
    const float local = Clamp01(t * rng.Range(0.8f, 1.2f));
    const Vec2 at = from + Vec2{std::cos(a), std::sin(a)} * reach * (0.25f + 0.75f * local);
    const float fade = 1.0f - Smoothstep(0.6f, 1.0f, local);
    if (fade > 0.02f) DrawSparkle(canvas, at, size * (0.6f + 0.6f * fade), fade);
  }
}

// The glint that runs over the chest at rest: a bright band over the lock, then a sparkle on a stud or gem.
void PaintGlint(Canvas& canvas, const Xform& view, const Look& k, int frame) {
  const Vec2 lock = Lock(k);
  if (frame == 1 || frame == 2) {
    const float x = lock.x - 12.0f + 14.0f * static_cast<float>(frame - 1);
    const Shape band = Polygon({{x, lock.y - 20.0f}, {x + 6.0f, lock.y - 20.0f}, {x - 6.0f, lock.y + 20.0f}, {x - 12.0f, lock.y + 20.0f}});
    canvas.Fill(view(band & RoundedRect(lock, {14.0f, 15.0f}, 4.0f)), kWhite, {.opacity = 0.65f});
  }
  constexpr float kSize[] = {6.0f, 9.0f, 14.0f, 10.0f};
  const Vec2 at = frame == 3 ? Vec2{StrapX(k, 1), Top(k) - k.lid * 0.72f} : lock + Vec2{9.0f, -10.0f};
  DrawSparkle(canvas, view(at), kSize[frame], frame == 0 ? 0.6f : 0.95f);
}

// The closed chest through `view`, the lid raised `lift` pixels off the box; light leaks from the seam.
Canvas ClosedChest(const Look& k, const Xform& view, float lift, float leak) {
  Canvas chest(k.size, k.size);
  Xform lidView;
  lidView.Move({0.0f, -lift});
  lidView = lidView.Then(view);
  if (leak > 0.0f) {
    // The gap under a lifted lid is bright with what is inside.
    const Shape gap = RoundedBox({k.cx - k.hw + 3.0f, Top(k) - lift - 2.0f}, {k.cx + k.hw - 3.0f, Top(k) + 4.0f}, 2.0f);
    chest.Fill(view(gap.Grown(1.0f)), kInk);
    chest.Fill(view(gap), Mix(k.glow, kWhite, 0.5f));
  }
  PaintBody(chest, view, k);
  PaintClosedLid(chest, lidView, k);
  PaintLock(chest, lidView, k);
  AddOutline(chest, k.ink, kInk);
  return chest;
}

Canvas DrawIdle(const Look& k, int frame) {
  // Breathes on its base: a little taller and narrower, then back, the lid riding up a touch.
  const float b = std::sin(2.0f * kPi * static_cast<float>(frame) / kTreasureIdleFrames);
  Xform view;
  view.Scale({1.0f - 0.012f * b, 1.0f + 0.028f * b}, {k.cx, k.ground});
  Canvas canvas = ClosedChest(k, view, 0.0f, 0.0f);
  PaintGlint(canvas, view, k, frame);
  if (k.rich) PaintGlow(canvas, {k.cx, Top(k) - k.lid * 0.55f}, {k.hw * 0.5f, k.lid * 0.4f}, k.glow, 0.08f + 0.05f * (b + 1.0f));
  return canvas;
}

// How the opening goes: the squash of the box, how far the lid lifts or stands open, and the light.
struct OpeningPose {
  Vec2 squash;
  float lift;   // closed lid raised, px
  float open;   // 0 while the lid is still shut
  float rays;   // 0 .. 1 reach of the rays
  float burst;  // white flash
  float sparkle;
};
constexpr OpeningPose kOpening[kTreasureOpeningFrames] = {
    {{1.05f, 0.93f}, 2.0f, 0.0f, 0.0f, 0.0f, -1.0f},  {{0.96f, 1.06f}, 12.0f, 0.0f, 0.3f, 0.0f, -1.0f},
    {{1.03f, 0.97f}, 0.0f, 0.55f, 0.8f, 1.0f, 0.0f},  {{1.0f, 1.02f}, 0.0f, 1.1f, 1.0f, 0.55f, 0.25f},
    {{1.0f, 1.0f}, 0.0f, 0.95f, 1.0f, 0.25f, 0.45f},  {{1.0f, 1.0f}, 0.0f, 1.02f, 0.95f, 0.0f, 0.65f},
    {{1.0f, 1.0f}, 0.0f, 1.0f, 0.9f, 0.0f, 0.85f},   {{1.0f, 1.0f}, 0.0f, 1.0f, 0.9f, 0.0f, -1.0f},
};

Canvas DrawOpening(const Look& k, int frame) {
  const OpeningPose& pose = kOpening[frame];
  Xform view;
  view.Scale(pose.squash, {k.cx, k.ground});
  Canvas canvas(k.size, k.size);
  const Vec2 mouth{k.cx, Top(k) - 6.0f};
  const float turn = 0.05f * static_cast<float>(frame);
  if (pose.rays > 0.0f) PaintRays(canvas, mouth, k.hw * 1.6f * pose.rays, 0.75f, turn, Mix(k.glow, kWhite, 0.25f));
  Canvas chest;
  if (pose.open <= 0.0f) {
    chest = ClosedChest(k, view, pose.lift, 1.0f);
  } else {
    chest = Canvas(k.size, k.size);
    PaintOpenLid(chest, view, k, pose.open);
    Canvas hoard(k.size, k.size);
    PaintHoard(hoard, k, 10.0f, k.rich ? 411u : 401u);
    chest.Draw(hoard, 0, 0);
    PaintBody(chest, view, k);
    PaintLock(chest, view, k);
    AddOutline(chest, k.ink, kInk);
  }
  canvas.Draw(chest, 0, 0);
  // Light: the pool over the treasure, the burst, the sparkles; the last frame keeps a steady glow and a few glints.
  const float glow = pose.open > 0.0f ? 0.5f : pose.lift > 4.0f ? 0.35f : 0.25f;
  PaintGlow(canvas, mouth, {k.hw * 0.95f, k.lid * 0.7f}, k.glow, glow);
  if (pose.burst > 0.0f) {
    canvas.Fill(Star(mouth, k.hw * 0.9f * pose.burst, k.hw * 0.22f * pose.burst, 8, 0.2f), kWhite, {.opacity = 0.8f * pose.burst, .feather = 2.0f});
    PaintGlow(canvas, mouth, {k.hw * 0.8f, k.hw * 0.6f}, kWhite, 0.6f * pose.burst);
  }
  if (pose.sparkle >= 0.0f) PaintSparkles(canvas, k, pose.sparkle, 9, k.rich ? 503u : 501u);
  if (frame == kTreasureOpeningFrames - 1) {
    const Vec2 glints[] = {{-0.5f, -0.55f}, {0.62f, -0.8f}, {0.1f, -1.1f}};
    for (const Vec2 g : glints) DrawSparkle(canvas, mouth + Vec2{g.x * k.hw, g.y * k.lid}, 9.0f, 0.85f);
  }
  return canvas;
}

// Coins scattered in front of something, lying flat and leaning.
void PaintSpill(Canvas& canvas, Vec2 centre, float width, int count, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const Vec2 at = centre + Vec2{rng.Range(-width, width), rng.Range(-4.0f, 4.0f)};
    if (i % 3 == 2) {
      PaintUprightCoin(canvas, at + Vec2{0.0f, -8.0f}, 10.0f, rng.Range(0.2f, 0.6f), rng.Range(-0.6f, 0.6f));
    } else {
      PaintFlatCoin(canvas, at, rng.Range(9.0f, 11.0f));
    }
  }
}

void PaintStack(Canvas& canvas, Vec2 base, int coins, float radius) {
  for (int i = 0; i < coins; ++i) PaintFlatCoin(canvas, base + Vec2{(i % 2 == 0 ? 0.0f : 1.5f), -radius * 0.3f * static_cast<float>(i)}, radius);
}

Canvas CoinStack() {
  Canvas canvas(kCoinPackSize, kCoinPackSize);
  PaintStack(canvas, {96.0f, 150.0f}, 6, 30.0f);
  PaintUprightCoin(canvas, {148.0f, 126.0f}, 30.0f, 0.25f, 0.18f);
  PaintFlatCoin(canvas, {150.0f, 170.0f}, 22.0f);
  return canvas;
}

Canvas CoinPile() {
  Canvas canvas(kCoinPackSize, kCoinPackSize);
  // Stacks behind, a heap in front of them.
  PaintStack(canvas, {70.0f, 130.0f}, 5, 24.0f);
  PaintStack(canvas, {150.0f, 128.0f}, 6, 24.0f);
  PaintStack(canvas, {110.0f, 112.0f}, 7, 24.0f);
  const Shape heap = Ellipse({110.0f, 160.0f}, {86.0f, 30.0f}) & RoundedBox({0.0f, 0.0f}, {220.0f, 172.0f}, 0.0f);
  canvas.Fill(heap.Grown(1.6f), kInk);
  canvas.Fill(heap, kGold.base);
  canvas.Fill(heap - heap.Moved({3.0f, 3.0f}), kGold.light);
  Rng rng(611u);
  for (int i = 0; i < 9; ++i) PaintFlatCoin(canvas, {110.0f + rng.Range(-62.0f, 62.0f), 150.0f + rng.Range(-12.0f, 10.0f)}, rng.Range(13.0f, 17.0f));
  PaintSpill(canvas, {110.0f, 180.0f}, 70.0f, 4, 613u);
  return canvas;
}

Canvas CoinSack() {
  Canvas canvas(kCoinPackSize, kCoinPackSize);
  const Shape belly = Ellipse({110.0f, 138.0f}, {72.0f, 58.0f});
  const Shape neck = TaperedCapsule({110.0f, 92.0f}, {110.0f, 66.0f}, 24.0f, 18.0f);
  const Shape ruffle = Polygon({{72.0f, 52.0f}, {88.0f, 36.0f}, {100.0f, 50.0f}, {112.0f, 30.0f}, {124.0f, 50.0f}, {138.0f, 36.0f}, {150.0f, 54.0f},
                                {130.0f, 66.0f}, {90.0f, 66.0f}});
  const Shape sack = SmoothUnion(belly, neck, 14.0f) | ruffle;
  // Coins showing at the mouth.
  PaintUprightCoin(canvas, {102.0f, 46.0f}, 14.0f, 0.3f, -0.3f);
  PaintUprightCoin(canvas, {124.0f, 42.0f}, 14.0f, 0.1f, 0.35f);
  DrawToon(canvas, sack, kBurlap, {.outline = 2.0f, .shadeDepth = 12.0f, .rimDepth = 3.0f});
  // Stitched patches of burlap weave.
  for (int i = 0; i < 5; ++i) {
    const float y = 110.0f + 14.0f * static_cast<float>(i);
    canvas.Fill(Capsule({56.0f + 4.0f * static_cast<float>(i % 2), y}, {164.0f, y + 3.0f}, 0.8f) & belly.Grown(-8.0f), kBurlap.shade, {.opacity = 0.35f});
  }
  const Shape tie = RoundedBox({84.0f, 66.0f}, {136.0f, 76.0f}, 5.0f);
  DrawToon(canvas, tie, kRed, {.outline = 1.6f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  canvas.Fill(TaperedCapsule({128.0f, 74.0f}, {146.0f, 96.0f}, 4.0f, 2.5f).Grown(1.6f), kInk);
  canvas.Fill(TaperedCapsule({128.0f, 74.0f}, {146.0f, 96.0f}, 4.0f, 2.5f), kRed.base);
  // The coin sign on its belly.
  PaintUprightCoin(canvas, {106.0f, 140.0f}, 26.0f, 0.0f);
  PaintSpill(canvas, {110.0f, 190.0f}, 70.0f, 5, 621u);
  return canvas;
}

Canvas CoinChest() {
  constexpr float kChestScale = 1.12f;
  Canvas canvas(kCoinPackSize, kCoinPackSize);
  const Look& k = LookOf(Treasure::Small);
  Xform view;
  view.Scale({kChestScale, kChestScale}, {k.cx, k.ground}).Move({110.0f - k.cx, 180.0f - k.ground});
  Canvas chest(kCoinPackSize, kCoinPackSize);
  PaintOpenLid(chest, view, k, 0.9f);
  Canvas hoard(k.size, k.size);
  PaintHoard(hoard, k, 26.0f, 631u);
  // Coins heaped over the rim and hanging over the front.
  for (int i = 0; i < 5; ++i) PaintUprightCoin(hoard, {k.cx - 50.0f + 25.0f * static_cast<float>(i), Top(k) - 18.0f - 6.0f * static_cast<float>(i % 2)}, 10.0f, 0.2f * static_cast<float>(i % 3), 0.3f * static_cast<float>(i - 2));
  Canvas placed(kCoinPackSize, kCoinPackSize);
  for (int y = 0; y < kCoinPackSize; ++y) {
    for (int x = 0; x < kCoinPackSize; ++x) {
      // The hoard is drawn in the chest's own canvas; carry it through the same placing.
      const float sx = (static_cast<float>(x) + 0.5f - 110.0f) / kChestScale + k.cx;
      const float sy = (static_cast<float>(y) + 0.5f - 180.0f) / kChestScale + k.ground;
      placed.At(x, y) = hoard.Get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)));
    }
  }
  chest.Draw(placed, 0, 0);
  PaintBody(chest, view, k);
  PaintLock(chest, view, k);
  canvas.Draw(chest, 0, 0);
  PaintFlatCoin(canvas, view({k.cx - 30.0f, Top(k) + 4.0f}), 10.0f);
  PaintFlatCoin(canvas, view({k.cx + 40.0f, Top(k) + 2.0f}), 10.0f);
  PaintSpill(canvas, {110.0f, 194.0f}, 86.0f, 6, 633u);
  return canvas;
}

// The ribbon's colours: hot pink in front, violet tails behind.
constexpr Ramp kRibbon{Color::Hex(0xff8fcf), Color::Hex(0xea3f96), Color::Hex(0xa8226e)};
constexpr Ramp kTail{Color::Hex(0xb27cff), Color::Hex(0x7a45d6), Color::Hex(0x4e2a96)};

}  // namespace

std::string TreasureName(Treasure treasure) {
  switch (treasure) {
    case Treasure::Small:
      return "small_treasure";
    case Treasure::Big:
      return "big_treasure";
  }
  throw std::invalid_argument("unknown treasure");
}

int TreasureSize(Treasure treasure) { return LookOf(treasure).size; }

Canvas DrawTreasureIdle(Treasure treasure, int frame) {
  if (frame < 0 || frame >= kTreasureIdleFrames) throw std::invalid_argument("treasure idle frame out of range");
  return DrawIdle(LookOf(treasure), frame);
}

Canvas DrawTreasureOpening(Treasure treasure, int frame) {
  if (frame < 0 || frame >= kTreasureOpeningFrames) throw std::invalid_argument("treasure opening frame out of range");
  return DrawOpening(LookOf(treasure), frame);
}

Canvas DrawCoinPack(int pack) {
  Canvas canvas;
  switch (pack) {
    case 0:
      canvas = CoinStack();
      break;
    case 1:
      canvas = CoinPile();
      break;
    case 2:
      canvas = CoinSack();
      break;
    case 3:
      canvas = CoinChest();
      break;
    default:
      throw std::invalid_argument("no coin pack " + std::to_string(pack));
  }
  AddOutline(canvas, 3.0f, kInk);
  // More sparkle the bigger the pack.
  const Vec2 glints[] = {{70.0f, 60.0f}, {160.0f, 80.0f}, {50.0f, 150.0f}, {176.0f, 40.0f}};
  for (int i = 0; i <= pack; ++i) DrawSparkle(canvas, glints[i], 12.0f, 0.9f);
  return canvas;
}

Canvas DrawShopBanner() {
  Canvas canvas(900, 180);
  for (const bool right : {false, true}) {
    const auto at = [right](float x, float y) { return Vec2{right ? 900.0f - x : x, y}; };
    const Shape tail = Polygon({at(14.0f, 62.0f), at(150.0f, 62.0f), at(150.0f, 160.0f), at(14.0f, 160.0f), at(52.0f, 111.0f)});
    DrawToon(canvas, tail, kTail, {.outline = 0.0f, .shadeDepth = 8.0f, .rimDepth = 3.0f});
    canvas.Fill(Polygon({at(110.0f, 140.0f), at(150.0f, 140.0f), at(150.0f, 164.0f)}), Darken(kTail.shade, 0.5f));
    // A gold star on each tail.
    const Vec2 star = at(92.0f, 111.0f);
    canvas.Fill(Star(star, 17.0f, 7.5f, 5, 0.0f).Grown(2.0f), kInk);
    DrawToon(canvas, Star(star, 17.0f, 7.5f, 5, 0.0f), kGold, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.5f});
  }
  const Shape band = RoundedBox({110.0f, 18.0f}, {790.0f, 142.0f}, 24.0f);
  canvas.Fill(band.Grown(2.0f), kInk);
  canvas.Fill(band, LinearGradient({0.0f, 18.0f}, {0.0f, 142.0f},
                                   {{0.0f, kRibbon.light}, {0.25f, kRibbon.base}, {0.75f, kRibbon.base}, {1.0f, kRibbon.shade}}));
  // Gold trims along the top and bottom with studs, and a gloss over the upper half.
  const Shape trim = band.Grown(-7.0f) - band.Grown(-12.0f);
  canvas.Fill(trim & (HalfPlane({0.0f, 40.0f}, {0.0f, 1.0f}) | HalfPlane({0.0f, 120.0f}, {0.0f, -1.0f})), kGold.base);
  canvas.Fill(trim & HalfPlane({0.0f, 30.0f}, {0.0f, 1.0f}), kGold.light, {.opacity = 0.8f});
  for (int i = 0; i < 2; ++i) {
    for (const float y : {34.0f, 126.0f}) {
      const Vec2 at{i == 0 ? 140.0f : 760.0f, y};
      canvas.Fill(Circle(at, 5.5f).Grown(1.5f), kInk);
      canvas.Fill(Circle(at, 5.5f), kGold.base);
      canvas.Fill(Circle(at + Vec2{-1.5f, -1.5f}, 2.2f), kGold.light);
    }
  }
  canvas.Fill(RoundedBox({130.0f, 32.0f}, {770.0f, 70.0f}, 14.0f),
              LinearGradient({0.0f, 32.0f}, {0.0f, 70.0f}, {{0.0f, kWhite.WithAlpha(0.38f)}, {1.0f, kWhite.WithAlpha(0.0f)}}));
  canvas.Fill(Ellipse({136.0f, 40.0f}, {9.0f, 5.0f}), kWhite, {.opacity = 0.8f});
  AddOutline(canvas, 4.0f, kInk);
  AddDropShadow(canvas, {0.0f, 4.0f}, 3.0f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawTreasurePanel() {
  constexpr float kW = 460.0f;
  constexpr float kH = 720.0f;
  Canvas canvas(460, 720);
  const Shape card = RoundedBox({10.0f, 10.0f}, {kW - 10.0f, kH - 10.0f}, 40.0f);
  DrawToon(canvas, card, kGold, {.outline = 0.0f, .shadeDepth = 7.0f, .rimDepth = 3.0f});
  const Shape field = card.Grown(-16.0f);
  canvas.Fill(field.Grown(2.0f), Darken(kGold.shade, 0.5f));
  canvas.Fill(field, LinearGradient({0.0f, 30.0f}, {0.0f, kH - 30.0f}, {{0.0f, Color::Hex(0x4a2f8f)}, {0.6f, Color::Hex(0x2c1f63)}, {1.0f, Color::Hex(0x1b1640)}}));
  // Where the chest sits: a soft glow and rays.
  const Vec2 spot{kW * 0.5f, 270.0f};
  Canvas light(460, 720);
  PaintRays(light, spot, 300.0f, 0.22f, 0.0f, Color::Hex(0xe9c6ff));
  light.Fill(Circle(spot, 190.0f), RadialGradient(spot, 190.0f, {{0.0f, Color::Hex(0xc48cff, 0.55f)}, {1.0f, Color::Hex(0xc48cff, 0.0f)}}));
  light.ClipTo(field);
  canvas.Draw(light, 0, 0);
  // A faint inner line, and the darker plate at the bottom the price and the offer's words sit on.
  canvas.Fill(field.Grown(-8.0f) - field.Grown(-10.0f), Color::Hex(0xd9b8ff), {.opacity = 0.35f});
  const Shape plate = RoundedBox({44.0f, 500.0f}, {kW - 44.0f, kH - 48.0f}, 22.0f);
  canvas.Fill(plate.Grown(2.0f), Color::Hex(0x7a5cc0, 0.6f));
  canvas.Fill(plate, Color::Hex(0x140f30, 0.75f));
  // Gems at the corners and a crest at the top.
  const Xform still;
  const Vec2 corners[] = {{46.0f, 46.0f}, {kW - 46.0f, 46.0f}, {46.0f, kH - 46.0f}, {kW - 46.0f, kH - 46.0f}};
  for (const Vec2 c : corners) {
    canvas.Fill(Circle(c, 20.0f).Grown(2.0f), kInk);
    DrawToon(canvas, Circle(c, 20.0f), kGold, {.outline = 0.0f, .shadeDepth = 4.0f, .rimDepth = 2.0f});
    DrawGem(canvas, still, c + Vec2{0.0f, 1.0f}, {11.0f, 11.5f}, kRed);
  }
  const Shape crest = Polygon({{kW * 0.5f, 14.0f}, {kW * 0.5f + 32.0f, 34.0f}, {kW * 0.5f, 58.0f}, {kW * 0.5f - 32.0f, 34.0f}});
  DrawToon(canvas, crest, kGold, {.outline = 2.0f, .shadeDepth = 5.0f, .rimDepth = 2.0f});
  DrawGem(canvas, still, {kW * 0.5f, 35.0f}, {12.0f, 12.0f}, kVelvet);
  AddOutline(canvas, 3.5f, kInk);
  return canvas;
}

Canvas DrawPriceTag() {
  Canvas canvas(220, 90);
  const Shape plate = RoundedBox({8.0f, 8.0f}, {212.0f, 80.0f}, 30.0f);
  DrawToon(canvas, plate, kGold, {.outline = 0.0f, .shadeDepth = 4.0f, .rimDepth = 2.0f});
  const Shape inner = plate.Grown(-7.0f);
  canvas.Fill(inner.Grown(1.5f), Darken(kGold.shade, 0.5f));
  canvas.Fill(inner, LinearGradient({0.0f, 15.0f}, {0.0f, 73.0f}, {{0.0f, Color::Hex(0x3a4f9e)}, {1.0f, Color::Hex(0x1a2356)}}));
  canvas.Fill(RoundedBox({24.0f, 18.0f}, {196.0f, 38.0f}, 10.0f) & inner,
              LinearGradient({0.0f, 18.0f}, {0.0f, 38.0f}, {{0.0f, kWhite.WithAlpha(0.3f)}, {1.0f, kWhite.WithAlpha(0.0f)}}));
  canvas.Fill(Ellipse({28.0f, 22.0f}, {6.0f, 3.5f}), kWhite, {.opacity = 0.8f});
  AddOutline(canvas, 3.0f, kInk);
  return canvas;
}

Canvas DrawRemoveAds() {
  Canvas canvas(220, 220);
  const Vec2 c{110.0f, 110.0f};
  const Shape disc = Circle(c, 98.0f);
  DrawToon(canvas, disc, kGold, {.outline = 0.0f, .shadeDepth = 6.0f, .rimDepth = 3.0f});
  DrawToon(canvas, Circle(c, 88.0f), {Color::Hex(0xffffff), Color::Hex(0xf1ecf7), Color::Hex(0xc9c0d8)}, {.outline = 2.0f, .shadeDepth = 8.0f, .rimDepth = 0.0f});
  // The screen with its play sign.
  const Shape screen = RoundedRect(c + Vec2{0.0f, -4.0f}, {50.0f, 36.0f}, 10.0f);
  DrawToon(canvas, screen, kSapphire, {.outline = 2.5f, .shadeDepth = 6.0f, .rimDepth = 2.0f});
  canvas.Fill(RoundedBox(c + Vec2{-16.0f, 32.0f}, c + Vec2{16.0f, 42.0f}, 3.0f).Grown(2.0f), kInk);
  canvas.Fill(RoundedBox(c + Vec2{-16.0f, 32.0f}, c + Vec2{16.0f, 42.0f}, 3.0f), kIron.base);
  const Shape play = Polygon({c + Vec2{-12.0f, -22.0f}, c + Vec2{18.0f, -4.0f}, c + Vec2{-12.0f, 14.0f}});
  canvas.Fill(play.Grown(2.0f), kInk);
  canvas.Fill(play, kWhite);
  // Crossed out.
  const Shape ring = Ring(c, 74.0f, 16.0f);
  const Shape bar = Capsule(c + Vec2{-52.0f, 52.0f}, c + Vec2{52.0f, -52.0f}, 8.0f);
  const Shape no = ring | bar;
  canvas.Fill(no.Grown(2.5f), kInk);
  DrawToon(canvas, no, kRed, {.outline = 0.0f, .shadeDepth = 4.0f, .rimDepth = 2.0f});
  canvas.Fill(Ellipse(c + Vec2{-48.0f, -56.0f}, {10.0f, 6.0f}).Rotated(-0.7f, c + Vec2{-48.0f, -56.0f}), kWhite, {.opacity = 0.7f});
  AddOutline(canvas, 3.5f, kInk);
  return canvas;
}

}  // namespace hb::art
