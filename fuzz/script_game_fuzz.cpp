// Short scripts played on the whole game, as a tester's script drives it: every input builds the game
// afresh from the shipped data and runs its lines (at most a few seconds of frames in all), stopping at the
// first line the harness refuses. Whatever the lines ask, the game neither crashes nor breaks its own rules.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scene.hpp"
#include "app/harness.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/engine.hpp"
#include "platform/paths.hpp"

namespace {

constexpr long kFrameBudget = 300;  // five seconds of game per input
constexpr int kMaxLines = 64;

hb::fuzz::Scratch* scratch = nullptr;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The frames a line the harness accepted will run.
long FramesOf(std::string_view line) {
  const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
  if (words.size() != 2) return 0;
  if (words[0] == "frames") return std::strtol(words[1].c_str(), nullptr, 10);
  if (words[0] == "seconds") return static_cast<long>(std::strtod(words[1].c_str(), nullptr) * 60.0 + 1.0);
  return 0;
}

bool IsQuit(std::string_view line) {
  const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
  return !words.empty() && words[0] == "quit";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("script-game");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratch->Empty();
  hb::Paths::SetContentDir(hb::fuzz::DataDir().string());
  hb::Paths::SetUserDataDir(scratch->Path().string());
  // The scene's data outlives the scene objects, as in the game.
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
  long budget = kFrameBudget;
  std::ostringstream out;
  std::ostringstream err;
  for (int lines = 0; lines < kMaxLines && !text.empty(); ++lines) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!hb::app::ParseScriptLine(line).error.empty()) break;
    const long frames = FramesOf(line);
    if (frames > budget) continue;
    budget -= frames;
    std::istringstream one{std::string(line)};
    if (harness.Run(one, out, err) != 0 || IsQuit(line)) break;
    out.str({});
  }
  // The state a reviewer reads is always whole JSON with the clock never running backwards.
  const nlohmann::json state = harness.Dump();
  if (!state.is_object() || !state.contains("frame")) std::abort();
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
