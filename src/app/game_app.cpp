#include "app/game_app.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/demo_scene.hpp"
#include "app/frontend.hpp"
#include "app/game_scene.hpp"
#include "app/harness.hpp"
#include "app/replay.hpp"
#include "platform/browser.hpp"
#include "platform/ad_service.hpp"
#include "platform/analytics_service.hpp"
#include "platform/wall_clock.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/input.hpp"
#include "platform/paths.hpp"
#include "platform/quoted_text.hpp"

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

// What the harness needs of the scene, for scripts, replays' commands and dumps.
HarnessHooks SceneHooks(Presenter& presenter, Screenshots& screenshots) {
  HarnessHooks hooks;
  hooks.addToDump = [&presenter](nlohmann::json& state) { presenter.AddToDump(state); };
  hooks.sceneCommand = [&presenter](const std::vector<std::string>& words) { return presenter.RunCommand(words); };
  hooks.afterFrame = [&presenter] { presenter.AfterFrame(); };
  hooks.screenshot = [&](const std::string& path) { return screenshots.Take(presenter, path); };
  return hooks;
}

int RunScript(const Options& options, Harness& harness) {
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

// A recording hears every input event, every frame's seconds and every script command that acts on the game.
void Record(ReplayRecorder& recorder, HarnessHooks& hooks) {
  Input::SetWatcher([&recorder](const InputEvent& event) { recorder.Event(event); });
  hooks.beforeFrame = [&recorder](double seconds) {
    recorder.Frame(seconds);
    recorder.WriteIfDue();
  };
  hooks.beforeAction = [&recorder] { recorder.Pause(true); };
  hooks.afterAction = [&recorder](std::string_view line, bool succeeded) {
    recorder.Pause(false);
    if (succeeded) recorder.Command(line);
  };
}

// The replay's frames and events, through the same calls as the window and the harness; its final dump on
// standard output and, with --check, compared with the recorded one.
int PlayBack(const Options& options, const Replay& replay, Engine& engine, Presenter& presenter, Harness& harness) {
  ReplayPlayer player(replay);
  std::ostringstream commandOutput;
  const auto command = [&](const std::string& line) { return harness.RunLine(line, commandOutput); };
  std::string error;
  if (options.headless) {
    while (const std::optional<double> seconds = player.Next(command, &error)) {
      engine.Step(*seconds);
      presenter.AfterFrame();
    }
  } else {
    WindowFrames frames;
    frames.playerInput = false;
    frames.sound = false;
    frames.next = [&](double) { return player.Next(command, &error); };
    if (const int status = RunWindow(engine, presenter, frames); status != 0) return status;
  }
  if (!error.empty()) {
    std::cerr << "hordebreak: replay " << QuoteInput(options.replay) << " went otherwise than recorded: " << error
              << '\n';
    return 1;
  }
  if (player.framesPlayed() < replay.FrameCount()) {
    std::cerr << "hordebreak: the replay's window was closed after frame " << player.framesPlayed() << " of "
              << replay.FrameCount() << '\n';
    return 1;
  }
  const std::string dump = harness.Dump().dump();
  std::cout << dump << std::endl;
  if (options.check) {
    if (!replay.finalDump) {
      std::cerr << "hordebreak: replay " << QuoteInput(options.replay)
                << " holds no final dump to check against (its session never ended: a crash, or still recording)\n";
      return 1;
    }
    if (const std::string difference = FirstDifference(*replay.finalDump, dump); !difference.empty()) {
      std::cerr << "hordebreak: replay " << QuoteInput(options.replay)
                << ": the final dump differs from the recorded one at " << difference << '\n';
      return 1;
    }
  }
  if (!options.script.empty()) return RunScript(options, harness);
  return 0;
}

// A replay's start: the options it recorded (with where to keep the data, whether to show a window and the log
// from this command line) and its starting data folder, restored into an empty folder.
struct ReplayStart {
  std::optional<Replay> replay;
  Options options;
  std::string temporaryFolder;  // made here, removed at the end
  ~ReplayStart() {
    std::error_code ec;
    if (!temporaryFolder.empty()) std::filesystem::remove_all(temporaryFolder, ec);
  }
};

std::string PrepareReplay(const Options& given, ReplayStart& start) {
  std::string error;
  start.replay = ReadReplay(given.replay, &error);
  if (!start.replay) return error;
  start.options = start.replay->options;
  start.options.headless = given.headless;
  start.options.log = given.log;
  start.options.script = given.script;
  start.options.replay = given.replay;
  start.options.check = given.check;
  start.options.dataDir = given.dataDir;
  if (start.options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hordebreak-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return "cannot make a temporary data folder for the replay";
    start.temporaryFolder = start.options.dataDir = pattern;
  }
  return RestoreDataFolder(start.replay->data, start.options.dataDir);
}


int RunSession(const Options& options, const char* executablePath, const Replay* replay) {
  if (!SetUpFolders(options, executablePath)) return 1;
  // A recording keeps the data folder as the game found it, before anything reads or tidies it.
  std::vector<ReplayDataFile> startingData;
  if (!options.record.empty()) {
    if (const std::string error = CaptureDataFolder(Paths::UserDataDir(), startingData); !error.empty()) {
      std::cerr << "hordebreak: cannot record the starting save: " << error << '\n';
      return 1;
    }
  }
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
  // A headless run records the pages it would open, and so does a replay: it opens nothing in the browser.
  Browser::SetRecordOnly(options.headless || replay != nullptr);
  Device::SetStorePurchaseFails(options.storeFailPurchase);
  Device::SetCurrentPlatform(options.platform == "android"  ? RuntimePlatform::Android
                             : options.platform == "iphone" ? RuntimePlatform::IPhonePlayer
                                                            : RuntimePlatform::Other);
  // A headless run is the same everywhere: English unless the command line names the device's language. A
  // replay takes the language the recorded session found.
  const std::string systemLanguage = replay                          ? replay->systemLanguage
                                     : !options.systemLanguage.empty() ? Device::LanguageFromSetting(options.systemLanguage)
                                     : options.headless                ? std::string("English")
                                                                       : Device::LanguageOfEnvironment();
  Device::SetSystemLanguage(systemLanguage);
  if (!options.tracking.empty()) {
    AnalyticsService::SetPromptAnswer(options.tracking == "allow" ? TrackingAuthorizationStatus::Authorized
                                                                  : TrackingAuthorizationStatus::Denied);
  }
  // A headless run is the same run every time: its wall clock starts at a fixed moment unless told otherwise. A
  // recording fixes the moment it started at (the clock then runs with the frames' real time), a replay starts
  // from that moment.
  std::string clock = replay                   ? replay->clock
                      : !options.clock.empty() ? options.clock
                      : options.headless       ? std::string(kHeadlessClock)
                                               : std::string();
  if (clock.empty() && !options.record.empty()) {
    const WallClock::TimePoint now = WallClock::Now();
    clock = FormatIso8601(now, LocalOffsetMinutes(now));
  }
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
  if (options.headless && !replay && options.script.empty()) {
    std::cerr << "hordebreak: --headless needs --script FILE (or - for standard input)\n";
    return 2;
  }
  Screenshots screenshots;
  HarnessHooks hooks = SceneHooks(*presenter, screenshots);
  std::optional<ReplayRecorder> recorder;
  if (!options.record.empty()) {
    Replay start;
    start.options = options;
    start.options.record.clear();
    start.options.script.clear();
    start.clock = clock;
    start.systemLanguage = systemLanguage;
    start.data = std::move(startingData);
    recorder.emplace(options.record, std::move(start));
    if (const std::string problem = recorder->Begin(); !problem.empty()) {
      std::cerr << "hordebreak: " << problem << '\n';
      return 1;
    }
    Record(*recorder, hooks);
  }
  Harness harness(engine, hooks);
  int status = 0;
  if (replay) {
    status = PlayBack(options, *replay, engine, *presenter, harness);
  } else if (options.headless) {
    status = RunScript(options, harness);
  } else {
    WindowFrames frames;
    if (recorder) {
      frames.sound = false;
      frames.next = [&recorder](double measured) {
        recorder->Frame(measured);
        recorder->WriteIfDue();
        return std::optional<double>(measured);
      };
    }
    status = RunWindow(engine, *presenter, frames);
  }
  if (recorder) {
    Input::SetWatcher({});
    // The state the session ended in, before the last save is written (a replay's dump comes at the same point).
    if (const std::string problem = recorder->Finish(harness.Dump().dump()); !problem.empty()) {
      std::cerr << "hordebreak: " << problem << '\n';
      if (status == 0) status = 1;
    }
  }
  // However the game ends, the progress of its last moments is written.
  presenter->OnQuit();
  return status;
}

}  // namespace

int RunGame(const Options& options, const char* executablePath) {
  if (options.replay.empty()) return RunSession(options, executablePath, nullptr);
  ReplayStart start;
  if (const std::string error = PrepareReplay(options, start); !error.empty()) {
    std::cerr << "hordebreak: " << error << '\n';
    return 2;
  }
  if (start.replay->gameVersion != HB_VERSION) {
    std::cerr << "hordebreak: warning: the replay was recorded by version " << QuoteInput(start.replay->gameVersion)
              << " of the game, this is " << HB_VERSION << "; it may go otherwise\n";
  }
  return RunSession(start.options, executablePath, &*start.replay);
}

}  // namespace hb::app
