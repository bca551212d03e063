/*
 * Checks how a transform's world place follows from its own local values and those of its parents,
 * and how its version numbers report changes. The first tests set up small hierarchies and compare
 * world and local places after moving, turning, scaling and reparenting. The later ones cover the
 * cached side: versions that tell readers something above has changed, and moves that update a
 * place already worked out. Each test makes its own Engine before creating objects, because
 * CreateObject() places them without being told which engine to use.
 */
#include "platform/transform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/engine.hpp"

namespace hb {
namespace {

// Compares x and y only, so a test that cares about z checks it separately. The tolerance absorbs
// rounding from the rotations. A failure is reported at these lines, not at the caller's.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(TransformHierarchy, ChildWorldPositionFollowsParentPositionRotationAndScale) {
  Engine engine;
  GameObject& parent = CreateObject("Parent");
  GameObject& child = CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetPosition({5, 5, -10});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), a quarter turn
  // makes it (0, 2), and adding (5, 5) gives (5, 7). The parent was changed after the child was
  // placed, so the child has to follow later changes.
  ExpectNear(child.transform().position().xy(), {5, 7});
  EXPECT_FLOAT_EQ(child.transform().position().z, -10);
  // The point is the child's own world place, so in its local space it is the origin.
  ExpectNear(child.transform().InverseTransformPoint({5, 7}), {0, 0});
}

TEST(TransformHierarchy, HalfTurnAboutYMirrorsHorizontally) {
  Engine engine;
  GameObject& hero = CreateObject("Hero");
  GameObject& hand = CreateObject("Hand", &hero.transform());
  hand.transform().SetLocalPosition({0.5f, 0.25f, 0});
  hero.transform().SetLocalEulerAngles({0, 180, 0});
  // Half a turn about Y flips the sign of x and leaves y alone, so (0.5, 0.25) ends up at (-0.5,
  // 0.25).
  ExpectNear(hand.transform().position().xy(), {-0.5f, 0.25f});
  EXPECT_LT(hero.transform().lossyScale().x, 0) << "the mirror shows as a negative x scale";
  ExpectNear(hero.transform().right(), {-1, 0});
}

TEST(TransformHierarchy, ReparentingKeepsTheWorldPosition) {
  Engine engine;
  GameObject& a = CreateObject("A");
  a.transform().SetPosition({3, 4, 0});
  GameObject& b = CreateObject("B");
  b.transform().SetPosition({-1, 2, 0});
  // By default the world place is kept and the local one is recalculated: (-1, 2) minus the
  // parent's (3, 4) gives (-4, -2).
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().position().xy(), {-1, 2});
  ExpectNear(b.transform().localPosition().xy(), {-4, -2});
  // With false the local place is kept instead. Without a parent, local and world are the same, so
  // the object jumps to (-4, -2).
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position().xy(), {-4, -2});
}

TEST(TransformHierarchy, AnObjectCannotBecomeItsOwnDescendant) {
  Engine engine;
  GameObject& a = CreateObject("A");
  GameObject& b = CreateObject("B", &a.transform());
  // The call is refused and both links stay as they were. Accepting it would make each object the
  // other's parent, and a walk up the hierarchy would never reach a root.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(TransformHierarchy, ParentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  Engine engine;
  GameObject& hidden = CreateObject("Hidden");
  hidden.SetActive(false);
  GameObject& item = CreateObject("Item");
  item.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  // The object's own flag isn't touched by reparenting; only the combined state takes the hidden
  // parent into account.
  EXPECT_TRUE(item.activeSelf());
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

TEST(TransformVersions, AnyChangeAboveMovesTheVersionAndOnlyAMoveLeavesTheShapeVersion) {
  Engine engine;
  GameObject& root = CreateObject("Root");
  GameObject& child = CreateObject("Child", &root.transform());
  GameObject& other = CreateObject("Other");
  struct Case {
    const char* change;
    std::function<void()> apply;
    // True where rotation, scale or the parent changes, false where only a position does.
    bool reshapes;
  };
  // The rows run in order on the same objects, so each starts from the state the previous one
  // left.
  const Case cases[] = {
      {"the child moves", [&] { child.transform().SetPosition({1, 2, 0}); }, false},
      {"the root moves", [&] { root.transform().SetLocalPosition({3, 0, 0}); }, false},
      {"the root turns", [&] { root.transform().SetLocalEulerAngles({0, 0, 30}); }, true},
      {"the root is mirrored", [&] { root.transform().SetLocalEulerAngles({0, 180, 30}); }, true},
      {"the child is scaled", [&] { child.transform().SetLocalScale({2, 2, 1}); }, true},
      {"the child moves to another parent", [&] { child.transform().SetParent(&other.transform()); }, true},
      {"the child moves back", [&] { child.transform().SetParent(&root.transform()); }, true},
  };
  // Holds the versions seen so far, starting with the initial one. A repeated number fails the
  // insert, even when the child returns to its first parent, because a reader that had stored the
  // old number would miss the change.
  std::set<uint64_t> seen{child.transform().version()};
  for (const Case& c : cases) {
    const uint64_t shapeBefore = child.transform().shapeVersion();
    c.apply();
    EXPECT_TRUE(seen.insert(child.transform().version()).second) << c.change << ": a version seen before";
    EXPECT_EQ(child.transform().shapeVersion() != shapeBefore, c.reshapes) << c.change;
  }
  // The world place follows every change above.
  ExpectNear(child.transform().position().xy(), root.transform().TransformPoint(child.transform().localPosition().xy()));
}

// A move updates the world place it had worked out; a twin hierarchy that never read its place works it all
// out afresh, and the two must agree to the bit, under a parent that only moves and one that turns and scales.
TEST(TransformVersions, AMoveReadBackAgreesToTheBitWithAFullRecompute) {
  Engine engine;
  struct Parent {
    Vector3 position, euler, scale;
  };
  // One parent that only moves and one that is mirrored, turned and scaled unevenly. Values such
  // as 3.1 and 33.3 have no exact binary form, so doing the arithmetic in another order is likely
  // to show in the last bits.
  const Parent parents[] = {
      {{3.1f, -7.7f, 2}, {0, 0, 0}, {1, 1, 1}},
      {{0.3f, 1.9f, -1}, {0, 180, 33.3f}, {1.7f, 0.6f, 1}},
  };
  const Vector3 moves[] = {{0.1f, 0.2f, 0}, {-12.345f, 6.789f, 0.5f}, {1e-3f, -4e3f, 0}};
  for (const Parent& p : parents) {
    GameObject& holder = CreateObject("Holder");
    GameObject& twinHolder = CreateObject("TwinHolder");
    for (GameObject* h : {&holder, &twinHolder}) {
      h->transform().SetPosition(p.position);
      h->transform().SetLocalEulerAngles(p.euler);
      h->transform().SetLocalScale(p.scale);
    }
    // The same walker goes through all the moves, so an error in updating its stored place would
    // carry over from one to the next.
    GameObject& walker = CreateObject("Walker", &holder.transform());
    for (const Vector3 move : moves) {
      (void)walker.transform().position();  // the place is worked out, so the move below updates it
      walker.transform().SetPosition(move);
      // SetPosition() takes a world place. The local place it led to is read back and given to the
      // twin, so both start from identical numbers.
      const Vector3 local = walker.transform().localPosition();
      // A new twin is needed for each comparison: once its place has been read, a further move
      // would take the updating path as well.
      GameObject& twin = CreateObject("Twin", &twinHolder.transform());
      twin.transform().SetLocalPosition(local);
      const Vector3 moved = walker.transform().position(), fresh = twin.transform().position();
      // Compared exactly and not with ExpectNear(), since the point is that both paths give the
      // same bits.
      EXPECT_EQ(moved.x, fresh.x);
      EXPECT_EQ(moved.y, fresh.y);
      EXPECT_EQ(moved.z, fresh.z);
      // A move of a local place takes the same path.
      walker.transform().SetLocalPosition(local + Vector3{0.25f, 0.5f, 0});
      GameObject& secondTwin = CreateObject("SecondTwin", &twinHolder.transform());
      secondTwin.transform().SetLocalPosition(local + Vector3{0.25f, 0.5f, 0});
      EXPECT_EQ(walker.transform().position().x, secondTwin.transform().position().x);
      EXPECT_EQ(walker.transform().position().y, secondTwin.transform().position().y);
    }
  }
}

}  // namespace
}  // namespace hb
