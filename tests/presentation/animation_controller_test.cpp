/*
 * Checks the sprite animation controllers frame by frame: when each sprite shows, which request
 * wins, and when callbacks and awaiting routines go on. Tests put setups into _animations under a
 * key, play them by that key, step the engine a whole number of frames and compare the renderer's
 * sprite with the fixture's six. AnimationUIController is run on an Image to show where it
 * differs, in paused time and on being enabled. The last part awaits PlayToEnd from a routine on
 * another object.
 */
#include "presentation/animation_controller.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/image.hpp"
#include "platform/log.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb {
namespace {

// At 60 engine frames per second an 8-per-second sequence shows each sprite for 8 engine frames.
constexpr int kFramesPerSprite = 8;

class AnimationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One frame first, so the controllers have started and frame time is 1/60 s.
    engine.Step();
  }

  // The result holds addresses of elements of sprites, so each index must be from 0 to 5 and the
  // array must stay in place while a sequence uses it.
  std::vector<const Sprite*> Frames(std::vector<int> indices) const {
    std::vector<const Sprite*> frames;
    for (const int i : indices) frames.push_back(&sprites[static_cast<std::size_t>(i)]);
    return frames;
  }

  // Which of the test sprites is shown, -1 for none.
  int Shown(const Sprite* shown) const {
    // Sprites are told apart by address, so a renderer that has shown nothing yet gives -1, as
    // does a sprite from elsewhere.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      if (shown == &sprites[i]) return static_cast<int>(i);
    }
    return -1;
  }

  static std::array<Sprite, 6> NamedSprites() {
    std::array<Sprite, 6> named;
    for (std::size_t i = 0; i < named.size(); ++i) named[i].name = "test/f" + std::to_string(i);
    return named;
  }

  // One animation can drive several renderers, each with its own sequence. The setup keeps
  // pointers only, so renderers and sequences must live as long as the animation can run.
  static AnimationSetup Setup(std::vector<std::pair<SpriteRenderer*, const FrameAnimationSO*>> parts) {
    AnimationSetup setup;
    for (const auto& [renderer, sequence] : parts) setup._animationSetups.push_back({renderer, sequence});
    return setup;
  }

  static AnimationUISetup UISetup(Image& image, const FrameAnimationSO& sequence) {
    AnimationUISetup setup;
    setup._animationSetups.push_back({&image, &sequence});
    return setup;
  }

  // The order of these members matters, as they are initialised from top to bottom: the engine
  // comes before the objects created in its scene, and the sprites before the sequences that take
  // their addresses.
  Engine engine;
  std::array<Sprite, 6> sprites = NamedSprites();
  const FrameAnimationSO fourFrames{"four", Frames({0, 1, 2, 3}), 8.0f, false};
  const FrameAnimationSO sixFrames{"six", Frames({0, 1, 2, 3, 4, 5}), 8.0f, false};
  // Starts at sprite 4 while the other sequences start at 0, so the sprite shown right after a
  // request tells which animation was started.
  const FrameAnimationSO loopingPair{"pair", Frames({4, 5}), 8.0f, true};

  GameObject& enemy = CreateObject("Enemy");
  SpriteRenderer& body = CreateObject("Body", &enemy.transform()).AddComponent<SpriteRenderer>();
  SpriteRenderer& shadow = CreateObject("Shadow", &enemy.transform()).AddComponent<SpriteRenderer>();
  AnimationController& controller = enemy.AddComponent<AnimationController>();
};

// At 8 sprites a second one lasts 7.5 engine frames, so the change comes on the 8th. The remainder
// is not carried over: after 15 frames, exactly two shares, sprite 1 is still shown, and sprite 2
// comes at 16.
TEST_F(AnimationControllerTest, ShowsEachSpriteForItsShareOfGameTimeAndStopsOnTheLast) {
  controller._animations["Death"] = Setup({{&body, &fourFrames}});
  controller.PlayAnimation("Death", true);

  const std::vector<std::pair<int, int>> shownAfterFrames = {{0, 0},  {7, 0},  {8, 1},  {15, 1}, {16, 2},
                                                             {24, 3}, {31, 3}, {32, 3}, {100, 3}};
  int stepped = 0;
  for (const auto& [frames, sprite] : shownAfterFrames) {
    // The table counts frames from the start, so only the difference is stepped: from 7 to 8 is a
    // single frame.
    engine.StepFrames(frames - stepped);
    stepped = frames;
    EXPECT_EQ(Shown(body.sprite), sprite) << "after " << frames << " frames";
  }
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Death"));
}

// The shadow's four sprites end after 32 frames, the body's six after 48. The shadow is listed
// first, so neither being first in the setup nor ending first may trigger the callback. At 32 + 15
// = 47 frames nothing has been called yet; the next step does it, once.
TEST_F(AnimationControllerTest, OnlyTheLongestSequenceCallsBackAndClearsThePlayingFlag) {
  controller._animations["Death"] = Setup({{&shadow, &fourFrames}, {&body, &sixFrames}});
  int finished = 0;
  controller.PlayAnimation("Death", true, 3, [&] { ++finished; });

  engine.StepFrames(4 * kFramesPerSprite);
  EXPECT_EQ(Shown(shadow.sprite), 3);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Death"));

  engine.StepFrames(2 * kFramesPerSprite - 1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(controller._animations["Death"].IsPlaying());

  engine.Step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(controller._animations["Death"].IsPlaying());
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Death"));
  EXPECT_EQ(Shown(body.sprite), 5);
  EXPECT_EQ(Shown(shadow.sprite), 3);

  engine.StepFrames(100);
  EXPECT_EQ(finished, 1);
}

// After 16 frames the pair is back at sprite 4. Another 25 sprite changes, an odd number, leave it
// on 5. The empty log at the end shows that stopping a running animation gives no warning.
TEST_F(AnimationControllerTest, LoopingAnimationKeepsPlayingUntilStoppedAndNeverCallsBack) {
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  int finished = 0;
  controller.PlayAnimation("Idle", true, 0, [&] { ++finished; });

  engine.StepFrames(2 * kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 4) << "starts over after the last sprite";
  engine.StepFrames(25 * kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 5);
  EXPECT_TRUE(controller._animations["Idle"].IsPlaying());
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Idle"));

  controller.StopAnimation("Idle");
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Idle"));
  EXPECT_FALSE(controller._animations["Idle"].allowed);
  engine.StepFrames(4 * kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 5) << "the renderer keeps the sprite it showed last";
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(Debug::Entries().empty());
}

// The check for an animation already playing comes before others are stopped, so the repeated
// request leaves Blink alone. After 16 frames in all, Idle is back at 4 and Blink has reached 2,
// as if the request had never been made.
TEST_F(AnimationControllerTest, RequestForThePlayingAnimationChangesNothingEvenWithStopOthers) {
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  controller._animations["Blink"] = Setup({{&shadow, &sixFrames}});
  controller.PlayAnimation("Idle", false);
  controller.PlayAnimation("Blink", false);
  engine.StepFrames(kFramesPerSprite);
  ASSERT_EQ(Shown(body.sprite), 5);

  controller.PlayAnimation("Idle", true);
  EXPECT_EQ(Shown(body.sprite), 5) << "not restarted";
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Blink")) << "others not stopped";
  engine.StepFrames(kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 4) << "goes on in its own rhythm";
  EXPECT_EQ(Shown(shadow.sprite), 2);
}

// A walker asks for its walk every frame. The request starts the walk again whenever it is not playing: after it
// ended by itself, after it was stopped, after another animation stopped it, and after its setup was replaced.
TEST_F(AnimationControllerTest, AnAnimationAskedForEveryFrameStartsAgainWheneverItIsNotPlaying) {
  controller._animations["Walk"] = Setup({{&body, &fourFrames}});
  controller._animations["Blink"] = Setup({{&body, &loopingPair}});
  const auto askEveryFrame = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      controller.PlayAnimation("Walk", true);
      engine.Step();
    }
  };
  askEveryFrame(2 * kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 2) << "not started over by the requests while it plays";
  // These 18 requests bring the total to 34. The pass ends on frame 32, request 33 starts it
  // again, and two frames later the first sprite is still shown.
  askEveryFrame(2 * kFramesPerSprite + 2);  // the pass ends after the fourth sprite; a request starts it again
  EXPECT_EQ(Shown(body.sprite), 0);

  controller.StopAnimation("Walk");
  askEveryFrame(1);
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Walk"));
  EXPECT_EQ(Shown(body.sprite), 0);

  askEveryFrame(kFramesPerSprite);
  // Both animations are requested without a priority, so neither holds the other off and the later
  // request wins: Blink stops Walk here, and the next Walk request stops Blink.
  controller.PlayAnimation("Blink", true);
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Walk"));
  askEveryFrame(1);
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Walk"));
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Blink"));

  controller.StopAllAnimations();
  // The new setup drives the shadow instead of the body, so sprite 0 on the shadow can only come
  // from it.
  controller._animations["Walk"] = Setup({{&shadow, &sixFrames}});
  askEveryFrame(1);
  EXPECT_EQ(Shown(shadow.sprite), 0) << "the new setup plays";
  EXPECT_TRUE(controller._animations["Walk"].IsPlaying());
}

// Idle and Blink run side by side because they were requested without stopping others. Attack ends
// both. The 80 frames that follow are well past the 32 Blink would have needed, so a callback
// still pending would have shown up.
TEST_F(AnimationControllerTest, StopOthersStopsEveryRunningAnimationWithoutCallingBack) {
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  controller._animations["Blink"] = Setup({{&shadow, &fourFrames}});
  controller._animations["Attack"] = Setup({{&body, &sixFrames}});
  int blinkFinished = 0;
  controller.PlayAnimation("Idle", false);
  controller.PlayAnimation("Blink", false, 0, [&] { ++blinkFinished; });
  engine.StepFrames(kFramesPerSprite);

  controller.PlayAnimation("Attack", true);
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Idle"));
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Blink"));
  EXPECT_EQ(Shown(body.sprite), 0);
  engine.StepFrames(10 * kFramesPerSprite);
  EXPECT_EQ(blinkFinished, 0);
  EXPECT_EQ(Shown(shadow.sprite), 1) << "the stopped sequence keeps its last sprite";
}

// Requests below the running priority are dropped, not queued: after Death ends at 32 frames its
// last sprite stays until Damaged is asked for again. The priority ends with the animation, so 1
// is then enough to start.
TEST_F(AnimationControllerTest, PriorityAnimationBlocksLowerRequestsUntilItEndsByItself) {
  controller._animations["Death"] = Setup({{&body, &fourFrames}});
  controller._animations["Damaged"] = Setup({{&body, &loopingPair}});
  controller._animations["Movement"] = Setup({{&body, &sixFrames}});
  int deathFinished = 0;
  int damagedFinished = 0;
  controller.PlayAnimation("Death", true, 3, [&] { ++deathFinished; });

  controller.PlayAnimation("Damaged", true, 1, [&] { ++damagedFinished; });
  controller.PlayAnimation("Movement", true, 0);
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Damaged"));
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Movement"));
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Death"));
  EXPECT_EQ(controller.PriorityOfPlaying(), 3);

  engine.StepFrames(4 * kFramesPerSprite);
  ASSERT_EQ(deathFinished, 1);
  EXPECT_EQ(Shown(body.sprite), 3);

  controller.PlayAnimation("Damaged", true, 1);
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Damaged"));
  EXPECT_EQ(Shown(body.sprite), 4);
  EXPECT_EQ(controller.PriorityOfPlaying(), 1);
  EXPECT_EQ(damagedFinished, 0) << "an ignored request never calls back";
}

// The request carries both a stop for others and priority 2, and neither may take effect when the
// key is not found: Idle runs on and the priority stays 0.
TEST_F(AnimationControllerTest, UnknownKeyIsReportedAndChangesNothing) {
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  controller.PlayAnimation("Idle", false);

  controller.PlayAnimation("Jump", true, 2);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "There is no animation with key Jump"));
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Idle"));
  EXPECT_EQ(controller.PriorityOfPlaying(), 0);
}

// Stopping one animation by key warns if it is not running, while stopping all passes over idle
// ones in silence.
TEST_F(AnimationControllerTest, StoppingAnAnimationThatIsNotRunningWarns) {
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  controller.StopAllAnimations();
  EXPECT_TRUE(Debug::Entries().empty()) << "stopping all with nothing running is quiet";

  controller.StopAnimation("Idle");
  EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Trying to stop animation that is not playing!"));
  EXPECT_EQ(body.sprite, nullptr);
}

// The interface controller runs on time that ignores the time scale, so 16 paused frames take the
// portrait to sprite 2. The world animation shows its first sprite at once but gathers no time:
// after the pause it needs a full 8 frames to reach sprite 1.
TEST_F(AnimationControllerTest, InterfaceAnimationGoesOnWhileTheGameIsPausedAndTheWorldOneFreezes) {
  GameObject& tile = CreateObject("HeroTile");
  Image& portrait = CreateObject("Portrait", &tile.transform()).AddComponent<Image>();
  AnimationUIController& ui = tile.AddComponent<AnimationUIController>();
  const FrameAnimationSO uiFrames{"ui", Frames({0, 1, 2, 3}), 8.0f, false};
  ui._animations["Idle"] = UISetup(portrait, uiFrames);
  controller._animations["Idle"] = Setup({{&body, &fourFrames}});

  Time::SetTimeScale(0.0f);
  controller.PlayAnimation("Idle", true);
  ui.PlayAnimation("Idle", true);
  engine.StepFrames(2 * kFramesPerSprite);
  EXPECT_EQ(Shown(portrait.sprite), 2);
  EXPECT_EQ(Shown(body.sprite), 0);

  Time::SetTimeScale(1.0f);
  engine.StepFrames(kFramesPerSprite);
  EXPECT_EQ(Shown(body.sprite), 1);
}

TEST_F(AnimationControllerTest, InterfaceControllerStartsItsAnimationOverEachTimeItIsEnabled) {
  GameObject& tile = CreateObject("HeroTile");
  Image& portrait = CreateObject("Portrait", &tile.transform()).AddComponent<Image>();
  AnimationUIController& ui = tile.AddComponent<AnimationUIController>();
  ui._animations["Idle"] = UISetup(portrait, loopingPair);
  ui._animationKeyToPlayOnEnable = "Idle";

  // The component was added to an active object before its key was set, so the tile is switched
  // off and on to enable it again with the key in place.
  tile.SetActive(false);
  tile.SetActive(true);
  EXPECT_EQ(Shown(portrait.sprite), 4);
  engine.StepFrames(kFramesPerSprite);
  ASSERT_EQ(Shown(portrait.sprite), 5);

  // Disabling ends the frame routines but leaves the animation marked as playing; enabling clears that.
  tile.SetActive(false);
  tile.SetActive(true);
  EXPECT_EQ(Shown(portrait.sprite), 4);
  EXPECT_FALSE(ui.IsAnimationNotPlaying("Idle"));
  engine.StepFrames(kFramesPerSprite);
  EXPECT_EQ(Shown(portrait.sprite), 5);
}


// ---- awaited to the end ----

// A routine elsewhere that plays an animation on the controller and notes how it ended, and whether the animation
// still counted as playing when the routine went on (it does inside the frame routine that ends it).
struct Waiter : Component {
  std::vector<std::string> journal;
  // The key is taken by value because the routine uses it again after waiting, when the caller's
  // string may be gone. The controller is only referenced and must outlive the wait.
  Routine Await(AnimationController& animator, std::string key, int priority) {
    const bool ended = co_await animator.PlayToEnd(key, true, priority);
    // An unknown key is one of the cases tested, and at() would throw for it, so contains() is
    // asked first.
    const bool playing = animator._animations.contains(key) && animator._animations.at(key).IsPlaying();
    journal.push_back(!ended ? "cut" : playing ? "ended while playing" : "ended");
  }
};

// The longest sequence decides, here the body's 48 frames. The routine goes on within that frame,
// before the playing flag is cleared, but once the step is over the animation counts as ended and
// no routine is left running.
TEST_F(AnimationControllerTest, AnAwaitedAnimationGoesOnAtItsEndInTheFrameItsCallbackWould) {
  controller._animations["Death"] = Setup({{&shadow, &fourFrames}, {&body, &sixFrames}});
  Waiter& waiter = CreateObject("Waiter").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Await(controller, "Death", 3));
  EXPECT_FALSE(controller.IsAnimationNotPlaying("Death"));
  EXPECT_EQ(controller.PriorityOfPlaying(), 3);

  engine.StepFrames(6 * kFramesPerSprite - 1);
  EXPECT_TRUE(waiter.journal.empty());
  engine.Step();
  EXPECT_EQ(waiter.journal, std::vector<std::string>{"ended while playing"});
  EXPECT_TRUE(controller.IsAnimationNotPlaying("Death"));
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST_F(AnimationControllerTest, AnAwaitedAnimationThatDoesNotPlayToItsEndGoesOnWithFalse) {
  struct Case {
    const char* what;
    const char* key;
    int priority;
    std::function<void()> before;  // before the request
    std::function<void()> after;   // once the animation plays
    bool atOnce;                   // false: at the next routine pass
  };
  controller._animations["Death"] = Setup({{&body, &fourFrames}});
  controller._animations["Idle"] = Setup({{&body, &loopingPair}});
  // The first three requests never start an animation, so there is nothing to wait for. Asking for
  // Idle while it already plays gives false too: the awaiting routine does not join the running
  // one. The last two start and are then stopped, one by key and one by another animation.
  const Case cases[] = {
      {"an unknown key", "Jump", 0, {}, {}, true},
      {"already playing", "Idle", 0, [this] { controller.PlayAnimation("Idle", true); }, {}, true},
      {"held off by a higher priority", "Idle", 1, [this] { controller.PlayAnimation("Death", true, 3); }, {}, true},
      {"stopped before its end", "Death", 0, {}, [this] { controller.StopAnimation("Death"); }, false},
      {"a loop stopped", "Idle", 0, {}, [this] { controller.PlayAnimation("Death", true); }, false},
  };
  Waiter& waiter = CreateObject("Waiter").AddComponent<Waiter>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller.StopAllAnimations();
    engine.StepFrames(5 * kFramesPerSprite);  // whatever played before has ended
    waiter.journal.clear();
    if (c.before) c.before();
    waiter.StartRoutine(waiter.Await(controller, c.key, c.priority));
    if (c.after) {
      // Eight frames are well short of Death's 32, so the animation is still running when it is
      // stopped.
      engine.StepFrames(kFramesPerSprite);
      c.after();
    }
    // A refused request goes on inside StartRoutine, so its entry is already there. A stopped one
    // is only resumed by the next step, not from within the call that stopped it.
    EXPECT_EQ(waiter.journal.size(), c.atOnce ? 1u : 0u);
    engine.Step();
    // Comparing the whole journal also shows that the routine went on only once.
    EXPECT_EQ(waiter.journal, std::vector<std::string>{"cut"});
  }
}

}  // namespace
}  // namespace hb
