#pragma once
// Seeded random numbers. One generator for the whole game, so one seed gives one run.
#include <cstdint>

#include "platform/math.hpp"

namespace hb {

class Random {
 public:
  static void InitState(uint64_t seed);
  // A float in [0, 1]; both ends can come up.
  static float value();
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A point inside (or on) the unit circle, uniformly spread over its area.
  static Vector2 insideUnitCircle();
  // The raw 32-bit output of the generator.
  static uint32_t NextUInt();
};

}  // namespace hb
