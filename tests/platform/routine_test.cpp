/*
 * Pins down in which frame and phase a waiting Routine goes on, and what ends it early. Each test
 * makes an Engine first, starts coroutines on a component, steps frames by hand and then looks at
 * what the coroutines wrote into counters, journals or lists of frame numbers. Those are passed by
 * reference and a coroutine keeps the reference, not a copy, so they have to live as long as the
 * routine can be resumed. The later parts cover waits ended by a callback and waits for the next
 * routine pass.
 */
#include "platform/routine.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

struct Host : Component {};

// Counts before it waits, so the counter is one for the start plus one for each resume. It has no
// end of its own: a counter that stands still means the routine was ended from outside.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

TEST(Routines, RunAtOnceUntilTheFirstWaitThenOncePerFrame) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  int counter = 0;
  host.StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 1);
  // One from the start and three resumes make 4.
  engine.StepFrames(3);
  EXPECT_EQ(counter, 4);
}

Routine WaitGame(float seconds, bool& done) {
  co_await WaitForSeconds{seconds};
  done = true;
}

Routine WaitReal(float seconds, bool& done) {
  co_await WaitForSecondsRealtime{seconds};
  done = true;
}

TEST(Routines, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  bool gameDone = false;
  bool realDone = false;
  host.StartRoutine(WaitGame(0.5f, gameDone));
  host.StartRoutine(WaitReal(0.5f, realDone));
  // Set after both waits have begun at scale 1: the game wait has to follow the scale of the
  // frames that pass, not the one it started under.
  Time::SetTimeScale(0);
  engine.StepFrames(60);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(realDone);
  Time::SetTimeScale(1);
  // The 60 stopped frames added nothing to the game wait, so all 30 frames are still to come: 29
  // are too few and the next one completes it.
  engine.StepFrames(29);
  EXPECT_FALSE(gameDone);
  engine.StepFrames(1);
  EXPECT_TRUE(gameDone) << "half a second of game time is 30 fixed frames";
}

TEST(Routines, HalfTimeScaleTakesTwiceAsManyFrames) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  bool done = false;
  // Each frame now brings half its length in game time, so the 30 frames of the test above become
  // 60.
  Time::SetTimeScale(0.5f);
  host.StartRoutine(WaitGame(0.5f, done));
  engine.StepFrames(59);
  EXPECT_FALSE(done);
  engine.StepFrames(1);
  EXPECT_TRUE(done);
}

// The countdown a routine keeps itself, waking every frame; WaitForFrameTime must leave in the same frames.
Routine CountDownByHand(float seconds, bool unscaled, int waits, std::vector<int64_t>& leftAt) {
  for (int i = 0; i < waits; ++i) {
    // Starts from zero for each wait, so time beyond the end of one countdown is not credited to
    // the next.
    float summed = 0.0f;
    do {
      // The current frame's time is added before waiting, and the sum is compared after the
      // resume. As the test stands at the bottom, even a length of 0 waits one frame.
      summed += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
      co_await NextFrame{};
    } while (summed < seconds);
    leftAt.push_back(Time::frameCount());
  }
}

Routine CountDownByWait(float seconds, bool unscaled, int waits, std::vector<int64_t>& leftAt) {
  for (int i = 0; i < waits; ++i) {
    co_await WaitForFrameTime{seconds, unscaled};
    leftAt.push_back(Time::frameCount());
  }
}

TEST(Routines, AWaitForFrameTimeLeavesInTheFramesAHandKeptCountdownWould) {
  struct Case {
    const char* name;
    float seconds;
    bool unscaled;
    float timeScale;
    // The list is cycled by the modulo in the loop below: with {1/60, 0.02} the even steps take
    // 1/60 and the odd ones 0.02.
    std::vector<double> frames;  // real seconds of the frames, repeated
  };
  const std::vector<Case> cases = {
      {"a twelfth at 60 fps, where float sums meet the length", 1.0f / 12.0f, false, 1.0f, {1.0 / 60.0}},
      {"a tenth at 60 fps", 0.1f, false, 1.0f, {1.0 / 60.0}},
      {"uneven frames", 0.07f, false, 1.0f, {0.013, 0.021, 0.017, 0.031, 0.009}},
      {"half time scale, game time", 0.05f, false, 0.5f, {1.0 / 60.0, 0.02}},
      {"half time scale, real time", 0.1f, true, 0.5f, {1.0 / 60.0, 0.02}},
      {"time stopped, game time", 0.05f, false, 0.0f, {1.0 / 60.0}},
      {"time stopped, real time", 0.05f, true, 0.0f, {1.0 / 60.0}},
      {"no length: every frame", 0.0f, false, 1.0f, {1.0 / 60.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Host& host = CreateObject("Host").AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    std::vector<int64_t> byHand, byWait;
    // Both routines start between the same two frames with the same arguments, so their frame
    // numbers can be compared directly.
    host.StartRoutine(CountDownByHand(c.seconds, c.unscaled, 12, byHand));
    host.StartRoutine(CountDownByWait(c.seconds, c.unscaled, 12, byWait));
    for (int i = 0; i < 120; ++i) engine.Step(c.frames[static_cast<std::size_t>(i) % c.frames.size()]);
    EXPECT_EQ(byWait, byHand);
    // Two empty lists would also be equal, so the comparison above proves something only together
    // with the number of entries expected here.
    if (c.timeScale > 0.0f || c.unscaled) {
      EXPECT_EQ(byHand.size(), 12u) << "the countdowns ran out within the frames";
    } else {
      EXPECT_TRUE(byHand.empty()) << "game time stood still";
    }
    Time::SetTimeScale(1.0f);
  }
}

Routine MarkAtEndOfFrame(std::vector<std::string>& journal) {
  co_await WaitForEndOfFrame{};
  journal.push_back("end of frame");
}

struct LateNote : Component {
  std::vector<std::string>* journal = nullptr;
  void LateUpdate() override { journal->push_back("late update"); }
};

TEST(Routines, EndOfFrameComesAfterTheLateUpdates) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject& object = CreateObject("Host");
  // The pointer is null until set here, and LateUpdate uses it unchecked, so this has to happen
  // before the first step.
  object.AddComponent<LateNote>().journal = &journal;
  Host& host = object.AddComponent<Host>();
  engine.Step();
  // Drops what the first step wrote, so that the journal compared below covers exactly one frame.
  journal.clear();
  host.StartRoutine(MarkAtEndOfFrame(journal));
  engine.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"late update", "end of frame"}));
}

// Writes the frame at each end of a frame it waits for: after `framesFirst` frames, then `times` ends in a row.
Routine NoteEndsOfFrames(int framesFirst, int times, std::vector<int64_t>& frames) {
  for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
  for (int i = 0; i < times; ++i) {
    co_await WaitForEndOfFrame{};
    frames.push_back(Time::frameCount());
  }
}

TEST(Routines, EveryWaitForTheEndOfAFrameIsMetInItsOwnFrame) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  engine.Step();
  const int64_t start = Time::frameCount();
  std::vector<int64_t> inARow, later, fromTheEnd;
  host.StartRoutine(NoteEndsOfFrames(0, 3, inARow));  // waits from its start, three frames running
  host.StartRoutine(NoteEndsOfFrames(4, 1, later));   // waits only once frames without such a wait went by
  engine.StepFrames(8);
  // A wait made at the end of one frame is met at the end of the following one, not again in the
  // same frame.
  EXPECT_EQ(inARow, (std::vector<int64_t>{start + 1, start + 2, start + 3}));
  // The fourth NextFrame resumes it in start + 4, and the wait it makes there is still met at the
  // end of that frame.
  EXPECT_EQ(later, (std::vector<int64_t>{start + 4}));
  // One started at the end of a frame (from another's wait) waits for the end of the next.
  host.StartRoutine([](Host& h, std::vector<int64_t>& out) -> Routine {
    // The host and the list come in as parameters because those are kept in the coroutine's own
    // frame. Captures would stay in the lambda object, which is gone when the statement that
    // starts the routine ends.
    co_await WaitForEndOfFrame{};
    h.StartRoutine(NoteEndsOfFrames(0, 1, out));
  }(host, fromTheEnd));
  const int64_t now = Time::frameCount();
  engine.StepFrames(3);
  // The outer wait is met at the end of now + 1, and the routine started there has to wait for the
  // end of now + 2.
  EXPECT_EQ(fromTheEnd, (std::vector<int64_t>{now + 2}));
}

TEST(Routines, EndWhenTheirObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  GameObject& a = CreateObject("A");
  GameObject& b = CreateObject("B");
  int countA = 0;
  int countB = 0;
  a.AddComponent<Host>().StartRoutine(CountFrames(countA));
  b.AddComponent<Host>().StartRoutine(CountFrames(countB));
  a.SetActive(false);
  Destroy(b);
  engine.StepFrames(5);
  // The 1 comes from the run at the start; none of the five frames resumed either routine.
  EXPECT_EQ(countA, 1);
  EXPECT_EQ(countB, 1);
  a.SetActive(true);
  engine.StepFrames(5);
  EXPECT_EQ(countA, 1) << "reactivation does not bring a routine back";
  // Zero shows that the routines are gone, not merely paused with their objects.
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST(Routines, StopEndsOneRoutineOnly) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  int first = 0;
  int second = 0;
  const RoutineHandle handle = host.StartRoutine(CountFrames(first));
  host.StartRoutine(CountFrames(second));
  host.StopRoutine(handle);
  engine.StepFrames(2);
  EXPECT_EQ(first, 1);
  // The start and two frames make 3, while the stopped routine keeps the 1 from its start.
  EXPECT_EQ(second, 3);
}

Routine Child(std::vector<int>& trace) {
  trace.push_back(1);
  co_await NextFrame{};
  trace.push_back(2);
}

Routine Parent(std::vector<int>& trace) {
  trace.push_back(0);
  // The child runs at once up to its own wait, which gives 0, 1 before StartRoutine returns. When
  // the child ends in the next frame the parent continues in that same frame, so a single step
  // adds both 2 and 3.
  co_await Child(trace);
  trace.push_back(3);
}

TEST(Routines, AwaitingARoutineGoesOnWhenItHasFinished) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  std::vector<int> trace;
  host.StartRoutine(Parent(trace));
  EXPECT_EQ(trace, (std::vector<int>{0, 1}));
  engine.Step();
  EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3}));
}

Routine Failing() {
  // Puts the throw into an engine step, where no caller of StartRoutine could catch it.
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST(Routines, AFailingRoutineIsLoggedAndEnds) {
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  host.StartRoutine(Failing());
  engine.StepFrames(2);
  // The text names the component type, then the object, then what() of the exception.
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Routine of Host on 'Host' failed: routine broke"));
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

struct SelfStopper : Component {
  RoutineHandle handle;
  int runs = 0;
  Routine Body() {
    for (;;) {
      ++runs;
      // The first run happens inside StartRoutine, before its result has been assigned to the
      // handle, so the routine can stop itself no earlier than the second run. It is still
      // executing at this point; runs staying at 2 shows that the wait below is not resumed.
      if (runs == 2) StopRoutine(handle);
      co_await NextFrame{};
    }
  }
};

TEST(Routines, ARoutineMayStopItself) {
  Engine engine;
  SelfStopper& s = CreateObject("Host").AddComponent<SelfStopper>();
  s.handle = s.StartRoutine(s.Body());
  engine.StepFrames(4);
  EXPECT_EQ(s.runs, 2);
}


// ---- waiting for a callback ----

// Keeps the callback it is handed, as an animator or a service would.
struct CallbackHolder {
  std::function<void()> held;
  WaitForCallback Wait() {
    // Captures this, so the holder has to stay where it is until the callback has been handed
    // over.
    return WaitForCallback([this](std::function<void()> callback) { held = std::move(callback); });
  }
};

Routine AwaitCallback(WaitForCallback wait, std::vector<std::string>& journal) {
  journal.push_back("waiting");
  // True means the callback was called, false that the last copy of it went away uncalled.
  const bool called = co_await wait;
  journal.push_back(called ? "called" : "dropped");
}

using Journal = std::vector<std::string>;

// A routine waiting for the callback it handed to the holder.
class CallbackWait : public ::testing::Test {
 protected:
  void SetUp() override { host.StartRoutine(AwaitCallback(holder.Wait(), journal)); }

  // Members are built in the order declared, and the engine has to exist before the object below
  // is created.
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  CallbackHolder holder;
  Journal journal;
};

TEST_F(CallbackWait, GoesOnInsideTheCallWithTrueAndOnlyOnce) {
  engine.StepFrames(3);
  EXPECT_EQ(journal, Journal{"waiting"}) << "nothing but the call resumes it";

  holder.held();
  // No step lies between the call and this check: the routine ran on before held() returned. The
  // second call below finds it finished and adds nothing.
  EXPECT_EQ(journal, (Journal{"waiting", "called"}));
  holder.held();
  engine.Step();
  EXPECT_EQ(journal, (Journal{"waiting", "called"}));
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST_F(CallbackWait, GoesOnAtTheNextPassWithFalseOnceTheCallbackIsDroppedUncalled) {
  // Copies of a std::function count together here: the wait is given up when the last one is gone,
  // not when the holder lets go of its own.
  std::function<void()> copy = holder.held;
  holder.held = nullptr;
  engine.Step();
  EXPECT_EQ(journal, Journal{"waiting"}) << "a copy is still held";

  copy = nullptr;
  EXPECT_EQ(journal, Journal{"waiting"}) << "a drop never resumes inside the destruction";
  engine.Step();
  EXPECT_EQ(journal, (Journal{"waiting", "dropped"}));
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST(Routines, ACallbackCalledOrDroppedWhileItIsHandedOverGoesOnAtOnce) {
  struct Case {
    const char* what;
    WaitForCallback::Arm arm;
    const char* outcome;
  };
  const Case cases[] = {
      {"called at once", [](std::function<void()> callback) { callback(); }, "called"},
      {"not kept", [](std::function<void()>) {}, "dropped"},
      {"nobody to hand it to", nullptr, "dropped"},
  };
  Engine engine;
  Host& host = CreateObject("Host").AddComponent<Host>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    host.StartRoutine(AwaitCallback(WaitForCallback(c.arm), journal));
    // Checked without a step, so the outcome was known inside StartRoutine. The routine has then
    // finished, which lets the journal go out of scope with each case.
    EXPECT_EQ(journal, (Journal{"waiting", c.outcome}));
  }
  EXPECT_EQ(engine.scene().RunningRoutineCount(), 0u);
}

TEST(Routines, ACallbackThatOutlivesItsRoutineDoesNothing) {
  Engine engine;
  GameObject& switchedOff = CreateObject("SwitchedOff");
  GameObject& destroyed = CreateObject("Destroyed");
  CallbackHolder first;
  CallbackHolder second;
  Journal journal;
  switchedOff.AddComponent<Host>().StartRoutine(AwaitCallback(first.Wait(), journal));
  destroyed.AddComponent<Host>().StartRoutine(AwaitCallback(second.Wait(), journal));
  switchedOff.SetActive(false);
  Destroy(destroyed);
  engine.Step();
  // The holders still own callable callbacks although both routines have ended. The journal keeps
  // one "waiting" from each and gains neither "called" nor "dropped", even after the object is
  // active again.
  first.held();
  second.held();
  switchedOff.SetActive(true);
  engine.Step();
  EXPECT_EQ(journal, (Journal{"waiting", "waiting"}));
}

// ---- the next pass of the routines ----

Routine NotePass(std::vector<int64_t>& frames) {
  co_await NextRoutinePass{};
  frames.push_back(Time::frameCount());
}

// Starts the routine from the phase it is given, once.
struct PhaseStarter : Component {
  std::vector<int64_t>* frames = nullptr;
  bool inUpdate = false;
  bool inLateUpdate = false;
  bool inRoutine = false;
  void Update() override {
    // The exchange clears the flag as it reads it, so setting it once starts one routine, not one
    // in each following frame.
    if (std::exchange(inUpdate, false)) StartRoutine(NotePass(*frames));
    if (std::exchange(inRoutine, false)) StartRoutine(StartFromRoutine());
  }
  void LateUpdate() override {
    if (std::exchange(inLateUpdate, false)) StartRoutine(NotePass(*frames));
  }
  Routine StartFromRoutine() {
    // Moves the start of NotePass out of Update and into the routine pass of the following frame,
    // the phase this case is about.
    co_await NextFrame{};
    StartRoutine(NotePass(*frames));
  }
};

TEST(Routines, TheNextPassIsThisFramesWhenItIsStillToCome) {
  struct Case {
    const char* from;
    bool update, lateUpdate, routine;
    int64_t framesLater;  // than the frame it was started in
  };
  const Case cases[] = {
      {"an update", true, false, false, 0},
      {"a late update", false, true, false, 1},
      {"a routine", false, false, true, 1},
  };
  Engine engine;
  PhaseStarter& starter = CreateObject("Starter").AddComponent<PhaseStarter>();
  std::vector<int64_t> frames;
  starter.frames = &frames;
  engine.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    frames.clear();
    starter.inUpdate = c.update;
    starter.inLateUpdate = c.lateUpdate;
    starter.inRoutine = c.routine;
    // The flags are seen in the next step, hence + 1; a start from a routine takes one frame more,
    // hence + 2. With framesLater added the three cases land 1, 2 and 3 frames from now, within
    // the four steps.
    const int64_t startFrame = Time::frameCount() + (c.routine ? 2 : 1);
    engine.StepFrames(4);
    EXPECT_EQ(frames, std::vector<int64_t>{startFrame + c.framesLater});
  }
  frames.clear();
  starter.StartRoutine(NotePass(frames));
  const int64_t between = Time::frameCount();
  engine.Step();
  EXPECT_EQ(frames, std::vector<int64_t>{between + 1}) << "between frames, the next frame's pass";
}

}  // namespace
}  // namespace hb
