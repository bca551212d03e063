/*
 * Tests the screen manager through fake screens that write their shows and hides into a shared
 * journal, so the order of calls can be compared as a list of strings. The fixtures register
 * screens first and then drive the manager by name; tests that depend on its start, a delay or
 * scrolling also step the engine. History, active screen and journal are checked side by side,
 * because a call may change one and leave the others alone. A second group of screens really
 * toggles its objects, which the checks on covering need.
 */
#include "ui/ui_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/time.hpp"
#include "platform/ui_system.hpp"
#include "support/recorder.hpp"

namespace hb {
namespace {

using test::Journal;

// A screen that writes "<name>.Show" and "<name>.Hide" into the journal and keeps the last parameters.
class TestScreen : public UIScreen {
 public:
  // Keeps only a pointer to the journal, so the journal has to outlive the calls made to the
  // screen.
  TestScreen(Journal& journal, std::string screenName) : journal_(&journal), name_(std::move(screenName)) {}
  // Leaves the object's active flag alone, as HideScreen does. A test can therefore set the flag
  // by hand and see how the manager reacts to it, whatever was shown before.
  void ShowScreen(const std::optional<ScreenParameters>& parameters) override {
    journal_->Add(name_ + ".Show");
    lastParameters = parameters;
  }
  void HideScreen() override { journal_->Add(name_ + ".Hide"); }

  // Empty both before the first show and after a show without parameters, so a value here proves
  // that the latest show passed one.
  std::optional<ScreenParameters> lastParameters;

 private:
  Journal* journal_;
  std::string name_;
};

// A screen class that names itself, for the typed form of the calls.
class UITypedScreen : public TestScreen {
 public:
  // Serves as object name, registration key and journal prefix alike, so the three cannot drift
  // apart.
  static constexpr const char* kScreenName = "UITypedScreen";
  explicit UITypedScreen(Journal& journal) : TestScreen(journal, kScreenName) {}
};

// The screens of the history, most recent first ("-" for no screen).
std::vector<std::string> ScreensOf(const UIController& ui) {
  std::vector<std::string> names;
  // An entry has no screen when it was recorded while none was active, as on the very first show.
  for (const ScreenHistoryEntry& entry : ui.HistoryForDebug()) names.push_back(entry.screen.value_or("-"));
  return names;
}

// Screens A, B, C, both first screens and a typed one, registered on a manager that has not started yet.
class ScreenManager : public ::testing::Test {
 protected:
  // The engine is not stepped here, so the manager has not shown a first screen and a test begins
  // with an empty journal and history.
  ScreenManager() : ui(CreateObject("UI").AddComponent<UIController>()) {
    for (const char* name : {"A", "B", "C", ScreenNames::kUICharacterSelectScreen, ScreenNames::kUIWorldSelectScreen}) {
      TestScreen& screen = CreateObject(name).AddComponent<TestScreen>(journal, name);
      ui.RegisterScreen(name, screen);
      screens[name] = &screen;
    }
    // Not entered in `screens`, which holds the plain test screens; Screen("UITypedScreen") would
    // throw from at().
    UITypedScreen& typed = CreateObject(UITypedScreen::kScreenName).AddComponent<UITypedScreen>(journal);
    ui.RegisterScreen(UITypedScreen::kScreenName, typed);
  }

  TestScreen& Screen(const std::string& name) { return *screens.at(name); }
  std::vector<std::string> HistoryScreens() const { return ScreensOf(ui); }

  // Declared before `ui`, since members are built in declaration order and the initialiser of `ui`
  // creates an object in this engine's scene.
  Engine engine;
  Journal journal;
  UIController& ui;
  std::map<std::string, TestScreen*> screens;
};

const ScreenParameters kRedraw{{"RedrawSkills", true}};

// An entry joins the screen being left to the parameters of the screen being entered. The three
// shows give (none, no parameters), (A, no parameters) and (B, kRedraw), listed newest first. Each
// revert takes the front entry, hides the active screen and shows the entry's screen with the
// entry's parameters, so B comes back with kRedraw although it was first shown without any.
TEST_F(ScreenManager, HistoryPairsEachScreenLeftWithTheParametersOfTheOneEntered) {
  ui.ShowUIScreen("A");
  ui.ShowUIScreen("B");
  ui.ShowUIScreen("C", true, kRedraw);

  EXPECT_EQ(HistoryScreens(), (std::vector<std::string>{"B", "A", "-"}));
  EXPECT_EQ(ui.ActiveScreen(), "C");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Show", "A.Hide", "B.Show", "B.Hide", "C.Show"}));

  journal.Clear();
  ui.RevertToPreviousScreen();
  ui.RevertToPreviousScreen();

  EXPECT_EQ(journal.lines, (std::vector<std::string>{"C.Hide", "B.Show", "B.Hide", "A.Show"}));
  EXPECT_EQ(HistoryScreens(), (std::vector<std::string>{"-"})) << "going back adds no entry";
  EXPECT_EQ(ui.ActiveScreen(), "A");
  // The manager keeps no record of B's own parameters: going back to B hands it those given for C.
  EXPECT_EQ(Screen("B").lastParameters, kRedraw);
}

// A new entry is dropped when its screen equals that of the newest entry; older entries are not
// compared. For A, B, B, B, C the screens left are none, A, B, B, B, and the last two are dropped,
// which leaves B, A, none.
TEST(ScreenHistory, TheScreenLeftTwiceInARowIsRecordedOnce) {
  struct Case {
    std::vector<std::string> shown;
    std::vector<std::string> history;
  };
  const Case cases[] = {
      {{"A", "A", "A"}, {"A", "-"}},
      {{"A", "B", "A"}, {"B", "A", "-"}},
      {{"A", "B", "B", "B", "C"}, {"B", "A", "-"}},
  };
  for (const Case& c : cases) {
    // A fresh engine, journal and manager per case, so no history carries over from the case
    // before.
    Engine engine;
    Journal journal;
    UIController& ui = CreateObject("UI").AddComponent<UIController>();
    for (const char* name : {"A", "B", "C"}) {
      ui.RegisterScreen(name, CreateObject(name).AddComponent<TestScreen>(journal, name));
    }
    for (const std::string& name : c.shown) ui.ShowUIScreen(name);
    EXPECT_EQ(ScreensOf(ui), c.history) << "shown: " << ::testing::PrintToString(c.shown);
  }
}

// The second show records A with WorldNumber 1. The third leaves A again, so its entry is dropped
// together with WorldNumber 2, and a later revert would hand over 1. The screen itself is still
// hidden and shown each time.
TEST_F(ScreenManager, ADuplicateEntryKeepsTheFirstParameters) {
  ui.ShowUIScreen("A");
  ui.ShowUIScreen("A", true, ScreenParameters{{"WorldNumber", 1}});
  ui.ShowUIScreen("A", true, ScreenParameters{{"WorldNumber", 2}});

  const std::vector<ScreenHistoryEntry> history = ui.HistoryForDebug();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(GetInt(history.front().parameters, "WorldNumber"), 1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Show", "A.Hide", "A.Show", "A.Hide", "A.Show"}))
      << "showing the active screen hides it and shows it again";
}

TEST_F(ScreenManager, HistoryKeepsTheFiftyMostRecentEntries) {
  // Alternating screens adds one entry per show; the first one records "no screen".
  for (int i = 0; i < 50; ++i) ui.ShowUIScreen(i % 2 == 0 ? "A" : "B");
  // The 50 shows run from i = 0 to 49 and end on B. The first records no screen and the other 49
  // record the screen left, which fills the history exactly.
  ASSERT_EQ(ui.HistoryForDebug().size(), 50u);
  EXPECT_EQ(ui.HistoryForDebug().back().screen, std::nullopt);

  // The 51st entry records B at the front and pushes out the oldest. The back is then the entry
  // made at i = 1, when A was left for B.
  ui.ShowUIScreen("A");

  const std::vector<ScreenHistoryEntry> history = ui.HistoryForDebug();
  ASSERT_EQ(history.size(), 50u);
  EXPECT_EQ(history.back().screen, "A") << "the oldest entry (no screen) is gone";
  EXPECT_EQ(history.front().screen, "B");
}

TEST_F(ScreenManager, BackWithAnEmptyHistoryDoesNothing) {
  // The last argument keeps this show out of the history. With it left at its default there would
  // be an entry for "no screen", and going back would hide A.
  ui.ShowUIScreen("A", true, std::nullopt, false);
  journal.Clear();

  // Compares the count of everything written to the log, so a message of any level would fail the
  // test.
  const std::size_t linesBefore = Debug::TotalWritten();

  ui.RevertToPreviousScreen();

  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(ui.ActiveScreen(), "A");
  EXPECT_EQ(Debug::TotalWritten(), linesBefore) << "nothing is reported either";
}

// The single entry names no screen. Reverting uses it up and hides A, but nothing takes A's place,
// so the active name stays A although A is hidden. Callers cannot read the active name as proof
// that the screen is visible.
TEST_F(ScreenManager, RevertingOntoNoScreenHidesTheCurrentOneAndKeepsItActive) {
  ui.ShowUIScreen("A");
  journal.Clear();

  ui.RevertToPreviousScreen();

  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Hide"}));
  EXPECT_EQ(ui.ActiveScreen(), "A");
  EXPECT_TRUE(ui.HistoryForDebug().empty());
}

// Only the active screen is hidden by the next show. B was laid over A and became active, so C
// hides B while A stays shown underneath and never gets a Hide.
TEST_F(ScreenManager, AShowThatHidesAfterAnOverlayHidesOnlyTheOverlay) {
  ui.ShowUIScreen("A");
  ui.ShowUIScreen("B", false);
  EXPECT_EQ(ui.ActiveScreen(), "B");
  ui.ShowUIScreen("C");

  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Show", "B.Show", "B.Hide", "C.Show"}));
}

TEST_F(ScreenManager, TheTypedFormShowsTheScreenUnderItsClassName) {
  ui.ShowUIScreen<UITypedScreen>(true, kRedraw);

  EXPECT_EQ(ui.ActiveScreen(), UITypedScreen::kScreenName);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"UITypedScreen.Show"}));
}

TEST_F(ScreenManager, DelayedShowWaitsForGameTime) {
  engine.Step();  // the manager starts on the character selection
  ui.ShowUIScreenAfterDelay(3.0f, "B", false);
  // Removes the first screen's own Show line, so that the journal holds only what the delay
  // brings.
  journal.Clear();

  Time::SetTimeScale(0);
  // 600 frames are 10 s of real time, well past the 3 s delay, so a wait on unscaled time would
  // show B here.
  engine.StepFrames(600);
  EXPECT_TRUE(journal.lines.empty()) << "no game time passes while the time scale is 0";

  Time::SetTimeScale(1);
  // At 60 frames a second the 3 s delay takes 180 frames: nothing after 179, and the show on the
  // next step.
  engine.StepFrames(179);
  EXPECT_TRUE(journal.lines.empty());
  engine.Step();

  EXPECT_EQ(journal.lines, (std::vector<std::string>{"B.Show"})) << "hidePrevious false keeps the first screen";
  EXPECT_EQ(ui.ActiveScreen(), "B");
  EXPECT_EQ(HistoryScreens().front(), ScreenNames::kUICharacterSelectScreen);
}

// The delay of 0.5 s is 30 frames. It would run out during the 60 frames spent disabled, and again
// during the 60 after enabling, so the test rules out both a wait that goes on while disabled and
// one that resumes later.
TEST_F(ScreenManager, DelayedShowIsLostWhenTheManagerIsDisabled) {
  engine.Step();
  ui.ShowUIScreenAfterDelay(0.5f, "B");
  ui.gameObject().SetActive(false);
  engine.StepFrames(60);
  ui.gameObject().SetActive(true);
  engine.StepFrames(60);

  EXPECT_EQ(ui.ActiveScreen(), ScreenNames::kUICharacterSelectScreen);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "B.Show"), 0);
}

TEST_F(ScreenManager, ASecondManagerDestroysItselfAndTheFirstStaysInCharge) {
  EXPECT_EQ(UIController::Instance(), &ui);
  UIController& second = CreateObject("UI again").AddComponent<UIController>();
  // Tracks whether the component is alive, because the plain reference must not be used once the
  // manager has destroyed itself.
  const Ref<UIController> secondRef(&second);

  engine.Step();

  EXPECT_FALSE(secondRef.IsAlive());
  EXPECT_EQ(UIController::Instance(), &ui);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"UICharacterSelectScreen.Show"}))
      << "only the first manager shows a first screen";
}

// The manager goes by the active flag of the screen's own object, not by which screens it has
// shown: the select screens were never shown and are hidden all the same. The hides come in the
// order of registration, and neither the active name nor the history changes.
TEST_F(ScreenManager, HideAllScreensHidesOnlyScreensWhoseOwnObjectIsActive) {
  GameObject& parent = CreateObject("Hidden parent");
  parent.SetActive(false);
  Screen("B").gameObject().SetActive(false);
  Screen("C").transform().SetParent(&parent.transform());
  ui.ShowUIScreen("A");
  journal.Clear();

  ui.HideAllScreens();

  // Every registered screen but B: C's own flag is on even though its parent is off.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Hide", "C.Hide", "UICharacterSelectScreen.Hide",
                                                     "UIWorldSelectScreen.Hide", "UITypedScreen.Hide"}));
  EXPECT_EQ(ui.ActiveScreen(), "A");
  EXPECT_EQ(HistoryScreens(), (std::vector<std::string>{"-"}));
}

// The failed show must not hide A, move the active name or add an entry. The later show of B
// proves that the manager still knows A as the screen to hide.
TEST_F(ScreenManager, AnUnregisteredScreenIsLoggedAndLeavesTheShownScreenAlone) {
  ui.ShowUIScreen("A");
  ui.ShowUIScreen("UIMissingScreen");

  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Screen UIMissingScreen is not registered"));
  EXPECT_EQ(ui.ActiveScreen(), "A");
  EXPECT_EQ(HistoryScreens(), (std::vector<std::string>{"-"}));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Show"})) << "A stays shown";

  ui.ShowUIScreen("B");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Show", "A.Hide", "B.Show"}));
}

TEST(ScreenManagerStart, FirstScreenDependsOnTheBestTimeOfTheFirstWorld) {
  struct Case {
    bool bestTimeKnown;
    float bestTime;
    const char* firstScreen;
  };
  // A missing callback and a best time of 0 both lead to the character selection; a time above 0,
  // here 312.5, leads to the world selection.
  const Case cases[] = {
      {false, 0.0f, ScreenNames::kUICharacterSelectScreen},
      {true, 0.0f, ScreenNames::kUICharacterSelectScreen},
      {true, 312.5f, ScreenNames::kUIWorldSelectScreen},
  };
  for (const Case& c : cases) {
    Engine engine;
    Journal journal;
    UIController& ui = CreateObject("UI").AddComponent<UIController>();
    for (const char* name : {ScreenNames::kUICharacterSelectScreen, ScreenNames::kUIWorldSelectScreen}) {
      ui.RegisterScreen(name, CreateObject(name).AddComponent<TestScreen>(journal, name));
    }
    std::vector<std::string> asked;
    if (c.bestTimeKnown) {
      // Captures by reference, which holds because the manager asks during the step below, within
      // the same pass of the loop.
      ui.bestTimeOf = [&asked, &c](const std::string& levelId) {
        asked.push_back(levelId);
        return c.bestTime;
      };
    }

    engine.Step();

    EXPECT_EQ(journal.lines, std::vector<std::string>{std::string(c.firstScreen) + ".Show"}) << c.bestTime;
    EXPECT_EQ(ui.HistoryForDebug().size(), 1u);
    // Compares the whole list, so the first world must be asked about exactly once and no other
    // world at all.
    EXPECT_EQ(asked, c.bestTimeKnown ? std::vector<std::string>{"World01"} : std::vector<std::string>{});
  }
}

TEST(ScreenManagerFrame, ScrollingMaterialsFollowUnscaledTimeWhilePaused) {
  Engine engine;
  UIController& ui = CreateObject("UI").AddComponent<UIController>();
  auto sky = std::make_shared<Material>("Sky");
  auto clouds = std::make_shared<Material>("Clouds");
  ui.scrollableMaterials = {sky, clouds};
  Time::SetTimeScale(0);

  engine.StepFrames(30);
  // 30 frames at 1/60 s give 0.5 and the next 30 bring it to 1.0. The value is read midway to show
  // that it advances, and both materials must end on the same time.
  const float halfSecond = sky->GetFloat("_UnscaledTime");
  engine.StepFrames(30);

  EXPECT_NEAR(halfSecond, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(sky->GetFloat("_UnscaledTime"), static_cast<float>(Time::unscaledTime()));
  EXPECT_FLOAT_EQ(clouds->GetFloat("_UnscaledTime"), static_cast<float>(Time::unscaledTime()));
  EXPECT_NEAR(clouds->GetFloat("_UnscaledTime"), 1.0f, 1e-4f);
}

// Screens that show and hide their objects, on canvases, for what lies over what.
class ScreenCover : public ::testing::Test {
 protected:
  // Unlike TestScreen it switches its object on and off, since being covered depends on which
  // objects are active.
  class Shown : public UIScreen {
   public:
    // Counts the notices the manager sends to this screen.
    int heard = 0;
    void ShowScreen(const std::optional<ScreenParameters>&) override { gameObject().SetActive(true); }
    void HideScreen() override { gameObject().SetActive(false); }
    void OnShownScreensChanged() override { ++heard; }
  };

  ScreenCover() : ui(CreateObject("UI").AddComponent<UIController>()) {}

  GameObject& NewCanvas(int sortingOrder) {
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return canvas;
  }
  // A hidden screen under `parent` (none: outside every interface tree), registered.
  Shown& Add(const std::string& name, GameObject* parent) {
    GameObject& root = CreateObject(name, parent ? &parent->transform() : nullptr);
    // Starts inactive, so a screen covers nothing until a test shows it.
    root.SetActive(false);
    Shown& screen = root.AddComponent<Shown>();
    ui.RegisterScreen(name, screen);
    return screen;
  }

  Engine engine;
  UIController& ui;
};

// Siblings are drawn in the order of creation: Level, Panel, then Group with Nested inside. For
// Nested it is the place of its ancestor Group beside Level that decides, not its own depth.
TEST_F(ScreenCover, AScreenIsCoveredByAnotherShownScreenDrawnAfterIt) {
  GameObject& canvas = NewCanvas(0);
  Add("Level", &canvas);
  Shown& panel = Add("Panel", &canvas);
  GameObject& group = CreateObject("Group", &canvas.transform());
  Add("Nested", &group);
  ui.ShowUIScreen(std::string("Level"));
  EXPECT_FALSE(ui.IsCovered("Level")) << "alone";
  ui.ShowUIScreen(std::string("Panel"), false);
  EXPECT_TRUE(ui.IsCovered("Level")) << "a later sibling";
  EXPECT_FALSE(ui.IsCovered("Panel")) << "the earlier one lies under it";
  // Goes past the manager, so its active name is still Panel. The answer has to come from the
  // object's flag and not from the manager's records.
  panel.HideScreen();
  EXPECT_FALSE(ui.IsCovered("Level")) << "hidden by itself, not by the manager";
  ui.ShowUIScreen(std::string("Nested"), false);
  EXPECT_TRUE(ui.IsCovered("Level")) << "inside a later sibling";
  EXPECT_FALSE(ui.IsCovered("Nothing")) << "a name that is not registered";
}

TEST_F(ScreenCover, ScreensOfSeparateCanvasesCountByTheirSortingOrderAndUnderNoCanvasCoverNothing) {
  // The front canvas is created first, so creation order alone would put Dialog beneath Level; the
  // sorting order of 5 against 0 has to win.
  GameObject& front = NewCanvas(5);
  GameObject& back = NewCanvas(0);
  Add("Level", &back);
  Add("Dialog", &front);
  Add("Outside", nullptr);
  ui.ShowUIScreen(std::string("Level"));
  ui.ShowUIScreen(std::string("Outside"), false);
  EXPECT_FALSE(ui.IsCovered("Level")) << "drawn nowhere";
  ui.ShowUIScreen(std::string("Dialog"), false);
  EXPECT_TRUE(ui.IsCovered("Level"));
  // Changed with no engine step before the next check, so the order must be read when asked and
  // not remembered from the show.
  front.GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_FALSE(ui.IsCovered("Level")) << "its canvas now draws first";
}

// Four calls to the manager make four notices, even though the revert both hides Panel and shows
// Level. Hidden screens hear them too: Panel is still inactive when Level is shown first and is
// off again when everything is hidden.
TEST_F(ScreenCover, EveryScreenHearsOfEachShowAndHideTheManagerMakes) {
  GameObject& canvas = NewCanvas(0);
  Shown& level = Add("Level", &canvas);
  Shown& panel = Add("Panel", &canvas);
  ui.ShowUIScreen(std::string("Level"));
  ui.ShowUIScreen(std::string("Panel"), false);
  ui.RevertToPreviousScreen();
  ui.HideAllScreens();
  EXPECT_EQ(level.heard, 4);
  EXPECT_EQ(panel.heard, 4);
}

}  // namespace
}  // namespace hb
