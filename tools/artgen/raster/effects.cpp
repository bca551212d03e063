/*
 * Derives outlines, shadows and glows from a canvas's coverage, and blurs, tints or fades it in
 * place. The three behind-the-art effects share one path: take a one-colour Silhouette, soften it
 * if needed, then composite it with Blend::Behind. Each treats everything already on the canvas as
 * the sprite, so call order matters: an outline added after a shadow surrounds the shadow too.
 */
#include "raster/effects.hpp"

#include <cmath>
#include <vector>

namespace hb::art {

namespace {

std::vector<float> GaussianKernel(float sigma) {
  // Reaches three sigmas each side, where the curve is almost zero: sigma 1 gives radius 3 and 7
  // weights. Sigma must be positive, which Blur ensures.
  const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
  std::vector<float> kernel(static_cast<std::size_t>(radius) * 2 + 1);
  float sum = 0.0f;
  for (int i = -radius; i <= radius; ++i) {
    const float w = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = w;
    sum += w;
  }
  // Weights that sum to 1 keep flat areas at the same brightness and coverage.
  for (float& w : kernel) w /= sum;
  return kernel;
}

// The remainder takes the sign of i, hence the second step: i = -1 with n = 8 gives 7.
int WrapIndex(int i, int n) { return ((i % n) + n) % n; }

// One pass of the separable blur; `horizontal` picks the axis.
Canvas BlurPass(const Canvas& src, const std::vector<float>& kernel, bool horizontal, Edges edges) {
  const int radius = static_cast<int>(kernel.size() / 2);
  Canvas out(src.Width(), src.Height());
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      Pixel sum{};
      for (int k = -radius; k <= radius; ++k) {
        int sx = horizontal ? x + k : x;
        int sy = horizontal ? y : y + k;
        if (edges == Edges::Wrap) {
          sx = WrapIndex(sx, src.Width());
          sy = WrapIndex(sy, src.Height());
        }
        sum = sum + src.Get(sx, sy) * kernel[static_cast<std::size_t>(k + radius)];
      }
      out.At(x, y) = sum;
    }
  }
  return out;
}

}  // namespace

void Blur(Canvas& canvas, float sigma, Edges edges) {
  if (sigma <= 0.0f || canvas.Empty()) return;
  const std::vector<float> kernel = GaussianKernel(sigma);
  // A Gaussian splits into a row pass and a column pass, so each pixel costs two kernel lengths
  // instead of a kernel squared.
  canvas = BlurPass(BlurPass(canvas, kernel, true, edges), kernel, false, edges);
}

Canvas Silhouette(const Canvas& canvas, Color color, float grow) {
  Canvas out(canvas.Width(), canvas.Height());
  // An opaque neighbour still contributes until it is grow + 1 pixels away, hence the extra pixel.
  // With grow at or below 0 the original coverage comes back unchanged; it never shrinks.
  const int reach = static_cast<int>(std::ceil(std::max(grow, 0.0f))) + 1;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // A neighbour with coverage a has the shape's edge about (0.5 - a) px beyond its centre, so
      // the grown edge reaches us with coverage grow - distance + a: smooth, not stair-stepped.
      float coverage = canvas.At(x, y).a;
      for (int dy = -reach; dy <= reach && coverage < 1.0f; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const float a = canvas.Get(x + dx, y + dy).a;
          if (a <= 0.0f) continue;
          const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          coverage = std::max(coverage, Clamp01(grow - dist + a));
        }
      }
      out.At(x, y) = Premultiply(color.WithAlpha(color.a * coverage));
    }
  }
  return out;
}

void AddOutline(Canvas& canvas, float width, Color color) {
  canvas.Draw(Silhouette(canvas, color, width), 0, 0, {.blend = Blend::Behind});
}

void AddDropShadow(Canvas& canvas, Vec2 offset, float blur, Color color) {
  Canvas shadow = Silhouette(canvas, color);
  Blur(shadow, blur);
  // Draw takes whole pixels, so an offset of 1.4 moves the shadow by 1.
  canvas.Draw(shadow, static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
              {.blend = Blend::Behind});
}

void AddGlow(Canvas& canvas, float radius, Color color) {
  // Growing first keeps the halo strong at the sprite's edge once blurred: radius 8 grows by 2,
  // then blurs with sigma 4.
  Canvas glow = Silhouette(canvas, color, radius * 0.25f);
  Blur(glow, radius * 0.5f);
  canvas.Draw(glow, 0, 0, {.blend = Blend::Behind});
}

void Tint(Canvas& canvas, Color color, float amount) {
  const float t = Clamp01(amount);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      Pixel& p = canvas.At(x, y);
      if (p.a <= 0.0f) continue;
      // Mixing needs straight colour, and the old alpha is then restored: half-covered white
      // tinted halfway to red becomes (1, 0.5, 0.5) at alpha 0.5.
      p = Premultiply(Mix(Unpremultiply(p), color.WithAlpha(1.0f), t).WithAlpha(p.a));
    }
  }
}

void Fade(Canvas& canvas, float opacity) {
  const float o = Clamp01(opacity);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = canvas.At(x, y) * o;
  }
}

}  // namespace hb::art
