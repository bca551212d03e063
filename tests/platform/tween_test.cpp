/*
 * Checks tweens and sequences by stepping an engine in quarter seconds and comparing the animated
 * variables with values worked out by hand. A tween reads and writes its variable through the two
 * functions it is given, and it moves only when the engine steps. The first tests cover single
 * tweens: easing, delay, loops, pausing, killing, linking and failures. The others place several
 * tweens on one sequence and play it forwards, again from the start, and backwards.
 */
#include "platform/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

// Every test steps in quarter seconds, so times fall exactly on the steps.
constexpr double kStep = 0.25;

// Takes separate steps instead of one long one, so that tweens are updated at every quarter, as
// they would be from frame to frame.
void StepQuarters(Engine& engine, int quarters) {
  for (int i = 0; i < quarters; ++i) engine.Step(kStep);
}

// The variable is captured by reference, so it must still exist whenever the engine steps. No
// easing is set here, and the other tests count on the default being linear: 2.5 after one quarter
// of a second.
Tween ToTen(float& value, float duration = 1.0f) {
  return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, duration);
}

TEST(Tween, FollowsItsEasingCurveFromStartToEnd) {
  struct Case {
    Ease ease;
    int quarters;
    float expected;
  };
  // The curve at a quarter of its time is (1 - cos(45 degrees)) / 2, about 0.146, so the value is
  // about 1.46.
  const float quarterSine = 10.0f * (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f;
  // For example, InOutCubic at a quarter is 4 * 0.25^3 = 0.0625, which gives 0.625. OutBack is
  // past its target at three quarters, hence 10.641, and the rows with four quarters must finish
  // on 10.
  const std::vector<Case> cases = {
      {Ease::Linear, 1, 2.5f},       {Ease::InQuad, 2, 2.5f},           {Ease::OutQuad, 2, 7.5f},
      {Ease::InOutCubic, 1, 0.625f}, {Ease::InOutSine, 1, quarterSine}, {Ease::InOutSine, 2, 5.0f},
      {Ease::OutBack, 3, 10.641f},   {Ease::OutBounce, 4, 10.0f},       {Ease::OutElastic, 4, 10.0f},
      {Ease::InBack, 4, 10.0f},
  };
  for (const Case& c : cases) {
    Engine engine;
    float value = 0.0f;
    ToTen(value).SetEase(c.ease);
    StepQuarters(engine, c.quarters);
    EXPECT_NEAR(value, c.expected, 1e-3f)
        << "ease " << static_cast<int>(c.ease) << " after " << c.quarters << " quarter seconds";
  }
}

TEST(Tween, ReadsItsStartValueOnceItsDelayIsOver) {
  Engine engine;
  float value = 0.0f;
  const Tween tween = ToTen(value).SetDelay(0.5f);
  // Changed after the tween was made but before its delay is over, so the tween has to start from
  // 4 and not from 0.
  value = 4.0f;

  StepQuarters(engine, 1);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying()) << "still waiting out its delay";

  StepQuarters(engine, 1);
  EXPECT_TRUE(tween.IsPlaying());
  // Halfway from 4 to 10 is 7. The delay takes two quarters and the movement four, so the tween
  // ends after six.
  StepQuarters(engine, 2);
  EXPECT_FLOAT_EQ(value, 7.0f);
  StepQuarters(engine, 2);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, LoopsRestartOrPlayBackAndForth) {
  struct Case {
    LoopType loopType;
    int loops;
    int quarters;
    float expected;
    bool activeAfter;
  };
  // In the endless rows, 41 quarters are ten whole loops and one quarter, giving 2.5. For the
  // yoyo, 39 quarters are nine loops and three quarters; the tenth loop runs backwards, so 10 -
  // 7.5 = 2.5. A yoyo with an even number of loops ends back at its start.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, 2, 5.0f, true},   {LoopType::Restart, 2, 5, 2.5f, true},
      {LoopType::Restart, 2, 8, 10.0f, false}, {LoopType::Yoyo, 2, 5, 7.5f, true},
      {LoopType::Yoyo, 2, 8, 0.0f, false},     {LoopType::Yoyo, 3, 12, 10.0f, false},
      {LoopType::Restart, -1, 41, 2.5f, true}, {LoopType::Yoyo, -1, 39, 2.5f, true},
  };
  for (const Case& c : cases) {
    Engine engine;
    float value = 0.0f;
    const Tween tween = ToTen(value).SetLoops(c.loops, c.loopType);
    StepQuarters(engine, c.quarters);
    EXPECT_FLOAT_EQ(value, c.expected) << c.loops << " loops, type " << static_cast<int>(c.loopType) << ", after "
                                       << c.quarters << " quarter seconds";
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
  }
}

TEST(Tween, RealTimeTweenGoesOnWhileTheGameIsPausedAndAGameTimeOneWaits) {
  Engine engine;
  float gameValue = 0.0f;
  float realValue = 0.0f;
  ToTen(gameValue);
  ToTen(realValue).SetUpdate(true);
  Time::SetTimeScale(0.0f);

  StepQuarters(engine, 2);
  EXPECT_FLOAT_EQ(gameValue, 0.0f);
  EXPECT_FLOAT_EQ(realValue, 5.0f);

  Time::SetTimeScale(1.0f);
  StepQuarters(engine, 1);
  // One quarter's worth only: the time spent paused isn't made up afterwards.
  EXPECT_FLOAT_EQ(gameValue, 2.5f);
}

TEST(Tween, CallsOnCompleteOnceAtTheEnd) {
  Engine engine;
  float value = 0.0f;
  int completed = 0;
  ToTen(value).OnComplete([&] { ++completed; });

  StepQuarters(engine, 3);
  EXPECT_EQ(completed, 0);
  StepQuarters(engine, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(value, 10.0f);
  StepQuarters(engine, 8);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, KillStopsWhereItIsOrJumpsToTheEnd) {
  struct Case {
    int loops;
    LoopType loopType;
    bool complete;
    float expected;
    int completions;
  };
  const std::vector<Case> cases = {
      {1, LoopType::Restart, false, 2.5f, 0},
      {1, LoopType::Restart, true, 10.0f, 1},
      {2, LoopType::Yoyo, true, 0.0f, 1},
      // Endless loops complete at the end of the loop they are in: here a backwards one.
      {-1, LoopType::Yoyo, true, 0.0f, 1},
  };
  for (const Case& c : cases) {
    Engine engine;
    float value = 0.0f;
    int completed = 0;
    Tween tween = ToTen(value).SetLoops(c.loops, c.loopType).OnComplete([&] { ++completed; });
    // Five quarters bring the endless yoyo one quarter into its second loop, which runs backwards,
    // so completing it lands on 0. The other rows are stopped one quarter into their first loop.
    StepQuarters(engine, c.loops == -1 ? 5 : 1);

    tween.Kill(c.complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completed, c.completions);
    StepQuarters(engine, 4);
    EXPECT_FLOAT_EQ(value, c.expected) << "a killed tween stays put";
    EXPECT_EQ(completed, c.completions);
  }
}

TEST(Tween, LinkedTweenDiesWithItsObject) {
  Engine engine;
  GameObject& pickup = CreateObject("Pickup");
  SpriteRenderer& renderer = pickup.AddComponent<SpriteRenderer>();
  int completed = 0;
  // Both functions hold a reference to the renderer. The link is what ends the tween with the
  // object, and it does so without calling OnComplete.
  const Tween fade =
      Tweens::To([&renderer] { return renderer.color.a; }, [&renderer](float a) { renderer.color.a = a; }, 0.0f, 1.0f)
          .SetLink(renderer)
          .OnComplete([&] { ++completed; });
  StepQuarters(engine, 1);
  EXPECT_FLOAT_EQ(renderer.color.a, 0.75f);

  Destroy(pickup);
  StepQuarters(engine, 1);  // the object goes at the end of this frame
  EXPECT_TRUE(fade.IsActive());
  StepQuarters(engine, 8);  // touching the renderer now would be a use after free
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST(Tween, FailingTweenIsReportedAndKilled) {
  Engine engine;
  const Tween broken =
      Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no target"); }, 1.0f, 1.0f);
  float value = 0.0f;
  // Created after the failing tween, so it shows that the exception doesn't cut short the rest of
  // the same step.
  ToTen(value);

  StepQuarters(engine, 1);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "A tween failed and was killed: no target"));
  EXPECT_FALSE(broken.IsActive());
  EXPECT_FLOAT_EQ(value, 2.5f) << "the other tweens go on";
}

TEST(Sequence, PlaysAppendedAndInsertedTweensOnOneTimeline) {
  Engine engine;
  float x = 0.0f;
  float y = 1.0f;
  int completed = 0;
  int insertedCompleted = 0;
  // Append() places a tween at the end of everything so far, including inserted ones. The first
  // runs from 0 to 1 second and the inserted one from 0.5 to 1.5, so the last one runs from 1.5 to
  // 2.
  const Sequence sequence =
      Tweens::Sequence()
          .Append(ToTen(x))
          .Insert(0.5f, Tweens::To([&y] { return y; }, [&y](float v) { y = v; }, 4.0f, 1.0f).OnComplete([&] {
            ++insertedCompleted;
          }))
          .Append(Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 0.0f, 0.5f))
          .OnComplete([&] { ++completed; });

  StepQuarters(engine, 1);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 1.0f) << "not reached yet";
  y = 2.0f;  // the inserted tween starts from whatever y is when it is reached

  // Now at 0.75 seconds, the inserted tween is a quarter of the way from 2 to 4, which is 2.5.
  StepQuarters(engine, 2);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FLOAT_EQ(y, 2.5f);

  StepQuarters(engine, 3);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);
  EXPECT_EQ(insertedCompleted, 1);
  StepQuarters(engine, 1);
  EXPECT_FLOAT_EQ(x, 5.0f) << "the last tween comes after the inserted one";
  EXPECT_EQ(completed, 0);

  StepQuarters(engine, 1);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(insertedCompleted, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, RestartingLoopPutsEveryTweenBackAtItsStart) {
  Engine engine;
  float x = 0.0f;
  float y = 0.0f;
  const Tween back = Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 0.0f, 1.0f);
  const Tween rise = Tweens::To([&y] { return y; }, [&y](float v) { y = v; }, 3.0f, 1.0f);
  // Join() starts a tween together with the one appended before it, so x falls and y rises from
  // second 1 to second 2, and each loop lasts 2 seconds.
  const Sequence sequence = Tweens::Sequence()
                                .Append(Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 5.0f, 1.0f))
                                .Append(back)
                                .Join(rise)
                                .SetLoops(2, LoopType::Restart);

  StepQuarters(engine, 6);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 1.5f);
  // Ten quarters are half a second into the second loop. The joined tween isn't due yet, so y must
  // be back at 0 instead of keeping the 3 it had reached.
  StepQuarters(engine, 4);
  EXPECT_FLOAT_EQ(x, 2.5f) << "second loop, first tween again";
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_TRUE(rise.IsActive());

  StepQuarters(engine, 6);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 3.0f);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(rise.IsActive());
}

TEST(Sequence, YoyoLoopPlaysTheTimelineBackwards) {
  Engine engine;
  float x = 0.0f;
  // One pass lasts 3 seconds, or 12 quarters. On the way back the place on the timeline is 24
  // minus the quarters stepped: after 18 it is 6, the middle of the second tween, where x is 7.
  const Sequence sequence = Tweens::Sequence()
                                .Append(ToTen(x))
                                .Append(Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 4.0f, 1.0f))
                                .AppendInterval(1.0f)
                                .SetLoops(2, LoopType::Yoyo)
                                .SetUpdate(true);
  // Stops game time, so the sequence's real-time setting has to reach the tweens inside it.
  Time::SetTimeScale(0.0f);

  const std::vector<std::pair<int, float>> path = {
      {6, 7.0f},   // forwards through the second tween
      {14, 4.0f},  // backwards through the interval
      {18, 7.0f},  // backwards through the second tween
      {21, 7.5f},  // and on into the first one: it wins over the second one's start
      {24, 0.0f},
  };
  int stepped = 0;
  for (const auto& [quarters, expected] : path) {
    // The path lists totals since the start, so only the difference from the previous entry is
    // stepped.
    StepQuarters(engine, quarters - stepped);
    stepped = quarters;
    EXPECT_FLOAT_EQ(x, expected) << "after " << quarters << " quarter seconds";
  }
  EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, KillCompletingShowsEveryTweenAtItsEnd) {
  Engine engine;
  float x = 0.0f;
  float y = 0.0f;
  int completed = 0;
  Sequence sequence = Tweens::Sequence()
                          .Append(ToTen(x))
                          .Append(Tweens::To([&y] { return y; }, [&y](float v) { y = v; }, 4.0f, 1.0f))
                          .OnComplete([&] { ++completed; });
  StepQuarters(engine, 1);

  // Only a quarter of a second in, the second tween hasn't begun. Completing must still take y to
  // its end value, and the sequence's callback runs once.
  sequence.Kill(true);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace hb
