// The opening's emblem and the red edge the run shows when the hero is nearly spent.
#include <cmath>
#include <vector>

#include "raster/effects.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"
#include "recipes/ui_kit.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Ramp kShieldRed{Color::Hex(0xff7a6e), Color::Hex(0xd8343f), Color::Hex(0x8f1d33)};
constexpr Ramp kSlime{Color::Hex(0xb8f28a), Color::Hex(0x64cc4a), Color::Hex(0x2f8f3a)};

// A heater shield: a flat top with rounded shoulders, sides curving in to a point at the bottom.
Shape ShieldShape(Vec2 centre, float width, float height) {
  std::vector<Vec2> points;
  const float top = centre.y - height * 0.5f;
  const float half = width * 0.5f;
  constexpr int kSteps = 24;
  points.push_back({centre.x - half, top});
  points.push_back({centre.x + half, top});
  // Down the right side and up the left one, along a curve that reaches the point at the bottom.
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    points.push_back({centre.x + half * std::cos(t * kPi * 0.5f), top + height * 0.42f + height * 0.58f * std::sin(t * kPi * 0.5f)});
  }
  for (int i = kSteps - 1; i >= 1; --i) {
    const float t = static_cast<float>(i) / kSteps;
    points.push_back({centre.x - half * std::cos(t * kPi * 0.5f), top + height * 0.42f + height * 0.58f * std::sin(t * kPi * 0.5f)});
  }
  return Polygon(points).Grown(-6.0f).Grown(6.0f);
}

// A little slime with its eyes, as the horde peeks over the shield's rim.
void PaintSlime(Canvas& canvas, Vec2 feet, float size, float lean) {
  const Shape body = SmoothUnion(Ellipse(feet + Vec2{0.0f, -16.0f * size}, Vec2{22.0f, 17.0f} * size),
                                 Ellipse(feet + Vec2{lean * 4.0f, -30.0f * size}, Vec2{12.0f, 13.0f} * size), 6.0f * size);
  DrawToon(canvas, body, kSlime, {.outline = 2.2f, .shadeDepth = 6.0f * size, .rimDepth = 2.4f * size});
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 eye = feet + Vec2{lean * 3.0f + side * 7.0f * size, -24.0f * size};
    canvas.Fill(Ellipse(eye, Vec2{4.6f, 5.6f} * size), kWhite);
    canvas.Fill(Circle(eye + Vec2{lean * 1.5f, 0.8f} * size, 2.4f * size), kEye);
  }
}

}  // namespace

Canvas DrawLogo() {
  constexpr int kSize = 384;
  Canvas canvas(kSize, kSize);
  const Vec2 c{kSize * 0.5f, kSize * 0.5f + 6.0f};
  // A gold burst behind everything.
  canvas.Fill(Star(c, 168.0f, 112.0f, 16, 0.1f), kGold.base, {.opacity = 0.9f});
  canvas.Fill(Star(c, 150.0f, 104.0f, 16, 0.1f), kGold.light, {.opacity = 0.8f});

  // The horde, held back behind the shield.
  PaintSlime(canvas, {c.x - 118.0f, c.y + 128.0f}, 1.7f, 1.0f);
  PaintSlime(canvas, {c.x + 118.0f, c.y + 128.0f}, 1.7f, -1.0f);

  // The shield: gold rim, red field, a crack across it where it has stood the blows.
  const Shape shield = ShieldShape(c + Vec2{0.0f, 8.0f}, 214.0f, 246.0f);
  DrawToon(canvas, shield.Grown(14.0f), kGold, {.outline = 3.0f, .shadeDepth = 10.0f, .rimDepth = 4.0f});
  DrawToon(canvas, shield, kShieldRed, {.outline = 2.5f, .shadeDepth = 22.0f, .rimDepth = 5.0f});
  const Shape crack = Polygon({{c.x - 10.0f, c.y - 108.0f}, {c.x + 6.0f, c.y - 60.0f}, {c.x - 14.0f, c.y - 20.0f}, {c.x + 12.0f, c.y + 30.0f},
                               {c.x - 4.0f, c.y + 80.0f}, {c.x + 2.0f, c.y + 80.0f}, {c.x + 20.0f, c.y + 30.0f}, {c.x - 6.0f, c.y - 20.0f},
                               {c.x + 14.0f, c.y - 60.0f}, {c.x - 2.0f, c.y - 108.0f}}) &
                      shield;
  canvas.Fill(crack, Darken(kShieldRed.shade, 0.45f));
  DrawGloss(canvas, shield, c + Vec2{-58.0f, -84.0f}, {26.0f, 12.0f}, 0.3f);

  // Two hatchets crossed over it, the hero's weapons: one painted, the other its mirror image, blades outwards.
  Canvas hatchet(kSize, kSize);
  Xform view;
  view.Rotate(0.72f, {28.0f, 30.0f}).Scale({4.1f, 4.1f}, {28.0f, 30.0f}).Move(c - Vec2{28.0f, 30.0f} + Vec2{0.0f, -6.0f});
  PaintHatchet(hatchet, view);
  Canvas mirrored(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) mirrored.At(kSize - 1 - x, y) = hatchet.At(x, y);
  }
  canvas.Draw(mirrored, 0, 0);
  canvas.Draw(hatchet, 0, 0);
  AddOutline(canvas, 5.0f, kInk);
  DrawSparkle(canvas, c + Vec2{-70.0f, -118.0f}, 18.0f, 0.95f);
  DrawSparkle(canvas, c + Vec2{96.0f, -30.0f}, 11.0f, 0.85f);
  AddDropShadow(canvas, {0.0f, 6.0f}, 5.0f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawDangerEdge() {
  constexpr int kSize = 384;
  Canvas canvas(kSize, kSize);
  constexpr float kClear = 3.0f;  // the clear rim every sprite keeps; the screen draws it just off its edges
  const Color red = Color::Hex(0xe0182c);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Only the distance to the nearest edge counts, so the middle stretches cleanly when sliced.
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float edge = std::min({px, py, kSize - px, kSize - py}) - kClear;
      if (edge < 0.0f) continue;
      const float t = 1.0f - Clamp01(edge / static_cast<float>(kDangerEdgeBorder - 8));
      canvas.At(x, y) = Premultiply(red.WithAlpha(0.9f * std::pow(t, 1.4f)));
    }
  }
  return canvas;
}

}  // namespace hb::art
