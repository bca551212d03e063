#pragma once
// Deterministic randomness for textures: the same seed always gives the same pixels.
#include <cstdint>

#include "raster/geometry.hpp"

namespace hb::art {

// Well-mixed 32-bit hash of a lattice point.
std::uint32_t Hash(int x, int y, std::uint32_t seed);

// Smooth value noise in 0..1 with lattice cells of one unit that repeats every `period` cells,
// so a texture sampled over exactly `period` cells tiles seamlessly.
float TileableNoise(Vec2 p, int period, std::uint32_t seed);

// Several octaves of TileableNoise (each at twice the frequency and half the weight), still 0..1.
float TileableFractalNoise(Vec2 p, int period, int octaves, std::uint32_t seed);

// Small seeded generator for scattering details (splitmix64).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // Uniform in [0, 1).
  float Unit();
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi].
  int Between(int lo, int hi);

 private:
  std::uint64_t state_;
};

}  // namespace hb::art
