// The advertising service stand-in: delayed callbacks, loads, the overlay's countdown and its buttons,
// and the device settings it reads.
#include "platform/ad_service.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/offscreen.hpp"
#include "platform/time.hpp"
#include "support/recorder.hpp"

namespace hb {
namespace {

using test::Journal;

// The expected journal lines below spell this name out, so a change here has to be made there as
// well.
constexpr const char* kPlacement = "Rewarded_Test";
// Digits only, as the service demands: the rejected ids below include one with a letter and one
// with a leading space.
constexpr const char* kGameId = "1234567";

// A component that listens to everything and writes one journal line per callback.
class ListeningComponent : public Component,
                           public AdInitializationListener,
                           public AdLoadListener,
                           public AdShowListener {
 public:
  explicit ListeningComponent(Journal& journal) : journal_(&journal) {}

  void OnInitializationComplete() override { journal_->Add("initialised"); }
  // The message text is left out of the journal here and in the other failure callbacks, so tests
  // depend on the error's name and not on its wording.
  void OnInitializationFailed(AdInitializationError error, const std::string&) override {
    journal_->Add("initialisation failed " + std::string(ToString(error)));
  }
  void OnAdLoaded(const std::string& placementId) override { journal_->Add("loaded " + placementId); }
  void OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string&) override {
    journal_->Add("load failed " + placementId + " " + std::string(ToString(error)));
  }
  void OnShowFailure(const std::string& placementId, AdShowError error, const std::string&) override {
    journal_->Add("show failed " + placementId + " " + std::string(ToString(error)));
  }
  void OnShowStart(const std::string& placementId) override { journal_->Add("start " + placementId); }
  void OnShowClick(const std::string& placementId) override { journal_->Add("click " + placementId); }
  void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override {
    journal_->Add("complete " + placementId + " " + std::string(ToString(state)));
  }

 private:
  Journal* journal_;
};

// Gives each test a running engine, an empty journal and one listener writing to it. Callbacks
// arrive only while the engine steps, so tests make a request, step past its delay and compare the
// whole journal, which also catches extra or misordered calls.
class AdServiceTest : public ::testing::Test {
 protected:
  ListeningComponent& NewListener() { return CreateObject("Listener").AddComponent<ListeningComponent>(journal); }

  // Initialised; the journal starts empty.
  void Initialise() {
    AdService::Initialize(kGameId, false, listener);
    // The extra 0.05 s is three frames at 60 per second, enough to be past the delay whatever the
    // rounding.
    engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
    ASSERT_TRUE(AdService::IsInitialized());
    journal.Clear();
  }
  // Initialised, with an ad loaded for kPlacement; the journal starts empty.
  void InitialiseAndLoad() {
    Initialise();
    AdService::Load(kPlacement, listener);
    engine.StepSeconds(AdService::kLoadSeconds + 0.05);
    // Comparing the whole journal makes sure that the load answered exactly once before the test
    // goes on.
    ASSERT_EQ(journal.lines, (std::vector<std::string>{std::string("loaded ") + kPlacement}));
    journal.Clear();
  }

  // The order of these members matters: NewListener creates an object, which needs the engine, and
  // hands over the address of the journal, so both must be built before listener is.
  Engine engine;
  Journal journal;
  ListeningComponent* listener = &NewListener();
};

TEST_F(AdServiceTest, InitialisationCompletesAfterItsDelayAndNeverInsideTheCall) {
  AdService::Initialize(kGameId, true, listener);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(AdService::IsInitialized());

  // The two waits close in on the delay from both sides: first 0.05 s short of it, then 0.1 s
  // more, which ends 0.05 s past it.
  engine.StepSeconds(AdService::kInitializationSeconds - 0.05);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(AdService::IsInitialized());

  engine.StepSeconds(0.1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initialised"}));
  EXPECT_TRUE(AdService::IsInitialized());
}

TEST_F(AdServiceTest, InitialisationFailsForABadGameIdOrWhenTheServiceCannotStart) {
  // The last row uses the good game id, so its failure can come only from the setting, and it is
  // reported as a different error.
  struct Case {
    std::string gameId;
    bool serviceFails;
    std::string expected;
  };
  const Case cases[] = {
      {"", false, "initialisation failed InvalidArgument"},
      {"50213a2", false, "initialisation failed InvalidArgument"},
      {" 5021372", false, "initialisation failed InvalidArgument"},
      {kGameId, true, "initialisation failed InternalError"},
  };
  for (const Case& c : cases) {
    // Puts the service back to uninitialised, so that a row does not build on the one before.
    AdService::Reset();
    journal.Clear();
    AdService::SetInitializationFails(c.serviceFails);
    AdService::Initialize(c.gameId, false, listener);
    engine.StepSeconds(1.0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{c.expected})) << "game id '" << c.gameId << "'";
    EXPECT_FALSE(AdService::IsInitialized()) << "game id '" << c.gameId << "'";
  }
}

TEST_F(AdServiceTest, ALoadAnswersAfterItsDelayDependingOnTheConnectionAndTheSetting) {
  // Being offline and having no ad are told apart: the first gives Timeout, the second NoFill.
  // Both settings are written anew for each row, so nothing carries over.
  struct Case {
    const char* name;
    NetworkReachability reachability;
    bool loadsFail;
    std::string expected;
  };
  const Case cases[] = {
      {"local network", NetworkReachability::ReachableViaLocalAreaNetwork, false, "loaded Rewarded_Test"},
      {"carrier data", NetworkReachability::ReachableViaCarrierDataNetwork, false, "loaded Rewarded_Test"},
      {"offline", NetworkReachability::NotReachable, false, "load failed Rewarded_Test Timeout"},
      {"loads fail", NetworkReachability::ReachableViaLocalAreaNetwork, true, "load failed Rewarded_Test NoFill"},
  };
  Initialise();
  for (const Case& c : cases) {
    journal.Clear();
    Device::SetInternetReachability(c.reachability);
    AdService::SetLoadsFail(c.loadsFail);
    // The second row loads a placement whose ad from the first row was never shown, and it is
    // still answered with a normal load.
    AdService::Load(kPlacement, listener);
    engine.StepSeconds(AdService::kLoadSeconds - 0.05);
    // Failures wait as long as successes do, so nothing may have arrived yet in any row.
    EXPECT_TRUE(journal.lines.empty()) << c.name;
    engine.StepSeconds(0.1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{c.expected})) << c.name;
  }
}

TEST_F(AdServiceTest, RequestsThatCannotBeServedFailAtTheNextStep) {
  // Nothing has been initialised at this point, which is the reason both requests fail.
  AdService::Load(kPlacement, listener);
  AdService::Show(kPlacement, listener);
  EXPECT_TRUE(journal.lines.empty()) << "failures come from the step too";
  engine.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load failed Rewarded_Test InitializeFailed",
                                                     "show failed Rewarded_Test NotInitialized"}));

  // From here on the service runs and has one ad ready, so the failures that follow come from the
  // requests themselves.
  InitialiseAndLoad();
  AdService::Load("", listener);
  AdService::Show("", listener);
  AdService::Show("Rewarded_Other", listener);
  // The first of these two shows takes the loaded ad and the second finds it on screen. The five
  // answers arrive in one step, in the order of the calls.
  AdService::Show(kPlacement, listener);
  AdService::Show(kPlacement, listener);
  engine.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load failed  InvalidArgument", "show failed  InvalidArgument",
                                                     "show failed Rewarded_Other NotReady", "start Rewarded_Test",
                                                     "show failed Rewarded_Test AlreadyShowing"}));
}

TEST_F(AdServiceTest, TheOverlayCountsDownInRealTimeWhileTheGameIsPaused) {
  InitialiseAndLoad();
  Time::SetTimeScale(0.0f);
  const double gameTime = Time::time();
  AdService::Show(kPlacement, listener);

  // The overlay is up as soon as Show returns, although the listener hears of the start only in a
  // later step.
  EXPECT_TRUE(AdService::IsShowing());
  EXPECT_EQ(AdService::CountdownSeconds(), 5);
  ASSERT_NE(engine.scene().FindObject(AdService::kOverlayName), nullptr);
  EXPECT_EQ(engine.scene().FindAllByPath("AdOverlay/CloseButton").size(), 1u);

  engine.StepSeconds(2.5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test"}));
  // The countdown rounds up: 5 - 2.5 leaves 2.5 s, shown as 3. After 4.9 s the remaining 0.1 s
  // still shows as 1, so 0 is not seen while the ad runs.
  EXPECT_EQ(AdService::CountdownSeconds(), 3);
  engine.StepSeconds(2.4);
  EXPECT_TRUE(AdService::IsShowing());
  EXPECT_EQ(AdService::CountdownSeconds(), 1);

  // Brings the total to 5.1 s, just past the end of the ad.
  engine.StepSeconds(0.2);
  EXPECT_FALSE(AdService::IsShowing());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test", "complete Rewarded_Test Completed"}));
  EXPECT_EQ(engine.scene().FindObject(AdService::kOverlayName), nullptr);
  EXPECT_EQ(Time::time(), gameTime) << "no game time passed";

  journal.Clear();
  // One load pays for one show, so a second show needs a new load first.
  AdService::Show(kPlacement, listener);
  engine.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"show failed Rewarded_Test NotReady"})) << "the show used the load";
}

TEST_F(AdServiceTest, TheLengthAndTheEndStateFollowTheSettings) {
  // Both settings are made before the service is initialised and still hold at the show, so
  // Initialize must not reset them.
  AdService::SetAdSeconds(2.0f);
  AdService::SetShowsEndUnknown(true);
  InitialiseAndLoad();
  AdService::Show(kPlacement, listener);
  // 1.9 s is just short of the 2 s ad, and the next 0.2 s takes it past the end.
  engine.StepSeconds(1.9);
  EXPECT_TRUE(AdService::IsShowing());
  engine.StepSeconds(0.2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test", "complete Rewarded_Test Unknown"}));
}

TEST(AdServiceSettings, BadAdLengthsFallBackToTheDefaultAndLongOnesAreCapped) {
  // NaN and negative lengths give the default, while infinity counts as a long ad and gets the
  // cap. Zero is a valid length and is kept.
  struct Case {
    float given;
    float expected;
  };
  const Case cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), AdService::kDefaultAdSeconds},
      {-3.0f, AdService::kDefaultAdSeconds},
      {std::numeric_limits<float>::infinity(), AdService::kMaxAdSeconds},
      {0.0f, 0.0f},
      {12.5f, 12.5f},
  };
  for (const Case& c : cases) {
    AdService::SetAdSeconds(c.given);
    // NaN equals nothing, itself included, so one that slipped through would fail here too.
    EXPECT_EQ(AdService::AdSeconds(), c.expected) << "given " << c.given;
  }
}

TEST_F(AdServiceTest, AScriptedClickOnTheCloseButtonSkipsTheAd) {
  InitialiseAndLoad();
  AdService::Show(kPlacement, listener);
  engine.Step();

  app::Harness harness(engine, {});
  // The click goes by the button's path in the scene, not by a screen position. The frame after it
  // gives the service a step in which to report the end.
  std::istringstream script("click AdOverlay/CloseButton\nframes 1\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(harness.Run(script, out, err), 0) << err.str();

  EXPECT_FALSE(AdService::IsShowing());
  // An ad closed early ends as Skipped, which is how a listener can tell it from one watched to
  // its end.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test", "complete Rewarded_Test Skipped"}));
  EXPECT_TRUE(engine.scene().FindAllByPath("AdOverlay/CloseButton").empty());
}

TEST_F(AdServiceTest, PointerPressesOnTheOverlayCloseOrClickTheAd) {
  // The second row presses 2 units inside the button's corner, so its whole rectangle has to react
  // and not just the middle. The last row presses away from the button.
  struct Case {
    const char* name;
    Vector2 at;
    std::vector<std::string> expected;
    bool stillShowing;
  };
  const Case cases[] = {
      {"close button", AdService::kCloseButtonRect.Center(), {"start Rewarded_Test", "complete Rewarded_Test Skipped"},
       false},
      {"close button's corner", {AdService::kCloseButtonRect.x + 2, AdService::kCloseButtonRect.y + 2},
       {"start Rewarded_Test", "complete Rewarded_Test Skipped"}, false},
      {"the ad", {540, 960}, {"start Rewarded_Test", "click Rewarded_Test"}, true},
  };
  Initialise();
  for (const Case& c : cases) {
    // The last row leaves its ad on screen, and a used ad cannot be shown again, so each row
    // starts over with its own load.
    AdService::Reset();
    Initialise();
    AdService::Load(kPlacement, listener);
    engine.StepSeconds(AdService::kLoadSeconds + 0.05);
    journal.Clear();

    AdService::Show(kPlacement, listener);
    // The ad gets a frame of its own before the press, since a press in the frame of the show does
    // not count as being on the ad.
    engine.Step();
    Input::QueuePointer(true, c.at);
    engine.Step();
    // Press and release go into separate steps, so that the service sees them in different frames,
    // as with a real tap.
    Input::QueuePointer(false, c.at);
    engine.Step();
    EXPECT_EQ(journal.lines, c.expected) << c.name;
    // A click on the ad is reported but does not end it; only the close button does that here.
    EXPECT_EQ(AdService::IsShowing(), c.stillShowing) << c.name;
  }
}

TEST_F(AdServiceTest, ThePressThatAskedForTheAdDoesNotCloseIt) {
  // A button under the close button's place plays the ad when pressed: that same press is not on the ad.
  // Created before the service's object, it updates first, so the service sees the press after the show.
  struct PlayOnPress : Component {
    ListeningComponent* listener = nullptr;
    void Update() override {
      if (Input::GetPointerDown()) AdService::Show(kPlacement, listener);
    }
  };
  // Has to come before InitialiseAndLoad for the update order described above. The listener is set
  // before the first step, so Update does not run with a null one.
  CreateObject("PlayButton").AddComponent<PlayOnPress>().listener = listener;
  InitialiseAndLoad();
  Input::QueuePointer(true, AdService::kCloseButtonRect.Center());
  engine.Step();
  // The second step shows that the press is not taken up a frame late either. The pointer is still
  // held, and holding is not a new press.
  engine.Step();
  EXPECT_TRUE(AdService::IsShowing());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test"}));
}

TEST_F(AdServiceTest, AListenerOnItsWayOutIsNotCalled) {
  Initialise();
  AdService::Load(kPlacement, listener);
  // Stops one frame before the load answers. Rounding comes first, because the product may land
  // slightly below the whole number and a plain cast would then lose a frame.
  engine.StepFrames(static_cast<int>(std::lround(AdService::kLoadSeconds * 60.0)) - 1);
  EXPECT_TRUE(journal.lines.empty());
  Destroy(*listener);  // it goes at the end of the frame in which the load answers
  engine.Step();
  // A further second shows that the call is dropped and not merely late.
  engine.StepSeconds(1.0);
  EXPECT_TRUE(journal.lines.empty());

  // The load itself went through: another listener can show it.
  ListeningComponent& other = NewListener();
  AdService::Show(kPlacement, &other);
  engine.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Rewarded_Test"}));
}

TEST_F(AdServiceTest, AFailingListenerIsReportedAndTheOtherCallbacksStillCome) {
  // A plain object and not a component: it lives on the test's stack, which outlasts the steps
  // that call it.
  struct Throwing : AdLoadListener {
    void OnAdLoaded(const std::string&) override { throw std::runtime_error("no room"); }
    void OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) override {}
  } throwing;
  Initialise();
  // The throwing listener is asked for first, so the second callback comes only if the exception
  // is caught around the single call and does not end the step.
  AdService::Load(kPlacement, &throwing);
  AdService::Load("Rewarded_Second", listener);
  engine.StepSeconds(1.0);

  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Ad service callback OnAdLoaded failed: no room"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded Rewarded_Second"}));
}

// Drawing through the headless backend.
class AdOverlayDrawing : public AdServiceTest {
 protected:
  // Open returns an error text, or nothing when it worked. A machine that cannot render skips
  // these tests instead of failing them.
  void SetUp() override {
    const std::string error = offscreen.Open();
    if (!error.empty()) GTEST_SKIP() << "no headless renderer: " << error;
  }
  void Draw() {
    // Green does not occur in the overlay's checked areas, so a pixel that is still green was not
    // painted.
    offscreen.device().Clear(Color::Hex(0x00FF00));
    AdService::Draw(offscreen.device());
    // Flushed so that the pixels read afterwards include what was just drawn.
    offscreen.device().Flush();
  }
  Offscreen offscreen;
};

// Must stay the same colour as the one Draw clears to, as it is compared exactly.
constexpr Pixel kGreen{0, 255, 0, 255};

TEST_F(AdOverlayDrawing, CoversTheScreenWithTheAdAndItsCloseButtonOnlyWhileShowing) {
  Draw();
  EXPECT_EQ(offscreen.ReadPixel(20, 20), kGreen) << "nothing is drawn without an ad";

  InitialiseAndLoad();
  AdService::Show(kPlacement, listener);
  Draw();
  const Pixel corner = offscreen.ReadPixel(20, 20);
  // The cleared green alone sums to 255, so this fails for an unpainted corner as well as for a
  // bright one.
  EXPECT_LT(corner.r + corner.g + corner.b, 60) << "a dark screen";
  const Rect button = AdService::kCloseButtonRect;
  const Pixel ring = offscreen.ReadPixel(static_cast<int>(button.x) + 3, static_cast<int>(button.y) + 3);
  // The three channels can reach 765 together, so more than 600 means an average above 200.
  EXPECT_GT(ring.r + ring.g + ring.b, 600) << "the close button's light ring";

  // The countdown's large digits are white, in the middle of the screen.
  int whitePixels = 0;
  // Looks at one pixel in four each way, 75 rows of 70, which makes 5250 samples. More than 100
  // white ones cannot be a stray speck, yet leaves the digit's shape open.
  for (int y = 850; y < 1150; y += 4) {
    for (int x = 400; x < 680; x += 4) {
      const Pixel p = offscreen.ReadPixel(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++whitePixels;
    }
  }
  EXPECT_GT(whitePixels, 100);
}

TEST(DeviceSettings, TheInternetIsReachableOverTheLocalNetworkOnAnOtherPlatformUntilSetOtherwise) {
  // Both settings are first moved away from their defaults, so that the checks below prove that
  // the new engine resets them.
  Device::SetCurrentPlatform(RuntimePlatform::Android);
  Device::SetInternetReachable(false);
  Engine engine;  // every new engine starts on a desktop on the local network
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Device::CurrentPlatform(), RuntimePlatform::Other);

  Device::SetInternetReachable(false);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
  // The plain on/off switch goes back to the local network and not to carrier data.
  Device::SetInternetReachable(true);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace hb
