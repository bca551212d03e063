// Soft effect sprites: glowing area ring, character shadow, particle spark.
#include <cmath>

#include "recipes/palette.hpp"
#include "recipes/sprites.hpp"

namespace hb::art {

namespace {

float Gaussian(float x, float sigma) { return std::exp(-(x * x) / (2.0f * sigma * sigma)); }

}  // namespace

Canvas DrawZone() {
  Canvas canvas(256, 256);
  const Vec2 c = canvas.Centre();
  const float ringRadius = 110.0f;
  // Radial profile: faint tinted floor rising towards the edge, a bright ring with a white-hot core
  // and a halo that fades out before the sprite's border.
  canvas.Fill(Circle(c, 127.0f), Paint([c, ringRadius](Vec2 p) {
                const float r = Length(p - c);
                const float floor = r < ringRadius ? 0.07f + 0.16f * std::pow(r / ringRadius, 3.0f) : 0.0f;
                const float halo = 0.42f * Gaussian(r - ringRadius, r < ringRadius ? 9.0f : 6.0f);
                const float ring = 0.9f * Gaussian(r - ringRadius, 2.6f);
                const float alpha = std::min(1.0f, floor + halo + ring);
                const Color tint = Mix(palette::kZoneTeal, palette::kZoneCore, Gaussian(r - ringRadius, 1.8f));
                return tint.WithAlpha(alpha);
              }));
  // A dashed inner circle marks the area like a painted floor marking.
  const int dashes = 28;
  for (int i = 0; i < dashes; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(dashes);
    const float a1 = a0 + 2.0f * kPi / static_cast<float>(dashes) * 0.5f;
    const float r = ringRadius - 16.0f;
    canvas.Fill(Capsule(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, 1.6f),
                palette::kZoneTeal, {.opacity = 0.45f});
  }
  return canvas;
}

Canvas DrawShadow() {
  Canvas canvas(96, 40);
  const Vec2 c = canvas.Centre();
  canvas.Fill(Ellipse(c, {46.0f, 18.0f}),
              RadialGradient(c, 1.0f,
                             {{0.0f, palette::kGroundShadow.WithAlpha(0.55f)},
                              {0.6f, palette::kGroundShadow.WithAlpha(0.45f)},
                              {0.85f, palette::kGroundShadow.WithAlpha(0.18f)},
                              {1.0f, palette::kGroundShadow.WithAlpha(0.0f)}},
                             {46.0f, 18.0f}));
  return canvas;
}

Canvas DrawSpark() {
  Canvas canvas(32, 32);
  const Vec2 c = canvas.Centre();
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  canvas.Fill(Circle(c, 15.5f), RadialGradient(c, 15.5f,
                                               {{0.0f, white},
                                                {0.16f, white},
                                                {0.35f, white.WithAlpha(0.6f)},
                                                {0.65f, white.WithAlpha(0.16f)},
                                                {1.0f, white.WithAlpha(0.0f)}}));
  return canvas;
}

}  // namespace hb::art
