#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "support/recorder.hpp"

namespace hb {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

TEST(SceneCallbacks, FollowTheLifeOfAComponentInOrder) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& object = CreateObject("Hero");
  object.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable"}));

  journal.Clear();
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

  journal.Clear();
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.Update", "a.LateUpdate"}));

  journal.Clear();
  Destroy(object);
  EXPECT_TRUE(journal.lines.empty()) << "destruction waits for the end of the frame";
  engine.Step();
  // An object marked for destruction takes no further part in the frame.
  EXPECT_EQ(journal.lines, (Lines{"a.OnDisable", "a.OnDestroy"}));
}

TEST(SceneCallbacks, EveryUpdateRunsBeforeAnyLateUpdate) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  CreateObject("A").AddComponent<Recorder>(journal, "a");
  CreateObject("B").AddComponent<Recorder>(journal, "b");
  engine.Step();
  journal.Clear();
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(SceneCallbacks, InactiveObjectsWaitWithAwakeUntilActivated) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& parent = CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>(journal, "c");
  engine.Step();
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"c.Awake", "c.OnEnable"}));
  journal.Clear();
  parent.SetActive(false);
  EXPECT_EQ(journal.lines, (Lines{"c.OnDisable"}));
  journal.Clear();
  engine.Step();
  EXPECT_TRUE(journal.lines.empty()) << "a component that never ran while active does not start";
}

TEST(SceneCallbacks, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& object = CreateObject("A");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  engine.Step();
  journal.Clear();
  recorder.SetEnabled(false);
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.OnDisable"}));
  journal.Clear();
  recorder.SetEnabled(true);
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

class Destroyer : public Component {
 public:
  GameObject* target = nullptr;
  void Update() override {
    if (target) Destroy(*target);
    target = nullptr;
  }
};

TEST(SceneDestruction, ObjectDestroyedDuringTheFrameGoesAtItsEndWithItsChildren) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& victim = CreateObject("Victim");
  victim.AddComponent<Recorder>(journal, "v");
  GameObject& child = CreateObject("Child", &victim.transform());
  child.AddComponent<Recorder>(journal, "child");
  Ref<GameObject> victimRef(&victim);
  Ref<GameObject> childRef(&child);
  Destroyer& killer = CreateObject("Killer").AddComponent<Destroyer>();
  engine.Step();
  journal.Clear();

  killer.target = &victim;
  engine.Step();
  // The victim updated before the killer in this frame; its late update is skipped once it is marked.
  EXPECT_EQ(journal.lines,
            (Lines{"v.Update", "child.Update", "v.OnDisable", "child.OnDisable", "v.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(victimRef) << "a reference reads as null once its object is gone";
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine.scene().ObjectCount(), 1u);
}

class SpawnOnDestroy : public Component {
 public:
  void OnDestroy() override { CreateObject("Spawned"); }
};

TEST(SceneDestruction, ObjectsCreatedByOnDestroySurvive) {
  Engine engine;
  GameObject& object = CreateObject("Dying");
  object.AddComponent<SpawnOnDestroy>();
  Destroy(object);
  engine.Step();
  EXPECT_NE(engine.scene().FindObject("Spawned"), nullptr);
  EXPECT_EQ(engine.scene().FindObject("Dying"), nullptr);
}

TEST(SceneDestruction, DestroyingOneComponentLeavesTheObject) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& object = CreateObject("A");
  Recorder& first = object.AddComponent<Recorder>(journal, "first");
  object.AddComponent<Recorder>(journal, "second");
  engine.Step();
  journal.Clear();
  Destroy(first);
  engine.Step();
  // Like an object, a component marked for destruction takes no further part in the frame.
  EXPECT_EQ(journal.lines, (Lines{"second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy"}));
  EXPECT_EQ(object.components().size(), 1u);
}

// Counts its frames; a class with no Update of its own beside it.
class FrameCounter : public Component {
 public:
  explicit FrameCounter(int& frames) : frames_(&frames) {}
  void Update() override { ++*frames_; }

 private:
  int* frames_;
};

class Quiet : public Component {};

TEST(SceneDestruction, AComponentAddedToAnObjectOnItsWayOutNeverRunsAndGoesWithIt) {
  Engine engine;
  int doomedFrames = 0, keptFrames = 0;
  GameObject& doomed = CreateObject("Doomed");
  CreateObject("Kept").AddComponent<FrameCounter>(keptFrames);
  Destroy(doomed);
  doomed.AddComponent<FrameCounter>(doomedFrames);
  doomed.AddComponent<Quiet>();
  engine.StepFrames(3);  // the frames after it went read nothing of it
  EXPECT_EQ(doomedFrames, 0);
  EXPECT_EQ(keptFrames, 3);
  EXPECT_EQ(engine.scene().FindAllByPath("Doomed").size(), 0u);
}

TEST(SceneDestruction, ObjectsAndComponentsMarkedTogetherGoInTheOrderTheyWereMade) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& first = CreateObject("First");
  first.AddComponent<Recorder>(journal, "first");
  GameObject& second = CreateObject("Second");
  Recorder& alone = second.AddComponent<Recorder>(journal, "second.a");
  second.AddComponent<Recorder>(journal, "second.b");
  GameObject& third = CreateObject("Third");
  third.AddComponent<Recorder>(journal, "third");
  engine.Step();
  journal.Clear();
  Destroy(third);  // marked in the reverse order of their making
  Destroy(alone);
  Destroy(first);
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"second.b.Update", "second.b.LateUpdate", "first.OnDisable", "second.a.OnDisable",
                                  "third.OnDisable", "first.OnDestroy", "second.a.OnDestroy", "third.OnDestroy"}));
}

TEST(SceneCallbacks, ComponentsWithAndWithoutAnUpdateKeepTheirTurnsFrameAfterFrame) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& object = CreateObject("Crowd");
  object.AddComponent<Recorder>(journal, "a");
  object.AddComponent<Quiet>();
  GameObject& later = CreateObject("Later");
  later.AddComponent<Quiet>();
  later.AddComponent<Recorder>(journal, "b");
  engine.StepFrames(2);
  journal.Clear();
  engine.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Writes its name each Update, and pauses or resumes updates (its own or another's) when told to.
class Sleeper : public Component {
 public:
  Sleeper(std::vector<std::string>& log, std::string name) : log_(&log), name_(std::move(name)) {}
  void Update() override {
    log_->push_back(name_);
    if (pauseSelf) PauseUpdates();
    if (wake) {
      wake->ResumeUpdates();
      wake = nullptr;
    }
  }
  bool pauseSelf = false;
  Sleeper* wake = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(SceneCallbacks, APausedUpdateWaitsUntilResumedAndThenRunsInItsOwnTurn) {
  std::vector<std::string> log;
  Engine engine;
  GameObject& object = CreateObject("Pickups");
  Sleeper& a = object.AddComponent<Sleeper>(log, "a");
  Sleeper& b = object.AddComponent<Sleeper>(log, "b");
  Sleeper& c = object.AddComponent<Sleeper>(log, "c");
  b.pauseSelf = true;
  engine.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c", "a", "c"})) << "paused after its first Update";

  // Woken from inside the loop by a component after it: it runs from the next frame on, between a and c.
  log.clear();
  b.pauseSelf = false;
  c.wake = &b;
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  engine.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));

  // Paused and resumed outside the loop, before it came round again: it never misses a frame.
  log.clear();
  a.PauseUpdates();
  a.ResumeUpdates();
  a.ResumeUpdates();  // a second resume changes nothing: it is not listed twice
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SceneCallbacks, AComponentSwitchedOffFromItsCreationJoinsTheUpdatesAtItsStartInItsOwnTurn) {
  std::vector<std::string> log;
  Engine engine;
  GameObject& first = CreateObject("First");
  first.AddComponent<Sleeper>(log, "a");
  GameObject& hidden = CreateObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Sleeper>(log, "b");
  GameObject& last = CreateObject("Last");
  last.AddComponent<Sleeper>(log, "c");
  engine.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "c"}));

  log.clear();
  hidden.SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"})) << "in creation order, from its start";

  // Switched off once started, it sits out and comes back in the same place.
  log.clear();
  hidden.SetActive(false);
  engine.Step();
  hidden.SetActive(true);
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "b", "c"}));
}

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST(SceneFailures, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  Thrower& thrower = CreateObject("Bad").AddComponent<Thrower>();
  CreateObject("Good").AddComponent<Recorder>(journal, "good");
  engine.Step();
  engine.Step();
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "good.Update"), 2);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Update of Thrower on 'Bad' failed: boom"));
}

TEST(SceneTemplates, InstantiateBuildsTheTreeBeforeAnyComponentWakes) {
  Journal journal;  // outlives the engine, which still calls back as it shuts down
  Engine engine;
  GameObject& holder = CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});
  int childrenSeenAtAwake = -1;
  struct Probe : Component {
    int* seen = nullptr;
    void Awake() override { *seen = static_cast<int>(transform().childCount()); }
  };
  const ObjectTemplate enemy{"Enemy", [&](GameObject& root) {
                               root.AddComponent<Probe>().seen = &childrenSeenAtAwake;
                               CreateObject("Body", &root.transform()).AddComponent<Recorder>(journal, "body");
                               EXPECT_TRUE(journal.lines.empty());
                             }};
  GameObject& copy = Instantiate(enemy, {12, 3, 0}, &holder.transform());
  EXPECT_EQ(childrenSeenAtAwake, 1);
  EXPECT_EQ(journal.lines, (Lines{"body.Awake", "body.OnEnable"}));
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  EXPECT_EQ(copy.transform().position(), (Vector3{12, 3, 0}));
  EXPECT_EQ(copy.transform().localPosition(), (Vector3{2, 3, 0}));
}

TEST(SceneLookup, PathNamesAreFoundAmongDescendantsAtAnyDepth) {
  Engine engine;
  GameObject& canvas = CreateObject("Canvas");
  GameObject& screen = CreateObject("LevelScreen", &canvas.transform());
  GameObject& panel = CreateObject("Panel", &screen.transform());
  GameObject& button = CreateObject("PauseButton", &panel.transform());
  CreateObject("PauseButton");  // a top-level namesake not under the screen

  const auto found = engine.scene().FindAllByPath("LevelScreen/PauseButton");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &button);
  EXPECT_EQ(engine.scene().FindAllByPath("PauseButton").size(), 2u);
  EXPECT_TRUE(engine.scene().FindAllByPath("LevelScreen/Missing").empty());
  EXPECT_EQ(canvas.transform().Find("LevelScreen/Panel"), &panel.transform());
  EXPECT_EQ(canvas.transform().FindDeep("PauseButton"), &button.transform());
}

}  // namespace
}  // namespace hb
