/*
 * Paints short-lived effects straight into a canvas the caller owns. No function keeps state
 * between calls, so the caller animates an effect by passing a new frame, t, phase or head each
 * time. Solid shapes are layered from the ink outwards in: dark line first, then body colour, then
 * highlight. HitFlash tints the canvas it is given, so the figure has to be drawn before it.
 */
#include "recipes/character_fx.hpp"

#include <cmath>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/palette.hpp"

namespace hb::art {

void HitFlash(Canvas& canvas, int frame) {
  switch (frame) {
    case 0:
      Tint(canvas, Color::Hex(0xffe4e0), 0.6f);
      break;
    case 1:
      Tint(canvas, Color::Hex(0xff3b3b), 0.5f);
      break;
    // Takes frame 2 and also any other number, so an index out of range gives the faint red and no
    // error.
    default:
      Tint(canvas, Color::Hex(0xff4a4a), 0.22f);
      break;
  }
}

// The generator restarts from the seed on every call, so one seed keeps the same puffs through all
// frames and only t moves them. Adding or reordering the random draws changes every cloud.
void DrawPoof(Canvas& canvas, Vec2 centre, float radius, float t, unsigned seed) {
  Rng rng(seed);
  // The square root makes the cloud spread fast and then slow down: the factor is 0.45 at t 0,
  // 0.825 at t 0.25 and 1.2 at t 1.
  const float grow = 0.45f + 0.75f * std::sqrt(Clamp01(t));
  const float fade = 1.0f - Smoothstep(0.45f, 1.0f, t);
  if (fade <= 0.0f) return;
  const Color puffLight = Color::Hex(0xffffff);
  const Color puffShade = Color::Hex(0xcfd3e6);
  const int puffs = 7;
  for (int i = 0; i < puffs; ++i) {
    // The jitter is at most a fifth of a step either way, so neighbouring puffs stay at least 0.6
    // of a step apart.
    const float angle = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(puffs);
    const float reach = radius * grow * rng.Range(0.55f, 0.8f);
    const Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle) * 0.6f} * reach;
    const float r = radius * rng.Range(0.3f, 0.42f) * (1.15f - 0.45f * t);
    const Shape puff = Circle(at, r);
    canvas.Fill(puff.Grown(1.6f), palette::kInk, {.opacity = 0.55f * fade});
    canvas.Fill(puff, puffShade, {.opacity = fade});
    canvas.Fill(puff - puff.Moved({r * 0.25f, r * 0.35f}), puffLight, {.opacity = fade});
  }
  // A small bright core for the first instant.
  if (t < 0.35f) {
    // The core would shrink to nothing at t 0.5; it is cut off at 0.35, while the factor is still
    // 0.3.
    const float core = radius * 0.45f * (1.0f - t * 2.0f);
    canvas.Fill(Star(centre, core * 1.6f, core * 0.6f, 8), Color::Hex(0xfff6c9), {.opacity = 0.9f});
  }
}

void DrawDizzyStars(Canvas& canvas, Vec2 centre, Vec2 radii, float phase, float size) {
  for (int i = 0; i < 3; ++i) {
    const float a = phase + 2.0f * kPi * static_cast<float>(i) / 3.0f;
    const Vec2 at = centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
    // With y pointing down, a positive sine is the near side of the ring: stars grow to 1.05 of
    // the size there and shrink to 0.55 at the back.
    const float s = size * (0.8f + 0.25f * std::sin(a));
    const Shape star = Star(at, s, s * 0.45f, 5, a * 0.3f);
    canvas.Fill(star.Grown(1.4f), palette::kInk);
    canvas.Fill(star, palette::kGold.base);
    canvas.Fill(star - star.Moved({0.8f, 1.0f}), palette::kGold.light);
  }
}

void DrawSparkle(Canvas& canvas, Vec2 at, float size, float opacity) {
  // A size of 0 means no glint, which lets the chest keep a plain table of sizes per frame.
  if (size <= 0.0f || opacity <= 0.0f) return;
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  canvas.Fill(Circle(at, size * 0.9f), white, {.opacity = 0.35f * opacity, .feather = size});
  canvas.Fill(Star(at, size, size * 0.2f, 4), white, {.opacity = opacity});
  canvas.Fill(Star(at, size * 0.55f, size * 0.14f, 4, kPi / 4.0f), white, {.opacity = 0.8f * opacity});
}

void DrawSweep(Canvas& canvas, const Sweep& sweep, const Shape& keep) {
  const Shape band = (Ellipse(sweep.centre, sweep.radii * sweep.outer) - Ellipse(sweep.centre, sweep.radii * sweep.inner)) & keep;
  canvas.Fill(band, Paint([sweep](Vec2 p) {
                // Dividing by the radii turns the ellipse into a unit circle, so neither radius
                // may be zero.
                const Vec2 u{(p.x - sweep.centre.x) / sweep.radii.x, (p.y - sweep.centre.y) / sweep.radii.y};
                const float r = Length(u);
                float behind = std::atan2(u.y, u.x) - sweep.head;
                // The remainder keeps its sign, so negative angles get a full turn added: -3.5
                // becomes about 2.78.
                behind = std::fmod(behind, 2.0f * kPi);
                if (behind < 0.0f) behind += 2.0f * kPi;
                if (behind > sweep.span) return Color{1.0f, 1.0f, 1.0f, 0.0f};
                const float along = 1.0f - behind / sweep.span;
                // Thickest just behind the blade, thinning to a point along the tail.
                const float reach = sweep.inner + (sweep.outer - sweep.inner) * (1.0f - 0.92f * std::sqrt(along));
                // With the default band of 0.6 to 1.08, reach is about 0.64 at the head and 1.08
                // at the tail's end, where no width is left.
                const float across = Smoothstep(reach - 0.05f, reach + 0.05f, r) * (1.0f - Smoothstep(sweep.outer - 0.03f, sweep.outer, r));
                // White core, pale blue towards the outer edge, and a deeper blue rim so it shows on snow too.
                const float edge = Smoothstep(sweep.outer - 0.22f, sweep.outer - 0.08f, r);
                const float rim = Smoothstep(sweep.outer - 0.09f, sweep.outer - 0.045f, r);
                Color tone = Mix(Color::Hex(0xffffff), Color::Hex(0xc4ecff), edge);
                tone = Mix(tone, Color::Hex(0x4f9fe0), rim);
                return tone.WithAlpha(sweep.opacity * across * std::sqrt(along));
              }));
}

}  // namespace hb::art
