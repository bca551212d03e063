#pragma once
// Whole numbers made from the records' numbers and the hero's statistics without undefined behaviour: a float
// beyond an int is clamped to it before the cast (a NaN counts as 0), and sums and differences of ints saturate
// at the int's ends instead of wrapping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace hb {

// `value` truncated toward zero, clamped to the int's range; NaN gives 0.
inline int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double kHigh = static_cast<double>(std::numeric_limits<int>::max());
  return static_cast<int>(std::clamp(std::trunc(value), kLow, kHigh));
}

// a + b, held at the int's ends.
inline int SaturatingAdd(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a - b, held at the int's ends.
inline int SaturatingSub(int a, int b) {
  const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  return static_cast<int>(
      std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace hb
