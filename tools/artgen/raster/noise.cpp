/*
 * Turns integer lattice points into repeatable pseudo-random values and blends them into noise
 * that tiles, and separately steps a seeded generator. Noise depends only on its arguments, while
 * Rng carries state, so its results depend on how many draws came before.
 */
#include "raster/noise.hpp"

#include <cmath>
#include <stdexcept>

namespace hb::art {

// Unsigned arithmetic wraps by definition, so negative coordinates are fine. Changing a constant
// or shift changes every texture built on it.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9e3779b9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
  h = (h ^ (h >> 15)) * 0x2c1b3c6du;
  h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
  h = (h ^ (h >> 12)) * 0x297a2d39u;
  h ^= h >> 15;
  // Forcing the multiplier odd keeps this step reversible, so no two values collapse into one.
  h *= 0x68e31da4u | 1u;
  h ^= h >> 16;
  return h;
}

namespace {

float LatticeValue(int x, int y, int period, std::uint32_t seed) {
  // Wraps negatives too: with period 4, x = -1 reads column 3 and x = 4 reads column 0.
  const int wx = ((x % period) + period) % period;
  const int wy = ((y % period) + period) % period;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(Hash(wx, wy, seed) >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

float TileableNoise(Vec2 p, int period, std::uint32_t seed) {
  if (period <= 0) throw std::invalid_argument("noise period must be positive");
  // Floor, unlike a cast, keeps the fraction in range for negatives: -0.25 lies in cell -1 at
  // 0.75.
  const float fx = std::floor(p.x);
  const float fy = std::floor(p.y);
  const int x = static_cast<int>(fx);
  const int y = static_cast<int>(fy);
  const float tx = Smoothstep(0.0f, 1.0f, p.x - fx);
  const float ty = Smoothstep(0.0f, 1.0f, p.y - fy);
  const float top = LatticeValue(x, y, period, seed) * (1.0f - tx) + LatticeValue(x + 1, y, period, seed) * tx;
  const float bottom =
      LatticeValue(x, y + 1, period, seed) * (1.0f - tx) + LatticeValue(x + 1, y + 1, period, seed) * tx;
  return top * (1.0f - ty) + bottom * ty;
}

float TileableFractalNoise(Vec2 p, int period, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += TileableNoise(p, period, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
    total += weight;
    // Point and period double together, so every octave still repeats over the original tile.
    p = p * 2.0f;
    period *= 2;
    weight *= 0.5f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

std::uint64_t Rng::Next() {
  state_ += 0x9e3779b97f4a7c15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

// Between(3, 6) has span 4 and adds 0 to 3 to lo. Equal bounds return lo but still use up one
// draw.
int Rng::Between(int lo, int hi) {
  if (hi < lo) throw std::invalid_argument("empty random range");
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return lo + static_cast<int>(Next() % span);
}

}  // namespace hb::art
