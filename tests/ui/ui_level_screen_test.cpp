/*
 * Runs the in-game display and the menus' top bar inside a small engine, without a full game
 * around them. A test raises event channels, sets shared run values or queues pointer input, and
 * then reads labels, fill amounts and active flags from the built controls. Figures sent over a
 * channel can be read straight after the raise, while the pointer, the clock, the blink and the
 * pulse need at least one engine step. Channels are assigned before a screen is first shown and
 * are declared ahead of the engine, so they exist for as long as anything in the scene points at
 * them.
 */
#include "ui/ui_level_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/event_channels.hpp"
#include "level/level_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "player/player_controller.hpp"
#include "ui/ui_controller.hpp"
#include "support/counting_screen.hpp"
#include "ui/ui_top_bar.hpp"

namespace hb {
namespace {

using test::CountingScreen;

// The screen width as a float, so that presses near the right edge follow the real width.
constexpr float kWidth = static_cast<float>(Screen::width);

// Every direction the movement channel carried, in order.
struct DirectionLog {
  // Grows by one entry for each raise, so its size also tells how often the channel was used;
  // tests clear it to count from a chosen moment.
  std::vector<Vector3> heard;
  void Hear(Vector3 direction) { heard.push_back(direction); }
};


// Positions get a wider tolerance, 1e-3, than the directions below, which are at most one unit
// long. A failure is reported at these lines, which is why the loops that call this add a
// SCOPED_TRACE naming their case.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The level screen built on a canvas, its channels set, shown by the screen manager and started; the pointer
// reaches it through the event system, as a finger would.
class UILevelScreenTest : public ::testing::Test {
 protected:
  // The screen is built and given all its channels before it is registered, shown or stepped, so
  // each channel is in place when the screen starts. The log is attached to the movement channel
  // here too, ahead of the first frame.
  UILevelScreenTest() {
    Scene& scene = engine.scene();
    scene.CreateObject("EventSystem").AddComponent<UIEventSystem>();
    ui = &scene.CreateObject("UIController").AddComponent<UIController>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    screen = &UILevelScreen::Build(canvas.transform());
    screen->LevelMovementChannel = &movement;
    screen->PlayerHPChangedChannel = &hpChanged;
    screen->LevelRestarted = &restarted;
    screen->PlayerDiedEvent = &died;
    screen->EnemyDiedEvent = &enemyDied;
    screen->PlayerExpGainedEvent = &expGained;
    screen->PlayerLevelUpEvent = &levelUp;
    screen->LevelCompleted = &completed;
    screen->MainWeaponCooldownChangedEvent = &cooldown;
    screen->PlayerGoldChangedEvent = &gold;
    movement.OnEventRaised.Add(&directions, &DirectionLog::Hear);

    ui->RegisterScreen(UILevelScreen::kScreenName, *screen);
    // The order of this list fixes the indices in others: 0 is the settings screen and 1 the coin
    // shop. The button test depends on it.
    for (const char* name : {ScreenNames::kUISettingsScreen, ScreenNames::kUIBuyCoinsScreen}) {
      CountingScreen& other = scene.CreateObject(name).AddComponent<CountingScreen>();
      ui->RegisterScreen(name, other);
      others.push_back(&other);
    }
    engine.Step();  // the manager starts (its first screen is not part of this test)
    ui->ShowUIScreen(UILevelScreen::kScreenName);
    engine.Step();  // the level screen starts
  }

  // The base is read in screen coordinates, the same ones a press uses, so the two can be compared
  // directly. The knob is read relative to its anchor, where zero means centred.
  Vector2 BasePosition() const { return RectOf(*screen->JoystickBase).ScreenPivot(); }
  Vector2 KnobOffset() const { return RectOf(*screen->JoystickTop).anchoredPosition; }
  // The object that the blink switches off and on; its active flag is what the blink tests watch.
  GameObject& LevelBar() const { return screen->PlayerLevelProgressBar->gameObject(); }

  // Queued input takes effect in the next step, so each of these helpers spends exactly one frame.
  void Press(Vector2 at) {
    Input::QueuePointer(true, at);
    engine.Step();
  }
  // Moves the pointer without touching its pressed state, so it counts as a drag only between
  // Press and Release.
  void DragTo(Vector2 at) {
    Input::QueuePointerMove(at);
    engine.Step();
  }
  void Release(Vector2 at) {
    Input::QueuePointer(false, at);
    engine.Step();
  }

  // The channels outlive the scene, as in the game.
  Vector3EventChannelSO movement{"LevelMovement"};
  TwoIntEventChannelSO hpChanged{"PlayerHPChanged"};
  VoidEventChannelSO restarted{"LevelRestarted"};
  VoidEventChannelSO died{"PlayerDied"};
  EnemyEventChannelSO enemyDied{"EnemyDied"};
  TwoIntEventChannelSO expGained{"PlayerExpGained"};
  IntEventChannelSO levelUp{"PlayerLevelUp"};
  VoidEventChannelSO completed{"LevelCompleted"};
  IntEventChannelSO cooldown{"MainWeaponCooldownChanged"};
  IntEventChannelSO gold{"PlayerGoldChanged"};
  DirectionLog directions;
  // Members are destroyed in reverse order of declaration: with the engine below the channels and
  // the log, the scene goes first, while everything it points at still exists. Moving it above
  // them would turn that round.
  Engine engine;
  UIController* ui = nullptr;
  UILevelScreen* screen = nullptr;
  // Filled in the constructor's order, settings first and coin shop second; the scene owns the
  // screens.
  std::vector<CountingScreen*> others;
};

// The base keeps 300 from the left, right and bottom edges: a press at x = 100 puts it at 300, and
// one at y = 50 puts it at y = 300. The other coordinate is untouched. Near the top there is no
// such margin, so a press at y = 1880 is used as it is.
TEST_F(UILevelScreenTest, APressPutsTheJoystickUnderTheFingerAwayFromTheSidesAndTheBottomButNotTheTop) {
  const Vector2 rest = BasePosition();
  ExpectNear(Vector2(screen->OriginalJoystickPosition()), rest);

  struct Case {
    Vector2 press;
    Vector2 base;
  };
  const Case cases[] = {
      {{100.0f, 800.0f}, {300.0f, 800.0f}},
      {{kWidth - 50.0f, 800.0f}, {kWidth - 300.0f, 800.0f}},
      {{540.0f, 50.0f}, {540.0f, 300.0f}},
      {{640.0f, 1880.0f}, {640.0f, 1880.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.press.x << ", " << c.press.y);
    Press(c.press);
    EXPECT_TRUE(screen->JoystickInUse());
    ExpectNear(BasePosition(), c.base);
    Release(c.press);
    EXPECT_FALSE(screen->JoystickInUse());
    // Back at rest after each release, so no case depends on where the one before it pressed.
    ExpectNear(BasePosition(), rest);
  }
}

// The offset is cut to a length of 100 and the knob moves a quarter of that, 25 at most. For (300,
// 400), length 500, the cut gives (60, 80) and the knob (15, 20), while the direction is the unit
// vector (0.6, 0.8). At (60, 80), length exactly 100, the knob moves equally far but the hero does
// not turn; at 101 he does.
TEST_F(UILevelScreenTest, OnlyADragBeyondTheLimitTurnsTheHeroAndTheKnobMovesAQuarterOfTheOffsetAtMost) {
  struct Case {
    Vector2 offset;  // from the press
    Vector2 knob;
    Vector3 direction;
  };
  // Each case first drags far to the right, so a direction is held.
  const Case cases[] = {
      {{300.0f, 400.0f}, {15.0f, 20.0f}, {0.6f, 0.8f, 0.0f}},
      {{40.0f, -30.0f}, {10.0f, -7.5f}, {1.0f, 0.0f, 0.0f}},
      {{60.0f, 80.0f}, {15.0f, 20.0f}, {1.0f, 0.0f, 0.0f}},  // exactly at the limit: still within it
      {{0.0f, -101.0f}, {0.0f, -25.0f}, {0.0f, -1.0f, 0.0f}},
  };
  // Well inside the margins, so the base lands exactly under the finger and the offsets count from
  // the press.
  const Vector2 press{540.0f, 900.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag by " << c.offset.x << ", " << c.offset.y);
    Press(press);
    // Gives the hero a direction to the right first. A drag within the limit has to keep it, which
    // could not be told from standing still if nothing had been held.
    DragTo(press + Vector2{500.0f, 0.0f});
    ExpectNear(screen->MoveDirection(), {1.0f, 0.0f, 0.0f});
    DragTo(press + c.offset);
    ExpectNear(KnobOffset(), c.knob);
    ExpectNear(screen->MoveDirection(), c.direction);
    Release(press + c.offset);
  }
}

// The hero moves by these raises, so a finger that rests must keep sending: five frames without
// pointer input give five equal directions. After the release the channel falls silent; no zero
// direction follows in later frames.
TEST_F(UILevelScreenTest, TheDirectionIsSentEveryFrameTheJoystickIsHeldAndNeverAfter) {
  const Vector2 press{540.0f, 900.0f};
  Press(press);
  DragTo(press + Vector2{0.0f, 300.0f});
  // The press and the drag took frames of their own and may have sent directions, which would
  // spoil the count of five.
  directions.heard.clear();

  engine.StepFrames(5);  // held still
  ASSERT_EQ(directions.heard.size(), 5u);
  for (const Vector3& heard : directions.heard) ExpectNear(heard, {0.0f, 1.0f, 0.0f});

  Release(press + Vector2{0.0f, 300.0f});
  // Cleared after the release, so whatever the releasing frame itself sent is not held against the
  // silence checked next.
  directions.heard.clear();
  engine.StepFrames(5);
  EXPECT_TRUE(directions.heard.empty());
}

TEST_F(UILevelScreenTest, LettingGoCentresTheKnobAndTheNextPressStartsStanding) {
  const Vector2 press{540.0f, 900.0f};
  Press(press);
  DragTo(press + Vector2{-400.0f, 0.0f});
  Release(press + Vector2{-400.0f, 0.0f});
  ExpectNear(KnobOffset(), {0.0f, 0.0f});

  directions.heard.clear();
  // Pressed at another spot and not dragged: the direction sent must be zero, not the left turn
  // kept from the previous drag.
  Press({700.0f, 1000.0f});
  // Guards the back() call below, which is undefined on an empty list.
  ASSERT_FALSE(directions.heard.empty());
  ExpectNear(directions.heard.back(), {0.0f, 0.0f, 0.0f});
}

// 65.7 seconds are one minute and five whole seconds, shown as 01:05. Minutes simply grow a third
// digit, so 6000 seconds read 100:00, and a negative time reads as zero.
TEST_F(UILevelScreenTest, TheClockShowsWholeMinutesAndSecondsCutTowardZero) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{0.0f, "00:00"},   {65.7f, "01:05"},    {599.9f, "09:59"},
                        {600.0f, "10:00"}, {6000.0f, "100:00"}, {-3.0f, "00:00"}};
  for (const Case& c : cases) {
    LevelController::LevelTimer = c.seconds;
    // The label is rewritten during a frame, not when the timer value is set.
    engine.Step();
    EXPECT_EQ(screen->LevelTimer->text, c.text) << c.seconds << " s";
  }
}

// Pairs are read as current value and maximum: 15 of 20 fills 0.75 and 3 of 12 fills 0.25. The
// cooldown comes alone, as a percentage, so 40 fills 0.4.
TEST_F(UILevelScreenTest, TheDisplayFollowsTheChannels) {
  hpChanged.RaiseEvent(15, 20);
  EXPECT_FLOAT_EQ(screen->PlayerHPBar->fillAmount, 0.75f);
  expGained.RaiseEvent(3, 12);
  EXPECT_FLOAT_EQ(screen->PlayerLevelProgressBar->fillAmount, 0.25f);
  cooldown.RaiseEvent(40);
  EXPECT_FLOAT_EQ(screen->PlayerWeaponCooldownBar->fillAmount, 0.4f);
  gold.RaiseEvent(123);
  EXPECT_EQ(screen->PlayerCoinsCounter->text, "123");
  // The event carries no count. The counter takes it from LevelEnemiesKilled, which has to be up
  // to date before the raise, and the enemy itself may be null.
  LevelController::LevelEnemiesKilled = 7;
  enemyDied.RaiseEvent(nullptr);
  EXPECT_EQ(screen->DeathsCounter->text, "7");
  levelUp.RaiseEvent(4);
  EXPECT_EQ(screen->PlayerLevelDisplay->text, "LV4");
}

TEST_F(UILevelScreenTest, DeathAndVictoryTakeTheJoystickAwayAndARestartResetsTheDisplay) {
  const std::vector<GameObject*> bars = engine.scene().FindAllByPath("UILevelScreen/PlayerHPBar");
  ASSERT_EQ(bars.size(), 1u);
  GameObject& healthBar = *bars.front();
  // Confirms that the fill sits inside the bar found by path, so hiding that object hides the
  // frame and the fill together.
  ASSERT_EQ(&screen->PlayerHPBar->transform().parent()->gameObject(), &healthBar);
  EXPECT_FALSE(screen->Confetti->activeSelf());

  died.RaiseEvent();
  EXPECT_FALSE(screen->JoystickBase->activeSelf());
  EXPECT_FALSE(healthBar.activeSelf());

  // Winning after a death must not bring the joystick back; it only adds the confetti.
  completed.RaiseEvent();
  EXPECT_FALSE(screen->JoystickBase->activeSelf());
  EXPECT_TRUE(screen->Confetti->activeSelf());

  // The display is first filled with other values, 9 kills, level 6 and a half-full bar, so that
  // each reset below is a visible change.
  LevelController::LevelEnemiesKilled = 9;
  enemyDied.RaiseEvent(nullptr);
  levelUp.RaiseEvent(6);
  expGained.RaiseEvent(5, 10);
  // Set without raising the gold channel: the 55 can reach the label only if the restart reads the
  // current gold itself.
  PlayerController::currentGold = 55;
  restarted.RaiseEvent();
  EXPECT_TRUE(screen->JoystickBase->activeSelf());
  EXPECT_TRUE(healthBar.activeSelf());
  EXPECT_FALSE(screen->Confetti->activeSelf());
  // The test leaves LevelEnemiesKilled at 9, yet the counter must read 0 right after the restart.
  EXPECT_EQ(screen->DeathsCounter->text, "0");
  EXPECT_EQ(screen->PlayerLevelDisplay->text, "LV1");
  EXPECT_EQ(screen->PlayerLevelProgressBar->fillAmount, 0.0f);
  EXPECT_EQ(screen->PlayerCoinsCounter->text, "55");
}

TEST_F(UILevelScreenTest, WhileTheLevelUpChoiceHoldsTheGameTheFullLevelBarBlinksUntilItRunsAgain) {
  expGained.RaiseEvent(9, 10);
  // Has to come before the level-up: a time scale of zero is what tells the level-up choice from a
  // level gained in a running game.
  Time::SetTimeScale(0.0f);
  levelUp.RaiseEvent(2);
  engine.Step();
  EXPECT_EQ(screen->PlayerLevelProgressBar->fillAmount, 1.0f);

  // Two seconds of real time, frame by frame: the bar goes off and on every 0.2 s or so.
  int changes = 0;
  // Sampled after the first step, when the bar has already gone off, so that first switch is not
  // among the changes counted.
  bool shown = LevelBar().activeSelf();
  EXPECT_FALSE(shown);
  for (int frame = 0; frame < 120; ++frame) {
    engine.Step();
    if (LevelBar().activeSelf() != shown) ++changes;
    shown = LevelBar().activeSelf();
  }
  // Two seconds hold ten switches of 0.2 seconds. Each wait ends on a whole frame and may run
  // slightly longer, so a few fewer are accepted but not more than ten.
  EXPECT_GE(changes, 8);
  EXPECT_LE(changes, 10);

  Time::SetTimeScale(1.0f);
  // Half a second is longer than one blink interval, so the blink has had time to notice the
  // running game, show the bar again and empty it.
  engine.StepSeconds(0.5);
  EXPECT_TRUE(LevelBar().activeSelf());
  EXPECT_EQ(screen->PlayerLevelProgressBar->fillAmount, 0.0f);
  engine.StepSeconds(1.0);
  EXPECT_TRUE(LevelBar().activeSelf()) << "the blink has ended";
}

// Same level-up, but with time running: the bar must not go off in even one of the sixty frames,
// about a second and so several blink intervals. The check inside the loop stops at the first
// frame that breaks this.
TEST_F(UILevelScreenTest, ALevelGainedWhileTheGameRunsEmptiesTheBarWithoutABlink) {
  expGained.RaiseEvent(9, 10);
  levelUp.RaiseEvent(2);
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step();
    ASSERT_TRUE(LevelBar().activeSelf()) << "frame " << frame;
  }
  EXPECT_EQ(screen->PlayerLevelProgressBar->fillAmount, 0.0f);
}

TEST_F(UILevelScreenTest, PauseAndAddCoinsOpenTheirScreensInsteadOfTheLevelScreen) {
  const struct {
    const char* path;
    std::size_t screen;
  } buttons[] = {{"UILevelScreen/PauseButton", 0}, {"UILevelScreen/AddCoinsButton", 1}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.path);
    // The previous button hid the level screen, so it is shown again before the next one is
    // clicked.
    ui->ShowUIScreen(UILevelScreen::kScreenName);
    // Compared with the count before the click, so earlier showings do not matter.
    const int shownBefore = others[button.screen]->shown;
    const std::vector<GameObject*> found = engine.scene().FindAllByPath(button.path);
    ASSERT_EQ(found.size(), 1u);
    UIButton* control = found.front()->GetComponent<UIButton>();
    ASSERT_NE(control, nullptr);
    control->PerformClick();
    EXPECT_EQ(others[button.screen]->shown, shownBefore + 1);
    EXPECT_FALSE(screen->gameObject().activeSelf());
  }
}

// A screen of the canvas shown over the level screen, as the game's overlays are.
class OverlayScreen : public UIScreen {
 public:
  // Only the object's own flag changes and the manager is told nothing. That makes it possible
  // below to test an overlay that closes by itself.
  void ShowScreen(const std::optional<ScreenParameters>&) override { gameObject().SetActive(true); }
  void HideScreen() override { gameObject().SetActive(false); }
};

// The display depends on which screen is on top, not on a list of known names: "UIPauseOverlay"
// has no constant in ScreenNames and must hide it as well. The level screen's object stays active
// throughout; only its controls disappear.
TEST_F(UILevelScreenTest, TheDisplayHidesUnderAnyScreenShownOverItAndComesBackOnceTheLevelScreenIsOnTopAgain) {
  Transform& canvas = *screen->transform().parent();
  const std::vector<GameObject*> pause = engine.scene().FindAllByPath("UILevelScreen/PauseButton");
  ASSERT_EQ(pause.size(), 1u);
  const UIButton& pauseButton = *pause.front()->GetComponent<UIButton>();
  ASSERT_TRUE(screen->HudShown());
  ASSERT_TRUE(pauseButton.IsVisible());
  for (const char* name : {ScreenNames::kUILevelUpScreen, ScreenNames::kUILevelContinueScreen,
                           ScreenNames::kUIRestartLevelScreen, ScreenNames::kUILevelVictoryScreen, "UIPauseOverlay"}) {
    SCOPED_TRACE(name);
    // Created under the same canvas and inactive, so that registering it does not yet cover the
    // level screen.
    GameObject& root = engine.scene().CreateObject(name, &canvas);
    root.SetActive(false);
    OverlayScreen& overlay = root.AddComponent<OverlayScreen>();
    ui->RegisterScreen(name, overlay);

    ui->ShowUIScreen(std::string(name), false);
    EXPECT_FALSE(screen->HudShown()) << "at once, before the next frame is drawn";
    EXPECT_FALSE(pauseButton.IsVisible());
    EXPECT_TRUE(screen->gameObject().activeSelf()) << "the run stays in view under it";
    engine.Step();
    EXPECT_FALSE(screen->HudShown());

    // Going by itself, the overlay leaves the level screen on top by the end of the frame.
    overlay.HideScreen();
    // The overlay did not report its closing, so the display returns only once a frame has run.
    engine.Step();
    EXPECT_TRUE(screen->HudShown());
    EXPECT_TRUE(pauseButton.IsVisible());

    // Or the manager shows the level screen again.
    ui->ShowUIScreen(std::string(name), false);
    // Here the manager knows of the change, and the display must be back without a step.
    ui->ShowUIScreen(UILevelScreen::kScreenName);
    EXPECT_TRUE(screen->HudShown());
  }
}

// The limit is strict: 6 of 20 is exactly 0.3 and stays clear, 5 of 20 is 0.25 and glows. Zero
// health still glows, but below zero the glow goes off, as after a death.
TEST_F(UILevelScreenTest, TheScreenEdgeGlowsRedWhileTheHerosHealthIsUnderThirtyPercent) {
  struct Case {
    int hp, max;
    bool red;
  };
  const Case cases[] = {{20, 20, false}, {6, 20, false}, {5, 20, true}, {1, 20, true}, {0, 20, true},
                        {-1, 20, false}, {3, 10, false}, {2, 10, true}};
  for (const Case& c : cases) {
    hpChanged.RaiseEvent(c.hp, c.max);
    EXPECT_EQ(screen->DangerShown(), c.red) << c.hp << " of " << c.max;
  }
  // It pulses while it shows, in real time.
  hpChanged.RaiseEvent(1, 20);
  // Both start at the opposite extreme, so the first sample already replaces them.
  float lowest = 1.0f, highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step();
    lowest = std::min(lowest, screen->DangerEdge->color.a);
    highest = std::max(highest, screen->DangerEdge->color.a);
  }
  // The bounds are loose on purpose: the edge has to swing clearly in both directions within sixty
  // frames, whatever the exact curve.
  EXPECT_LT(lowest, 0.65f);
  EXPECT_GT(highest, 0.9f);
  died.RaiseEvent();
  EXPECT_FALSE(screen->DangerShown()) << "a fallen hero is past warning";
  // Low health is reported again after the death, so the restart has a fresh warning to clear.
  hpChanged.RaiseEvent(1, 20);
  restarted.RaiseEvent();
  EXPECT_FALSE(screen->DangerShown()) << "a new run starts without it";
}

// The menu screens' top bar, on a plain root.
class UITopBarTest : public ::testing::Test {
 protected:
  // The bar is built under an inactive menu and gets its channel before the menu is first
  // activated, so each test decides when the first showing happens.
  UITopBarTest() {
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    menu = &engine.scene().CreateObject("Menu", &canvas.transform());
    menu->SetActive(false);
    bar = &UITopBar::Build(menu->transform());
    bar->PlayerGoldChangedEvent = &gold;
  }

  // Declared before the engine and so destroyed after it, when the bar pointing at it is already
  // gone.
  IntEventChannelSO gold{"PlayerGoldChanged"};
  Engine engine;
  GameObject* menu = nullptr;
  UITopBar* bar = nullptr;
};

// Gold has a channel and updates the bar at any moment, while rank and progress are read when the
// bar becomes active. The first showing reads gold too: 40 was set without a raise and still
// appears.
TEST_F(UITopBarTest, RankAndProgressAreReadWhenShownWhileGoldReachesItAtAnyTime) {
  PlayerController::currentGold = 40;
  PlayerController::SetCurrentRank(3);
  menu->SetActive(true);
  EXPECT_EQ(bar->coinsCounter->text, "40");
  EXPECT_EQ(bar->levelCounter->text, "3");
  // Compared with the ratio the controller gives itself, so the test does not depend on how much
  // each rank needs.
  EXPECT_FLOAT_EQ(bar->levelProgressBarFill->fillAmount, PlayerController::RankProgressRatio());

  PlayerController::SetCurrentRank(4);
  gold.RaiseEvent(75);
  EXPECT_EQ(bar->coinsCounter->text, "75");
  EXPECT_EQ(bar->levelCounter->text, "3") << "the rank waits for the next showing";

  menu->SetActive(false);
  gold.RaiseEvent(80);
  EXPECT_EQ(bar->coinsCounter->text, "80") << "a hidden bar still hears the gold";
  // Hiding and showing again is what makes the bar read the new rank.
  menu->SetActive(true);
  EXPECT_EQ(bar->levelCounter->text, "4");
}

}  // namespace
}  // namespace hb
