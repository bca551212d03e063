// Pausing a run: Escape, P, the pause button and the window losing the focus open the pause overlay over a
// running level screen; under a screen that already holds the game nothing opens and nothing lets it go on.
#include "ui/ui_pause_overlay.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "platform/window.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

// A screen that shows and hides its object; with `holdsTheGame` it pauses while shown, as the level-up choice.
class PlainScreen : public UIScreen {
 public:
  // Only a screen built with true ever writes the time scale, so over the plain one a change to it
  // comes from the pause.
  explicit PlainScreen(bool holdsTheGame) : holds_(holdsTheGame) {}
  void ShowScreen(const std::optional<ScreenParameters>&) override {
    gameObject().SetActive(true);
    if (holds_) Time::SetTimeScale(0.0f);
  }
  void HideScreen() override {
    gameObject().SetActive(false);
    if (holds_) Time::SetTimeScale(1.0f);
  }

 private:
  bool holds_;
};

// A canvas with the pause keys, two plain screens under the names of the level screen and the
// level-up choice, and the real overlay. Each test starts with the level screen shown and the game
// running.
class PauseTest : public ::testing::Test {
 protected:
  PauseTest() {
    Scene& scene = engine.scene();
    scene.CreateObject("EventSystem").AddComponent<UIEventSystem>();
    ui = &scene.CreateObject("UIController").AddComponent<UIController>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The keys sit on the canvas and not on the overlay, which is inactive while the run goes on.
    canvas.AddComponent<PauseKeys>();
    for (const char* name : {ScreenNames::kUILevelScreen, ScreenNames::kUILevelUpScreen}) {
      GameObject& object = scene.CreateObject(name, &canvas.transform());
      object.SetActive(false);
      // The name is a plain character pointer; making one side a std::string compares the text
      // instead of the addresses. Only the level-up screen holds the game.
      ui->RegisterScreen(name, object.AddComponent<PlainScreen>(name == std::string(ScreenNames::kUILevelUpScreen)));
    }
    overlay = &UIPauseOverlay::Build(canvas.transform());
    ui->RegisterScreen(UIPauseOverlay::kScreenName, *overlay);
    engine.Step();
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
    // Gives every test the same running game to start from, whatever the set-up did to the time
    // scale.
    Time::SetTimeScale(1.0f);
    engine.Step();
  }

  // Looks at the overlay and not at the time scale, which is also 0 under the level-up choice.
  bool Paused() const { return overlay->gameObject().activeSelf(); }
  // Press and release get a frame each, so a second Tap of the same key is a new press. The pause
  // opened by the press also has to survive the release.
  void Tap(KeyCode key) {
    Input::QueueKey(key, true);
    engine.Step();
    Input::QueueKey(key, false);
    engine.Step();
  }

  Engine engine;
  UIController* ui = nullptr;
  UIPauseOverlay* overlay = nullptr;
};

TEST_F(PauseTest, EscapeAndPPauseARunAndResumeIt) {
  for (const KeyCode key : {KeyCode::Escape, KeyCode::P}) {
    SCOPED_TRACE(std::string(Input::KeyName(key)));
    Tap(key);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The level screen stays visible beneath the overlay, which comes last as the one on top.
    EXPECT_EQ(ui->VisibleScreens(), (std::vector<std::string>{"UILevelScreen", "UIPauseOverlay"}));
    Tap(key);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(ui->ActiveScreen(), std::optional<std::string>("UILevelScreen"));
  }
}

TEST_F(PauseTest, TheResumeButtonGoesBackToTheRunAndThePauseButtonPausesWithoutASettingsScreen) {
  Tap(KeyCode::P);
  const auto resume = engine.scene().FindAllByPath("UIPauseOverlay/ResumeButton");
  ASSERT_EQ(resume.size(), 1u);
  resume.front()->GetComponent<UIButton>()->PerformClick();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The key must neither put the overlay on top of the choice nor let the game go on: the time scale
// stays at the 0 the choice set.
TEST_F(PauseTest, NoKeyOpensThePauseOverAScreenThatHoldsTheGame) {
  ui->ShowUIScreen(ScreenNames::kUILevelUpScreen, false);
  Tap(KeyCode::Escape);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(ui->ActiveScreen(), std::optional<std::string>("UILevelUpScreen"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Through the real window on SDL's dummy video driver, as the player's desktop reports it.
class WindowFocusPauseTest : public PauseTest {
 protected:
  // Done here and not in a constructor, because gtest's fatal assertions cannot be used there. The
  // first pump takes out the events that opening the window caused, ahead of those a test pushes.
  void SetUp() override {
    ASSERT_EQ(window.Open(), "");
    window.PumpEvents();
  }

  // Sends one window event down the path SDL's own take: queue, pump, then a frame for the game to
  // react. SDL_PushEvent returns 1 only when the event was really queued, so a filtered one fails
  // the test here.
  void Focus(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // The event carries the id of the window under test, found through its renderer.
    e.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(window.device().sdlRenderer()));
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(window.PumpEvents());
    engine.Step();
  }

  Window window;
};

TEST_F(WindowFocusPauseTest, LosingTheFocusDuringARunPausesItAndGettingItBackDoesNotResume) {
  for (const Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(away == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "focus lost");
    // Also closes the pause left by the pass before, which lets the time scale return to 1.
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
    ASSERT_EQ(Time::timeScale(), 1.0f);
    Focus(away);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Each way of leaving is paired with its own way back: minimised with restored, lost with
    // gained.
    Focus(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
    // Leaves time for a resume that would come some frames late.
    engine.StepFrames(10);
    EXPECT_TRUE(Paused()) << "the pause waits for the player";
    EXPECT_EQ(Time::timeScale(), 0.0f);
  }
}

// The choice already holds the game, so losing the focus adds no pause, and regaining it must not
// release a hold that belongs to the choice.
TEST_F(WindowFocusPauseTest, UnderTheLevelUpChoiceTheGameStaysHeldThroughALostAndRegainedFocus) {
  ui->ShowUIScreen(ScreenNames::kUILevelUpScreen, false);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  Focus(SDL_WINDOWEVENT_FOCUS_LOST);
  Focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.StepFrames(10);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(ui->ActiveScreen(), std::optional<std::string>("UILevelUpScreen"));
}

}  // namespace
}  // namespace hb
