#include <gtest/gtest.h>

#include "recipes/rig.hpp"

namespace hb::art {
namespace {

TEST(Rig, ShapesAndPointsFollowTheSameChainInOrder) {
  Xform chain;
  chain.Scale({2.0f, 0.5f}, {10.0f, 10.0f}).Rotate(kPi * 0.5f, {0.0f, 0.0f}).Move({100.0f, 0.0f});
  const Vec2 centre{14.0f, 18.0f};
  const Shape dot = chain(Circle(centre, 1.0f));
  // Scaled about (10, 10) to (18, 14), turned a quarter clockwise to (-14, 18), then moved.
  const Vec2 placed = chain(centre);
  EXPECT_NEAR(placed.x, 86.0f, 1e-4f);
  EXPECT_NEAR(placed.y, 18.0f, 1e-4f);
  EXPECT_TRUE(dot.Contains(placed));
  EXPECT_FALSE(dot.Contains(centre));
  // The circle became an ellipse 4 wide along its old x, now running down the screen.
  EXPECT_TRUE(dot.Contains(placed + Vec2{0.0f, 1.6f}));
  EXPECT_FALSE(dot.Contains(placed + Vec2{0.8f, 0.0f}));
  EXPECT_FLOAT_EQ(chain.Size(), 0.5f);

  // Then() appends: moving after the chain differs from moving before it.
  Xform nudge;
  nudge.Move({0.0f, 5.0f});
  EXPECT_NEAR(chain.Then(nudge)(centre).y, 23.0f, 1e-4f);
  EXPECT_NEAR(nudge.Then(chain)(centre).x, 83.5f, 1e-4f);
}

TEST(Rig, CurvesRunThroughTheirPointsAndTaper) {
  const Shape horn = Curve({{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}}, 4.0f, 1.0f);
  EXPECT_NEAR(horn.Distance({0.0f, 0.0f}), -4.0f, 1e-3f);
  EXPECT_NEAR(horn.Distance({10.0f, 10.0f}), -1.0f, 1e-3f);
  EXPECT_TRUE(horn.Contains({10.0f, 5.0f}));
  EXPECT_FALSE(horn.Contains({3.0f, 6.0f}));
  EXPECT_THROW(Curve({{0.0f, 0.0f}}, 1.0f, 1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace hb::art
