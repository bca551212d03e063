#include "ui/ui_animations.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.hpp"
#include "platform/time.hpp"
#include "platform/ui_graphic.hpp"

namespace hb {
namespace {

struct Host : Component {};

constexpr Color kBackground{0.2f, 0.4f, 0.6f, 0.8f};

float ScaleOf(const GameObject& element) { return element.transform().localScale().x; }

bool IsUniformScale(const GameObject& element) {
  const Vector3 s = element.transform().localScale();
  return s.x == s.y && s.y == s.z;
}

// A paused game (time scale 0) on a screen with a background and two frame elements.
class UIAnimationsTest : public ::testing::Test {
 protected:
  UIAnimationsTest()
      : host(CreateObject("Screen").AddComponent<Host>()),
        background(CreateObject("Background").AddComponent<UIImage>()),
        first(CreateObject("First box")),
        second(CreateObject("Second box")) {
    background.color = kBackground;
    engine.Step();  // a frame has passed, so frame time is 1/60 s
    Time::SetTimeScale(0);
  }

  Engine engine;
  Host& host;
  UIImage& background;
  GameObject& first;
  GameObject& second;
};

TEST_F(UIAnimationsTest, FadesInTheBackgroundThenGrowsEachElementInTurnWhilePaused) {
  host.StartRoutine(UIAnimations::ShowScreenRoutine(background, std::vector<GameObject*>{&first, &second}));
  EXPECT_EQ(ScaleOf(first), 0.0f);
  EXPECT_EQ(ScaleOf(second), 0.0f);

  engine.StepFrames(5);  // 0.1 s into the 0.2 s fade
  EXPECT_GT(background.color.a, 0.0f);
  EXPECT_LT(background.color.a, kBackground.a);
  EXPECT_FLOAT_EQ(background.color.r, kBackground.r) << "only the alpha fades";
  EXPECT_EQ(ScaleOf(first), 0.0f) << "the elements wait for the fade";

  engine.StepFrames(14);  // about 0.1 s into the first element's 0.25 s
  EXPECT_EQ(background.color, kBackground);
  EXPECT_GT(ScaleOf(first), 0.0f);
  EXPECT_LT(ScaleOf(first), 1.0f);
  EXPECT_TRUE(IsUniformScale(first));
  EXPECT_EQ(ScaleOf(second), 0.0f) << "one element after the other";

  engine.StepFrames(30);  // 0.2 + 2 x 0.25 s have passed, with a frame to spare per phase
  EXPECT_EQ(ScaleOf(first), 1.0f);
  EXPECT_EQ(ScaleOf(second), 1.0f);
  EXPECT_EQ(background.color, kBackground);
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST_F(UIAnimationsTest, TheOneFrameFormTakesTheGivenPhaseLengths) {
  host.StartRoutine(UIAnimations::ShowScreenRoutine(background, first, 0.25f, 0.2f));

  engine.StepFrames(13);  // just short of the 0.25 s fade
  EXPECT_LT(background.color.a, kBackground.a);
  EXPECT_EQ(ScaleOf(first), 0.0f);

  engine.StepFrames(14);  // the 0.2 s growth is over
  EXPECT_EQ(ScaleOf(first), 1.0f);
  EXPECT_EQ(background.color, kBackground);
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace hb
