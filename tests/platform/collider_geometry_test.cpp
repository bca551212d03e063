// When a collider's shape counts as unchanged, so its body keeps the fixtures it has (and their contacts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics_internal.hpp"

namespace hb::detail {
namespace {

ColliderGeometry Box(Vector2 center, Vector2 u, Vector2 v) {
  ColliderGeometry geometry;
  geometry.AddBox(center, u, v);
  return geometry;
}

ColliderGeometry Circle(Vector2 center, float radius) {
  ColliderGeometry geometry;
  geometry.AddCircle(center, radius);
  return geometry;
}

TEST(ColliderGeometry, ABoxIsTheSameBoxUnderItsOwnSymmetriesAndNoOther) {
  // The reference box has axis vectors of unequal length, 0.25 and 0.2. Flipping a vector's sign
  // or swapping the two leaves the same box, but a quarter turn puts the longer side upright and
  // makes another one.
  const ColliderGeometry walker = Box({0, 0.2f}, {0.25f, 0}, {0, 0.2f});
  struct Case {
    std::string name;
    ColliderGeometry other;
    bool same;
  };
  // The noise row is off by 0.0004 and must pass. The slightly turned row keeps both lengths and
  // turns by about 0.05 radians, which moves an axis end by 0.0125, so comparing lengths alone
  // would miss it.
  const std::vector<Case> cases = {
      {"itself", walker, true},
      {"mirrored (turned round)", Box({0, 0.2f}, {-0.25f, 0}, {0, 0.2f}), true},
      {"half turned", Box({0, 0.2f}, {-0.25f, 0}, {0, -0.2f}), true},
      {"axes named the other way round", Box({0, 0.2f}, {0, 0.2f}, {0.25f, 0}), true},
      {"within float noise", Box({0.0004f, 0.2f}, {0.2504f, 0}, {0, 0.2f}), true},
      {"quarter turned", Box({0, 0.2f}, {0, 0.25f}, {-0.2f, 0}), false},
      {"moved", Box({0.1f, 0.2f}, {0.25f, 0}, {0, 0.2f}), false},
      {"wider", Box({0, 0.2f}, {0.3f, 0}, {0, 0.2f}), false},
      {"slightly turned", Box({0, 0.2f}, {0.2497f, 0.0125f}, {-0.01f, 0.1998f}), false},
      {"a circle in its place", Circle({0, 0.2f}, 0.25f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearlyEqual(walker, c.other), c.same);
    // The comparison must not depend on which shape is the old one.
    EXPECT_EQ(NearlyEqual(c.other, walker), c.same);
  }

  // With equal sides the quarter turn becomes a symmetry too.
  const ColliderGeometry square = Box({1, 1}, {0.5f, 0}, {0, 0.5f});
  EXPECT_TRUE(NearlyEqual(square, Box({1, 1}, {0, 0.5f}, {-0.5f, 0}))) << "a quarter-turned square covers the same";
}

}  // namespace
}  // namespace hb::detail
