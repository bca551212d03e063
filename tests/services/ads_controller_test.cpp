// The game's rules for rewarded ads, on the local ad service: keeping an ad loaded, playing it on request,
// the reward, the no-connection notice and the controller that takes over from an older one.
#include "services/ads_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/ad_service.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "support/recorder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

using test::Journal;

// Notes each show and hide as "name.Show" or "name.Hide" in a journal shared by the registered
// screens, so a test can compare which screens changed and in what order. The parameters of a show
// are not noted.
class TestScreen : public UIScreen {
 public:
  TestScreen(Journal& journal, std::string screenName) : journal_(&journal), name_(std::move(screenName)) {}
  void ShowScreen(const std::optional<ScreenParameters>&) override { journal_->Add(name_ + ".Show"); }
  void HideScreen() override { journal_->Add(name_ + ".Hide"); }

 private:
  Journal* journal_;
  std::string name_;
};

// How many log lines so far contain `text`.
int LogLinesWith(const std::string& text) {
  // Looks at the text alone, whatever the level, while Logged below asks for Info. To see what a
  // step added, a test takes the count before it and compares afterwards.
  const auto& entries = Debug::Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

bool Logged(const std::string& text) { return Debug::Contains(LogLevel::Info, text); }

// A screen manager with a game screen shown and the notice registered, and an ads controller, before
// their first frame.
class Ads : public ::testing::Test {
 protected:
  // Nothing is stepped here, so a test can still set the AdService switches before the
  // controller's first frame starts the initialisation.
  Ads() {
    ui = &CreateObject("UI").AddComponent<UIController>();
    for (const char* name : {ScreenNames::kUICharacterSelectScreen, ScreenNames::kUILevelScreen,
                             AdsController::kNoInternetScreen}) {
      ui->RegisterScreen(name, CreateObject(name).AddComponent<TestScreen>(screens, name));
    }
    controller = &CreateObject("AdsController").AddComponent<AdsController>();
  }
  // The service initialised and the first ad loaded, with the level screen shown; journal and rewards
  // start empty.
  void StartLoaded() {
    engine.Step();
    ui->ShowUIScreen(std::string(ScreenNames::kUILevelScreen));
    // Initialisation and load run one after the other, so the wait is their sum; the extra 0.1
    // seconds covers the frames in which one hands over to the next.
    engine.StepSeconds(AdService::kInitializationSeconds + AdService::kLoadSeconds + 0.1);
    ASSERT_TRUE(AdsController::adLoaded());
    screens.Clear();
  }

  std::function<void()> Reward(int& counter) {
    return [&counter] { ++counter; };
  }

  Engine engine;
  Journal screens;
  UIController* ui = nullptr;
  AdsController* controller = nullptr;
};

TEST_F(Ads, StartInitialisesTheServiceAndKeepsOneAdLoaded) {
  engine.Step();
  EXPECT_TRUE(Logged("Initialising"));
  EXPECT_EQ(controller->gameId, "5021372");
  EXPECT_FALSE(AdsController::adLoading());

  // The extra 0.05 seconds is three frames at 60 a second: enough for the load to start, not
  // enough for it to finish.
  engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
  EXPECT_TRUE(Logged("Ads initialised"));
  EXPECT_TRUE(Logged("Loading Ad: Rewarded_Android"));
  EXPECT_TRUE(AdsController::adLoading());

  engine.StepSeconds(AdService::kLoadSeconds + 0.05);
  EXPECT_TRUE(AdsController::adLoaded());
  EXPECT_FALSE(AdsController::adLoading());

  engine.StepSeconds(3.0);
  EXPECT_EQ(LogLinesWith("Loading Ad:"), 1) << "a loaded ad waits for its show";
}

// The ids follow from the platform, so each case sets it before making its controller; the fixture
// would have made one too early. A platform that is neither phone gets the Android ids.
TEST(AdsPlatform, ThePlatformChoosesTheGameIdAndThePlacement) {
  struct Case {
    RuntimePlatform platform;
    const char* gameId;
    const char* placement;
  };
  const Case cases[] = {
      {RuntimePlatform::Other, "5021372", "Rewarded_Android"},
      {RuntimePlatform::Android, "5021372", "Rewarded_Android"},
      {RuntimePlatform::IPhonePlayer, "5021373", "Rewarded_IOS"},
  };
  for (const Case& c : cases) {
    Engine engine;
    Device::SetCurrentPlatform(c.platform);
    AdsController& controller = CreateObject("AdsController").AddComponent<AdsController>();
    engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
    EXPECT_EQ(controller.gameId, c.gameId) << ToString(c.platform);
    EXPECT_EQ(controller.rewardedAddPlacementId, c.placement) << ToString(c.platform);
    EXPECT_TRUE(Logged(std::string("Loading Ad: ") + c.placement)) << ToString(c.platform);
  }
}

TEST_F(Ads, InitialisationFailureIsLoggedAndNothingLoads) {
  AdService::SetInitializationFails(true);
  engine.StepSeconds(2.0);
  EXPECT_TRUE(Logged("Ads initialisation failed: InternalError - the service could not start"));
  EXPECT_EQ(LogLinesWith("Loading Ad:"), 0);
}

TEST_F(Ads, AFailedLoadIsLoggedAndRetriedOnTheNextFrame) {
  struct Case {
    bool offline;
    bool loadsFail;
    const char* line;
  };
  const Case cases[] = {
      {true, false, "Error loading Ad Unit Rewarded_Android: Timeout - no internet connection"},
      {false, true, "Error loading Ad Unit Rewarded_Android: NoFill - no ad available"},
  };
  engine.Step();
  // Each case sets both switches, so the second has its connection back. It also begins with the
  // load that the first left under way, which is why failures are counted by their exact text.
  for (const Case& c : cases) {
    Device::SetInternetReachable(!c.offline);
    AdService::SetLoadsFail(c.loadsFail);
    // Run until the first failure of this setting comes back.
    const int failuresBefore = LogLinesWith(c.line);
    // Stops at the first new failure, and after 120 frames, two seconds, in any case, so a failure
    // that never comes ends in the ASSERT below and not in an endless loop.
    for (int frame = 0; frame < 120 && LogLinesWith(c.line) == failuresBefore; ++frame) engine.Step();
    ASSERT_EQ(LogLinesWith(c.line), failuresBefore + 1) << c.line;
    EXPECT_FALSE(AdsController::adLoading());
    EXPECT_FALSE(AdsController::adLoaded());

    const int loadsBefore = LogLinesWith("Loading Ad:");
    engine.Step();
    EXPECT_EQ(LogLinesWith("Loading Ad:"), loadsBefore + 1) << c.line;
    EXPECT_TRUE(AdsController::adLoading());
  }
}

TEST_F(Ads, APlayRequestWhileLoadingShowsNothingAndALaterOneShowsTheAd) {
  engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
  ASSERT_TRUE(AdsController::adLoading());
  int early = 0;
  int late = 0;

  AdsController::PlayRewardedVideoAd(Reward(early));
  EXPECT_TRUE(Logged("Trying to play video ad. System initialised: True. Internet reachability "
                     "ReachableViaLocalAreaNetwork, ad loaded False and ad is loading True"));
  // One second lets the load end. The request made during it is not kept as a pending show, so the
  // loaded ad stays put until PlayRewardedVideoAd is called again.
  engine.StepSeconds(1.0);
  EXPECT_FALSE(AdsController::adShowing()) << "the ad that finished loading waits for a request";
  EXPECT_EQ(LogLinesWith("Loading Ad:"), 1) << "no second load while one is under way";
  ASSERT_TRUE(AdsController::adLoaded());

  AdsController::PlayRewardedVideoAd(Reward(late));
  EXPECT_TRUE(AdsController::adShowing());
  engine.StepSeconds(AdService::AdSeconds() + 0.1);
  EXPECT_EQ(early, 0) << "the request made while loading was replaced";
  EXPECT_EQ(late, 1);
}

TEST_F(Ads, AWatchedAdRewardsTheLatestRequestOnceAndTheNextAdLoads) {
  StartLoaded();
  // At scale 0 game time stands still, yet the show and the load after it must go on, so neither
  // may be timed by scaled time.
  Time::SetTimeScale(0.0f);  // the screens that offer ads pause the game
  int first = 0;
  int second = 0;
  AdsController::PlayRewardedVideoAd(Reward(first));
  engine.Step();
  EXPECT_TRUE(Logged("Ad show start Rewarded_Android"));

  // Asking again during the show keeps the show and changes the reward.
  AdsController::PlayRewardedVideoAd(Reward(second));
  // The service's refusal touches neither the running show nor the stored reward, which is already
  // the second one; so the end of the show leaves first at 0 and second at 1.
  engine.Step();
  EXPECT_TRUE(Logged("Error showing Ad Unit Rewarded_Android: AlreadyShowing - an ad is already showing"));
  EXPECT_TRUE(AdsController::adShowing());

  const int loadsBefore = LogLinesWith("Loading Ad:");
  engine.StepSeconds(AdService::AdSeconds());
  EXPECT_FALSE(AdsController::adShowing());
  EXPECT_TRUE(Logged("Ad completed Rewarded_Android: Completed"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(screens.lines.empty()) << "no notice";

  engine.StepSeconds(2.0);
  EXPECT_EQ(second, 1) << "rewarded exactly once";
  EXPECT_EQ(LogLinesWith("Loading Ad:"), loadsBefore + 1);
  EXPECT_TRUE(AdsController::adLoaded()) << "the next ad is ready";
}

TEST_F(Ads, ASkippedAdRewardsNothingAndShowsNoNotice) {
  StartLoaded();
  int rewards = 0;
  AdsController::PlayRewardedVideoAd(Reward(rewards));
  engine.Step();

  app::Harness harness(engine, {});
  // The first click counts as a click on the ad, the second closes it early. The last second is
  // for the load that follows.
  std::istringstream script("click AdOverlay\nframes 1\nclick AdOverlay/CloseButton\nseconds 1\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(harness.Run(script, out, err), 0) << err.str();

  EXPECT_TRUE(Logged("Ad show click Rewarded_Android"));
  EXPECT_TRUE(Logged("Ad completed Rewarded_Android: Skipped"));
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(screens.lines.empty());
  EXPECT_TRUE(AdsController::adLoaded()) << "a new ad was loaded after the skip";
}

TEST_F(Ads, WithoutAConnectionTheNoticeOpensOverTheScreenAndNoRewardIsKept) {
  StartLoaded();
  // The ad is already loaded, so only the check of the connection at the moment of the request can
  // stop the show.
  Device::SetInternetReachable(false);
  int rewards = 0;

  AdsController::PlayRewardedVideoAd(Reward(rewards));

  EXPECT_TRUE(Logged("Trying to play video ad. System initialised: True. Internet reachability NotReachable, "
                     "ad loaded True and ad is loading False"));
  // One line and no UILevelScreen.Hide: the notice lies on top, and the level screen stays in the
  // history.
  EXPECT_EQ(screens.lines, (std::vector<std::string>{"UINoInternetConnection.Show"})) << "the level screen stays";
  EXPECT_EQ(ui->ActiveScreen(), AdsController::kNoInternetScreen);
  EXPECT_EQ(ui->HistoryForDebug().front().screen, ScreenNames::kUILevelScreen);
  EXPECT_FALSE(AdsController::adShowing());
  EXPECT_FALSE(controller->actionOnFinish) << "the reward was not kept";
}

TEST_F(Ads, AShowThatEndsUnknownOpensTheNotice) {
  AdService::SetShowsEndUnknown(true);
  StartLoaded();
  int rewards = 0;
  AdsController::PlayRewardedVideoAd(Reward(rewards));
  engine.StepSeconds(AdService::AdSeconds() + 0.1);

  EXPECT_TRUE(Logged("Ad completed Rewarded_Android: Unknown"));
  // An unknown end pays nothing, like a skip, but unlike a skip it opens the notice.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(screens.lines, (std::vector<std::string>{"UINoInternetConnection.Show"}));
}

TEST_F(Ads, ARewardMayAskForTheNextAd) {
  StartLoaded();
  int rewards = 0;
  // Declared apart from its lambda because the lambda names it, and by reference, so it must
  // outlive each show that may call it.
  std::function<void()> again;
  again = [&] {
    ++rewards;
    // This runs inside the controller's own call of the reward, so a new action arrives while the
    // old one is still running.
    AdsController::PlayRewardedVideoAd(again);
  };
  AdsController::PlayRewardedVideoAd(again);
  // By now the next ad has loaded, but the request from inside the reward came before that and
  // shows nothing, so the count stays 1. The request below plays it and brings 2.
  engine.StepSeconds(AdService::AdSeconds() + AdService::kLoadSeconds + 0.2);
  EXPECT_EQ(rewards, 1);
  AdsController::PlayRewardedVideoAd(again);
  engine.StepSeconds(AdService::AdSeconds() + 0.1);
  EXPECT_EQ(rewards, 2);
}

TEST_F(Ads, ASecondControllerReplacesTheFirst) {
  engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
  ASSERT_TRUE(controller->loadingAd);
  // Kept because the controller pointer is no longer valid after the frame below, while its object
  // stays.
  GameObject& firstObject = controller->gameObject();

  AdsController& second = CreateObject("AdsController2").AddComponent<AdsController>();
  // The new controller takes over as it is added, before any frame; the old component is gone
  // after the next one.
  EXPECT_EQ(AdsController::instance.Get(), &second);
  engine.Step();
  EXPECT_EQ(firstObject.GetComponent<AdsController>(), nullptr) << "the older controller is gone";

  // The first one's load answers nobody; the new one loads its own and plays it.
  engine.StepSeconds(AdService::kInitializationSeconds + AdService::kLoadSeconds + 0.1);
  ASSERT_TRUE(AdsController::adLoaded());
  int rewards = 0;
  AdsController::PlayRewardedVideoAd(Reward(rewards));
  engine.StepSeconds(AdService::AdSeconds() + 0.1);
  EXPECT_EQ(rewards, 1);
}

TEST(AdsWithoutController, APlayRequestOnlyLogs) {
  Engine engine;
  int rewards = 0;
  AdsController::PlayRewardedVideoAd([&] { ++rewards; });
  // An empty action must be accepted here too, as the call ends at the missing controller.
  AdsController::PlayRewardedVideoAd(nullptr);
  engine.StepSeconds(1.0);
  EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "No ads controller in the scene: the ad cannot play"));
  EXPECT_FALSE(AdsController::adShowing());
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace hb
