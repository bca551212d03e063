// Short scripts played on the whole game, as a tester's script drives it: every input builds the game
// afresh from the shipped data and runs its lines (at most a few seconds of frames in all), stopping at the
// first line the harness refuses. Whatever the lines ask, the game neither crashes nor breaks its own rules.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scene.hpp"
#include "app/harness.hpp"
#include "frame/class_state.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/engine.hpp"
#include "platform/paths.hpp"
#include "platform/player_prefs.hpp"

namespace {

constexpr long long kFrameBudget = 300;  // five seconds of game per input
constexpr int kMaxLines = 64;

hb::fuzz::Scratch* scratch = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("script-game");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratch->Empty();
  // Every input is a fresh start of the game, as each process is: the class-wide game state goes back to its
  // first values (a new engine starts only the engine layer afresh).
  hb::ClassState::ResetAll();
  hb::PlayerPrefs::Reset();
  // The scene's data outlives the scene objects, as in the game. A new engine starts the folders afresh.
  hb::app::GameScene game;
  hb::Engine engine(7);
  hb::Paths::SetContentDir(hb::fuzz::DataDir().string());
  hb::Paths::SetUserDataDir(scratch->Path().string());
  if (!game.Build(engine).empty()) std::abort();
  hb::app::HarnessHooks hooks;
  hooks.addToDump = [&game](nlohmann::json& state) { game.AddToDump(state); };
  hooks.sceneCommand = [&game](const std::vector<std::string>& words) { return game.RunCommand(words); };
  hb::app::Harness harness(engine, hooks);

  std::string_view text = hb::fuzz::Text(data, size);
  long long budget = kFrameBudget;
  std::ostringstream out;
  std::ostringstream err;
  for (int lines = 0; lines < kMaxLines && !text.empty(); ++lines) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const hb::app::ParsedLine parsed = hb::app::ParseScriptLine(line);
    if (!parsed.error.empty()) break;
    if (parsed.frames > budget) continue;
    budget -= parsed.frames;
    std::istringstream one{std::string(line)};
    if (harness.Run(one, out, err) != 0 || parsed.command == hb::app::ScriptCommand::Quit) break;
    out.str({});
  }
  // Every frame asked for ran, the clocks stayed finite and the game time never ran ahead of the frames.
  const nlohmann::json state = harness.Dump();
  const long long ran = kFrameBudget - budget;
  if (state.value("frame", -1LL) != ran) std::abort();
  const double gameTime = state.value("gameTime", -1.0);
  if (!(gameTime >= 0 && gameTime <= static_cast<double>(ran) / 60.0 + 1e-6)) std::abort();
  const double timeScale = state.value("timeScale", -1.0);
  if (!(timeScale >= 0 && timeScale <= 1)) std::abort();
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
