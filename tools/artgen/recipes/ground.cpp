// Seamless meadow ground tile. Kept low in contrast so characters and pickups read on top of it.
#include <cmath>

#include "raster/noise.hpp"
#include "recipes/sprites.hpp"

namespace hb::art {

namespace {

constexpr int kTile = 256;

constexpr Color kGrassDark = Color::Hex(0x70b44c);
constexpr Color kGrassLight = Color::Hex(0x82c75a);
constexpr Color kEarth = Color::Hex(0xb3a669);
constexpr Color kBlade = Color::Hex(0x5b9d3f);
constexpr Color kBladeTip = Color::Hex(0x97d56c);

// Paints the shape and its copies one tile away, so anything crossing an edge re-enters opposite.
void FillWrapped(Canvas& canvas, const Shape& shape, const Paint& paint, Brush brush = {}) {
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      canvas.Fill(shape.Moved({static_cast<float>(ox * kTile), static_cast<float>(oy * kTile)}), paint, brush);
    }
  }
}

}  // namespace

Canvas DrawGroundTile() {
  Canvas canvas(kTile, kTile);
  const float size = static_cast<float>(kTile);

  // Broad patches of lighter and darker grass, fine mottling, and a few worn earthy spots. Each noise
  // spans a whole number of its periods across the tile, so the pattern wraps at the edges.
  canvas.Fill(RoundedBox({0.0f, 0.0f}, {size, size}, 0.0f), Paint([size](Vec2 p) {
                const float broad = TileableFractalNoise(p * (4.0f / size), 4, 4, 7u);
                const float fine = TileableFractalNoise(p * (32.0f / size), 32, 2, 8u);
                const float worn = TileableFractalNoise(p * (4.0f / size), 4, 3, 9u);
                Color c = Mix(kGrassDark, kGrassLight, Smoothstep(0.3f, 0.7f, broad));
                c = Mix(c, fine > 0.5f ? kGrassLight : kGrassDark, std::abs(fine - 0.5f) * 0.6f);
                return Mix(c, kEarth, 0.3f * Smoothstep(0.6f, 0.75f, worn));
              }));

  Rng rng(20240611u);
  // Grass tufts: a few tapered blades fanning out of one root.
  for (int i = 0; i < 30; ++i) {
    const Vec2 root{rng.Range(0.0f, size), rng.Range(0.0f, size)};
    const int blades = rng.Between(3, 5);
    const float height = rng.Range(7.0f, 11.0f);
    for (int b = 0; b < blades; ++b) {
      const float spread = (static_cast<float>(b) - static_cast<float>(blades - 1) * 0.5f) * 0.42f + rng.Range(-0.12f, 0.12f);
      const Vec2 base = root + Vec2{spread * 3.0f, 0.0f};
      const Vec2 tip = base + Rotate({0.0f, -height * rng.Range(0.75f, 1.0f)}, spread);
      FillWrapped(canvas, TaperedCapsule(base, tip, 1.7f, 0.5f),
                  LinearGradient(base, tip, {{0.0f, kBlade}, {1.0f, kBladeTip}}), {.opacity = 0.55f});
    }
  }

  // Pebbles: small, pale and flat, with a darker underside.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{rng.Range(0.0f, size), rng.Range(0.0f, size)};
    const Vec2 radii{rng.Range(2.2f, 3.8f), rng.Range(1.6f, 2.4f)};
    FillWrapped(canvas, Ellipse(at + Vec2{0.5f, 1.0f}, radii), Color::Hex(0x4f7f36), {.opacity = 0.3f});
    FillWrapped(canvas, Ellipse(at, radii), Color::Hex(0xb9c493), {.opacity = 0.4f});
  }

  return canvas;
}

}  // namespace hb::art
