#include "app/game_app.hpp"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/demo_scene.hpp"
#include "app/frontend.hpp"
#include "app/game_scene.hpp"
#include "app/harness.hpp"
#include "platform/browser.hpp"
#include "platform/ad_service.hpp"
#include "platform/analytics_service.hpp"
#include "platform/wall_clock.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"

namespace hb::app {
namespace {

constexpr const char* kHeadlessClock = "2026-01-01T12:00:00+00:00";

// Finds the data folder and the save folder; prints what is wrong and returns false when it cannot.
bool SetUpFolders(const Options& options, const char* executablePath) {
  if (!options.contentDir.empty()) {
    Paths::SetContentDir(options.contentDir);
  } else if (const auto found = Paths::FindContentDir(executablePath)) {
    Paths::SetContentDir(*found);
  } else {
    std::cerr << "hordebreak: cannot find the game's data folder (a 'data' folder with content.json); "
                 "start the game from its folder or pass --content DIR\n";
    return false;
  }
  if (!options.dataDir.empty()) Paths::SetUserDataDir(options.dataDir);
  std::string error;
  if (!EnsureDirectory(Paths::UserDataDir(), &error)) {
    std::cerr << "hordebreak: cannot use the data directory: " << error << '\n';
    return false;
  }
  return true;
}

int RunHeadless(const Options& options, Engine& engine, Presenter& presenter) {
  if (options.script.empty()) {
    std::cerr << "hordebreak: --headless needs --script FILE (or - for standard input)\n";
    return 2;
  }
  Screenshots screenshots;
  HarnessHooks hooks;
  hooks.addToDump = [&presenter](nlohmann::json& state) { presenter.AddToDump(state); };
  hooks.sceneCommand = [&presenter](const std::vector<std::string>& words) { return presenter.RunCommand(words); };
  hooks.afterFrame = [&presenter] { presenter.AfterFrame(); };
  hooks.screenshot = [&](const std::string& path) { return screenshots.Take(presenter, path); };
  Harness harness(engine, hooks);
  if (options.script == "-") return harness.Run(std::cin, std::cout, std::cerr);
  const std::string problem = CheckReadableFile(options.script);
  std::ifstream file(options.script);
  if (!problem.empty() || !file) {
    std::cerr << "hordebreak: cannot open script '" << options.script << "'"
              << (problem.empty() ? std::string() : ": " + problem) << '\n';
    return 1;
  }
  return harness.Run(file, std::cout, std::cerr);
}

}  // namespace

int RunGame(const Options& options, const char* executablePath) {
  if (!SetUpFolders(options, executablePath)) return 1;
  // Temporary files of writes a crash or a power cut interrupted; said in the log once it is running.
  const int staleWrites = RemoveStaleTemporaryFiles(Paths::UserDataDir());
  // The scene's data and channels outlive every scene object: declared first, they go after the engine.
  std::unique_ptr<Presenter> presenter;
  Engine engine(options.seed);
  // A new engine starts the log afresh; the echo is asked for once it stands.
  Debug::SetEcho(options.log);
  if (staleWrites > 0) {
    Debug::Log("Removed " + std::to_string(staleWrites) + " temporary files of interrupted writes from '" +
               Paths::UserDataDir() + "'");
  }
  // The device as the options describe it, for the ads and every online action.
  Device::SetInternetReachable(!options.offline);
  AdService::SetLoadsFail(options.adsFailLoad);
  AdService::SetShowsEndUnknown(options.adsUnknownEnd);
  AdService::SetAdSeconds(options.adSeconds);
  Device::SetStoreInitFails(options.storeFailInit);
  Browser::SetRecordOnly(options.headless);  // a headless run records the pages it would open
  Device::SetStorePurchaseFails(options.storeFailPurchase);
  Device::SetCurrentPlatform(options.platform == "android"  ? RuntimePlatform::Android
                             : options.platform == "iphone" ? RuntimePlatform::IPhonePlayer
                                                            : RuntimePlatform::Other);
  // A headless run is the same everywhere: English unless the command line names the device's language.
  Device::SetSystemLanguage(!options.systemLanguage.empty() ? Device::LanguageFromSetting(options.systemLanguage)
                            : options.headless             ? std::string("English")
                                                           : Device::LanguageOfEnvironment());
  if (!options.tracking.empty()) {
    AnalyticsService::SetPromptAnswer(options.tracking == "allow" ? TrackingAuthorizationStatus::Authorized
                                                                  : TrackingAuthorizationStatus::Denied);
  }
  // A headless run is the same run every time: its wall clock starts at a fixed moment unless told otherwise.
  const std::string clock = !options.clock.empty() ? options.clock : options.headless ? kHeadlessClock : "";
  if (!clock.empty()) {
    if (const auto moment = ParseIso8601(clock)) WallClock::Set(*moment);
  }
  std::string error;
  if (options.scene == "demo") {
    auto demo = std::make_unique<DemoScene>();
    error = demo->Build(engine);
    presenter = std::move(demo);
  } else {
    auto game = std::make_unique<GameScene>();
    error = game->Build(engine);
    presenter = std::move(game);
  }
  if (!error.empty()) {
    std::cerr << "hordebreak: " << error << '\n';
    return 1;
  }
  const int status = options.headless ? RunHeadless(options, engine, *presenter) : RunWindow(engine, *presenter);
  // However the game ends, the progress of its last moments is written.
  presenter->OnQuit();
  return status;
}

}  // namespace hb::app
