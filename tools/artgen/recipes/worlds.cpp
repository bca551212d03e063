// Ground tiles and menu badges of the five worlds.
//
// How the tiles stay seamless in any arrangement: the ground colour comes from a noise field that
// is the same for every tile of a world along a band at the edges and blends into a noise field of
// the tile's own further in. Details (rocks, flowers, puddles, paths, cracks) are kept inside that
// band; the few small ones that do cross an edge are the same on every tile and wrap around.
// Colours stay close together so characters read clearly on top.
#include "recipes/worlds.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

// The tile's side as a float for the geometry below. Fixed spots further down, such as 254 and 255
// by the far edges and the badge centre at 128, are laid out for a side of 256 and do not follow
// this value.
constexpr float kSize = static_cast<float>(kGroundTileSize);
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// ---- The soil: shared at the edges, the tile's own inside --------------------------------------

// 0 in the band every tile shares, rising to 1 well inside the tile.
float Interior(Vec2 p) {
  // Distance to the nearest of the four edges. On an edge it is 0, so GroundField uses the shared
  // field alone there, and neighbouring tiles agree.
  const float d = std::min({p.x, kSize - p.x, p.y, kSize - p.y});
  return Smoothstep(kSharedBorder, kSharedBorder + kBlendWidth, d);
}

// One world's ground. It is filled by position, so the order of the fields matters. Other seeds
// are derived from `seed`: plus 77 for the specks, plus 1000 and a multiple of the index for a
// tile's own noise, times 31 plus the index for the patches. Changing it redraws the whole world's
// ground.
struct Soil {
  Color dark;
  Color mid;
  Color light;
  std::uint32_t seed;
  Color speck;          // tiny dots sprinkled over the ground
  float speckOpacity;
  float contrast = 0.55f;  // how far the ground strays from its middle tone towards dark and light
};

// Lattice cells of the soil noise across a tile: fine enough that its blotches read as texture
// rather than as shapes the size of a tile, which would show the grid.
constexpr int kSoilPeriod = 5;

// Scales the tile to exactly `period` lattice cells. With a period of 5, x = kSize lands on 5,
// which wraps to the same lattice point as 0, so opposite edges carry equal values. The period
// handed to the noise must be the one used for scaling.
float Field(Vec2 p, int period, std::uint32_t seed) {
  return TileableFractalNoise(p * (static_cast<float>(period) / kSize), period, 2, seed);
}

// Noise value at p: the world's shared field near the edges, the tile's own field inside. The two
// are mixed so the spread of values stays the same throughout; a plain blend would flatten the
// middle of the transition into a calm stripe that shows the tile grid.
// Average of the shared field over the edge band. Subtracted, so the band is neither lighter nor
// darker than the ground as a whole: a biased band repeats on every tile and draws the grid.
float BandMean(std::uint32_t worldSeed, int period) {
  // Samples every fourth pixel along all four edges, starting at pixel centres and going in as far
  // as half the blend zone, where the tile's own field takes over as the stronger part. The
  // corners are counted from two edges, which weights them a little more.
  float sum = 0.0f;
  int n = 0;
  for (float a = 0.5f; a < kSize; a += 4.0f) {
    for (float d = 0.5f; d < kSharedBorder + kBlendWidth * 0.5f; d += 4.0f) {
      for (const Vec2 p : {Vec2{d, a}, Vec2{kSize - d, a}, Vec2{a, d}, Vec2{a, kSize - d}}) {
        sum += Field(p, period, worldSeed);
        ++n;
      }
    }
  }
  return sum / static_cast<float>(n);
}

// The weights 1 - m and m would shrink the spread of two unrelated fields to sqrt((1 - m)^2 + m^2)
// of its size, so the sum is divided by that. At m = 0.5 the root is 0.707 and both weights become
// 0.707, whose squares add up to 1. At m = 0 the tile's index drops out altogether.
float GroundField(Vec2 p, std::uint32_t worldSeed, int index, int period, float bandMean) {
  const float m = Interior(p);
  const float shared = Field(p, period, worldSeed) - bandMean;
  // The offset of 1000 keeps the own field off the shared seed even for index 0, and the step of
  // 7919 keeps the tiles' seeds far apart. Its middle is taken as 0.5, while the shared field is
  // centred on its measured band mean.
  const float own = Field(p, period, worldSeed + 1000u + static_cast<std::uint32_t>(index) * 7919u) - 0.5f;
  return 0.5f + (shared * (1.0f - m) + own * m) / std::sqrt((1.0f - m) * (1.0f - m) + m * m);
}

// The middle tone, drifting softly towards the dark and light ones.
Color SoilTone(const Soil& soil, float f) {
  // With the default contrast of 0.55 the factor is 1.21: f = 0.8 gives t = 0.363, a bit over a
  // third of the way to the light tone. The clamp stops extreme noise at the dark or light tone
  // itself.
  const float t = std::clamp((f - 0.5f) * 2.2f * soil.contrast, -1.0f, 1.0f);
  return t < 0.0f ? Mix(soil.mid, soil.dark, -t) : Mix(soil.mid, soil.light, t);
}

// Small dots on a wrapped grid of cells, one per cell at a hashed spot: the same on every tile.
float Speck(Vec2 p, std::uint32_t seed) {
  constexpr int kCells = 16;
  constexpr float kCell = kSize / kCells;
  // Just the cell that holds p is looked at. That is enough because a dot cannot leave its cell:
  // its centre keeps a quarter cell, 4 pixels on a 256-pixel tile, from the sides, and it reaches
  // 2.4 pixels at most.
  const int cx = static_cast<int>(std::floor(p.x / kCell));
  const int cy = static_cast<int>(std::floor(p.y / kCell));
  // The double modulo brings a negative cell number back into 0 to 15 too, so a point beyond the
  // edge finds the dot of the opposite side.
  const std::uint32_t h = Hash(((cx % kCells) + kCells) % kCells, ((cy % kCells) + kCells) % kCells, seed);
  // Separate bits of one hash decide separate things: the lowest two whether the cell is empty
  // (one value in four), bits 4 to 11 the x position, 12 to 19 the y position and 20 to 23 the
  // radius.
  if ((h & 3u) == 0u) return 0.0f;  // some cells stay empty
  const Vec2 centre{(static_cast<float>(cx) + 0.25f + 0.5f * static_cast<float>((h >> 4) & 255u) / 255.0f) * kCell,
                    (static_cast<float>(cy) + 0.25f + 0.5f * static_cast<float>((h >> 12) & 255u) / 255.0f) * kCell};
  const float r = 1.0f + 0.9f * static_cast<float>((h >> 20) & 15u) / 15.0f;
  // Full strength up to r - 0.5 from the centre and nothing from r + 0.5 on, which gives the dot a
  // one-pixel soft edge.
  return Clamp01(r + 0.5f - Length(p - centre));
}

// Covers the whole tile with opaque ground, so it has to run before the details. `extra` may
// recolour a pixel after tone and speck are mixed; left empty, it is skipped. To keep the tiles
// seamless, it must give the same result for every index along the edges, as Ripples does.
void PaintSoil(Canvas& tile, const Soil& soil, int index, const std::function<Color(Vec2, Color)>& extra = {}) {
  // Worked out once per tile and captured, because it samples the noise thousands of times and
  // would be far too slow inside the per-pixel paint.
  const float bandMean = BandMean(soil.seed, kSoilPeriod);
  tile.Fill(RoundedBox({0.0f, 0.0f}, {kSize, kSize}, 0.0f), Paint([soil, index, extra, bandMean](Vec2 p) {
              Color c = SoilTone(soil, GroundField(p, soil.seed, index, kSoilPeriod, bandMean));
              c = Mix(c, soil.speck, soil.speckOpacity * Speck(p, soil.seed + 77u));
              if (extra) c = extra(p, c);
              // Forces full opacity whatever alpha the mixing or `extra` left behind.
              return c.WithAlpha(1.0f);
            }));
}

// ---- Placing details --------------------------------------------------------------------------

void Blob(Canvas& canvas, Vec2 centre, Vec2 radii, Color color, float opacity, std::uint32_t seed, float edge = 0.12f);
// Patches uses Blob and this function before their definitions. Blob's default `edge` belongs to
// the declaration above and may not be repeated at the definition.
Vec2 Inside(Rng& rng, float clearance);

// A few soft patches of the ground's darker and lighter tones, so no two tiles look alike.
void Patches(Canvas& tile, const Soil& soil, int index, int count) {
  // A generator of its own, so changing the number of patches does not rearrange the details that
  // the tile painter places afterwards with its own one.
  Rng rng(soil.seed * 31u + static_cast<std::uint32_t>(index));
  for (int i = 0; i < count; ++i) {
    const Vec2 radii{rng.Range(22.0f, 40.0f), rng.Range(14.0f, 24.0f)};
    // Blob paints out to 1.3 times its radii, so the clearance uses the same factor on the wide
    // radius.
    const Vec2 at = Inside(rng, radii.x * 1.3f);
    // Even patches are dark, odd ones light. The seed gives each patch of a tile another outline;
    // ten numbers are set aside per index, so a count above 10 would begin to share outlines with
    // the next tile.
    Blob(tile, at, radii, i % 2 == 0 ? soil.dark : soil.light, 0.55f, soil.seed + static_cast<std::uint32_t>(index * 10 + i), 0.35f);
  }
}

// A point at least `clearance` pixels inside the area the tile has to itself.
Vec2 Inside(Rng& rng, float clearance) {
  // The same margin counts from both sides, so `clearance` must stay below kSize / 2 -
  // kSharedBorder - 2, or the low end would pass the high one. Every call takes two values from
  // rng, x before y, since a braced list is evaluated left to right.
  const float lo = kSharedBorder + 2.0f + clearance;
  return {rng.Range(lo, kSize - lo), rng.Range(lo, kSize - lo)};
}

// Paints the shape and its copies one tile away: for the few details every tile shares. Each
// copy carries its paint along, so gradients line up across the edge too.
void FillWrapped(Canvas& canvas, const Shape& shape, const Paint& paint, Brush brush = {}) {
  // Nine fills: the shape itself and its eight neighbours. A leaf at x = 254 that reaches 261 is
  // drawn again 256 further left, where it covers -2 to 5 and completes the opposite edge. Shapes
  // should be narrower than a tile, or see-through copies would overlap and add up.
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      const Vec2 offset{static_cast<float>(ox) * kSize, static_cast<float>(oy) * kSize};
      // The copy's paint looks its colour up at p - offset, the matching point of the original
      // shape. The lambda holds its own copy of the paint.
      canvas.Fill(shape.Moved(offset), Paint([paint, offset](Vec2 p) { return paint.At(p - offset); }), brush);
    }
  }
}

using Filler = std::function<void(const Shape&, const Paint&, Brush)>;

// Plain and Wrapped let the same detail code draw either inside one tile or across its edges. The
// returned function refers to the canvas, so it must not outlive it.
Filler Plain(Canvas& canvas) {
  return [&canvas](const Shape& s, const Paint& p, Brush b) { canvas.Fill(s, p, b); };
}
// Everything drawn through this filler costs nine fills, so the painters use it for the few shared
// details alone.
Filler Wrapped(Canvas& canvas) {
  return [&canvas](const Shape& s, const Paint& p, Brush b) { FillWrapped(canvas, s, p, b); };
}

// A soft shadow on the ground, down and to the right of what casts it.
void GroundShadow(const Filler& fill, Vec2 at, Vec2 radii, Color shade, float opacity = 0.35f) {
  // The shadow is 8% larger than the caster and moved by a quarter of its width radius and 0.45 of
  // its height radius. Callers draw it first so that the body covers the rest.
  fill(Ellipse(at + Vec2{radii.x * 0.25f, radii.y * 0.45f}, radii * 1.08f), shade, {.opacity = opacity, .feather = 4.0f});
}

// A tuft of grass: blades fanning out of one root.
void Tuft(const Filler& fill, Rng& rng, Vec2 root, float height, Color blade, Color tip, float opacity = 0.8f) {
  // The number of blades decides how many values are taken from rng, so tufts line up across tiles
  // only if their generator starts from the same seed and is used in the same order.
  const int blades = rng.Between(3, 5);
  for (int b = 0; b < blades; ++b) {
    // Blades are spread evenly about the upright, then jittered: three of them lean by -0.42, 0
    // and 0.42 radians, give or take 0.1. The same number shifts the base sideways, so the outer
    // blades also start further out.
    const float spread = (static_cast<float>(b) - static_cast<float>(blades - 1) * 0.5f) * 0.42f + rng.Range(-0.1f, 0.1f);
    const Vec2 base = root + Vec2{spread * 3.0f, 0.0f};
    // The vector points up, because y grows downwards, and a positive spread leans it to the
    // right.
    const Vec2 end = base + Rotate({0.0f, -height * rng.Range(0.7f, 1.0f)}, spread);
    fill(TaperedCapsule(base, end, 2.1f, 0.6f), LinearGradient(base, end, {{0.0f, blade}, {1.0f, tip}}), {.opacity = opacity});
  }
}

// A rounded stone: body, a darker underside and a lit top.
void Stone(const Filler& fill, Vec2 at, Vec2 radii, float turn, const Ramp& ramp, Color shadow) {
  // Layers build the volume, so their order counts: shadow, dark rim, body, shade, highlight.
  // Apart from the shadow, which follows both radii, the depths scale with radii.y, so pebbles and
  // boulders get the same look.
  GroundShadow(fill, at, radii, shadow, 0.4f);
  const Shape stone = Ellipse(at, radii).Rotated(turn, at);
  fill(stone.Grown(1.0f), Darken(ramp.shade, 0.25f), {.opacity = 0.6f});
  fill(stone, ramp.base, {});
  // Subtracting a copy shifted towards the light leaves a crescent on the far side, which becomes
  // the shaded underside.
  fill(stone - stone.Moved(kTowardsLight * (radii.y * 0.45f)), ramp.shade, {});
  const Shape top = stone.Grown(-radii.y * 0.3f);
  // The opposite trick: a smaller stone minus its copy shifted away from the light keeps a
  // crescent on the lit side, set in from the rim by 0.3 of radii.y.
  fill(top - top.Moved(-kTowardsLight * (radii.y * 0.35f)), ramp.light, {.opacity = 0.9f});
}

// An irregular soft-edged blob of colour: worn earth, moss, snow drifts.
void Blob(Canvas& canvas, Vec2 centre, Vec2 radii, Color color, float opacity, std::uint32_t seed, float edge) {
  // The ellipse of 1.3 times the radii is the limit of the paint; within it the alpha decides the
  // outline. Both radii must be above zero, as the paint divides by them.
  canvas.Fill(Ellipse(centre, radii * 1.3f), Paint([=](Vec2 p) {
                const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
                // The noise is read in canvas coordinates with a period of 4096 cells, while a
                // tile spans about 12, so it does not repeat from edge to edge. A blob therefore
                // has to lie inside the tile and cannot be wrapped.
                const float wobble = TileableFractalNoise(p * 0.045f, 4096, 3, seed) - 0.5f;
                const float d = Length(q) + wobble * 0.8f;
                // d is 1 on the plain ellipse, and the wobble moves that line in or out. With the
                // default edge of 0.12 the colour is full below 0.88, half at 1 and gone at 1.12.
                return color.WithAlpha(opacity * (1.0f - Smoothstep(1.0f - edge, 1.0f + edge, d)));
              }));
}

// A worn track winding through the tile's middle, fading out at both ends.
void Trail(Canvas& canvas, const std::vector<Vec2>& points, float width, Color color, float opacity, std::uint32_t seed) {
  // Needs at least two points: the last one is read without a check, and the position t divides by
  // the number of steps. Each segment gives eight points and the final one is added by hand, so
  // four points make 25 circles.
  std::vector<Vec2> line;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    for (int k = 0; k < 8; ++k) line.push_back(Lerp(points[i], points[i + 1], static_cast<float>(k) / 8.0f));
  }
  line.push_back(points.back());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(line.size() - 1);
    // The second factor has its limits reversed and falls from 1 at t = 0.75 to 0 at t = 1.
    // Together they leave the first and last circle fully transparent.
    const float fade = Smoothstep(0.0f, 0.25f, t) * Smoothstep(1.0f, 0.75f, t);
    const float w = width * (0.6f + 0.4f * fade) * (0.9f + 0.2f * (TileableNoise(line[i] * 0.08f, 4096, seed) - 0.5f));
    // A circle has 0.35 of the wanted opacity because neighbours overlap and add up. On the meadow
    // path they lie about 8 pixels apart with a width near 16, so roughly four cover a spot: 1 -
    // 0.65^4 is about 0.82. Other spacing or width changes how dense the track looks.
    canvas.Fill(Circle(line[i], w), color, {.opacity = opacity * fade * 0.35f, .feather = 6.0f});
  }
}

// A still pool: rim, water with a soft gradient, and a couple of glints.
void Puddle(Canvas& canvas, Vec2 at, Vec2 radii, Color rim, Color deep, Color shallow, std::uint32_t seed) {
  // The rim is a ragged blob slightly larger than the water, so its uneven edge shows round the
  // smooth ellipse laid over it.
  Blob(canvas, at, radii * 1.12f, rim, 0.75f, seed);
  const Shape water = Ellipse(at, radii);
  // The last argument squashes the round gradient to the proportions of the pool, and the deep
  // tone sits off centre, to the lower right.
  canvas.Fill(water, RadialGradient(at + Vec2{radii.x * 0.2f, radii.y * 0.3f}, radii.x, {{0.0f, deep}, {1.0f, shallow}},
                                    {1.0f, radii.y / radii.x}),
              {.opacity = 0.95f});
  // Glints are cut to the water, so a small or flat pool does not let them run over its rim.
  canvas.Fill(Capsule(at + Vec2{-radii.x * 0.45f, -radii.y * 0.3f}, at + Vec2{-radii.x * 0.1f, -radii.y * 0.45f}, 1.6f) & water, kWhite,
              {.opacity = 0.55f});
  canvas.Fill(Circle(at + Vec2{radii.x * 0.05f, -radii.y * 0.5f}, 1.4f) & water, kWhite, {.opacity = 0.5f});
}

// A crack: a jagged line that forks once or twice. With `glow` it smoulders (volcanic ground).
void Crack(Canvas& canvas, Rng& rng, Vec2 start, float heading, float length, float width, Color color, float opacity,
           const Color* glow = nullptr, int depth = 0) {
  // The line is a random walk: five equal steps, each turning by up to 0.5 radians either way from
  // the heading before it. `start` is the first of six points.
  std::vector<Vec2> points{start};
  Vec2 at = start;
  float dir = heading;
  const int steps = 5;
  for (int i = 0; i < steps; ++i) {
    dir += rng.Range(-0.5f, 0.5f);
    at = at + Vec2{std::cos(dir), std::sin(dir)} * (length / static_cast<float>(steps));
    points.push_back(at);
  }
  const Shape line = Curve(points, width, width * 0.35f);
  if (glow != nullptr) {
    // Glow goes on in three layers: a wide faint halo, the dark crack a little wider than the
    // line, and a bright core narrower than it. Drawn in another order, the dark layer would bury
    // the core.
    canvas.Fill(line.Grown(width * 2.5f), *glow, {.opacity = 0.22f * opacity, .feather = width * 4.0f});
    canvas.Fill(line.Grown(width * 0.6f), color, {.opacity = opacity});
    canvas.Fill(line.Grown(-width * 0.25f), Lighten(*glow, 0.45f), {.opacity = 0.8f * opacity});
  } else {
    canvas.Fill(line, color, {.opacity = opacity});
  }
  // The depth limit means that forks do not fork again, so one call paints at most three lines.
  if (depth < 1) {
    const int forks = rng.Between(1, 2);
    for (int f = 0; f < forks; ++f) {
      // Picks one of the inner points 1 to 3, so no fork grows from either end of the line.
      const std::size_t from = static_cast<std::size_t>(rng.Between(1, steps - 2));
      // A fork gets 45% of the length and 70% of the width, so a crack of 70 throws branches of
      // 31.5. It turns 0.6 to 1.1 radians to one side of the parent's final heading and passes the
      // glow on.
      Crack(canvas, rng, points[from], dir + (rng.Unit() < 0.5f ? -1.0f : 1.0f) * rng.Range(0.6f, 1.1f), length * 0.45f, width * 0.7f,
            color, opacity, glow, depth + 1);
    }
  }
}

// A five-petal flower seen from above.
void Flower(const Filler& fill, Vec2 at, float r, Color petal, Color heart, float turn) {
  // Petals reach 1.42 r from the centre, which is what a caller's clearance has to cover: 8 pixels
  // for r = 5.6. Neighbouring petals overlap and the heart closes the middle.
  for (int i = 0; i < 5; ++i) {
    const float a = turn + 2.0f * kPi * static_cast<float>(i) / 5.0f;
    fill(Circle(at + Vec2{std::cos(a), std::sin(a)} * r * 0.8f, r * 0.62f), petal, {.opacity = 0.95f});
  }
  fill(Circle(at, r * 0.45f), heart, {});
}

// A fallen leaf: pointed oval with a midrib.
void Leaf(const Filler& fill, Vec2 at, float size, float turn, Color color, Color rib, float opacity = 0.9f) {
  const Vec2 dir{std::cos(turn), std::sin(turn)};
  const Vec2 side{-dir.y, dir.x};
  // The widest point lies 0.2 of the size behind the middle, which makes the front the longer,
  // sharper end. Growing the outline afterwards fills it out by 0.12 of the size.
  const Shape leaf = Polygon({at - dir * size, at - dir * size * 0.2f + side * size * 0.55f, at + dir * size,
                              at - dir * size * 0.2f - side * size * 0.55f})
                         .Grown(size * 0.12f);
  fill(leaf, color, {.opacity = opacity});
  // The rib stops short of the tip and runs past the back corner, where the part that sticks out
  // reads as the stalk.
  fill(Capsule(at - dir * size * 1.15f, at + dir * size * 0.8f, 0.6f), rib, {.opacity = opacity * 0.8f});
}

// A maple-like leaf with three lobes, for autumn.
void MapleLeaf(const Filler& fill, Vec2 at, float size, float turn, Color color, Color rib, float opacity = 0.9f) {
  // The lobes are joined into one shape before filling. Filled one by one at less than full
  // opacity, they would show darker where they overlap.
  Shape leaf = Circle(at, size * 0.42f);
  for (int i = -1; i <= 1; ++i) {
    const float a = turn + static_cast<float>(i) * 1.05f;
    const Vec2 tip = at + Vec2{std::cos(a), std::sin(a)} * size;
    leaf = leaf | TaperedCapsule(at, tip, size * 0.36f, size * 0.08f);
  }
  fill(leaf, color, {.opacity = opacity});
  for (int i = -1; i <= 1; ++i) {
    const float a = turn + static_cast<float>(i) * 1.05f;
    fill(Capsule(at, at + Vec2{std::cos(a), std::sin(a)} * size * 0.8f, 0.55f), rib, {.opacity = opacity * 0.7f});
  }
  // The stalk points away from the middle lobe and is long enough to come out from under the round
  // centre, whose radius is 0.42 of the size.
  const float back = turn + kPi;
  fill(Capsule(at, at + Vec2{std::cos(back), std::sin(back)} * size * 0.55f, 0.8f), rib, {.opacity = opacity});
}

// Takes a canvas instead of a Filler and fills it plainly, so a mushroom is for the inside of a
// tile. `at` is near the foot of the stem, and the cap rises to about 1.15 times the size above
// it.
void Mushroom(Canvas& canvas, Vec2 at, float size, const Ramp& cap, Color stem, Color shadow) {
  const Filler fill = Plain(canvas);
  GroundShadow(fill, at + Vec2{0.0f, size * 0.2f}, {size * 0.9f, size * 0.35f}, shadow, 0.35f);
  fill(RoundedRect(at + Vec2{0.0f, -size * 0.2f}, {size * 0.28f, size * 0.45f}, size * 0.2f), stem, {});
  // The half plane cuts the ellipse straight across, which gives the cap its flat underside. Stem
  // first, cap second: the cap hides the top of the stem.
  const Shape top = Ellipse(at + Vec2{0.0f, -size * 0.7f}, {size * 0.75f, size * 0.45f}) & HalfPlane(at + Vec2{0.0f, -size * 0.5f}, {0.0f, 1.0f});
  fill(top.Grown(0.8f), Darken(cap.shade, 0.3f), {.opacity = 0.6f});
  fill(top, cap.base, {});
  fill(top - top.Moved(kTowardsLight * size * 0.2f), cap.shade, {});
  fill(Circle(at + Vec2{-size * 0.25f, -size * 0.85f}, size * 0.12f), kWhite, {.opacity = 0.85f});
  fill(Circle(at + Vec2{size * 0.2f, -size * 0.75f}, size * 0.09f), kWhite, {.opacity = 0.85f});
}

void Sparkle(const Filler& fill, Vec2 at, float size, float opacity) {
  fill(Star(at, size, size * 0.22f, 4), kWhite, {.opacity = opacity});
}

// ---- World 1: meadow --------------------------------------------------------------------------

constexpr Soil kMeadow{Color::Hex(0x6cae49), Color::Hex(0x79bd53), Color::Hex(0x86c95d), 101u, Color::Hex(0x98d46d), 0.55f};
// Blades run from this darker root colour to the lighter tip, so a tuft stands out from the soil
// at its foot and melts into it at the top.
constexpr Color kMeadowBlade = Color::Hex(0x5a9c3e);
constexpr Color kMeadowTip = Color::Hex(0x94d36a);
constexpr Color kMeadowShade = Color::Hex(0x4b8a38);
constexpr Ramp kMeadowStone{Color::Hex(0xd6dcc4), Color::Hex(0xafb89c), Color::Hex(0x8a9579)};
constexpr Color kMeadowDirt = Color::Hex(0xc3ad73);

// Uses the caller's generator, so its place in a branch matters. In the numbered branches it comes
// last and the count can be changed freely; in the default branch the flowers follow it and would
// move.
void MeadowTufts(Canvas& tile, Rng& rng, int count) {
  for (int i = 0; i < count; ++i) Tuft(Plain(tile), rng, Inside(rng, 8.0f), rng.Range(9.0f, 14.0f), kMeadowBlade, kMeadowTip, 0.75f);
}

// Ground first, then patches, then the tufts shared by all tiles, and at last the motif that the
// index picks. With the seeds fixed, an index gives the same picture again on each run.
void DrawMeadowTile(Canvas& tile, int index) {
  PaintSoil(tile, kMeadow, index);
  Patches(tile, kMeadow, index, 3);
  // Depends on the index and drives the details of this tile alone. Drawing the edge tufts from it
  // would make them differ between tiles and break the joins.
  Rng rng(5000u + static_cast<std::uint32_t>(index));
  // A few tufts sit on the shared band: the same on every tile, so they join up across edges.
  Rng shared(4999u);
  for (const Vec2 at : {Vec2{3.0f, 70.0f}, Vec2{150.0f, 2.0f}, Vec2{254.0f, 190.0f}, Vec2{90.0f, 255.0f}}) {
    Tuft(Wrapped(tile), shared, at, 11.0f, kMeadowBlade, kMeadowTip, 0.75f);
  }
  const Filler fill = Plain(tile);
  // Indices without a case of their own go to the default branch, where 0 is the calmest tile.
  switch (index) {
    case 1:  // a patch of daisies
    case 7: {
      // Daisies stray up to 32 pixels from c and reach about 8 more, just within the clearance of
      // 40. Tile 7 scatters its flowers over the whole inside and ignores c, yet the two values
      // are drawn all the same, so removing the line for it would move its flowers.
      const Vec2 c = Inside(rng, 40.0f);
      const int n = index == 1 ? 13 : 6;
      for (int i = 0; i < n; ++i) {
        const Vec2 at = index == 1 ? c + Vec2{rng.Range(-32.0f, 32.0f), rng.Range(-22.0f, 22.0f)} : Inside(rng, 10.0f);
        const bool yellow = rng.Unit() < 0.35f;
        Flower(fill, at, rng.Range(4.2f, 5.6f), yellow ? Color::Hex(0xffe27a) : Color::Hex(0xfaf7ea), yellow ? Color::Hex(0xf39c3a) : Color::Hex(0xf5c542),
               rng.Range(0.0f, 1.2f));
      }
      MeadowTufts(tile, rng, 5);
      break;
    }
    case 2:  // stones
    case 8: {
      // Both tiles share the code: 2 gets three large stones, 8 gets seven small ones. The
      // clearance grows with the radius, so the large ones keep further from the edge.
      const int n = index == 2 ? 3 : 7;
      for (int i = 0; i < n; ++i) {
        const float r = index == 2 ? rng.Range(8.0f, 13.0f) : rng.Range(3.0f, 5.0f);
        Stone(fill, Inside(rng, r * 1.5f), {r, r * rng.Range(0.6f, 0.8f)}, rng.Range(-0.4f, 0.4f), kMeadowStone, kMeadowShade);
      }
      MeadowTufts(tile, rng, 6);
      break;
    }
    case 3: {  // a worn footpath with pebbles along it
      // The height is kept near the middle of the tile; the ends at x = 44 and x = 212 fade out,
      // so the path does not have to meet one on the neighbouring tile.
      const float y = rng.Range(100.0f, 156.0f);
      Trail(tile, {{44.0f, y - 22.0f}, {98.0f, y + 8.0f}, {152.0f, y - 8.0f}, {212.0f, y + 18.0f}}, 16.0f, kMeadowDirt, 1.0f, 31u);
      for (int i = 0; i < 5; ++i) {
        const float x = rng.Range(70.0f, 186.0f);
        Stone(fill, {x, y + rng.Range(-8.0f, 8.0f)}, {2.2f, 1.6f}, 0.0f, kMeadowStone, kMeadowShade);
      }
      MeadowTufts(tile, rng, 5);
      break;
    }
    case 4: {  // clover and toadstools
      const Vec2 c = Inside(rng, 30.0f);
      for (int i = 0; i < 22; ++i) {
        const Vec2 at = c + Vec2{rng.Range(-28.0f, 28.0f), rng.Range(-18.0f, 18.0f)};
        // A clover is three discs 120 degrees apart, with a small random turn per leaf. At 2.2
        // from the centre and a radius of 2.1 they just overlap.
        for (int k = 0; k < 3; ++k) {
          const float a = rng.Range(0.0f, 0.4f) + 2.0f * kPi * static_cast<float>(k) / 3.0f;
          fill(Circle(at + Vec2{std::cos(a), std::sin(a)} * 2.2f, 2.1f), Color::Hex(0x5fa843), {.opacity = 0.8f});
        }
      }
      // Follows the clover so that the toadstools stand in front of it.
      for (int i = 0; i < 3; ++i) {
        Mushroom(tile, c + Vec2{rng.Range(-18.0f, 18.0f), rng.Range(-10.0f, 12.0f)}, rng.Range(5.0f, 7.0f),
                 {Color::Hex(0xff8f7a), Color::Hex(0xe0594a), Color::Hex(0xb23b3b)}, Color::Hex(0xf3ead2), kMeadowShade);
      }
      MeadowTufts(tile, rng, 4);
      break;
    }
    case 5: {  // a small pond with reeds
      const Vec2 c = Inside(rng, 40.0f);
      Puddle(tile, c, {30.0f, 17.0f}, Color::Hex(0x8a9c5a), Color::Hex(0x4e8fb8), Color::Hex(0x7cc0d8), 41u);
      for (int i = 0; i < 3; ++i) {
        // Offsets are drawn from the left side, -26 to -14; the factor turns the second tuft to
        // the right bank, 14 to 26. The reeds come after the water and so stand before it.
        Tuft(fill, rng, c + Vec2{rng.Range(-26.0f, -14.0f) * (i == 1 ? -1.0f : 1.0f), rng.Range(6.0f, 14.0f)}, 13.0f, kMeadowBlade, kMeadowTip, 0.9f);
      }
      MeadowTufts(tile, rng, 5);
      break;
    }
    case 6: {  // a clump of long grass in a darker patch
      const Vec2 c = Inside(rng, 34.0f);
      // The darker blob lies under the grass and ties the twelve tufts together into one clump.
      Blob(tile, c, {30.0f, 20.0f}, kMeadow.dark, 0.7f, 51u);
      for (int i = 0; i < 12; ++i) {
        Tuft(fill, rng, c + Vec2{rng.Range(-24.0f, 24.0f), rng.Range(-12.0f, 14.0f)}, rng.Range(10.0f, 15.0f), kMeadowBlade, kMeadowTip, 0.85f);
      }
      MeadowTufts(tile, rng, 4);
      break;
    }
    case 9: {  // a bare patch of earth
      const Vec2 c = Inside(rng, 36.0f);
      Blob(tile, c, {30.0f, 20.0f}, kMeadowDirt, 0.6f, 61u);
      for (int i = 0; i < 4; ++i) Stone(fill, c + Vec2{rng.Range(-20.0f, 20.0f), rng.Range(-10.0f, 10.0f)}, {2.0f, 1.5f}, 0.0f, kMeadowStone, kMeadowShade);
      MeadowTufts(tile, rng, 6);
      break;
    }
    case 10: {  // a flat stepping stone with flowers by it
      const Vec2 c = Inside(rng, 34.0f);
      Stone(fill, c, {19.0f, 12.0f}, rng.Range(-0.2f, 0.2f), kMeadowStone, kMeadowShade);
      for (int i = 0; i < 3; ++i) {
        // The first flower goes to the left of the stone, the other two to the right. They sit 6
        // to 16 pixels below its centre, so they look nearer than the stone.
        Flower(fill, c + Vec2{rng.Range(16.0f, 28.0f) * (i == 0 ? -1.0f : 1.0f), rng.Range(6.0f, 16.0f)}, 4.6f, Color::Hex(0xf7a6c8),
               Color::Hex(0xffe27a), rng.Range(0.0f, 1.0f));
      }
      MeadowTufts(tile, rng, 5);
      break;
    }
    default:
      MeadowTufts(tile, rng, index == 0 ? 10 : 14);
      for (int i = 0; i < (index == 0 ? 2 : 4); ++i) {
        Flower(fill, Inside(rng, 10.0f), rng.Range(4.0f, 5.0f), i % 2 == 0 ? Color::Hex(0xfaf7ea) : Color::Hex(0xf7a6c8), Color::Hex(0xf5c542), rng.Range(0.0f, 1.2f));
      }
      break;
  }
}

// ---- World 2: autumn forest floor ---------------------------------------------------------------

constexpr Soil kAutumn{Color::Hex(0x8d5d38), Color::Hex(0x9c6a40), Color::Hex(0xab7748), 202u, Color::Hex(0x7a4e2f), 0.5f};
// Four colours, picked by Between(0, 3) when leaves are scattered and by i % 4 on the badge; the
// puddle tile uses number 2 directly. A fifth would need those ranges widened to appear.
constexpr Color kLeafColours[] = {Color::Hex(0xe0893a), Color::Hex(0xd0623a), Color::Hex(0xe7b44a), Color::Hex(0xb9532f)};
constexpr Color kAutumnShade = Color::Hex(0x6e4629);
constexpr Ramp kAutumnStone{Color::Hex(0xc9bba6), Color::Hex(0xa3947f), Color::Hex(0x7c6e5d)};
constexpr Color kMossColour = Color::Hex(0x8aa24a);

// Places leaves in one of three ways, checked in this order: about `centre` when `spread` is above
// zero, over the whole tile when `wrapped`, or else inside with `clearance`. `wrapped` chooses
// positions and nothing more; leaves cross an edge properly just if `fill` wraps as well.
void ScatterLeaves(const Filler& fill, Rng& rng, int count, float clearance, bool wrapped, Vec2 centre = {}, float spread = 0.0f) {
  for (int i = 0; i < count; ++i) {
    const Vec2 at = spread > 0.0f ? centre + Vec2{rng.Range(-spread, spread), rng.Range(-spread * 0.7f, spread * 0.7f)}
                    : wrapped    ? Vec2{rng.Range(0.0f, kSize), rng.Range(0.0f, kSize)}
                                 : Inside(rng, clearance);
    const Color c = kLeafColours[rng.Between(0, 3)];
    const float size = rng.Range(5.5f, 8.5f);
    if (rng.Unit() < 0.5f) {
      MapleLeaf(fill, at, size, rng.Range(0.0f, 2.0f * kPi), c, Darken(c, 0.35f), 0.85f);
    } else {
      Leaf(fill, at, size, rng.Range(0.0f, 2.0f * kPi), c, Darken(c, 0.35f), 0.85f);
    }
  }
}

void DrawAutumnTile(Canvas& tile, int index) {
  PaintSoil(tile, kAutumn, index);
  Patches(tile, kAutumn, index, 3);
  Rng rng(6000u + static_cast<std::uint32_t>(index));
  // Seeded without the index, so colour and turn of the edge leaves come out alike on each autumn
  // tile. Nothing else may draw from it before the loop has finished.
  Rng shared(5999u);
  // Leaves lying across the edges: the same on every tile.
  for (const Vec2 at : {Vec2{2.0f, 40.0f}, Vec2{254.0f, 150.0f}, Vec2{120.0f, 1.0f}, Vec2{200.0f, 255.0f}, Vec2{0.0f, 220.0f}, Vec2{60.0f, 254.0f}}) {
    const Color c = kLeafColours[shared.Between(0, 3)];
    MapleLeaf(Wrapped(tile), at, 7.0f, shared.Range(0.0f, 6.0f), c, Darken(c, 0.35f), 0.85f);
  }
  const Filler fill = Plain(tile);
  switch (index) {
    case 1: {  // a ring of mushrooms
      const Vec2 c = Inside(rng, 30.0f);
      for (int i = 0; i < 5; ++i) {
        // Five steps of 1.2 radians make 6.0, a little short of the full turn of 6.28, so the ring
        // nearly closes. The flatter vertical radius, 11 against 18, makes it lie on the ground.
        const float a = static_cast<float>(i) * 1.2f + rng.Range(-0.2f, 0.2f);
        Mushroom(tile, c + Vec2{std::cos(a) * 18.0f, std::sin(a) * 11.0f}, rng.Range(5.0f, 8.0f),
                 {Color::Hex(0xe6b98a), Color::Hex(0xc58a55), Color::Hex(0x935f36)}, Color::Hex(0xf1e3c6), kAutumnShade);
      }
      ScatterLeaves(fill, rng, 8, 8.0f, false);
      break;
    }
    case 2: {  // twigs
      for (int i = 0; i < 4; ++i) {
        const Vec2 at = Inside(rng, 18.0f);
        // Half a turn covers all directions, because a straight twig looks the same turned round.
        // It reaches 16.6 from its middle, within the clearance of 18; the side shoot ends sooner.
        const float a = rng.Range(0.0f, kPi);
        const Vec2 d{std::cos(a), std::sin(a)};
        fill(Capsule(at - d * 15.0f, at + d * 15.0f, 1.6f), Color::Hex(0x6a4429), {.opacity = 0.9f});
        fill(Capsule(at + d * 4.0f, at + d * 4.0f + Rotate(d, 0.7f) * 7.0f, 1.1f), Color::Hex(0x6a4429), {.opacity = 0.9f});
      }
      ScatterLeaves(fill, rng, 10, 8.0f, false);
      break;
    }
    case 3: {  // a mossy patch with a little fern
      const Vec2 c = Inside(rng, 34.0f);
      Blob(tile, c, {28.0f, 19.0f}, kMossColour, 0.75f, 71u);
      for (int k = -3; k <= 3; ++k) {
        const Vec2 base = c + Vec2{static_cast<float>(k) * 5.0f, 2.0f};
        // Seven fronds fan out from a short row: the middle one stands upright and the outer ones
        // lean 0.9 radians to their side.
        fill(TaperedCapsule(base, base + Rotate({0.0f, -14.0f}, static_cast<float>(k) * 0.3f), 2.4f, 0.6f), Color::Hex(0x6f9a3c), {.opacity = 0.85f});
      }
      ScatterLeaves(fill, rng, 6, 8.0f, false);
      break;
    }
    case 4: {  // acorns
      for (int i = 0; i < 5; ++i) {
        const Vec2 at = Inside(rng, 10.0f);
        GroundShadow(fill, at, {4.0f, 3.0f}, kAutumnShade);
        // The nut comes first, then the cup, which covers its upper end, and a light spot last.
        fill(Ellipse(at + Vec2{0.0f, 1.0f}, {3.4f, 4.2f}), Color::Hex(0xc98a4a), {});
        fill(Ellipse(at + Vec2{0.0f, -2.0f}, {4.0f, 2.6f}), Color::Hex(0x7a5233), {});
        fill(Circle(at + Vec2{-1.2f, 1.0f}, 1.0f), Color::Hex(0xe7b27a), {});
      }
      ScatterLeaves(fill, rng, 10, 8.0f, false);
      break;
    }
    case 5: {  // a muddy puddle with a leaf afloat
      const Vec2 c = Inside(rng, 34.0f);
      Puddle(tile, c, {23.0f, 13.0f}, Color::Hex(0x6c4a30), Color::Hex(0x5d4a52), Color::Hex(0x8a7a7e), 81u);
      // Drawn after the puddle so that it floats on the water; its place is fixed relative to the
      // pool rather than random.
      MapleLeaf(fill, c + Vec2{6.0f, 2.0f}, 5.5f, 0.6f, kLeafColours[2], Darken(kLeafColours[2], 0.35f));
      ScatterLeaves(fill, rng, 6, 8.0f, false);
      break;
    }
    case 6: {  // a heap of leaves
      const Vec2 c = Inside(rng, 34.0f);
      Blob(tile, c, {26.0f, 16.0f}, kAutumnShade, 0.4f, 91u);
      // A spread of 24 scatters the leaves up to 24 pixels sideways and 16.8 up or down, and makes
      // the clearance of 0 irrelevant. The dark blob beneath gives the heap its depth.
      ScatterLeaves(fill, rng, 26, 0.0f, false, c, 24.0f);
      break;
    }
    case 7: {  // stones with moss
      for (int i = 0; i < 3; ++i) {
        const float r = rng.Range(6.0f, 10.0f);
        const Vec2 at = Inside(rng, r * 1.6f);
        Stone(fill, at, {r, r * 0.7f}, rng.Range(-0.3f, 0.3f), kAutumnStone, kAutumnShade);
        // The moss is offset to the upper left, where Stone has its highlight, and covers part of
        // it.
        fill(Ellipse(at + Vec2{-r * 0.2f, -r * 0.35f}, {r * 0.5f, r * 0.25f}), kMossColour, {.opacity = 0.8f});
      }
      ScatterLeaves(fill, rng, 8, 8.0f, false);
      break;
    }
    case 8: {  // a dark earth track
      const float y = rng.Range(100.0f, 156.0f);
      Trail(tile, {{52.0f, y + 14.0f}, {104.0f, y - 8.0f}, {156.0f, y + 10.0f}, {204.0f, y - 14.0f}}, 13.0f, kAutumnShade, 0.8f, 101u);
      ScatterLeaves(fill, rng, 8, 8.0f, false);
      break;
    }
    case 9: {  // tree roots surfacing
      for (int i = 0; i < 2; ++i) {
        const Vec2 a = Inside(rng, 34.0f);
        const Vec2 b = a + Vec2{rng.Range(30.0f, 44.0f), rng.Range(-14.0f, 14.0f)} * (rng.Unit() < 0.5f ? -1.0f : 1.0f);
        const Vec2 mid = Lerp(a, b, 0.5f) + Vec2{0.0f, rng.Range(-8.0f, 8.0f)};
        std::vector<Vec2> pts;
        // The curve ends at 90% of the way to b and bends towards `mid`, the middle moved up or
        // down by at most 8. Seven samples are enough for a smooth line at this length.
        for (int k = 0; k <= 6; ++k) pts.push_back(Bezier(a, mid, Lerp(a, b, 0.9f), static_cast<float>(k) / 6.0f));
        const Shape root = Curve(pts, 4.0f, 1.2f);
        fill(root.Moved({1.5f, 2.0f}), kAutumnShade, {.opacity = 0.5f, .feather = 2.0f});
        fill(root, Color::Hex(0x7b5234), {});
        // Shrinking by 1.5 takes more than the thin end has to give, so the highlight dies out
        // before the tip of the root.
        fill(root.Grown(-1.5f).Moved({-0.6f, -0.8f}), Color::Hex(0x9a6e48), {});
      }
      ScatterLeaves(fill, rng, 8, 8.0f, false);
      break;
    }
    case 10: {  // pine cones
      for (int i = 0; i < 3; ++i) {
        const Vec2 at = Inside(rng, 12.0f);
        GroundShadow(fill, at, {6.0f, 3.5f}, kAutumnShade);
        const float a = rng.Range(0.0f, kPi);
        const Vec2 d{std::cos(a), std::sin(a)};
        fill(Ellipse(at, {7.0f, 4.0f}).Rotated(a, at), Color::Hex(0x7d5131), {});
        // Five scales 2.6 apart run from -5.2 to 5.2 along the cone, inside its half length of 7.
        // They share the angle of the body, so they turn with it.
        for (int k = -2; k <= 2; ++k) fill(Circle(at + d * (static_cast<float>(k) * 2.6f), 2.2f), Color::Hex(0xa06a3e), {});
      }
      ScatterLeaves(fill, rng, 10, 8.0f, false);
      break;
    }
    // Serves index 0 and the numbers above 10; 0 gets fewer leaves and stays the calmer ground.
    default:
      ScatterLeaves(fill, rng, index == 0 ? 14 : 24, 8.0f, false);
      break;
  }
}

// ---- World 3: desert --------------------------------------------------------------------------

constexpr Soil kDesert{Color::Hex(0xddb66a), Color::Hex(0xe6c47b), Color::Hex(0xeed08b), 303u, Color::Hex(0xc99e58), 0.45f, 0.8f};
constexpr Color kDuneShade = Color::Hex(0xc99d56);
constexpr Ramp kSandstone{Color::Hex(0xf0c490), Color::Hex(0xd29a62), Color::Hex(0xa8703f)};
constexpr Ramp kBoneRamp{Color::Hex(0xfffbef), Color::Hex(0xeee3c8), Color::Hex(0xc7b48f)};

// Wind ripples: wavy lines whose phase follows the soil field, so they too are shared at the edges.
Color Ripples(int index, Vec2 p, Color c) {
  // Computed at the first call and kept for the run, since this function is called for each pixel.
  // It must use the same seed and period as the GroundField call below, or the warp would be off
  // centre in the shared band.
  static const float bandMean = BandMean(kDesert.seed + 5u, 2);
  const float warp = GroundField(p, kDesert.seed + 5u, index, 2, bandMean);
  // The line pattern repeats 3 times across and 5 times down a tile. Whole numbers are needed
  // here: one tile further adds full turns to the phase, so the ripples meet at the edges. The
  // warp bends them by up to several radians and depends on the index just away from the edges.
  const float phase = 2.0f * kPi * (3.0f * p.x + 5.0f * p.y) / kSize + warp * 9.0f;
  const float crest = Smoothstep(0.86f, 0.97f, std::sin(phase));
  // The shaded side uses the same wave half a radian ahead and a lower threshold, so it is a wider
  // band beside the crest. The crest is mixed in second and wins where they overlap.
  const float lee = Smoothstep(0.55f, 0.8f, std::sin(phase + 0.5f));
  c = Mix(c, kDuneShade, 0.3f * lee);
  return Mix(c, Lighten(kDesert.light, 0.35f), 0.45f * crest);
}

// Nothing but ground and ripples crosses the edges here; this world has no shared details to wrap.
void DrawDesertTile(Canvas& tile, int index) {
  // The hook runs while the soil is filled, so the ripples lie under the patches and all the
  // details.
  PaintSoil(tile, kDesert, index, [index](Vec2 p, Color c) { return Ripples(index, p, c); });
  Patches(tile, kDesert, index, 2);
  Rng rng(7000u + static_cast<std::uint32_t>(index));
  const Filler fill = Plain(tile);
  // Borrows the tile's generator and filler by reference, and each call moves the generator on.
  // Pebbles are drawn last in the branches that combine them with something else.
  const auto pebbles = [&](int n) {
    for (int i = 0; i < n; ++i) Stone(fill, Inside(rng, 6.0f), {rng.Range(1.8f, 3.2f), rng.Range(1.3f, 2.0f)}, 0.0f, kSandstone, kDuneShade);
  };
  switch (index) {
    case 1:
      pebbles(9);
      break;
    case 2: {  // cracked dry earth
      const Vec2 c = Inside(rng, 36.0f);
      Blob(tile, c, {32.0f, 22.0f}, Color::Hex(0xd1a566), 0.8f, 111u);
      // Crack takes a varying number of values, depending on its forks. With its own generator the
      // pattern is tuned by this seed and stays independent of where c falls.
      Rng cracks(112u);
      for (int i = 0; i < 3; ++i) {
        Crack(tile, cracks, c + Vec2{cracks.Range(-14.0f, 14.0f), cracks.Range(-8.0f, 8.0f)}, cracks.Range(0.0f, 2.0f * kPi), 26.0f, 1.2f,
              Color::Hex(0xa77a44), 0.9f);
      }
      break;
    }
    case 3: {  // a little round cactus
      const Vec2 c = Inside(rng, 24.0f);
      GroundShadow(fill, c + Vec2{0.0f, 6.0f}, {11.0f, 5.0f}, kDuneShade, 0.5f);
      const Ramp cactus{Color::Hex(0xa8d877), Color::Hex(0x6fae52), Color::Hex(0x4a8442)};
      const Shape body = Ellipse(c, {9.0f, 10.0f});
      fill(body.Grown(1.0f), Darken(cactus.shade, 0.3f), {.opacity = 0.7f});
      fill(body, cactus.base, {});
      fill(body - body.Moved(kTowardsLight * 3.0f), cactus.shade, {});
      // The ribs spread from 4 pixels off centre at the top to 4.8 at the bottom, which suggests a
      // round body; the clip ends them at its outline.
      for (const float x : {-4.0f, 0.0f, 4.0f}) fill(Capsule(c + Vec2{x, -8.0f}, c + Vec2{x * 1.2f, 8.0f}, 0.7f) & body, cactus.shade, {.opacity = 0.7f});
      Flower(fill, c + Vec2{1.0f, -9.0f}, 2.6f, Color::Hex(0xff8fb3), Color::Hex(0xffe27a), 0.3f);
      pebbles(4);
      break;
    }
    case 4: {  // a dry shrub
      const Vec2 c = Inside(rng, 24.0f);
      GroundShadow(fill, c, {14.0f, 6.0f}, kDuneShade, 0.45f);
      Rng twigs(121u);
      for (int i = 0; i < 9; ++i) {
        // Twigs point upwards and lean by at most 1.2 radians to either side, all growing from c,
        // which also carries the shadow.
        const float a = -kPi * 0.5f + twigs.Range(-1.2f, 1.2f);
        const Vec2 tip = c + Vec2{std::cos(a), std::sin(a)} * twigs.Range(9.0f, 15.0f);
        fill(TaperedCapsule(c, tip, 1.4f, 0.5f), Color::Hex(0x9a7346), {.opacity = 0.95f});
      }
      pebbles(4);
      break;
    }
    case 5: {  // old bones half in the sand
      const Vec2 c = Inside(rng, 28.0f);
      for (int i = 0; i < 3; ++i) {
        const Vec2 at = c + Vec2{static_cast<float>(i) * 7.0f - 7.0f, 0.0f};
        // The ring is cut 2 pixels above its centre, so less than half of it remains as an arc and
        // the rest seems to be under the sand. Three such ribs stand 7 pixels apart.
        const Shape rib = Ring(at + Vec2{0.0f, 6.0f}, 8.0f, 2.4f) & HalfPlane(at + Vec2{0.0f, 4.0f}, {0.0f, 1.0f});
        fill(rib.Moved({1.0f, 1.5f}), kDuneShade, {.opacity = 0.6f});
        fill(rib, kBoneRamp.base, {});
      }
      const Vec2 bone = c + Vec2{6.0f, 14.0f};
      // Shaft and both knobs are one shape, so the bone is filled without visible joints.
      fill(Capsule(bone, bone + Vec2{16.0f, 3.0f}, 1.8f) | Circle(bone, 2.8f) | Circle(bone + Vec2{16.0f, 3.0f}, 2.8f), kBoneRamp.base, {});
      pebbles(3);
      break;
    }
    case 6: {  // sandstone rocks
      for (int i = 0; i < 3; ++i) {
        const float r = rng.Range(6.0f, 11.0f);
        Stone(fill, Inside(rng, r * 1.5f), {r, r * 0.65f}, rng.Range(-0.3f, 0.3f), kSandstone, kDuneShade);
      }
      break;
    }
    case 7: {  // the soft shadow of a low dune crest
      const Vec2 c = Inside(rng, 44.0f);
      // A dark blob moved down and right lies under a light one, and what sticks out reads as the
      // lee side. The edge of 0.3 is much softer than the default, as a dune has no rim.
      Blob(tile, c + Vec2{6.0f, 8.0f}, {40.0f, 16.0f}, kDuneShade, 0.45f, 131u, 0.3f);
      Blob(tile, c, {36.0f, 12.0f}, Lighten(kDesert.light, 0.25f), 0.5f, 132u, 0.3f);
      pebbles(3);
      break;
    }
    case 8: {  // a line of footprints
      const float y = rng.Range(100.0f, 150.0f);
      for (int i = 0; i < 7; ++i) {
        // Steps are 22 pixels apart from x = 60 to 192 and alternate 5 pixels to either side of
        // the line, with a slow sway on top. For i = 1 this gives x = 82 and about y + 8.4.
        const Vec2 at{60.0f + static_cast<float>(i) * 22.0f, y + (i % 2 == 0 ? -5.0f : 5.0f) + std::sin(static_cast<float>(i)) * 4.0f};
        fill(Ellipse(at, {4.5f, 2.6f}), kDuneShade, {.opacity = 0.6f, .feather = 1.5f});
        // The lighter inside is smaller and moved to the upper left, so the darker print stays
        // visible as a rim at the lower right.
        fill(Ellipse(at + Vec2{-0.6f, -0.8f}, {3.4f, 1.8f}), Color::Hex(0xd2a862), {.opacity = 0.6f});
      }
      break;
    }
    case 10: {  // a buried slab
      const Vec2 c = Inside(rng, 30.0f);
      // Turned about its own centre, so c still marks the middle for the shadow, the crack and the
      // drifted sand.
      const Shape slab = RoundedRect(c, {20.0f, 11.0f}, 4.0f).Rotated(rng.Range(-0.2f, 0.2f), c);
      GroundShadow(fill, c, {20.0f, 11.0f}, kDuneShade, 0.4f);
      fill(slab, kSandstone.base, {});
      fill(slab - slab.Moved(kTowardsLight * 3.0f), kSandstone.shade, {});
      Rng cracks(141u);
      Crack(tile, cracks, c + Vec2{-10.0f, -4.0f}, 0.3f, 18.0f, 0.9f, kSandstone.shade, 0.9f);
      Blob(tile, c + Vec2{14.0f, 6.0f}, {12.0f, 6.0f}, kDesert.mid, 0.9f, 142u);  // sand drifted over one end
      break;
    }
    // Takes index 0, 9 and the numbers above 10; 0 has the fewest pebbles of them.
    default:
      pebbles(index == 0 ? 2 : 5);
      break;
  }
}

// ---- World 4: snow and ice --------------------------------------------------------------------

constexpr Soil kSnow{Color::Hex(0xd5e3f1), Color::Hex(0xe3edf7), Color::Hex(0xf0f5fb), 404u, Color::Hex(0xffffff), 0.7f};
constexpr Color kSnowShade = Color::Hex(0xb9cde3);
constexpr Color kIce = Color::Hex(0xbfe3f3);
constexpr Color kIceDeep = Color::Hex(0x93cbe6);
constexpr Ramp kSnowStone{Color::Hex(0xa9b4c6), Color::Hex(0x7f8aa0), Color::Hex(0x5d6679)};

// Also brings a crack of its own. The seed drives the outline of the snow rim as well as glints
// and crack, so two sheets with different seeds look unrelated.
void IceSheet(Canvas& tile, Vec2 c, Vec2 radii, std::uint32_t seed) {
  Blob(tile, c, radii * 1.1f, kSnowShade, 0.5f, seed);
  const Shape ice = Ellipse(c, radii);
  // The gradient runs from the upper left to the lower right corner of the sheet's box, light to
  // deep, in line with the light elsewhere.
  tile.Fill(ice, LinearGradient(c - radii, c + radii, {{0.0f, Lighten(kIce, 0.3f)}, {0.6f, kIce}, {1.0f, kIceDeep}}), {.opacity = 0.9f});
  Rng rng(seed);
  for (int i = 0; i < 2; ++i) {
    // Glints start within 40% of the width radius and 30% of the height radius, and the clip to
    // the ice cuts what still runs over.
    const Vec2 at = c + Vec2{rng.Range(-radii.x, radii.x) * 0.4f, rng.Range(-radii.y, radii.y) * 0.3f};
    tile.Fill(Capsule(at, at + Vec2{radii.x * 0.35f, -radii.y * 0.25f}, 1.3f) & ice, kWhite, {.opacity = 0.7f});
  }
  // Starts half a radius left of the centre and is 0.9 of a radius long, so it ends before the
  // right rim even when it runs straight.
  Crack(tile, rng, c + Vec2{-radii.x * 0.5f, 0.0f}, 0.2f, radii.x * 0.9f, 0.8f, Color::Hex(0x7fb2d2), 0.6f);
}

// Three feathered ellipses with no ink line: a shadow to the lower right, the body, and a white
// top to the upper left. The feathering is what keeps it from looking like a stone.
void SnowMound(const Filler& fill, Vec2 at, Vec2 radii) {
  fill(Ellipse(at + Vec2{radii.x * 0.2f, radii.y * 0.4f}, radii * 1.05f), kSnowShade, {.opacity = 0.8f, .feather = 5.0f});
  fill(Ellipse(at, radii), Color::Hex(0xf7fbff), {.feather = 3.0f});
  fill(Ellipse(at + Vec2{-radii.x * 0.25f, -radii.y * 0.3f}, radii * 0.5f), kWhite, {.opacity = 0.9f, .feather = 3.0f});
}

void DrawSnowTile(Canvas& tile, int index) {
  PaintSoil(tile, kSnow, index);
  Patches(tile, kSnow, index, 3);
  Rng rng(8000u + static_cast<std::uint32_t>(index));
  const Filler fill = Plain(tile);
  // Each call draws from the tile's generator. The branches call it after their motif, so the
  // number of sparkles can change without moving the motif.
  const auto sparkles = [&](int n) {
    for (int i = 0; i < n; ++i) Sparkle(fill, Inside(rng, 4.0f), rng.Range(2.0f, 3.4f), 0.9f);
  };
  Rng shared(7999u);
  // These have fixed places and a fixed size, which makes them the same on all snow tiles. The one
  // at x = 1 sticks out on the left, and Wrapped shows the missing part at the right edge.
  for (const Vec2 at : {Vec2{1.0f, 120.0f}, Vec2{180.0f, 255.0f}, Vec2{255.0f, 30.0f}}) Sparkle(Wrapped(tile), at, 3.0f, 0.9f);
  switch (index) {
    case 1:
      IceSheet(tile, Inside(rng, 36.0f), {30.0f, 18.0f}, 151u);
      sparkles(4);
      break;
    case 2:
    case 11: {
      // Tiles 2 and 11 differ in the number of mounds, three against two, and in the random values
      // their index gives.
      for (int i = 0; i < (index == 2 ? 3 : 2); ++i) SnowMound(fill, Inside(rng, 22.0f), {rng.Range(12.0f, 18.0f), rng.Range(6.0f, 9.0f)});
      sparkles(5);
      break;
    }
    case 3: {  // stones peeking out with snow caps
      for (int i = 0; i < 4; ++i) {
        const float r = rng.Range(4.0f, 8.0f);
        const Vec2 at = Inside(rng, r * 1.6f);
        Stone(fill, at, {r, r * 0.7f}, rng.Range(-0.3f, 0.3f), kSnowStone, kSnowShade);
        // The white ellipse is a little narrower than the stone and sits above its middle, so the
        // sides and the lower part stay bare.
        fill(Ellipse(at + Vec2{-r * 0.1f, -r * 0.35f}, {r * 0.8f, r * 0.35f}), kWhite, {.opacity = 0.95f});
      }
      sparkles(3);
      break;
    }
    case 4: {  // a frozen puddle
      const Vec2 c = Inside(rng, 30.0f);
      // The same pool as in the other worlds, with a snow-white rim and ice tones in place of
      // water.
      Puddle(tile, c, {20.0f, 12.0f}, Color::Hex(0xf7fbff), kIceDeep, kIce, 161u);
      sparkles(3);
      break;
    }
    case 5: {  // footprints in the snow
      const float y = rng.Range(100.0f, 150.0f);
      for (int i = 0; i < 7; ++i) {
        const Vec2 at{60.0f + static_cast<float>(i) * 22.0f, y + (i % 2 == 0 ? -5.0f : 5.0f) + std::cos(static_cast<float>(i)) * 5.0f};
        fill(Ellipse(at, {4.5f, 2.8f}), kSnowShade, {.opacity = 0.85f, .feather = 1.5f});
      }
      sparkles(3);
      break;
    }
    case 6: {  // dry grass poking through
      for (int i = 0; i < 6; ++i) Tuft(fill, rng, Inside(rng, 8.0f), rng.Range(7.0f, 11.0f), Color::Hex(0xb3a27a), Color::Hex(0xe3d7b0), 0.85f);
      sparkles(3);
      break;
    }
    case 7: {  // a long crack across an icy stretch
      const Vec2 c = Inside(rng, 40.0f);
      IceSheet(tile, c, {36.0f, 16.0f}, 171u);
      Rng cracks(172u);
      // Runs 56 pixels from 28 left of the centre to about 28 right of it, within the sheet's
      // radius of 36. It is in addition to the shorter crack that IceSheet draws.
      Crack(tile, cracks, c + Vec2{-28.0f, 2.0f}, -0.1f, 56.0f, 1.0f, Color::Hex(0x7fb2d2), 0.7f);
      break;
    }
    case 8: {  // wind-swept streaks
      for (int i = 0; i < 5; ++i) {
        const Vec2 at = Inside(rng, 30.0f);
        // The streak begins at the chosen point and is then moved 14 to the left, which roughly
        // centres it. Its far end is thus at most 26 away, 28.4 with its thickness, within the
        // clearance of 30.
        fill(Capsule(at, at + Vec2{rng.Range(26.0f, 40.0f), rng.Range(-4.0f, 4.0f)}, 2.4f).Moved({-14.0f, 0.0f}), kSnowShade,
             {.opacity = 0.6f, .feather = 3.0f});
      }
      sparkles(4);
      break;
    }
    case 9: {  // a fallen pine sprig
      const Vec2 c = Inside(rng, 24.0f);
      const float a = rng.Range(-0.5f, 0.5f);
      const Vec2 d{std::cos(a), std::sin(a)};
      fill(Capsule(c - d * 16.0f, c + d * 16.0f, 1.4f), Color::Hex(0x7a5a44), {});
      for (int k = -5; k <= 5; ++k) {
        // Eleven pairs of needles at steps of 2.8 cover -14 to 14 of a twig that reaches 16 each
        // way. Both needles of a pair lean one radian off the twig towards the same end.
        const Vec2 at = c + d * (static_cast<float>(k) * 2.8f);
        for (const float side : {-1.0f, 1.0f}) {
          fill(TaperedCapsule(at, at + Rotate(d, side * 1.0f) * 7.0f, 1.4f, 0.5f), Color::Hex(0x4f8a6a), {.opacity = 0.95f});
        }
      }
      // Comes after the needles, so some snow lies across the middle of the sprig.
      fill(Ellipse(c + Vec2{-2.0f, -2.0f}, {8.0f, 3.0f}), kWhite, {.opacity = 0.8f, .feather = 2.0f});
      sparkles(3);
      break;
    }
    case 10: {  // a cluster of ice crystals
      const Vec2 c = Inside(rng, 22.0f);
      GroundShadow(fill, c, {10.0f, 5.0f}, kSnowShade, 0.6f);
      for (int k = 0; k < 4; ++k) {
        // Four shards fan out about the vertical at -0.675, -0.225, 0.225 and 0.675 radians; their
        // lengths alternate between 10 and 15 so that the cluster looks grown.
        const float a = -kPi * 0.5f + (static_cast<float>(k) - 1.5f) * 0.45f;
        const Vec2 tip = c + Vec2{std::cos(a), std::sin(a)} * (10.0f + static_cast<float>(k % 2) * 5.0f);
        const Vec2 side = Vec2{-std::sin(a), std::cos(a)} * 2.6f;
        const Shape shard = Polygon({c + side, tip, c - side});
        fill(shard, kIce, {});
        // `side` is at right angles to the shard, so the half plane through c splits it along its
        // axis. One half turns darker and the shard seems to have two faces.
        fill(shard & HalfPlane(c, side), kIceDeep, {});
      }
      sparkles(5);
      break;
    }
    default:
      sparkles(index == 0 ? 5 : 8);
      break;
  }
}

// ---- World 5: volcanic ash --------------------------------------------------------------------

constexpr Soil kAsh{Color::Hex(0x3e3a44), Color::Hex(0x48444f), Color::Hex(0x54505b), 505u, Color::Hex(0x6c6772), 0.6f};
constexpr Color kMagma = Color::Hex(0xff7a2a);
// A single colour here, while the pizza's crust in weapons.cpp is a ramp of the same name. Both
// live in unnamed namespaces of their own source file and do not clash.
constexpr Color kCrust = Color::Hex(0x2a2630);
constexpr Ramp kObsidian{Color::Hex(0x6e6482), Color::Hex(0x2f2a3b), Color::Hex(0x1d1a26)};
constexpr Ramp kPumice{Color::Hex(0x8d8794), Color::Hex(0x6f6977), Color::Hex(0x57525e)};

// Works in two ways like ScatterLeaves: about `centre` when `spread` is above zero, flattened to
// 0.6 in height, or anywhere inside the tile. The faint halo has three times the radius of the
// spark and goes under it.
void Embers(const Filler& fill, Rng& rng, int n, Vec2 centre = {}, float spread = 0.0f) {
  for (int i = 0; i < n; ++i) {
    const Vec2 at = spread > 0.0f ? centre + Vec2{rng.Range(-spread, spread), rng.Range(-spread * 0.6f, spread * 0.6f)} : Inside(rng, 4.0f);
    const float r = rng.Range(0.9f, 1.7f);
    fill(Circle(at, r * 3.0f), kMagma, {.opacity = 0.18f, .feather = r * 3.0f});
    fill(Circle(at, r), Color::Hex(0xffb36b), {});
  }
}

void SmoulderingCracks(Canvas& tile, Rng& rng, int n, float length) {
  for (int i = 0; i < n; ++i) {
    // The crack starts 0.4 of its length left of this point and heads roughly right, so it extends
    // at most 0.6 beyond it. That is why the clearance is 0.6 of the length: 42 pixels for a crack
    // of 70.
    const Vec2 at = Inside(rng, length * 0.6f);
    Crack(tile, rng, at - Vec2{length * 0.4f, 0.0f}, rng.Range(-0.6f, 0.6f), length, 1.4f, kCrust, 0.85f, &kMagma);
  }
}

void DrawAshTile(Canvas& tile, int index) {
  PaintSoil(tile, kAsh, index);
  Patches(tile, kAsh, index, 3);
  Rng rng(9000u + static_cast<std::uint32_t>(index));
  const Filler fill = Plain(tile);
  switch (index) {
    case 1:
    case 10:
      // Tile 1 gets two long cracks, tile 10 three short ones.
      SmoulderingCracks(tile, rng, index == 1 ? 2 : 3, index == 1 ? 70.0f : 46.0f);
      Embers(fill, rng, 3);
      break;
    case 2: {  // obsidian rocks
      for (int i = 0; i < 3; ++i) {
        const float r = rng.Range(6.0f, 11.0f);
        const Vec2 at = Inside(rng, r * 1.6f);
        Stone(fill, at, {r, r * 0.7f}, rng.Range(-0.4f, 0.4f), kObsidian, kCrust);
        // A pale streak near the upper left makes the dark stone look like glass.
        fill(Capsule(at + Vec2{-r * 0.5f, -r * 0.3f}, at + Vec2{-r * 0.1f, -r * 0.45f}, 1.0f), Color::Hex(0xb8a9d6), {.opacity = 0.6f});
      }
      Embers(fill, rng, 2);
      break;
    }
    case 3: {  // a small pool of lava under a dark crust
      const Vec2 c = Inside(rng, 34.0f);
      Blob(tile, c, {28.0f, 17.0f}, kCrust, 0.95f, 181u);
      const Shape pool = Ellipse(c, {19.0f, 10.0f});
      // The glow goes over the crust but under the pool, so it lights the surroundings and leaves
      // the lava's own colours alone.
      tile.Fill(pool.Grown(6.0f), kMagma, {.opacity = 0.25f, .feather = 10.0f});
      tile.Fill(pool, RadialGradient(c, 19.0f, {{0.0f, Color::Hex(0xffd27a)}, {0.55f, Color::Hex(0xff8a2e)}, {1.0f, Color::Hex(0xd9481f)}}, {1.0f, 10.0f / 19.0f}));
      // Floating crust plates.
      for (const auto& [at, r] : {std::pair{Vec2{-7.0f, -1.0f}, 4.0f}, std::pair{Vec2{6.0f, 3.0f}, 3.0f}}) {
        // Plate offsets are relative to the pool's centre and flattened like the pool itself, so
        // the plates lie on its surface.
        tile.Fill(Ellipse(c + at, {r, r * 0.6f}), kCrust, {.opacity = 0.9f});
      }
      Embers(fill, rng, 4, c, 26.0f);
      break;
    }
    case 4: {  // cracked basalt plates
      const Vec2 c = Inside(rng, 38.0f);
      Blob(tile, c, {34.0f, 22.0f}, Color::Hex(0x35313b), 0.8f, 191u);
      Rng cracks(192u);
      for (int i = 0; i < 3; ++i) {
        Crack(tile, cracks, c + Vec2{cracks.Range(-12.0f, 12.0f), cracks.Range(-8.0f, 8.0f)}, cracks.Range(0.0f, 2.0f * kPi), 24.0f, 1.1f, kCrust, 0.9f);
      }
      // Three cold cracks come first and a single glowing one on top, so none of them cuts through
      // the glow. It continues with the same generator, and changing the loop changes its shape
      // too.
      Crack(tile, cracks, c + Vec2{-10.0f, 0.0f}, 0.2f, 24.0f, 1.1f, kCrust, 0.8f, &kMagma);
      break;
    }
    case 5:
      // The centre is drawn from rng before Embers starts, as arguments are evaluated before the
      // call; the ten embers then follow from the same generator.
      Embers(fill, rng, 10, Inside(rng, 30.0f), 24.0f);
      break;
    case 6: {  // pumice
      for (int i = 0; i < 5; ++i) {
        const float r = rng.Range(3.0f, 6.0f);
        const Vec2 at = Inside(rng, r * 1.6f);
        Stone(fill, at, {r, r * 0.75f}, 0.0f, kPumice, kCrust);
        // Pores are kept to half the width and 0.3 of the height of the stone, so they stay on it.
        for (int k = 0; k < 3; ++k) fill(Circle(at + Vec2{rng.Range(-r, r) * 0.5f, rng.Range(-r, r) * 0.3f}, 0.8f), kPumice.shade, {});
      }
      break;
    }
    case 7: {  // a cooled lava flow with ridges
      const float y = rng.Range(100.0f, 156.0f);
      Trail(tile, {{54.0f, y - 10.0f}, {104.0f, y + 12.0f}, {152.0f, y - 4.0f}, {202.0f, y + 10.0f}}, 16.0f, kCrust, 1.0f, 201u);
      for (int i = 0; i < 4; ++i) {
        const float x = 80.0f + static_cast<float>(i) * 28.0f;
        // Ridges stand at x = 80, 108, 136 and 164 and follow the flow in height just through y.
        // They are slanted the same way and reach across the track's middle, not its full width.
        fill(Capsule({x, y - 6.0f}, {x + 6.0f, y + 8.0f}, 1.0f), kAsh.light, {.opacity = 0.45f});
      }
      Embers(fill, rng, 2);
      break;
    }
    case 8:
      SmoulderingCracks(tile, rng, 1, 46.0f);
      for (int i = 0; i < 3; ++i) {
        const float r = rng.Range(3.0f, 6.0f);
        Stone(fill, Inside(rng, r * 1.6f), {r, r * 0.7f}, 0.0f, kObsidian, kCrust);
      }
      break;
    case 9: {  // a steaming vent
      const Vec2 c = Inside(rng, 26.0f);
      Stone(fill, c, {12.0f, 7.0f}, 0.0f, kPumice, kCrust);
      // Mouth and magma share a centre one pixel above the stone's middle; the smaller magma
      // leaves a dark ring inside the opening.
      fill(Ellipse(c + Vec2{0.0f, -1.0f}, {5.0f, 2.6f}), kCrust, {});
      fill(Ellipse(c + Vec2{0.0f, -1.0f}, {3.0f, 1.5f}), kMagma, {.opacity = 0.9f});
      for (int k = 0; k < 3; ++k) {
        // Puffs rise in steps of 6 pixels, growing from 3 to 6 in radius while their opacity falls
        // from 0.35 over 0.27 to 0.19. With many more puffs the opacity would drop below zero.
        fill(Circle(c + Vec2{static_cast<float>(k) * 2.0f - 1.0f, -6.0f - static_cast<float>(k) * 6.0f}, 3.0f + static_cast<float>(k) * 1.5f),
             Color::Hex(0x8e8996), {.opacity = 0.35f - 0.08f * static_cast<float>(k), .feather = 4.0f});
      }
      Embers(fill, rng, 2);
      break;
    }
    default:
      Embers(fill, rng, index == 0 ? 3 : 6);
      for (int i = 0; i < 3; ++i) Stone(fill, Inside(rng, 6.0f), {rng.Range(1.8f, 3.0f), 1.6f}, 0.0f, kPumice, kCrust);
      break;
  }
}

// ---- Badges -----------------------------------------------------------------------------------

// The round frame every badge shares: ink rim, gold ring, an inner disc the motif is drawn on.
struct Badge {
  Vec2 centre{128.0f, 128.0f};
  // Leaves 16 pixels to the canvas edge for the outline. The ring takes the outer 14 pixels, so
  // the motif's disc has a radius of 98 and spans 30 to 226 on both axes.
  float radius = 112.0f;
  Shape Disc() const { return Circle(centre, radius - 14.0f); }
};

void DrawBadgeFrame(Canvas& canvas, const Badge& badge) {
  const Shape ring = Circle(badge.centre, badge.radius) - badge.Disc();
  canvas.Fill(ring, LinearGradient(badge.centre - Vec2{0.0f, badge.radius}, badge.centre + Vec2{0.0f, badge.radius},
                                   {{0.0f, kGold.light}, {0.45f, kGold.base}, {1.0f, kGold.shade}}));
  // This dark line straddles the disc's edge at 98 and hides the seam between the clipped motif
  // and the gold.
  canvas.Fill(Ring(badge.centre, badge.radius - 14.5f, 2.5f), kInk, {.opacity = 0.8f});
  canvas.Fill(Ring(badge.centre, badge.radius - 3.0f, 1.6f) & HalfPlane(badge.centre, {0.0f, 1.0f}), kWhite, {.opacity = 0.55f});
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees keeps the studs off the top, bottom and sides. At radius 105
    // they sit in the middle of the ring.
    const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f + kPi / 8.0f;
    const Vec2 at = badge.centre + Vec2{std::cos(a), std::sin(a)} * (badge.radius - 7.0f);
    DrawToon(canvas, Circle(at, 3.2f), kGold, {.outline = 1.2f, .shadeDepth = 1.4f, .rimDepth = 0.8f});
  }
  // Has to follow the studs and the ring, as it traces what is on the canvas by then, the motif
  // included.
  AddOutline(canvas, 3.2f, kInk);
}

// Paints the motif clipped to the badge's disc, then the frame over it.
Canvas FinishBadge(const Badge& badge, const std::function<void(Canvas&)>& motif) {
  Canvas canvas(kGroundTileSize, kGroundTileSize);
  // The motif gets a canvas of its own, so it may paint beyond the disc and be cut afterwards
  // without touching anything else. It should cover the whole disc, since nothing is laid behind
  // it.
  Canvas inside(kGroundTileSize, kGroundTileSize);
  motif(inside);
  inside.ClipTo(badge.Disc());
  canvas.Draw(inside, 0, 0);
  DrawBadgeFrame(canvas, badge);
  return canvas;
}

// Fills the full width of a 256-pixel badge. The gradients run from y = 30, the top of the disc,
// to 230, just past its bottom, so their whole range is visible. `horizon` should lie between
// those two.
void SkyAndGround(Canvas& c, Color skyTop, Color skyBottom, Color groundTop, Color groundBottom, float horizon) {
  c.Fill(RoundedBox({0.0f, 0.0f}, {256.0f, horizon}, 0.0f), LinearGradient({0.0f, 30.0f}, {0.0f, horizon}, {{0.0f, skyTop}, {1.0f, skyBottom}}));
  c.Fill(RoundedBox({0.0f, horizon}, {256.0f, 256.0f}, 0.0f), LinearGradient({0.0f, horizon}, {0.0f, 230.0f}, {{0.0f, groundTop}, {1.0f, groundBottom}}));
}

Canvas MeadowBadge() {
  const Badge badge;
  return FinishBadge(badge, [](Canvas& c) {
    SkyAndGround(c, Color::Hex(0x7fd3ff), Color::Hex(0xc9f0ff), Color::Hex(0x8fd65f), Color::Hex(0x4f9f3d), 150.0f);
    c.Fill(Circle({88.0f, 86.0f}, 24.0f), Color::Hex(0xfff3a6));
    // A soft, larger disc in the same colour over the sun gives it a halo.
    c.Fill(Circle({88.0f, 86.0f}, 34.0f), Color::Hex(0xfff3a6), {.opacity = 0.35f, .feather = 12.0f});
    // Rolling hills.
    DrawToon(c, Ellipse({40.0f, 196.0f}, {170.0f, 62.0f}), {Color::Hex(0xa9e77a), Color::Hex(0x74c24f), Color::Hex(0x4f9a3c)}, {.outline = 2.0f});
    DrawToon(c, Ellipse({230.0f, 214.0f}, {160.0f, 58.0f}), {Color::Hex(0x9ade6d), Color::Hex(0x62b446), Color::Hex(0x3f8a36)}, {.outline = 2.0f});
    // A big daisy in front.
    const Vec2 f{160.0f, 128.0f};
    // The stem gets its ink line by hand, as a copy grown by 2 underneath. It comes before the
    // petals, so the flower head covers its upper end.
    c.Fill(Capsule(f, f + Vec2{-6.0f, 70.0f}, 4.0f).Grown(2.0f), kInk);
    c.Fill(Capsule(f, f + Vec2{-6.0f, 70.0f}, 4.0f), Color::Hex(0x4f9a3c));
    DrawToon(c, Ellipse(f + Vec2{-18.0f, 46.0f}, {14.0f, 6.0f}).Rotated(0.5f, f + Vec2{-18.0f, 46.0f}), {Color::Hex(0xa9e77a), Color::Hex(0x74c24f), Color::Hex(0x4f9a3c)},
             {.outline = 2.0f, .shadeDepth = 2.0f});
    for (int i = 0; i < 8; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
      // The petals sit 20 from the centre and are turned along their spoke, so they cover 8 to 32.
      // The golden heart of radius 12 hides their inner ends and has to come last.
      DrawToon(c, Ellipse(f + Vec2{std::cos(a), std::sin(a)} * 20.0f, {12.0f, 7.0f}).Rotated(a, f + Vec2{std::cos(a), std::sin(a)} * 20.0f),
               {Color::Hex(0xffffff), Color::Hex(0xfaf6ea), Color::Hex(0xd9d2c0)}, {.outline = 2.0f, .shadeDepth = 2.0f});
    }
    DrawToon(c, Circle(f, 12.0f), kGold, {.outline = 2.0f, .shadeDepth = 3.0f});
  });
}

Canvas AutumnBadge() {
  const Badge badge;
  return FinishBadge(badge, [](Canvas& c) {
    // A disc of radius 110 is enough for the background, because the motif is cut to 98.
    c.Fill(Circle({128.0f, 128.0f}, 110.0f), RadialGradient({110.0f, 100.0f}, 130.0f, {{0.0f, Color::Hex(0xffd98a)}, {1.0f, Color::Hex(0xc9703a)}}));
    // Falling leaves in the background.
    const Filler fill = Plain(c);
    Rng rng(77u);
    for (int i = 0; i < 8; ++i) {
      // Eight leaves go twice through the four colours, while place, size and turn come from a
      // fixed seed. They are faint so the big leaf stays in front.
      const Color col = kLeafColours[i % 4];
      MapleLeaf(fill, {rng.Range(40.0f, 216.0f), rng.Range(40.0f, 216.0f)}, rng.Range(8.0f, 12.0f), rng.Range(0.0f, 6.0f), col, Darken(col, 0.3f), 0.6f);
    }
    // A big maple leaf: five lobes and a stem.
    const Vec2 m{128.0f, 122.0f};
    Shape leaf = Circle(m, 26.0f);
    for (int i = -2; i <= 2; ++i) {
      const float a = -kPi * 0.5f + static_cast<float>(i) * 0.78f;
      // The lobes are 70 long in the middle, 62 beside it and 46 at the outside, about 45 degrees
      // apart.
      const float len = i == 0 ? 70.0f : (std::abs(i) == 1 ? 62.0f : 46.0f);
      // The smooth union fills the notches between lobes with a soft web; a plain one would leave
      // sharp corners there.
      leaf = SmoothUnion(leaf, TaperedCapsule(m, m + Vec2{std::cos(a), std::sin(a)} * len, 20.0f, 4.0f), 6.0f);
    }
    const Shape stem = TaperedCapsule(m, m + Vec2{6.0f, 66.0f}, 5.0f, 3.0f);
    // Stem before leaf, so the leaf covers the place where they join.
    DrawToon(c, stem, {Color::Hex(0xd08a4a), Color::Hex(0xa3602f), Color::Hex(0x7a4424)}, {.outline = 2.4f});
    DrawToon(c, leaf, {Color::Hex(0xffb45e), Color::Hex(0xf0742f), Color::Hex(0xc44a26)}, {.outline = 2.6f, .shadeDepth = 8.0f, .rimDepth = 3.0f});
    for (int i = -2; i <= 2; ++i) {
      // The veins repeat the angles of the lobes above; a change to 0.78 in one loop has to be
      // made in the other too.
      const float a = -kPi * 0.5f + static_cast<float>(i) * 0.78f;
      c.Fill(Capsule(m, m + Vec2{std::cos(a), std::sin(a)} * 40.0f, 1.6f) & leaf, Color::Hex(0xc44a26), {.opacity = 0.8f});
    }
    DrawGloss(c, leaf, m + Vec2{-20.0f, -24.0f}, {10.0f, 6.0f}, 0.5f);
  });
}

Canvas DesertBadge() {
  const Badge badge;
  return FinishBadge(badge, [](Canvas& c) {
    SkyAndGround(c, Color::Hex(0xffb36b), Color::Hex(0xffe6a3), Color::Hex(0xf2cf86), Color::Hex(0xd9a860), 160.0f);
    // The halo goes down first and the sun without an ink line over it, so the glow seems to come
    // from behind.
    c.Fill(Circle({150.0f, 110.0f}, 44.0f), Color::Hex(0xfff1b8), {.opacity = 0.5f, .feather = 16.0f});
    DrawToon(c, Circle({150.0f, 110.0f}, 30.0f), {Color::Hex(0xffffff), Color::Hex(0xfff1a0), Color::Hex(0xffc95a)}, {.outline = 0.0f, .shadeDepth = 4.0f});
    DrawToon(c, Ellipse({40.0f, 200.0f}, {170.0f, 50.0f}), {Color::Hex(0xffe7ad), Color::Hex(0xf0c679), Color::Hex(0xcf9d55)}, {.outline = 2.0f, .shadeDepth = 10.0f});
    DrawToon(c, Ellipse({236.0f, 218.0f}, {160.0f, 52.0f}), {Color::Hex(0xffe2a0), Color::Hex(0xe9bb6b), Color::Hex(0xc58f4a)}, {.outline = 2.0f, .shadeDepth = 10.0f});
    // A cactus with two arms.
    const Ramp cactus{Color::Hex(0xa8e07a), Color::Hex(0x5fae4a), Color::Hex(0x3d8440)};
    const Shape trunk = Capsule({92.0f, 184.0f}, {92.0f, 92.0f}, 13.0f);
    const Shape arms = Capsule({92.0f, 146.0f}, {66.0f, 146.0f}, 8.0f) | Capsule({66.0f, 146.0f}, {66.0f, 118.0f}, 8.0f) |
                       Capsule({92.0f, 132.0f}, {116.0f, 132.0f}, 8.0f) | Capsule({116.0f, 132.0f}, {116.0f, 108.0f}, 8.0f);
    // Trunk and arms are drawn as one shape. Separate calls would put ink lines across the joints.
    DrawToon(c, trunk | arms, cactus, {.outline = 2.4f, .shadeDepth = 5.0f});
    // Clipped to the trunk, not to the arms; the two ribs lie 6 pixels to either side of its
    // middle at x = 92.
    for (const float x : {86.0f, 98.0f}) c.Fill(Capsule({x, 96.0f}, {x, 180.0f}, 1.2f) & trunk, cactus.shade, {.opacity = 0.7f});
    Flower(Plain(c), {92.0f, 84.0f}, 6.0f, Color::Hex(0xff8fb3), Color::Hex(0xffe27a), 0.3f);
  });
}

Canvas SnowBadge() {
  const Badge badge;
  return FinishBadge(badge, [](Canvas& c) {
    SkyAndGround(c, Color::Hex(0x6fa8e6), Color::Hex(0xcfe6fb), Color::Hex(0xf3f8fd), Color::Hex(0xc9dcf0), 176.0f);
    // Mountains with snow caps.
    const Ramp rock{Color::Hex(0xb9cbe6), Color::Hex(0x8aa3c9), Color::Hex(0x637fa8)};
    const Shape peakA = Polygon({{20.0f, 190.0f}, {96.0f, 78.0f}, {170.0f, 190.0f}});
    const Shape peakB = Polygon({{110.0f, 190.0f}, {180.0f, 100.0f}, {250.0f, 190.0f}});
    // The right peak goes first so that the left one stands in front of it.
    DrawToon(c, peakB.Grown(3.0f), rock, {.outline = 2.2f, .shadeDepth = 10.0f});
    DrawToon(c, peakA.Grown(3.0f), rock, {.outline = 2.2f, .shadeDepth = 10.0f});
    // The snow is the part of the same grown mountain that lies in a polygon with a jagged lower
    // side, so it fits the slopes exactly. If the peak changes its growth, the cap must follow.
    // Drawn without an outline, the jagged side meets the rock directly.
    const Shape capA = peakA.Grown(3.0f) & Polygon({{40.0f, 60.0f}, {150.0f, 60.0f}, {138.0f, 128.0f}, {116.0f, 118.0f}, {96.0f, 132.0f}, {76.0f, 116.0f}, {56.0f, 128.0f}});
    DrawToon(c, capA, {Color::Hex(0xffffff), Color::Hex(0xf4f8fd), Color::Hex(0xcfdcee)}, {.outline = 0.0f, .shadeDepth = 4.0f});
    const Shape capB = peakB.Grown(3.0f) & Polygon({{130.0f, 80.0f}, {230.0f, 80.0f}, {212.0f, 138.0f}, {194.0f, 128.0f}, {178.0f, 140.0f}, {162.0f, 128.0f}, {148.0f, 138.0f}});
    DrawToon(c, capB, {Color::Hex(0xffffff), Color::Hex(0xf4f8fd), Color::Hex(0xcfdcee)}, {.outline = 0.0f, .shadeDepth = 4.0f});
    DrawToon(c, Ellipse({128.0f, 214.0f}, {140.0f, 40.0f}), {Color::Hex(0xffffff), Color::Hex(0xeef4fb), Color::Hex(0xc3d6ec)}, {.outline = 2.0f, .shadeDepth = 8.0f});
    // A big snowflake over the sky.
    const Vec2 f{150.0f, 70.0f};
    Shape flake = Circle(f, 5.0f);
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * kPi / 3.0f;
      const Vec2 d{std::cos(a), std::sin(a)};
      flake = flake | Capsule(f, f + d * 30.0f, 3.2f);
      // Every arm gets two barbs at 16 of its 30 pixels, turned 0.8 radians to either side. All
      // arms become one shape, so a single outline runs round the flake.
      for (const float side : {-1.0f, 1.0f}) flake = flake | Capsule(f + d * 16.0f, f + d * 16.0f + Rotate(d, side * 0.8f) * 10.0f, 2.4f);
    }
    DrawToon(c, flake, {Color::Hex(0xffffff), Color::Hex(0xeaf6ff), Color::Hex(0xa9d4f2)}, {.outline = 2.2f, .shadeDepth = 2.0f, .rimDepth = 0.0f});
  });
}

Canvas AshBadge() {
  const Badge badge;
  return FinishBadge(badge, [](Canvas& c) {
    SkyAndGround(c, Color::Hex(0x3a2f4a), Color::Hex(0xc0584a), Color::Hex(0x4a4450), Color::Hex(0x2c2832), 184.0f);
    // The cone, its glowing crater and two lava streams running down it.
    const Shape cone = Polygon({{24.0f, 206.0f}, {100.0f, 96.0f}, {156.0f, 96.0f}, {232.0f, 206.0f}}).Grown(4.0f);
    DrawToon(c, cone, {Color::Hex(0x7a6f86), Color::Hex(0x4e4659), Color::Hex(0x342e3d)}, {.outline = 2.4f, .shadeDepth = 12.0f});
    const Ramp lava{Color::Hex(0xffe08a), Color::Hex(0xff9a34), Color::Hex(0xe0541f)};
    // Cut to the cone, because the round ends and the outward curve could otherwise leave its
    // slopes; the glow below is cut the same way.
    const Shape streams = (Curve({{114.0f, 98.0f}, {110.0f, 114.0f}, {102.0f, 128.0f}, {100.0f, 146.0f}}, 10.0f, 4.0f) |
                           Curve({{142.0f, 98.0f}, {146.0f, 112.0f}, {144.0f, 124.0f}, {152.0f, 138.0f}}, 9.0f, 4.0f)) &
                          cone;
    c.Fill(streams.Grown(5.0f) & cone, kMagma, {.opacity = 0.35f, .feather = 6.0f});
    DrawToon(c, streams, lava, {.outline = 2.0f, .shadeDepth = 3.0f});
    const Shape crater = Ellipse({128.0f, 97.0f}, {30.0f, 8.0f});
    c.Fill(crater.Grown(8.0f), kMagma, {.opacity = 0.45f, .feather = 10.0f});
    // Follows the streams and covers their upper ends at y = 98, so the lava appears to spill from
    // the crater.
    DrawToon(c, crater, {Color::Hex(0xfff1b0), Color::Hex(0xffc04a), Color::Hex(0xff7a2a)}, {.outline = 2.2f, .shadeDepth = 3.0f});
    // Smoke billowing out of the crater and drifting off.
    const Ramp smoke{Color::Hex(0xf1ecf6), Color::Hex(0xcfc6da), Color::Hex(0x9e94ad)};
    // Counts down so that the farthest and largest puff is painted first and the nearer ones
    // overlap it: i = 3 lies at (99, 35) with a radius of 26.5, i = 0 at (136, 80) with 13, right
    // above the crater.
    for (int i = 3; i >= 0; --i) {
      const Vec2 at{136.0f - static_cast<float>(i) * 15.0f + (i % 2 == 0 ? 0.0f : 8.0f), 80.0f - static_cast<float>(i) * 15.0f};
      DrawToon(c, Circle(at, 13.0f + static_cast<float>(i) * 4.5f), smoke, {.outline = 2.0f, .shadeDepth = 5.0f});
    }
    DrawToon(c, Ellipse({128.0f, 230.0f}, {150.0f, 42.0f}), {Color::Hex(0x5a5464), Color::Hex(0x403a48), Color::Hex(0x2c2832)}, {.outline = 2.0f, .shadeDepth = 8.0f});
    // Sparks flung up.
    Rng rng(91u);
    for (int i = 0; i < 8; ++i) {
      // Sparks are painted last and so appear before the smoke.
      const Vec2 at{rng.Range(96.0f, 176.0f), rng.Range(46.0f, 90.0f)};
      c.Fill(Circle(at, 5.0f), kMagma, {.opacity = 0.35f, .feather = 5.0f});
      c.Fill(Circle(at, 2.2f), Color::Hex(0xffd27a));
    }
  });
}

// Worlds count from 1. The public functions call this first, which lets their switches treat the
// default branch as world 5. Raising kWorldCount needs new cases there, or the new worlds would be
// painted as ash.
void CheckWorld(int world) {
  if (world < 1 || world > kWorldCount) throw std::invalid_argument("there is no world " + std::to_string(world));
}

}  // namespace

std::string WorldAtlasName(int world) {
  CheckWorld(world);
  char name[32];
  // Two digits with a leading zero: world 3 becomes "ground_world03". The buffer of 32 has room to
  // spare for any number that passed the check.
  std::snprintf(name, sizeof name, "ground_world%02d", world);
  return name;
}

// Both arguments are checked before a canvas is made, and a bad one throws std::invalid_argument.
// The world counts from 1, the index from 0. Since the painters use fixed seeds, the same pair
// gives the same tile again.
Canvas DrawWorldTile(int world, int index) {
  CheckWorld(world);
  if (index < 0 || index >= kGroundTilesPerWorld) throw std::invalid_argument("ground tile index out of range");
  Canvas tile(kGroundTileSize, kGroundTileSize);
  switch (world) {
    case 1:
      DrawMeadowTile(tile, index);
      break;
    case 2:
      DrawAutumnTile(tile, index);
      break;
    case 3:
      DrawDesertTile(tile, index);
      break;
    case 4:
      DrawSnowTile(tile, index);
      break;
    default:
      DrawAshTile(tile, index);
      break;
  }
  return tile;
}

// The badges take no index and use fixed seeds, so a world has exactly one picture. An unknown
// world throws, as in DrawWorldTile.
Canvas DrawWorldIcon(int world) {
  CheckWorld(world);
  switch (world) {
    case 1:
      return MeadowBadge();
    case 2:
      return AutumnBadge();
    case 3:
      return DesertBadge();
    case 4:
      return SnowBadge();
    default:
      return AshBadge();
  }
}

}  // namespace hb::art
