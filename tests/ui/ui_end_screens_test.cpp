// The continue offer, the victory screen, the game-over screen, the no-connection notice and the run times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/ui_focus.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_level_continue_screen.hpp"
#include "ui/ui_level_victory_screen.hpp"
#include "ui/ui_no_internet_connection.hpp"
#include "ui/ui_restart_level_screen.hpp"

namespace hb {
namespace {

// Fractions are dropped, not rounded: 599.9 gives 599 whole seconds and reads 09:59, where
// rounding would give 10:00. Minutes are never carried into hours, so 3600 seconds reads 60:00.
// Negative and NaN input both read 00:00.
TEST(TimeText, CutsToWholeSecondsAndPadsBelowTenMinutes) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {125.9f, "02:05"}, {600.4f, "10:00"},  {59.0f, "00:59"}, {0.0f, "00:00"},          {9.99f, "00:09"},
      {599.9f, "09:59"}, {3600.0f, "60:00"}, {-3.0f, "00:00"}, {std::nanf(""), "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
  // Infinity is only required to give some text; which text it gives is left open.
  EXPECT_FALSE(TimeText(std::numeric_limits<float>::infinity()).empty()) << "huge times still read as a time";
}

// A run in World01 with the three end screens and the notice built, the level screen up and the hero spawned.
class EndScreens : public test::ScreenTest {
 protected:
  // The screens are built, given their hooks and registered inside the StartGame callback, before
  // the hero is spawned and the level screen shown. A test therefore starts with a settled level
  // screen and can open any end screen by name.
  void SetUp() override {
    ScreenTest::SetUp();
    StartGame([this](Transform& c) {
      continueScreen = &UILevelContinueScreen::Build(c);
      victory = &UILevelVictoryScreen::Build(c);
      restart = &UIRestartLevelScreen::Build(c);
      notice = &UINoInternetConnection::Build(c);
      // The offer raises the final death through this pointer; the tests that give up count it in
      // log.died.
      continueScreen->PlayerDiedEvent = &playerDied;
      // The callback is kept instead of being called, so each test decides how the video ends:
      // calling pendingReward means it was watched to the end, leaving it alone means it was
      // skipped.
      continueScreen->playRewardedAd = [this](std::function<void()> onWatched) {
        pendingReward = std::move(onWatched);
      };
      // Track names are collected in order, so a test can compare the whole list and would notice
      // a second track.
      victory->playMusic = [this](const std::string& track) { music.push_back(track); };
      Register(UILevelContinueScreen::kScreenName, *continueScreen);
      Register(UILevelVictoryScreen::kScreenName, *victory);
      Register(UIRestartLevelScreen::kScreenName, *restart);
      Register(UINoInternetConnection::kScreenName, *notice);
    });
    PlayerSpawnController::Spawn(&knight);
    // The maximum of 100 is what the healing figures below rest on, for example -3 + 100 = 97.
    RaiseStatistic("MaxHP", 80.0f);  // 20 + 80
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
    engine.Step();
    // Building and showing the screens may have left journal lines; clearing them lets a test
    // compare the whole journal with what it caused itself.
    journal.Clear();
  }

  // The hero has fallen for the first time with `hp` left, `timer` seconds into world `index`.
  void FallAt(int index, float timer, float hp) {
    // The index counts from zero, so 0 is the world labelled "Welt 1". World, timer and health are
    // set before the offer opens because the offer is filled from them when it is shown.
    level->CurrentLevelIndex = index;
    LevelController::LevelTimer = timer;
    player->SetCurrentHP(hp);
    // Movement and weapon are switched off by hand here, so that continuing has something to
    // switch back on.
    PlayerMovementController::MovementAllowed = false;
    WeaponsController::HideWeapon();
    // Passing false leaves the level screen up beneath the offer; the continue test relies on this
    // when it expects no Hide line in the journal.
    ui->ShowUIScreen(ScreenNames::kUILevelContinueScreen, false);
  }

  // Looks at the screen's own active flag, so a screen lying under another one still counts as
  // shown.
  bool Shown(const UIScreen* screen) const { return screen->gameObject().activeSelf(); }

  // These four point at screens that the scene holds; they are set during SetUp and are not
  // deleted here.
  UILevelContinueScreen* continueScreen = nullptr;
  UILevelVictoryScreen* victory = nullptr;
  UIRestartLevelScreen* restart = nullptr;
  UINoInternetConnection* notice = nullptr;
  // Empty until AdButton is clicked; a second click replaces the callback stored by the first.
  std::function<void()> pendingReward;
  std::vector<std::string> music;
};

using UILevelContinueOffer = EndScreens;
using UILevelVictory = EndScreens;
using UIRestartLevel = EndScreens;
using UIRestartContinueAndVictoryScreens = EndScreens;
using UINoInternetNotice = EndScreens;

// The expected fills put the victory time at 100 seconds: 45 seconds fill 0.45 of the bar. The bar
// keeps the exact share while the label rounds to the nearest whole percent, so 0.996 reads 100%
// and 0.004 reads 0%.
TEST_F(UILevelContinueOffer, ShowsTheRunsShareOfTheVictoryTimeAndTheWorldAhead) {
  struct Case {
    int world;
    float timer;
    float fill;
    const char* percent;
    const char* current;
    const char* next;
    std::size_t nextIcon;
  };
  const Case cases[] = {
      // Each world named as everywhere: its number and its name.
      {0, 45.0f, 0.45f, "45%", "Welt 1 · Wiese", "Welt 2 · Herbstwald", 1},
      {1, 0.4f, 0.004f, "0%", "Welt 2 · Herbstwald", "Welt 3 · Dünen", 2},
      {2, 99.6f, 0.996f, "100%", "Welt 3 · Dünen", "Welt 1 · Wiese", 0},  // after the last world comes the first
  };
  for (const Case& c : cases) {
    // The previous round left the time scale at zero. Without this line the pause check at the end
    // of the loop would pass even if the offer stopped pausing.
    Time::SetTimeScale(1.0f);
    FallAt(c.world, c.timer, -1.0f);
    EXPECT_TRUE(Shown(continueScreen));
    EXPECT_NEAR(continueScreen->progressBar->fillAmount, c.fill, 1e-5f) << c.world;
    EXPECT_EQ(Text(continueScreen->progressLabel), c.percent);
    EXPECT_EQ(Text(continueScreen->currentWorldLabel), c.current);
    EXPECT_EQ(Text(continueScreen->nextWorldLabel), c.next);
    // Sprites are compared by address, which proves that the very icon of that world is used and
    // not merely an equal one.
    EXPECT_EQ(continueScreen->currentWorldIcon->sprite, &icons[static_cast<std::size_t>(c.world)]);
    EXPECT_EQ(continueScreen->nextWorldIcon->sprite, &icons[c.nextIcon]);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "nothing moves while the offer is up";
  }
}

// With a maximum of 100, -3 becomes 97 and stays there, while 40 becomes 140 and is cut to 100. A
// hero who fell below zero therefore comes back with slightly less than full health.
TEST_F(UILevelContinueOffer, ContinuingHealsByTheMaximumReleasesTheHeroAndReturnsToTheLevelScreen) {
  struct Case {
    float hp;
    float healed;
  };
  // The maximum is added and the sum capped only when it goes above the maximum.
  const Case cases[] = {{-3.0f, 97.0f}, {0.0f, 100.0f}, {40.0f, 100.0f}};
  for (const Case& c : cases) {
    // Each click spends the five gold, so every round needs a fresh five or the second one would
    // end in the coin shop.
    player->SetCurrentGold(5);
    FallAt(0, 30.0f, c.hp);
    journal.Clear();
    Click("UILevelContinueScreen/PurchaseButton");
    EXPECT_EQ(player->CurrentHP(), c.healed) << "from " << c.hp;
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(PlayerMovementController::MovementAllowed);
    EXPECT_TRUE(WeaponsController::isWeaponShown);
    EXPECT_FALSE(Shown(continueScreen));
    EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUILevelScreen);
    // The whole journal is compared: one Show and no Hide, so the level screen must not be closed
    // and reopened on the way back.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"UILevelScreen.Show"})) << "the level screen stays up";
  }
}

// The price is five and having exactly five is enough: 5 leaves 0, 12 leaves 7, and 4 is refused
// with neither gold nor health changed.
TEST_F(UILevelContinueOffer, PurchaseTakesFiveGoldOrSendsThePlayerToTheCoinShop) {
  struct Case {
    int gold;
    bool continued;
    int goldAfter;
  };
  const Case cases[] = {{4, false, 4}, {5, true, 0}, {12, true, 7}};
  for (const Case& c : cases) {
    player->SetCurrentGold(c.gold);
    FallAt(0, 30.0f, -3.0f);
    journal.Clear();
    Click("UILevelContinueScreen/PurchaseButton");
    EXPECT_EQ(PlayerController::CurrentGold(), c.goldAfter) << "with " << c.gold;
    EXPECT_EQ(player->CurrentHP(), c.continued ? 97.0f : -3.0f);
    // Only the coin shop's own line is counted, so other screens may write to the journal without
    // breaking this check.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "UIBuyCoinsScreen.Show"), c.continued ? 0 : 1);
    EXPECT_EQ(ui->ActiveScreen(), c.continued ? ScreenNames::kUILevelScreen : ScreenNames::kUIBuyCoinsScreen);
    EXPECT_EQ(Time::timeScale(), c.continued ? 1.0f : 0.0f) << "the run stays paused in the coin shop";
  }
}

TEST_F(UILevelContinueOffer, OnlyAVideoWatchedToTheEndContinuesTheRun) {
  FallAt(0, 30.0f, -3.0f);
  Click("UILevelContinueScreen/AdButton");
  // This has to stop the test on failure, because calling an empty std::function further down
  // would throw.
  ASSERT_TRUE(pendingReward) << "the video was asked for";
  // Skipped: the ads never call back, and the offer stays.
  EXPECT_TRUE(Shown(continueScreen));
  EXPECT_EQ(player->CurrentHP(), -3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // Asking again after a skipped video must work. Nothing changes on the click itself; health,
  // pause and screen change only once the stored callback runs.
  Click("UILevelContinueScreen/AdButton");
  pendingReward();
  EXPECT_EQ(player->CurrentHP(), 97.0f);
  EXPECT_FALSE(Shown(continueScreen));
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUILevelScreen);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The reward callback can outlive the offer. Here it runs after ExitButton has already ended the
// run, and it must neither heal the hero, who stays at -3, nor raise the death a second time.
TEST_F(UILevelContinueOffer, ARewardArrivingAfterThePlayerGaveUpRevivesNobody) {
  FallAt(0, 30.0f, -3.0f);
  Click("UILevelContinueScreen/AdButton");
  Click("UILevelContinueScreen/ExitButton");
  pendingReward();
  EXPECT_EQ(player->CurrentHP(), -3.0f);
  EXPECT_EQ(log.died, 1);
}

TEST_F(UILevelContinueOffer, GivingUpHidesTheOfferAndEndsTheRunOnce) {
  // Set to true by hand so that the later check for false shows a real change caused by the death
  // event.
  LevelController::LevelRunning = true;
  FallAt(0, 30.0f, -3.0f);
  Click("UILevelContinueScreen/ExitButton");
  // Falling alone raises nothing: the count reaches one only through the exit button, and must not
  // go beyond it.
  EXPECT_EQ(log.died, 1);
  EXPECT_FALSE(Shown(continueScreen));
  EXPECT_FALSE(LevelController::LevelRunning) << "the level heard the final death";
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the hero's death plays before the game-over screen";
}

// The notice is opened with false, like the offer itself, so two screens lie over the level
// screen. Its button may close only the topmost one and must leave the pause in place, since the
// offer below still needs the time scale at zero.
TEST_F(UINoInternetNotice, OverTheContinueOfferGoesBackToIt) {
  FallAt(0, 30.0f, -3.0f);
  ui->ShowUIScreen(ScreenNames::kUINoInternetConnection, false);
  EXPECT_TRUE(Shown(notice));
  EXPECT_TRUE(Shown(continueScreen)) << "the offer stays visible underneath";

  Click("UINoInternetConnection/Button");
  EXPECT_FALSE(Shown(notice));
  EXPECT_TRUE(Shown(continueScreen));
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUILevelContinueScreen);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The three screens share no type that exposes their frame and background, so small functions
// fetch those parts and one loop can check them all.
TEST_F(UIRestartContinueAndVictoryScreens, OpenWithTheirFrameGrowingInWhileTheGameIsPaused) {
  const struct {
    const char* name;
    std::function<UIScreen*()> screen;
    std::function<GameObject*()> frame;
    std::function<UIImage*()> background;
  } screens[] = {
      {ScreenNames::kUILevelContinueScreen, [this] { return continueScreen; }, [this] { return continueScreen->Frame; },
       [this] { return continueScreen->BackgroundImage; }},
      {ScreenNames::kUILevelVictoryScreen, [this] { return victory; }, [this] { return victory->Frame; },
       [this] { return victory->BackgroundImage; }},
      {ScreenNames::kUIRestartLevelScreen, [this] { return restart; }, [this] { return restart->Frame; },
       [this] { return restart->BackgroundImage; }},
  };
  for (const auto& screen : screens) {
    GameObject* frame = screen.frame();
    UIImage* background = screen.background();
    ASSERT_NE(frame, nullptr) << screen.name;
    ASSERT_NE(background, nullptr) << screen.name;
    // Read before the first showing, because the fade changes this colour and the original value
    // is the one it has to end on.
    const Color dim = background->color;
    // Set here for the victory screen too, which does not pause by itself. With scaled time
    // stopped, the frame can grow only if its animation runs on real time.
    Time::SetTimeScale(0.0f);
    ui->ShowUIScreen(screen.name, false);
    // Checked before any frame is stepped: the frame must start at zero size at once, or it would
    // flash at full size first.
    EXPECT_EQ(frame->transform().localScale().x, 0.0f) << screen.name;
    // Closed halfway through its fade and opened again: it still ends on the full background.
    engine.StepFrames(4);
    EXPECT_LT(background->color.a, dim.a) << screen.name;
    // If the second showing took the half-faded colour as its target, the background would stay
    // too light for good; the comparison with dim below catches that.
    screen.screen()->HideScreen();
    ui->ShowUIScreen(screen.name, false);
    engine.StepSeconds(0.6);
    EXPECT_EQ(frame->transform().localScale().x, 1.0f) << screen.name;
    EXPECT_EQ(background->color, dim) << screen.name;
    // Returns to the level screen so that the next end screen opens from the same state.
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
  }
}

// A complete set of the five figures the game-over screen requires. Times are floats and counts
// are ints, and the world number counts from one, unlike CurrentLevelIndex.
const ScreenParameters kRunFigures{{"WorldNumber", 3},
                                   {"CurrentTime", 125.9f},
                                   {"BestTime", 600.4f},
                                   {"EnemiesDefeated", 42},
                                   {"ExperienceGathered", 42}};

TEST_F(UIRestartLevel, ShowsTheFiguresOfTheRunAndPauses) {
  // Starts from a running game so that the zero at the end can only come from the screen's own
  // pause.
  Time::SetTimeScale(1.0f);
  ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, kRunFigures);
  EXPECT_TRUE(Shown(restart));
  EXPECT_EQ(Text(restart->WorldLabel), "Welt 3 · Dünen");
  EXPECT_EQ(Text(restart->TimeLabel), "02:05");
  EXPECT_EQ(Text(restart->BestTimeLabel), "10:00");
  EXPECT_EQ(Text(restart->EnemiesLabel), "42");
  EXPECT_EQ(Text(restart->ExpLabel), "+ 42 EXP");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Debug::Contains(LogLevel::Error, "Insufficient number of parameters"));
}

// Two, no and six figures are all reported, yet the screen still opens and fills what it finds.
// Figures are looked up by name: the first list has the time before the world and both land in the
// right label. With no list at all, the labels keep the previous run's text.
TEST_F(UIRestartLevel, AnotherNumberOfFiguresIsReportedAndWhatIsThereFilled) {
  struct Case {
    std::optional<ScreenParameters> figures;
    const char* world;
    const char* time;
  };
  const Case cases[] = {
      {ScreenParameters{{"CurrentTime", 59.0f}, {"WorldNumber", 2}}, "Welt 2 · Herbstwald", "00:59"},
      {std::nullopt, "Welt 3 · Dünen", "02:05"},
      {ScreenParameters{{"WorldNumber", 1},
                        {"CurrentTime", 1.0f},
                        {"BestTime", 2.0f},
                        {"EnemiesDefeated", 3},
                        {"ExperienceGathered", 4},
                        {"Unknown", true}},
       "Welt 1 · Wiese", "00:01"},
  };
  for (const Case& c : cases) {
    // A complete showing first gives every label a known text, against which kept and replaced
    // values can be told apart.
    ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, kRunFigures);
    // Cleared between the two showings, so that the error found below belongs to the incomplete
    // list.
    Debug::Clear();
    ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, c.figures);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Insufficient number of parameters. Required 5")) << c.world;
    EXPECT_TRUE(Shown(restart));
    EXPECT_EQ(Text(restart->WorldLabel), c.world);
    EXPECT_EQ(Text(restart->TimeLabel), c.time);
  }
  // The first list had no best time: the label kept the one shown before.
  ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, kRunFigures);
  // This works only because the full figures were shown just before; the loop's last case carried
  // a best time of its own.
  ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, cases[0].figures);
  EXPECT_EQ(Text(restart->BestTimeLabel), "10:00");
}

// Unlike the victory screen's button, this one hides nothing but its own screen: the journal has
// no Hide line for the level screen, and the time scale stays at zero.
TEST_F(UIRestartLevel, RestartLeavesOnlyTheGameOverScreenForTheWorldSelection) {
  ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, kRunFigures);
  journal.Clear();
  Click("UIRestartLevelScreen/RestartButton");
  EXPECT_FALSE(Shown(restart));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"UIWorldSelectScreen.Show"})) << "the level screen stays";
  EXPECT_EQ(Time::timeScale(), 0.0f) << "paused until the next run starts";
}

// No figures are passed in: the screen reads world, time and kills from the level's own state, so
// these must be set before it opens. Index 1 reads as "Welt 2", and 17 kills read as 17
// experience.
TEST_F(UILevelVictory, ShowsTheWonRunWithMenuMusicAndApplause) {
  level->CurrentLevelIndex = 1;
  LevelController::LevelTimer = 600.4f;
  LevelController::LevelEnemiesKilled = 17;
  ui->ShowUIScreen(ScreenNames::kUILevelVictoryScreen, false);
  EXPECT_TRUE(Shown(victory));
  EXPECT_EQ(Text(victory->WorldLabel), "Welt 2 · Herbstwald");
  EXPECT_EQ(Text(victory->TimeLabel), "10:00");
  EXPECT_EQ(Text(victory->RewardLabel), "+ 200");
  EXPECT_EQ(Text(victory->EnemiesLabel), "17");
  EXPECT_EQ(Text(victory->ExpLabel), "+ 17 EXP");
  EXPECT_EQ(music, (std::vector<std::string>{"MusicMenu01"}));
  // Stops the test when no sound was requested, since back() on an empty list is undefined.
  ASSERT_FALSE(audio->requests().empty());
  EXPECT_EQ(audio->requests().back().name, "LargeCrowdApplause");
  EXPECT_TRUE(audio->requests().back().interrupt);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the victory screen leaves the time scale alone";
}

// The order in the journal matters: the level screen is hidden first and the world selection shown
// after it. The other way round, hiding every screen would also close the selection.
TEST_F(UILevelVictory, ContinueHidesEveryScreenThenOpensTheWorldSelection) {
  ui->ShowUIScreen(ScreenNames::kUILevelVictoryScreen, false);
  journal.Clear();
  Click("UILevelVictoryScreen/ContinueButton");
  EXPECT_FALSE(Shown(victory));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"UILevelScreen.Hide", "UIWorldSelectScreen.Show"}));
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUIWorldSelectScreen);
}

// A pad plugged in: the d-pad walks an end screen's buttons and A presses the focused one, as a click would.
class EndScreensWithAPad : public EndScreens {
 protected:
  // The base set-up has to come first because it prepares the game; the step then lets the engine
  // take in the queued pad before a test presses anything.
  void SetUp() override {
    EndScreens::SetUp();
    Input::QueueGamepadDevice(true);
    engine.Step();
  }

  // Press and release each get a frame of their own, so the button is seen going down and is up
  // again before the next call. Two calls with the same button thus count as two presses.
  void Press(GamepadButton button) {
    Input::QueueGamepadButton(button, true);
    engine.Step();
    Input::QueueGamepadButton(button, false);
    engine.Step();
  }

  // The fallback text matches no path, so a lost focus shows up as a readable mismatch.
  static std::string Focus() { return UIFocusGroup::FocusedPath().value_or("no focus"); }
};

TEST_F(EndScreensWithAPad, TheDpadWalksTheContinueOfferAndAGivesUpOnTheExitButton) {
  LevelController::LevelRunning = true;
  FallAt(0, 30.0f, -3.0f);
  // The offer needs a frame after opening before its first button, AdButton, holds the focus.
  engine.Step();
  EXPECT_EQ(Focus(), "UILevelContinueScreen/AdButton");
  Press(GamepadButton::Down);
  EXPECT_EQ(Focus(), "UILevelContinueScreen/PurchaseButton");
  Press(GamepadButton::Right);
  EXPECT_EQ(Focus(), "UILevelContinueScreen/ExitButton");
  Press(GamepadButton::Down);
  EXPECT_EQ(Focus(), "UILevelContinueScreen/ExitButton") << "the last button keeps the focus";
  Press(GamepadButton::A);
  EXPECT_EQ(log.died, 1);
  EXPECT_FALSE(Shown(continueScreen));
  EXPECT_FALSE(LevelController::LevelRunning);
}

// Five gold is exactly the price, and one step down leads from AdButton to PurchaseButton. The
// result has to equal that of a click: -3 + 100 = 97 health and the level screen on top.
TEST_F(EndScreensWithAPad, AOnTheFocusedPurchaseContinuesTheRun) {
  player->SetCurrentGold(5);
  FallAt(0, 30.0f, -3.0f);
  engine.Step();
  Press(GamepadButton::Down);
  Press(GamepadButton::A);
  EXPECT_FALSE(Shown(continueScreen));
  EXPECT_EQ(player->CurrentHP(), 97.0f);
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUILevelScreen);
}

// Both screens are tried in one game, so the victory screen opens over the world selection that
// the first half left behind. With a single button, each one must give it the focus within a
// frame, without the d-pad being touched.
TEST_F(EndScreensWithAPad, AtTheEndOfARunAPressesTheGameOverAndTheVictoryScreensOnlyButton) {
  ui->ShowUIScreen(ScreenNames::kUIRestartLevelScreen, false, kRunFigures);
  engine.Step();
  EXPECT_EQ(Focus(), "UIRestartLevelScreen/RestartButton");
  Press(GamepadButton::A);
  EXPECT_FALSE(Shown(restart));
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUIWorldSelectScreen);

  ui->ShowUIScreen(ScreenNames::kUILevelVictoryScreen, false);
  engine.Step();
  EXPECT_EQ(Focus(), "UILevelVictoryScreen/ContinueButton");
  Press(GamepadButton::A);
  EXPECT_FALSE(Shown(victory));
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUIWorldSelectScreen);
}

}  // namespace
}  // namespace hb
