// World props and pickups: wooden crate, barrel, spinning coin.
#include <cmath>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/palette.hpp"
#include "recipes/sprites.hpp"
#include "recipes/toon.hpp"
#include "recipes/wood.hpp"

namespace hb::art {

using namespace palette;

Paint WoodGrain(const Ramp& ramp, Vec2 along, std::uint32_t seed) {
  const Vec2 a = Normalized(along);
  return Paint([ramp, a, seed](Vec2 p) {
    const Vec2 local{Dot(p, a), Cross(a, p)};
    const float streak = TileableFractalNoise({local.x / 22.0f, local.y / 2.6f}, 64, 2, seed);
    const float t = Smoothstep(0.35f, 0.75f, streak);
    return Mix(Mix(ramp.base, ramp.light, 0.12f), Mix(ramp.base, ramp.shade, 0.45f), t);
  });
}

void DrawPlank(Canvas& canvas, const Shape& plank, const Ramp& ramp, Vec2 along, std::uint32_t seed) {
  canvas.Fill(plank.Grown(1.2f), kInk);
  canvas.Fill(plank, WoodGrain(ramp, along, seed));
  canvas.Fill(plank - plank.Moved(kTowardsLight * 2.5f), ramp.shade, {.opacity = 0.9f});
  const Shape inner = plank.Grown(-1.0f);
  canvas.Fill(inner - inner.Moved(-kTowardsLight * 1.4f), ramp.light, {.opacity = 0.8f});
}

void DrawNail(Canvas& canvas, Vec2 at) {
  canvas.Fill(Circle(at, 2.2f), kIron.shade);
  canvas.Fill(Circle(at + Vec2{-0.5f, -0.5f}, 1.2f), kIron.light);
}

Canvas DrawCrate() {
  Canvas canvas(96, 96);
  // Seen from the front and a little above: a lid strip on top of the front face.
  const Vec2 min{12.0f, 13.0f};
  const Vec2 max{84.0f, 88.0f};
  const float lidBottom = 29.0f;

  // Dark inside, visible in the gaps between planks.
  canvas.Fill(RoundedBox(min, max, 5.0f), kDarkWood.shade);

  // Lid: two boards running sideways.
  const float lidStep = (lidBottom - min.y) / 2.0f;
  for (int i = 0; i < 2; ++i) {
    const float y0 = min.y + lidStep * static_cast<float>(i);
    DrawPlank(canvas, RoundedBox({min.x + 1.5f, y0 + 0.8f}, {max.x - 1.5f, y0 + lidStep - 0.8f}, 2.0f),
              {Lighten(kWood.light, 0.15f), kWood.light, kWood.base}, {1.0f, 0.0f}, 11u + static_cast<std::uint32_t>(i));
  }

  // Front face: inner boards, a diagonal brace, then the frame over them.
  const Vec2 faceMin{min.x, lidBottom};
  const float frame = 8.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = (max.y - faceMin.y - frame * 2.0f) / 3.0f;
    const float y0 = faceMin.y + frame + h * static_cast<float>(i);
    DrawPlank(canvas, RoundedBox({faceMin.x + frame, y0 + 0.7f}, {max.x - frame, y0 + h - 0.7f}, 1.5f), kDarkWood,
              {1.0f, 0.0f}, 21u + static_cast<std::uint32_t>(i));
  }
  const Vec2 braceA{faceMin.x + frame + 2.0f, max.y - frame - 2.0f};
  const Vec2 braceB{max.x - frame - 2.0f, faceMin.y + frame + 2.0f};
  const Shape inside = RoundedBox({faceMin.x + frame, faceMin.y + frame}, {max.x - frame, max.y - frame}, 0.0f);
  DrawPlank(canvas, Capsule(braceA, braceB, 5.0f) & inside, kWood, braceB - braceA, 31u);

  DrawPlank(canvas, RoundedBox({faceMin.x, faceMin.y}, {max.x, faceMin.y + frame}, 2.0f), kWood, {1.0f, 0.0f}, 41u);
  DrawPlank(canvas, RoundedBox({faceMin.x, max.y - frame}, {max.x, max.y}, 2.0f), kWood, {1.0f, 0.0f}, 42u);
  DrawPlank(canvas, RoundedBox({faceMin.x, faceMin.y}, {faceMin.x + frame, max.y}, 2.0f), kWood, {0.0f, 1.0f}, 43u);
  DrawPlank(canvas, RoundedBox({max.x - frame, faceMin.y}, {max.x, max.y}, 2.0f), kWood, {0.0f, 1.0f}, 44u);

  for (Vec2 nail : {Vec2{faceMin.x + 4.0f, faceMin.y + 4.0f}, Vec2{max.x - 4.0f, faceMin.y + 4.0f},
                    Vec2{faceMin.x + 4.0f, max.y - 4.0f}, Vec2{max.x - 4.0f, max.y - 4.0f}}) {
    DrawNail(canvas, nail);
  }

  AddOutline(canvas, 2.6f, kInk);
  return canvas;
}

Canvas DrawBarrel() {
  Canvas canvas(80, 96);
  const float cx = 40.0f;
  const float top = 20.0f;
  const float bottom = 83.0f;
  // Staves bulge out in the middle; the bottom rim curves towards the viewer.
  const Shape bulge = Ellipse({cx, (top + bottom) * 0.5f}, {29.0f, 50.0f});
  const Shape body = (bulge & RoundedBox({0.0f, top}, {80.0f, bottom}, 0.0f)) | Ellipse({cx, bottom}, {22.0f, 6.0f});
  const auto halfWidthAt = [&](float y) {
    const float dy = (y - (top + bottom) * 0.5f) / 50.0f;
    return 29.0f * std::sqrt(std::max(0.0f, 1.0f - dy * dy));
  };

  canvas.Fill(body.Grown(1.4f), kInk);
  // Round sides: dark at both edges, brightest a little left of centre where the light hits.
  canvas.Fill(body, LinearGradient({cx - 29.0f, 0.0f}, {cx + 29.0f, 0.0f},
                                   {{0.0f, kWood.shade},
                                    {0.3f, Mix(kWood.base, kWood.light, 0.55f)},
                                    {0.55f, kWood.base},
                                    {1.0f, Mix(kWood.shade, kInk, 0.25f)}}));
  // Grooves between staves, following the bulge.
  for (int k = -2; k <= 2; ++k) {
    const float f = static_cast<float>(k) / 2.8f;
    for (int seg = 0; seg < 6; ++seg) {
      const float y0 = top + (bottom - top) * static_cast<float>(seg) / 6.0f;
      const float y1 = top + (bottom - top) * static_cast<float>(seg + 1) / 6.0f;
      canvas.Fill(Capsule({cx + f * halfWidthAt(y0), y0}, {cx + f * halfWidthAt(y1), y1}, 0.7f) & body,
                  kDarkWood.shade, {.opacity = 0.7f});
    }
  }

  // Iron hoops curve with the barrel.
  for (float y : {31.0f, 70.0f}) {
    const Shape hoop = body & (Ellipse({cx, y + 3.0f}, {40.0f, 9.0f}) - Ellipse({cx, y - 3.0f}, {40.0f, 9.0f}));
    canvas.Fill(hoop.Grown(1.0f) & body, kInk);
    canvas.Fill(hoop, LinearGradient({cx - 29.0f, 0.0f}, {cx + 29.0f, 0.0f},
                                     {{0.0f, kIron.shade}, {0.3f, kIron.light}, {0.6f, kIron.base}, {1.0f, kIron.shade}}));
    for (float side : {-1.0f, 1.0f}) DrawNail(canvas, {cx + side * (halfWidthAt(y + 9.0f) - 6.0f), y + 8.0f});
  }

  // Lid seen from above, sunk inside the rim.
  const Shape rim = Ellipse({cx, top}, {halfWidthAt(top), 7.5f});
  DrawToon(canvas, rim, {kWood.light, Mix(kWood.light, kWood.base, 0.4f), kWood.base}, {.outline = 1.4f, .shadeDepth = 0.0f, .rimDepth = 0.0f});
  const Shape lid = Ellipse({cx, top + 0.8f}, {halfWidthAt(top) - 4.0f, 5.0f});
  canvas.Fill(lid, WoodGrain(kDarkWood, {1.0f, 0.0f}, 51u));
  canvas.Fill(lid - lid.Moved({0.0f, 2.0f}), kDarkWood.shade);
  canvas.Fill(Capsule({cx - 8.0f, top + 1.0f}, {cx + 8.0f, top + 1.0f}, 0.6f) & lid, kDarkWood.shade);
  DrawGloss(canvas, body, {cx - 14.0f, 48.0f}, {3.0f, 10.0f}, 0.35f);

  AddOutline(canvas, 2.4f, kInk);
  return canvas;
}

Canvas DrawCoin(float spin) { return DrawCoin(spin, 64, 2.2f); }

Canvas DrawCoin(float spin, int size, float outline) {
  Canvas canvas(size, size);
  // Laid out for a 64 px canvas and scaled to the one asked for.
  const float s = static_cast<float>(size) / 64.0f;
  const Vec2 c{32.0f * s, 32.0f * s};
  const float radius = 24.0f * s;
  const float thickness = 6.0f * s;
  const float angle = spin * 2.0f * kPi;
  const float facing = std::cos(angle);  // 1 front, -1 back, 0 edge-on
  const float width = std::max(std::abs(facing), 0.06f);
  const float edge = thickness * std::sin(angle);  // how far the far face peeks out sideways

  const Vec2 nearCentre = c + Vec2{edge * 0.5f, 0.0f};
  const Vec2 farCentre = c - Vec2{edge * 0.5f, 0.0f};
  const Shape nearFace = Ellipse(nearCentre, {radius * width, radius});
  const Shape farFace = Ellipse(farCentre, {radius * width, radius});
  // The rim between the faces: the swept ellipse, approximated by a few in-between copies.
  Shape rim = farFace;
  for (int i = 1; i < 4; ++i) rim = rim | Ellipse(Lerp(farCentre, nearCentre, static_cast<float>(i) / 4.0f), {radius * width, radius});

  canvas.Fill(rim, LinearGradient({0.0f, c.y - radius}, {0.0f, c.y + radius}, {{0.0f, kGold.base}, {1.0f, kGold.shade}}));
  canvas.Fill(rim - nearFace, Darken(kGold.shade, 0.25f));
  // Ridges along the rim catch the light in stripes.
  for (int i = -5; i <= 5; ++i) {
    const float y = c.y + static_cast<float>(i) * radius / 5.5f;
    canvas.Fill(Capsule({c.x - radius - 8.0f * s, y}, {c.x + radius + 8.0f * s, y}, 0.6f * s) & (rim - nearFace), kGold.base,
                {.opacity = 0.6f});
  }

  // Face: raised rim, sunken field, star emblem, all squeezed with the spin.
  // Both faces are struck alike, so half a turn loops seamlessly.
  const Ramp& face = kGold;
  canvas.Fill(nearFace, RadialGradient(nearCentre + Vec2{-6.0f * width * s, -8.0f * s}, radius * 1.4f,
                                       {{0.0f, face.light}, {0.45f, face.base}, {1.0f, face.shade}}, {width, 1.0f}));
  const Shape field = Ellipse(nearCentre, {radius * 0.74f * width, radius * 0.74f});
  canvas.Fill(field.Grown(1.2f * s) - field, Darken(kGold.shade, 0.2f), {.opacity = 0.8f});
  canvas.Fill(field, RadialGradient(nearCentre + Vec2{4.0f * width * s, 6.0f * s}, radius,
                                    {{0.0f, face.base}, {1.0f, Mix(face.base, face.shade, 0.55f)}}, {width, 1.0f}));
  const Shape star = Star(nearCentre, radius * 0.5f, radius * 0.22f, 5).Scaled({width, 1.0f}, nearCentre);
  canvas.Fill(star.Moved({0.0f, 1.2f * s}), Darken(kGold.shade, 0.25f));
  canvas.Fill(star, LinearGradient({0.0f, c.y - 10.0f * s}, {0.0f, c.y + 10.0f * s}, {{0.0f, kGold.light}, {1.0f, kGold.base}}));

  // A diagonal glint sweeping across the face as it turns.
  const float sweep = (-18.0f + 36.0f * spin * 2.0f) * s;
  const Shape glint = Polygon({{c.x + sweep - 4.0f * s, c.y - 30.0f * s}, {c.x + sweep + 4.0f * s, c.y - 30.0f * s},
                               {c.x + sweep - 10.0f * s, c.y + 30.0f * s}, {c.x + sweep - 18.0f * s, c.y + 30.0f * s}});
  canvas.Fill(glint & nearFace.Grown(-1.5f * s), Color{1.0f, 1.0f, 1.0f, 1.0f}, {.opacity = 0.45f * width});
  DrawGloss(canvas, nearFace.Grown(-2.0f * s), nearCentre + Vec2{-11.0f * width * s, -12.0f * s}, {(4.0f * width + 0.5f) * s, 3.0f * s}, 0.8f);

  AddOutline(canvas, outline, kInk);
  return canvas;
}

}  // namespace hb::art
