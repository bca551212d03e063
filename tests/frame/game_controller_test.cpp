/*
 * Checks the game controller by what it leaves in global state: the time scale, the language, the
 * frame rate and the social SDK's activation count. The SDK results are read right after a
 * controller is added, without a step, while the language and frame rate are read after one frame.
 * Hide and show notifications then drive the time scale through the callback given to the SDK.
 */
#include "frame/game_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/social_sdk.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

// Writes the time scale it sees when the level restarts.
struct RestartListener : Component {
  std::vector<std::string>* journal = nullptr;
  void OnLevelStart() { journal->push_back("restart at scale " + std::to_string(Time::timeScale())); }
};

class GameStart : public ::testing::Test {
 protected:
  GameController& AddController() { return CreateObject("Game").AddComponent<GameController>(); }

  Engine engine;
};

TEST_F(GameStart, RestartRaisesTheChannelThenResumesThenGrantsTheItemSkills) {
  VoidEventChannelSO levelRestarted("LevelRestarted");
  std::vector<std::string> journal;
  RestartListener& listener = CreateObject("Level").AddComponent<RestartListener>();
  listener.journal = &journal;
  levelRestarted.OnEventRaised.Add(&listener, &RestartListener::OnLevelStart);
  GameController& game = AddController();
  game.LevelRestarted = &levelRestarted;
  game.grantEquippedItemSkills = [&journal] {
    journal.push_back("grant at scale " + std::to_string(Time::timeScale()));
  };
  Time::SetTimeScale(0);

  game.ReloadMainScene();

  // The restart listener still sees scale 0 because time resumes only after the channel has been
  // raised; the grant comes last and sees 1. Swapping any two of these steps changes the journal.
  EXPECT_EQ(journal, (std::vector<std::string>{"restart at scale " + std::to_string(0.0f),
                                               "grant at scale " + std::to_string(1.0f)}));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameStart, StartSetsTheLanguageAndTheFrameRate) {
  AddController();
  engine.Step();

  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(GameStart, HidingTheGamePausesItAndShowingItResumesEvenOverAPausedScreen) {
  AddController();
  ASSERT_TRUE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::ActivateAppCount(), 1);
  engine.Step();

  SocialSdk::NotifyShown(false);
  const double runClock = Time::time();
  engine.StepFrames(30);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::time(), runClock) << "the run clock stops while hidden";

  SocialSdk::NotifyShown(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  Time::SetTimeScale(0);  // a screen pauses the game
  // The scale is already 0 here, and showing the game still ends at 1: the value from before the
  // hiding is not put back.
  SocialSdk::NotifyShown(false);
  SocialSdk::NotifyShown(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameStart, AnSdkAlreadyInitialisedIsOnlyToldTheAppWasActivated) {
  AddController();
  // The second controller finds the SDK already initialised, so it only adds an activation.
  AddController();

  EXPECT_EQ(SocialSdk::ActivateAppCount(), 2);
  SocialSdk::NotifyShown(false);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the first controller's hide callback is still the one in use";
}

TEST_F(GameStart, AFailedSdkIsLoggedAndTheGameRunsOnWithoutIt) {
  // Has to come before the controller is added, because that is when initialisation is tried.
  SocialSdk::SetInitFails(true);
  AddController();

  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Social SDK failed to initialize"));
  EXPECT_EQ(SocialSdk::ActivateAppCount(), 0);
  SocialSdk::NotifyShown(false);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hb
