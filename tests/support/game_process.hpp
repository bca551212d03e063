#pragma once
// Runs the game binary as a player or a script would, and collects what it printed.
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/temp_dir.hpp"

namespace hb::test {

struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `hordebreak ARGS` with `input` on its standard input, from the source folder (where data/ is).
// `prefix` goes before the binary (e.g. "env -u DISPLAY"); a run is cut off after `timeoutSeconds` (a hang must
// fail the test, not stall the suite).
inline GameRun RunGameBinary(const std::string& args, const std::string& input = "", const std::string& prefix = "",
                             int timeoutSeconds = 60) {
  TempDir dir;
  const std::string in = dir / "stdin.txt";
  const std::string out = dir / "stdout.txt";
  const std::string err = dir / "stderr.txt";
  WriteFile(in, input);
  // Without --data-dir the game saves under XDG_DATA_HOME: a folder of this run's own, so every run is a new
  // player unless it names its data folder.
  const std::string command = std::string("cd '") + HB_SOURCE_DIR + "' && XDG_DATA_HOME='" + (dir / "xdg") + "' " +
                              prefix + " timeout " + std::to_string(timeoutSeconds) + " '" +
                              HB_GAME_BINARY + "' " + args +
                              " <'" + in + "' >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  GameRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

// Every `dump` a run printed, in order (the lines of standard output that hold a JSON object).
inline std::vector<nlohmann::json> DumpsIn(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return dumps;
}

// A copy of the game's data in which World01 is won after `victorySeconds`, so a test can win it quickly.
class ShortWorldContent {
 public:
  explicit ShortWorldContent(float victorySeconds) {
    std::filesystem::copy(std::filesystem::path(HB_SOURCE_DIR) / "data", dir_.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string levels = dir_ / "records/levels.json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(levels));
    json["LevelSO"][0]["LevelVictoryTime"] = victorySeconds;
    WriteFile(levels, json.dump(2));
  }
  std::string Path() const { return dir_.Path().string(); }

 private:
  TempDir dir_;
};

}  // namespace hb::test
