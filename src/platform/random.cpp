/*
 * Keeps one generator in a function-local static that starts from seed 0 until InitState reseeds
 * it. Draws advance that shared state, so a run repeats only when the number and order of calls
 * repeat too. insideUnitCircle takes two draws and the other draws take one, except an empty
 * integer range, which takes none.
 */
#include "platform/random.hpp"

#include <cmath>

namespace hb {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
struct Generator {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }

  void Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint32_t& word : s) {
      x += 0x9E3779B97F4A7C15ull;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // An all-zero state would yield zeros forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }
};

Generator& Gen() {
  static Generator gen = [] {
    Generator g;
    g.Seed(0);
    return g;
  }();
  return gen;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

uint32_t Random::NextUInt() { return Gen().Next(); }

float Random::value() {
  // 24 bits map exactly onto floats; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the distance between two ints can overflow int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // The high half of the product is always below span: with span 6, a draw of 0x80000000 picks 3.
  const uint64_t pick = (static_cast<uint64_t>(Gen().Next()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
  const float angle = value() * 2.0f * Mathf::PI;
  // The square root evens out the area: a quarter of the points fall within radius 0.5.
  const float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace hb
