/*
 * Checks that a seed fixes the random sequence and that draws keep to their bounds; the
 * generator's state is static, so each test seeds it first.
 */
#include "platform/random.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(RandomNumbers, TheSameSeedGivesTheSameSequence) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<std::size_t>(i)]);
  Random::InitState(43);
  EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST(RandomNumbers, RangesStayWithinTheirBounds) {
  Random::InitState(7);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    // The upper bound is excluded for ints, so -2 to 2 can come up; the float range below may
    // reach its maximum.
    const int n = Random::Range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    sawLow |= n == -2;
    sawHigh |= n == 2;
    const float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // The small slack allows for float rounding on the circle's edge.
    ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(sawLow && sawHigh) << "both ends of an int range come up";
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace
}  // namespace hb
