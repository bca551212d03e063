// A new engine starts from clean engine-layer state, whatever an older engine left behind, and keeps what the
// application set before creating it.
#include "platform/engine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ad_service.hpp"
#include "platform/device.hpp"
#include "platform/input.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/physics_2d.hpp"
#include "platform/social_sdk.hpp"
#include "platform/sprite_library.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

constexpr const char* kGameId = "1234567";

// One service's state: how a run changes it, and whether it is as a new engine has it.
struct Service {
  std::string name;
  // Takes the engine because some changes, such as queued input or a started initialisation, take
  // effect only when frames are stepped.
  std::function<void(Engine&)> change;
  // Takes no engine: the state is reached through static calls, so the same check can run while
  // the older engine lives and again under the new one.
  std::function<bool()> fresh;
};

TEST(NewEngine, StartsEveryEngineLayerServiceAfreshAndKeepsTheFoldersSetBeforeIt) {
  const std::vector<Service> services = {
      {"time",
       [](Engine& engine) {
         Time::SetTimeScale(0.5f);
         Time::SetTargetFrameRate(30);
         engine.StepFrames(3);
       },
       [] {
         return Time::frameCount() == 0 && Time::time() == 0.0 && Time::timeScale() == 1.0f &&
                Time::targetFrameRate() == -1;
       }},
      {"input",
       [](Engine& engine) {
         Input::QueueKey(KeyCode::W, true);
         Input::QueuePointer(true, {100, 200});
         // Queued events reach the key and pointer state in a step; without it the service would
         // still look fresh.
         engine.Step();
       },
       [] { return !Input::GetKey(KeyCode::W) && !Input::GetPointer() && Input::HasFocus(); }},
      {"log", [](Engine&) { Debug::Log("left behind"); }, [] { return Debug::Entries().empty(); }},
      {"layer matrix", [](Engine&) { Physics2D::IgnoreLayerCollision(3, 4); },
       [] { return !Physics2D::GetIgnoreLayerCollision(3, 4); }},
      {"ad service",
       [](Engine& engine) {
         AdService::SetAdSeconds(12.0f);
         AdService::SetLoadsFail(true);
         AdService::Initialize(kGameId, true, nullptr);
         // Steps just past the initialisation time, with 0.05 seconds to spare, so that a finished
         // initialisation is what the next engine has to clear.
         engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
       },
       [] { return !AdService::IsInitialized() && AdService::AdSeconds() == AdService::kDefaultAdSeconds; }},
      {"device",
       [](Engine&) {
         Device::SetInternetReachable(false);
         Device::SetCurrentPlatform(RuntimePlatform::IPhonePlayer);
       },
       [] {
         return Device::InternetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork &&
                Device::CurrentPlatform() == RuntimePlatform::Other;
       }},
      {"sprite library",
       [](Engine&) {
         // The directory is set first because the atlas is loaded from it, and both must be back
         // to their defaults afterwards.
         SpriteLibrary::SetDirectory(std::string(HB_SOURCE_DIR) + "/data/sprites");
         SpriteLibrary::LoadAtlas("backgrounds");
       },
       [] { return !SpriteLibrary::HasAtlas("backgrounds") && SpriteLibrary::directory() == "data/sprites"; }},
      {"localisation",
       [](Engine&) {
         Localization::LoadTable("German", {{"UI.WORLD", "WELT"}});
         Localization::SetLanguage("German");
       },
       [] { return !Localization::HasTable("German") && Localization::CurrentLanguage().empty(); }},
      {"social SDK",
       [](Engine&) {
         SocialSdk::Init(nullptr, nullptr);
         SocialSdk::ActivateApp();
       },
       [] { return !SocialSdk::IsInitialized() && SocialSdk::ActivateAppCount() == 0; }},
  };
  {
    // The inner scope ends the older engine before the new one is made, so what is left to clear
    // is the state that outlives an engine.
    Engine older;
    for (const Service& s : services) {
      s.change(older);
      // Proves that the change took hold. Without this, a service whose change did nothing would
      // pass the fresh check below for the wrong reason.
      ASSERT_FALSE(s.fresh()) << s.name << " did not change";
    }
  }
  // The application finds its folders before it creates its engine.
  Paths::SetContentDir("elsewhere/data");
  Paths::SetUserDataDir("elsewhere/saves");

  // Creating the engine is the whole action under test: no frame is stepped before the checks, so
  // the clearing has to happen in construction. The folders are the exception and must come
  // through it unchanged.
  const Engine engine;

  for (const Service& s : services) EXPECT_TRUE(s.fresh()) << s.name;
  EXPECT_EQ(Paths::ContentDir(), "elsewhere/data");
  EXPECT_EQ(Paths::UserDataDir(), "elsewhere/saves");
}

TEST(NewEngine, AnEngineMadeInsideAnotherStepsTheAdServiceItself) {
  Engine outer;
  AdService::Initialize(kGameId, true, nullptr);  // the service's object goes into the outer scene
  Engine inner;
  // Making the inner engine puts the service back to its fresh state, so initialisation is started
  // again, now with the inner engine in place.
  AdService::Initialize(kGameId, true, nullptr);
  // The outer engine is never stepped, so the service can finish only if the inner engine's frames
  // drive it, even though the first call left an object in the outer scene.
  inner.StepSeconds(AdService::kInitializationSeconds + 0.05);
  EXPECT_TRUE(AdService::IsInitialized());
}

}  // namespace
}  // namespace hb
