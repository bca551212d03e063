/*
 * Checks the input state as frames see it: events are queued, the next engine step takes them in,
 * and the queries then tell what is held and what changed in that frame. A test therefore steps
 * between queueing and asking.
 */
#include "platform/input.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"

namespace hb {
namespace {

TEST(InputState, KeyEdgesLastOneFrameWhileHeldLastsUntilRelease) {
  Engine engine;
  Input::QueueKey(KeyCode::W, true);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // Nothing is queued for this frame, so the press edge ends while the key stays held.
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Input::QueueKey(KeyCode::W, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST(InputState, PointerPressDragAndRelease) {
  Engine engine;
  Input::QueuePointer(true, {100, 200});
  engine.Step();
  EXPECT_TRUE(Input::GetPointerDown());
  // A press sets the starting point, so it is no movement, although the pointer was not at (100,
  // 200) before.
  EXPECT_EQ(Input::pointerDelta(), (Vector2{0, 0}));
  Input::QueuePointerMove({130, 160});
  engine.Step();
  EXPECT_TRUE(Input::GetPointer());
  // The difference to the last frame: 130 - 100 = 30 and 160 - 200 = -40.
  EXPECT_EQ(Input::pointerDelta(), (Vector2{30, -40}));
  Input::QueuePointer(false, {130, 160});
  engine.Step();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
}

TEST(InputState, LosingTheFocusLetsGoOfEverythingHeldAndCountsOncePerChange) {
  Engine engine;
  Input::QueueKey(KeyCode::D, true);
  Input::QueuePointer(true, {100, 200});
  engine.Step();
  Input::QueueFocus(false);
  Input::QueueFocus(false);  // reported twice, still one loss
  engine.Step();
  EXPECT_TRUE(Input::GetFocusLost());
  EXPECT_FALSE(Input::HasFocus());
  // No release was queued for the key or the pointer; losing the focus has to produce both, or
  // they would stay held.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetPointerUp());
  engine.Step();
  EXPECT_FALSE(Input::GetFocusLost()) << "an edge lasts one frame";
  Input::QueueFocus(false);
  engine.Step();
  EXPECT_FALSE(Input::GetFocusLost()) << "no change, no loss";
  Input::QueueFocus(true);
  engine.Step();
  EXPECT_TRUE(Input::GetFocusGained());
  EXPECT_TRUE(Input::HasFocus());
}

TEST(InputState, KeyNamesRoundTrip) {
  for (const char* name : {"w", "a", "s", "d", "escape"}) {
    const auto key = Input::KeyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(Input::KeyName(*key), name);
  }
  EXPECT_FALSE(Input::KeyFromName("hyperspace").has_value());
}

}  // namespace
}  // namespace hb
