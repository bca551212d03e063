// Skill effects lying on the ground round the hero: the axe's swept hit area and the good light.
// Both are drawn in the ground's perspective (circles squashed into ellipses) and stay mostly
// see-through, so the hero and the crowd read through them.
#include <cmath>
#include <stdexcept>

#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

float Gaussian(float x, float sigma) { return std::exp(-(x * x) / (2.0f * sigma * sigma)); }

// One frame of the sweep: where the leading edge is (radians round the hero, 0 to his right and
// pi/2 towards the viewer), how far the tail trails behind it, how deep the band is at the head
// and how strongly it shows.
struct SweepFrame {
  float head;
  float span;
  float depth;
  float opacity;
};

// A full turn round the hero, following the axe: it flares up, sweeps on and fades out.
constexpr SweepFrame kSweepFrames[kAxeSweepFrames] = {
    {-1.10f, 1.0f, 0.5f, 0.85f}, {0.05f, 2.0f, 0.56f, 1.0f},  {1.20f, 2.8f, 0.56f, 1.0f},
    {2.35f, 3.3f, 0.5f, 0.85f}, {3.50f, 3.4f, 0.4f, 0.55f}, {4.65f, 3.2f, 0.3f, 0.28f},
};

}  // namespace

Canvas DrawAxeSweep(int frame) {
  if (frame < 0 || frame >= kAxeSweepFrames) throw std::invalid_argument("axe sweep frame out of range");
  Canvas canvas(200, 140);
  const Vec2 c = canvas.Centre();
  const Vec2 radii{93.0f, 63.0f};
  const SweepFrame f = kSweepFrames[frame];

  // How far behind the leading edge an angle lies, and the band's inner edge there: deep just
  // behind the blade, rounding off at its tip and thinning to nothing along the tail.
  const auto behindOf = [f](float angle) {
    float behind = std::fmod(f.head - angle, 2.0f * kPi);
    if (behind < 0.0f) behind += 2.0f * kPi;
    return behind > 2.0f * kPi - 0.2f ? behind - 2.0f * kPi : behind;
  };
  const auto innerAt = [f](float behind) {
    const float along = Clamp01(1.0f - behind / f.span);
    const float tip = Smoothstep(-0.02f, 0.22f, behind);
    return 1.0f - f.depth * std::pow(along, 0.6f) * tip;
  };

  canvas.Fill(Ellipse(c, radii * 1.03f), Paint([=](Vec2 p) {
                const Vec2 u{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                const float r = Length(u);
                const float behind = behindOf(std::atan2(u.y, u.x));
                if (behind < -0.05f || behind > f.span) return kWhite.WithAlpha(0.0f);
                const float along = Clamp01(1.0f - behind / f.span);
                const float lead = Smoothstep(-0.03f, 0.015f, behind);
                const float reach = innerAt(behind);
                const float outer = 1.0f - 0.05f * (1.0f - along);
                // Anti-aliased edges, about a pixel and a half wide.
                const float inside = Smoothstep(reach - 0.018f, reach + 0.004f, r) * (1.0f - Smoothstep(outer - 0.01f, outer + 0.012f, r));
                // The swept ground inside the band keeps a faint golden wash: the area the axe covers.
                const float wash = 0.1f * along * (1.0f - Smoothstep(reach - 0.01f, reach + 0.01f, r)) * Smoothstep(0.0f, 0.35f, r) * lead;
                if (inside <= 0.0f) return kGold.light.WithAlpha(wash * f.opacity);
                const float w = Clamp01((r - reach) / std::max(outer - reach, 1e-3f));
                // Thin streaks along the band make it read as motion.
                float streak = 0.0f;
                for (const auto& [at, from] : {std::pair{0.28f, 0.35f}, std::pair{0.52f, 0.15f}, std::pair{0.74f, 0.5f}}) {
                  streak = std::max(streak, Gaussian(w - at, 0.035f) * Smoothstep(from, from + 0.2f, along));
                }
                const float rim = Smoothstep(0.8f, 0.93f, w);
                const float glow = Smoothstep(0.5f, 0.0f, behind) * 0.4f;
                Color tone = Mix(kWhite, kGold.light, Smoothstep(0.3f, 0.8f, w));
                tone = Mix(tone, kGold.base, rim);
                const float alpha = (0.34f + 0.3f * w * w + 0.3f * streak + 0.45f * rim + glow) * std::pow(along, 0.6f) * lead;
                return tone.WithAlpha(std::min(alpha, 0.92f) * inside * f.opacity);
              }));

  // Glints thrown off the blade's tip while the swing is at full speed.
  if (f.opacity >= 0.8f) {
    const float a = f.head - 0.08f;
    const Vec2 tip = c + Vec2{std::cos(a) * radii.x * 0.93f, std::sin(a) * radii.y * 0.93f};
    DrawSparkle(canvas, tip, 7.0f * f.opacity, 0.9f * f.opacity);
    const float b = f.head - 0.45f;
    DrawSparkle(canvas, c + Vec2{std::cos(b) * radii.x * 0.8f, std::sin(b) * radii.y * 0.8f}, 3.5f, 0.6f * f.opacity);
  }
  return canvas;
}

Canvas DrawGoodLight(int frame) {
  if (frame < 0 || frame >= kGoodLightFrames) throw std::invalid_argument("good light frame out of range");
  Canvas canvas(256, 200);
  const Vec2 c = canvas.Centre();
  const Vec2 radii{123.0f, 95.0f};
  const float t = static_cast<float>(frame) / static_cast<float>(kGoodLightFrames);
  const float beat = std::cos(2.0f * kPi * t);  // 1 at the start of the loop, -1 half way
  constexpr int kRays = 6;  // long ones, with a short one between each two
  // The rays turn by one spacing per loop, so the last frame runs into the first.
  const float turn = 2.0f * kPi / static_cast<float>(kRays) * t;
  const Color core = Mix(kWhite, kGold.light, 0.45f);

  canvas.Fill(Ellipse(c, radii), Paint([=](Vec2 p) {
                const Vec2 u{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                const float r = Length(u);
                const float a = std::atan2(u.y, u.x);
                // A faint floor of light, warm under the hero and stronger towards the rim and on the near side.
                const float near = 1.0f + 0.18f * u.y;
                float alpha = (0.06f + 0.1f * r * r + 0.1f * Gaussian(r, 0.22f)) * (1.0f - Smoothstep(0.88f, 1.0f, r)) * (0.9f + 0.1f * beat);
                // The edge: a bright ring in a soft halo, swelling on the beat, and a fainter one inside it.
                const float edge = 0.87f + 0.012f * beat;
                const float ring = 0.5f * Gaussian(r - edge, 0.017f) + 0.2f * Gaussian(r - edge, 0.055f) + 0.16f * Gaussian(r - (edge - 0.07f), 0.008f);
                // Broad soft rays, long and short alternating, turning slowly, faded at both ends.
                const float longRays = std::pow(std::max(0.0f, std::cos(static_cast<float>(kRays) * (a - turn))), 6.0f);
                const float shortRays = std::pow(std::max(0.0f, -std::cos(static_cast<float>(kRays) * (a - turn))), 8.0f);
                const float rays = 0.2f * longRays * Smoothstep(0.12f, 0.32f, r) * (1.0f - Smoothstep(0.6f, 0.84f, r)) +
                                   0.13f * shortRays * Smoothstep(0.22f, 0.38f, r) * (1.0f - Smoothstep(0.5f, 0.68f, r));
                // A ring of beads inside, turning the other way.
                const float beads = std::pow(std::max(0.0f, std::cos(24.0f * (a + 0.75f * turn))), 24.0f);
                const float inner = 0.36f * Gaussian(r - 0.47f, 0.014f) * beads + 0.08f * Gaussian(r - 0.47f, 0.01f);
                // A ripple running outwards once a loop, gone at either end of it.
                const float ripple = 0.22f * std::sin(kPi * t) * Gaussian(r - (0.2f + 0.62f * t), 0.025f);
                alpha = (alpha + ring + rays + inner + ripple) * near;
                const float hot = Clamp01(ring * 1.6f + inner * 2.0f);
                const Color tone = Mix(Mix(kGold.light, kGold.base, 0.2f + 0.35f * r), core, hot);
                return tone.WithAlpha(std::min(alpha, 0.85f));
              }));

  // Motes of light drifting round the rim by one place a loop, each twinkling at its own time;
  // at the end of the loop every mote has the place and the glow of the one before it.
  for (int i = 0; i < 6; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f + 0.4f - turn;
    const float bright = 0.5f + 0.5f * std::cos(2.0f * kPi * (5.0f * t + static_cast<float>(i)) / 6.0f);
    const Vec2 at = c + Vec2{std::cos(a) * radii.x * 0.72f, std::sin(a) * radii.y * 0.72f};
    DrawSparkle(canvas, at, 3.0f + 3.5f * bright, 0.35f + 0.5f * bright);
  }
  return canvas;
}

}  // namespace hb::art
