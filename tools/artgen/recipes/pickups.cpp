// What a run drops for the hero to pick up: experience stars, coins, hearts and bombs. All loop in
// place about their centre, so they can sit anywhere on the ground.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/sprites.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStarRim = Color::Hex(0xfff6d2);

void CheckFrame(int frame, int count, const char* what) {
  if (frame < 0 || frame >= count) throw std::invalid_argument(std::string(what) + " frame out of range");
}

float Cycle(int frame, int count) { return 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(count); }

// Four tones per gem: the usual ramp and a deep tone for the facets furthest from the light.
struct Gem {
  Ramp ramp;
  Color deep;
};

Gem GemOf(StarColour colour) {
  switch (colour) {
    case StarColour::Green:
      return {{Color::Hex(0xc8ff9a), Color::Hex(0x5fdc52), Color::Hex(0x2b9e3f)}, Color::Hex(0x19693a)};
    case StarColour::Blue:
      return {{Color::Hex(0xb4ecff), Color::Hex(0x3eaaff), Color::Hex(0x2163d6)}, Color::Hex(0x183d99)};
    case StarColour::Purple:
      return {{Color::Hex(0xf0c4ff), Color::Hex(0xb564f2), Color::Hex(0x7430c0)}, Color::Hex(0x4b1d8a)};
    case StarColour::Gold:
      return {kGold, Color::Hex(0xb5620f)};
  }
  throw std::invalid_argument("unknown star colour");
}

}  // namespace

std::string StarColourName(StarColour colour) {
  switch (colour) {
    case StarColour::Green:
      return "green";
    case StarColour::Blue:
      return "blue";
    case StarColour::Purple:
      return "purple";
    case StarColour::Gold:
      return "gold";
  }
  throw std::invalid_argument("unknown star colour");
}

Canvas DrawStar(StarColour colour, int frame) {
  CheckFrame(frame, kStarFrames, "star");
  Canvas canvas(kStarSize, kStarSize);
  const Gem gem = GemOf(colour);
  const float phase = Cycle(frame, kStarFrames);
  // Bobs up and down, rocking a little, and breathes in size.
  const float middle = static_cast<float>(kStarSize) * 0.5f;
  const Vec2 c{middle, middle + 1.0f - 2.0f * std::sin(phase)};
  const float tilt = 0.07f * std::sin(phase + 0.8f);
  const float outer = 15.5f * (1.0f + 0.03f * std::cos(phase));
  const float inner = outer * 0.52f;

  // Ten facets, two per point: each is lit by how much the edge it faces turns towards the light.
  std::vector<Vec2> tips;
  std::vector<Vec2> valleys;
  for (int i = 0; i < 5; ++i) {
    const float a = tilt - kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
    tips.push_back(c + Vec2{std::cos(a), std::sin(a)} * outer);
    valleys.push_back(c + Vec2{std::cos(a + kPi / 5.0f), std::sin(a + kPi / 5.0f)} * inner);
  }
  const Shape star = Star(c, outer - 0.8f, inner - 0.4f, 5, tilt).Grown(1.2f);
  canvas.Fill(star, gem.ramp.base);
  for (int i = 0; i < 5; ++i) {
    const Vec2 tip = tips[static_cast<std::size_t>(i)];
    for (const Vec2 valley : {valleys[static_cast<std::size_t>(i)], valleys[static_cast<std::size_t>((i + 4) % 5)]}) {
      // Outward normal of the facet's outer edge.
      Vec2 n = Normalized(Vec2{-(valley - tip).y, (valley - tip).x});
      if (Dot(n, Lerp(tip, valley, 0.5f) - c) < 0.0f) n = -n;
      const float lit = Dot(n, kTowardsLight);
      const Color tone = lit > 0.5f    ? gem.ramp.light
                         : lit > 0.0f  ? Mix(gem.ramp.base, gem.ramp.light, 0.35f)
                         : lit > -0.5f ? Mix(gem.ramp.base, gem.ramp.shade, 0.55f)
                                       : Mix(gem.ramp.shade, gem.deep, 0.6f);
      canvas.Fill(Polygon({c, tip, valley}).Grown(0.35f) & star, tone);
    }
  }
  // The ridges catch a thin line of light; a small table in the middle.
  for (const Vec2 tip : tips) canvas.Fill(Capsule(c, Lerp(c, tip, 0.92f), 0.45f), gem.ramp.light, {.opacity = 0.45f});
  const Shape table = Star(c, outer * 0.34f, inner * 0.42f, 5, tilt);
  canvas.Fill(table, gem.ramp.light, {.opacity = 0.45f});
  AddOutline(canvas, 3.0f, kInk);
  // Outside the ink line a pale rim and a soft glow: whatever the ground, light or dark, green or white, one of
  // the two bands stands apart from it, so a green star still reads on grass and a white one on snow.
  AddOutline(canvas, 3.2f, kStarRim);
  AddGlow(canvas, 6.0f, kStarRim.WithAlpha(0.7f));

  // The twinkle: a glint on the upper-left point that flares and dies once a loop.
  constexpr float kTwinkle[] = {0.2f, 0.75f, 1.0f, 0.5f, 0.0f, 0.0f};
  DrawSparkle(canvas, Lerp(c, tips[4], 0.55f) + Vec2{0.0f, -1.0f}, 7.5f * kTwinkle[frame], kTwinkle[frame]);
  const float small = frame == 4 ? 1.0f : (frame == 5 ? 0.5f : 0.0f);
  DrawSparkle(canvas, Lerp(c, tips[1], 0.6f), 4.0f * small, small * 0.9f);
  return canvas;
}

Canvas DrawSpinningCoin(int frame) {
  CheckFrame(frame, kCoinFrames, "coin");
  return DrawCoin(static_cast<float>(frame) / static_cast<float>(2 * kCoinFrames), 40, 1.8f);
}

Shape HeartShape(Vec2 centre, float size) {
  // Two round lobes tapering into the point: tapered capsules keep the sides tangent to the lobes,
  // and a triangle between their ends fills the middle, so the inside has no seam.
  const Vec2 left = centre + Vec2{-8.0f, -4.5f} * size;
  const Vec2 right = centre + Vec2{8.0f, -4.5f} * size;
  const Vec2 point = centre + Vec2{0.0f, 15.5f} * size;
  return TaperedCapsule(left, point, 9.2f * size, 1.6f * size) | TaperedCapsule(right, point, 9.2f * size, 1.6f * size) |
         Polygon({left, right, point});
}

void PaintHeart(Canvas& canvas, Vec2 centre, float size) {
  const Shape heart = HeartShape(centre, size);
  DrawToon(canvas, heart, kRed, {.outline = 1.4f * size, .shadeDepth = 4.5f * size, .rimDepth = 1.8f * size});
  DrawGloss(canvas, heart, centre + Vec2{-9.0f, -7.5f} * size, Vec2{4.2f, 2.8f} * size, 0.75f);
  canvas.Fill(Circle(centre + Vec2{-3.5f, -10.0f} * size, 1.4f * size), kWhite, {.opacity = 0.8f});
}

Canvas DrawHeart(int frame) {
  CheckFrame(frame, kHeartFrames, "heart");
  Canvas canvas(48, 44);
  // A beat: swells fast, settles, dips a little before the next one.
  constexpr float kBeat[] = {1.0f, 1.13f, 1.04f, 0.95f};
  const float size = 0.92f * kBeat[frame];
  // The heart's box runs from 13.7 above its middle to 17.1 below: centre that on the canvas.
  PaintHeart(canvas, {24.0f, 22.0f - 1.7f * size}, size);
  AddOutline(canvas, 2.2f, kInk);
  if (frame == 1) DrawSparkle(canvas, {14.0f, 12.0f}, 5.0f, 0.9f);
  return canvas;
}

Canvas DrawBomb(int frame) {
  CheckFrame(frame, kBombFrames, "bomb");
  Canvas canvas(52, 56);
  const Ramp body{Color::Hex(0x6b7396), Color::Hex(0x3a3f5a), Color::Hex(0x21233a)};
  const Vec2 c{22.0f, 34.5f};
  const float radius = 14.5f;

  // The fuse: a twisted cord curling up out of the cap.
  const Vec2 capAt = c + Vec2{std::cos(-kPi / 4.0f), std::sin(-kPi / 4.0f)} * (radius - 1.0f);
  const std::vector<Vec2> cord{capAt, capAt + Vec2{1.8f, -4.5f}, capAt + Vec2{1.0f, -9.0f}, capAt + Vec2{4.0f, -11.5f}, capAt + Vec2{8.0f, -12.5f}};
  const Shape fuse = Curve(cord, 1.9f, 1.5f);
  DrawToon(canvas, fuse, kWood, {.outline = 1.2f, .shadeDepth = 0.8f, .rimDepth = 0.0f});
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = Lerp(cord[static_cast<std::size_t>(i)], cord[static_cast<std::size_t>(i + 1)], 0.5f);
    canvas.Fill(Capsule(at + Vec2{-1.5f, -0.6f}, at + Vec2{1.5f, 0.6f}, 0.45f) & fuse, kWood.shade);
  }
  const Vec2 tip = cord.back() + Vec2{0.5f, -0.5f};
  canvas.Fill(Circle(tip, 1.8f), Color::Hex(0x3a2a22));

  const Shape ball = Circle(c, radius);
  DrawToon(canvas, ball, body, {.outline = 1.4f, .shadeDepth = 5.0f, .rimDepth = 2.0f});
  const Shape cap = RoundedRect(capAt, {5.5f, 4.2f}, 1.5f).Rotated(kPi / 4.0f, capAt);
  DrawToon(canvas, cap, kIron, {.outline = 1.3f, .shadeDepth = 1.8f, .rimDepth = 1.0f});
  canvas.Fill(Ellipse(capAt + Vec2{1.2f, -1.2f}, {2.6f, 1.5f}).Rotated(-kPi / 4.0f, capAt + Vec2{1.2f, -1.2f}), kIron.shade);
  DrawGloss(canvas, ball, c + Vec2{-7.0f, -7.5f}, {5.0f, 3.4f}, 0.7f);
  canvas.Fill(Circle(c + Vec2{-10.5f, -1.5f}, 1.5f), kWhite, {.opacity = 0.6f});
  AddOutline(canvas, 2.2f, kInk);

  // The spark fizzes: a flickering burst at the tip and sparks thrown off it, new each frame.
  constexpr float kFlare[] = {1.0f, 0.72f, 0.9f, 0.62f};
  const float flare = kFlare[frame];
  const float turn = 0.5f * static_cast<float>(frame);
  canvas.Fill(Circle(tip, 5.5f * flare + 1.0f), Color::Hex(0xffa23a), {.opacity = 0.6f, .feather = 4.0f});
  const Shape burst = Star(tip, 6.8f * flare, 2.7f * flare, 8, turn);
  canvas.Fill(burst.Grown(1.0f), Color::Hex(0xe0541f));
  canvas.Fill(burst, Color::Hex(0xffb43a));
  canvas.Fill(Star(tip, 4.8f * flare, 2.0f * flare, 8, turn + 0.2f), Color::Hex(0xffec7a));
  canvas.Fill(Circle(tip, 2.2f * flare), kWhite);
  Rng rng(31u + static_cast<std::uint64_t>(frame));
  for (int i = 0; i < 5; ++i) {
    const float a = rng.Range(-kPi * 0.95f, kPi * 0.1f);
    const float r = rng.Range(5.5f, 7.5f);
    const Vec2 at = tip + Vec2{std::cos(a), std::sin(a)} * r;
    canvas.Fill(Capsule(at, at - Vec2{std::cos(a), std::sin(a)} * 2.2f, 0.8f), Color::Hex(0xffe27a));
  }
  return canvas;
}

}  // namespace hb::art
