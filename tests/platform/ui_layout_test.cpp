// Where rect transforms put their rectangles: anchors, pivot, stretching, and the transform's scale and
// rotation about the pivot through every parent; hit tests of turned and scaled rectangles.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rect_transform.hpp"
#include "platform/ui_system.hpp"

namespace hb {
namespace {

// Sets up rect transforms by hand and compares where they land, in coordinates that grow right and
// up. The fixture puts a parent and child into an engine's scene; a test changes anchors, pivot,
// scale or rotation and reads the result back at once, without stepping the engine. Tests with a
// table call Fresh before a case, so settings do not leak into the next. Screen positions may be
// off by a hundredth of a pixel, while local rectangles must match exactly.
constexpr float kTolerance = 0.01f;

// Corners are compared by index, so order matters: lower-left, lower-right, upper-right,
// upper-left of the unturned rectangle. Turning it moves the corners but keeps their indices.
void ExpectCorners(const std::array<Vector2, 4>& actual, const std::array<Vector2, 4>& expected) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << "corner " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << "corner " << i;
  }
}

// A 400x300 parent whose lower-left corner is at (100, 200) on the screen.
class RectLayout : public ::testing::Test {
 protected:
  RectLayout() { Fresh(); }
  // A new parent and child, for the next case of a table.
  void Fresh() {
    parent = &engine.scene().CreateObject("Parent");
    RectOf(*parent).Place({0, 0}, {100, 200}, {400, 300}, {0, 0});
    child = &engine.scene().CreateObject("Child", &parent->transform());
    rect = &RectOf(*child);
  }
  Engine engine;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(RectLayout, AnchorsPivotAndStretchPlaceTheRectangleInItsParent) {
  struct Case {
    const char* name;
    std::function<void(RectTransform&)> setUp;
    Rect expected;
  };
  // Place without a pivot centres it: anchor (200, 150) less half of 100x50 gives (150, 125).
  // Where the anchors lie apart, sizeDelta is added to the span between them: 400 - 20 = 380.
  // Stretch takes left, bottom, right and top margins, so the height is 300 - 20 - 40 = 240.
  const Case cases[] = {
      {"centred point anchor", [](RectTransform& r) { r.Place({0.5f, 0.5f}, {0, 0}, {100, 50}); },
       {150, 125, 100, 50}},
      {"upper-right anchor and pivot",
       [](RectTransform& r) { r.Place({1, 1}, {-10, -20}, {100, 50}, {1, 1}); }, {290, 230, 100, 50}},
      {"lower-left anchor and pivot", [](RectTransform& r) { r.Place({0, 0}, {10, 20}, {100, 50}, {0, 0}); },
       {10, 20, 100, 50}},
      {"stretched with a negative size",
       [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 1};
         r.sizeDelta = {-20, -40};
       },
       {10, 20, 380, 260}},
      {"stretched along the top edge",
       [](RectTransform& r) {
         r.anchorMin = {0, 1};
         r.anchorMax = {1, 1};
         r.pivot = {0.5f, 1};
         r.anchoredPosition = {0, -10};
         r.sizeDelta = {0, 60};
       },
       {0, 230, 400, 60}},
      {"stretched with margins", [](RectTransform& r) { r.Stretch(10, 20, 30, 40); }, {10, 20, 360, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.setUp(*rect);
    EXPECT_EQ(rect->LocalRect(), c.expected);
    EXPECT_EQ(rect->Size(), (Vector2{c.expected.width, c.expected.height}));
    ExpectCorners(rect->ScreenCorners(), {{{100 + c.expected.x, 200 + c.expected.y},
                                          {100 + c.expected.x + c.expected.width, 200 + c.expected.y},
                                          {100 + c.expected.x + c.expected.width, 200 + c.expected.y + c.expected.height},
                                          {100 + c.expected.x, 200 + c.expected.y + c.expected.height}}});
  }
}

TEST_F(RectLayout, ScaleAndRotationTurnAboutThePivotThroughEveryParent) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::array<Vector2, 4> expected;
  };
  // The lambdas capture by reference and read rect, child and parent when called, so they change
  // the pair Fresh has just made, not the one present when the table was built.
  const Case cases[] = {
      {"scaled twice about its centre",
       [&] {
         rect->Place({0.5f, 0.5f}, {0, 0}, {100, 50});
         child->transform().SetLocalScale({2, 2, 1});
       },
       {{{200, 300}, {400, 300}, {400, 400}, {200, 400}}}},
      {"a quarter turn about its lower-left pivot",
       [&] {
         rect->Place({0, 0}, {0, 0}, {100, 50}, {0, 0});
         child->transform().SetLocalEulerAngles({0, 0, 90});
       },
       {{{100, 200}, {100, 300}, {50, 300}, {50, 200}}}},
      {"a parent scaled to half about its centre",
       [&] {
         rect->Place({0.5f, 0.5f}, {0, 0}, {100, 50});
         RectOf(*parent).pivot = {0.5f, 0.5f};
         // A centred pivot needs a new position too, or the parent would shift: (100 + 200, 200 +
         // 150) keeps its unscaled lower-left corner at (100, 200).
         RectOf(*parent).anchoredPosition = {300, 350};
         parent->transform().SetLocalScale({0.5f, 0.5f, 1});
       },
       {{{275, 337.5f}, {325, 337.5f}, {325, 362.5f}, {275, 362.5f}}}},
      {"a pressed feedback scale on top of the transform's",
       [&] {
         rect->Place({0.5f, 0.5f}, {0, 0}, {100, 50});
         child->transform().SetLocalScale({2, 2, 1});
         rect->feedbackScale = 0.5f;
       },
       {{{250, 325}, {350, 325}, {350, 375}, {250, 375}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.setUp();
    ExpectCorners(rect->ScreenCorners(), c.expected);
  }
}

TEST_F(RectLayout, HitTestsFollowTheTurnedAndScaledRectangle) {
  // A 100x100 square centred at (300, 350), turned 45 degrees: a diamond reaching 70.7 pixels out.
  rect->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  child->transform().SetLocalEulerAngles({0, 0, 45});
  // Inside the diamond, the horizontal and vertical distances from the centre add up to less than
  // 70.7: (365, 350) gives 65, while (345, 395) gives 45 + 45 = 90.
  EXPECT_TRUE(rect->Contains({300, 350}));
  EXPECT_TRUE(rect->Contains({365, 350}));   // beyond the unturned square's edge, inside the diamond's tip
  EXPECT_FALSE(rect->Contains({345, 395}));  // the unturned square's corner
  EXPECT_FALSE(rect->Contains({375, 350}));  // past the tip

  // A parent scaled to nothing hides everything inside it from the pointer.
  parent->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rect->Contains({300, 350}));
  // All of the child's corners now fall on one point, and this asks about that very point, the one
  // place where a collapsed rectangle could still report a hit.
  EXPECT_FALSE(rect->Contains(rect->ScreenPivot()));
}

// Uneven scale, a turn and an off-centre pivot together mean the screen point must be taken back
// through the parent's whole transform; ignoring any of them would miss the target.
TEST_F(RectLayout, SetScreenPivotLandsThePivotThereThroughATurnedScaledParent) {
  RectOf(*parent).pivot = {0.5f, 0.5f};
  RectOf(*parent).anchoredPosition = {300, 350};
  parent->transform().SetLocalScale({0.5f, 2.0f, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 30});
  rect->Place({1, 0}, {0, 0}, {80, 40}, {0.25f, 0.75f});
  rect->SetScreenPivot({640, 900});
  EXPECT_NEAR(rect->ScreenPivot().x, 640, kTolerance);
  EXPECT_NEAR(rect->ScreenPivot().y, 900, kTolerance);
}

TEST(RectLayoutRoot, ARootCanvasCoversTheScreenAndARootRectLaysOutOnIt) {
  Engine engine;
  GameObject& canvas = engine.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  EXPECT_EQ(RectOf(canvas).LocalRect(), (Rect{0, 0, 1080, 1920}));
  GameObject& loose = engine.scene().CreateObject("Loose");
  RectOf(loose).Place({1, 1}, {-50, -50}, {100, 100});
  // The anchor is the screen's upper-right corner: 1080 - 50 - 50 = 980 and 1920 - 50 - 50 = 1820,
  // taking off the offset and half the size.
  EXPECT_EQ(RectOf(loose).LocalRect(), (Rect{980, 1820, 100, 100}));
}

}  // namespace
}  // namespace hb
