// Recording a session and playing it back, through the game binary: the replay ends in the recorded session's
// final dump, byte for byte, from the recorded starting save; broken replay files are refused with one message
// naming the file and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// The last line of a run's standard output that holds a dump.
std::string LastDumpLine(const std::string& out) {
  std::string last;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '{') last = line;
  }
  return last;
}

nlohmann::json ReplayJson(const std::string& path) { return nlohmann::json::parse(test::ReadFile(path)); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A new player's first minute: the hero choice, walking with keys, the joystick dragged, a pad's stick, the
// level-up choice, the pause (the settings, a switch, back).
constexpr const char* kFirstRun = R"(frames 1
click UICharacterSelectScreen/Hero0
key d down
seconds 2
key d up
pointer down 540 700
pointer move 700 900
seconds 1
pointer move 400 500
seconds 1
pointer up 400 500
pad added
pad stick 0.9 0.2
seconds 1
pad stick 0 0
seconds 12
click-if-shown UILevelUpScreen/SkillBox0
seconds 2
key escape down
frames 1
key escape up
frames 5
click UISettingsScreen/ToggleSound
click UISettingsScreen/PlayButton
key w down
seconds 1
key w up
seconds 1
dump
)";

TEST(ReplaySession, ARecordedRunReplaysToTheSameFinalDump) {
  test::TempDir dir;
  const std::string replay = dir / "run.replay.json";
  test::WriteFile(dir / "run.txt", kFirstRun);
  const test::GameRun recorded = test::RunGameBinary("--headless --script " + Quoted(dir / "run.txt") +
                                                     " --data-dir " + Quoted(dir / "player") + " --record " +
                                                     Quoted(replay) + " --seed 11");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::string recordedDump = LastDumpLine(recorded.out);
  const nlohmann::json state = nlohmann::json::parse(recordedDump);
  // The session went somewhere: a skill taken, the hero walked, the sound switched off.
  int levels = 0;
  for (const auto& [id, level] : state["skills"].items()) levels += level.get<int>();
  EXPECT_GE(levels, 1) << recordedDump;
  EXPECT_GT(state["hero"]["x"].get<double>(), 0.5) << recordedDump;
  EXPECT_FALSE(state["audio"]["sfxOn"].get<bool>()) << recordedDump;
  EXPECT_EQ(ReplayJson(replay)["finalDump"], recordedDump);

  const test::GameRun replayed = test::RunGameBinary("--replay " + Quoted(replay) + " --headless --check");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(LastDumpLine(replayed.out), recordedDump);
}

TEST(ReplaySession, AReplayStartsFromTheRecordedSave) {
  test::TempDir dir;
  // A player with progress: a hero chosen, an item owned, the first world won (in a copy where it is short).
  const test::ShortWorldContent shortWorld(3.0f);
  test::WriteFile(dir / "first.txt",
                  "frames 2\nclick UICharacterSelectScreen/Hero1\nitem IronAxe Rare 3\nseconds 5\n");
  const test::GameRun first = test::RunGameBinary("--headless --script " + Quoted(dir / "first.txt") +
                                                  " --data-dir " + Quoted(dir / "player") + " --content " +
                                                  Quoted(shortWorld.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The session that goes wrong starts from there, on the world map after a fresh start.
  test::WriteFile(dir / "report.txt", "seconds 2\nclick UIWorldSelectScreen/PlayButton\nseconds 3\ndump\n");
  const std::string replay = dir / "report.replay.json";
  const test::GameRun recorded = test::RunGameBinary("--headless --script " + Quoted(dir / "report.txt") +
                                                     " --data-dir " + Quoted(dir / "player") + " --record " +
                                                     Quoted(replay));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const nlohmann::json file = ReplayJson(replay);
  std::vector<std::string> names;
  for (const auto& entry : file["data"]) names.push_back(entry["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "save.json"), names.end());
  // The reporter's folder is gone; the replay brings the save back into an empty folder.
  fs::remove_all(dir / "player");
  const std::string elsewhere = dir / "replayed";
  const test::GameRun replayed =
      test::RunGameBinary("--replay " + Quoted(replay) + " --headless --check --data-dir " + Quoted(elsewhere));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  const std::string dump = LastDumpLine(replayed.out);
  EXPECT_EQ(dump, LastDumpLine(recorded.out));
  const nlohmann::json state = nlohmann::json::parse(dump);
  EXPECT_EQ(state["selectedCharacter"], nlohmann::json::parse(LastDumpLine(recorded.out))["selectedCharacter"]);
  EXPECT_EQ(state["save"]["outcome"], "loaded");
  ASSERT_FALSE(state["items"].empty()) << dump;
  EXPECT_EQ(state["items"].back()["template"], "IronAxe");
  EXPECT_TRUE(state["levelRunning"].get<bool>()) << dump;
  EXPECT_TRUE(fs::exists(fs::path(elsewhere) / "save.json"));
}

TEST(ReplaySession, CheckNamesTheFirstLineWhereTheDumpsPart) {
  test::TempDir dir;
  const std::string replay = dir / "short.replay.json";
  test::WriteFile(dir / "short.txt", "frames 1\nclick UICharacterSelectScreen/Hero0\nseconds 1\n");
  ASSERT_EQ(test::RunGameBinary("--headless --script " + Quoted(dir / "short.txt") + " --data-dir " +
                                Quoted(dir / "player") + " --record " + Quoted(replay))
                .exitCode,
            0);
  nlohmann::json file = ReplayJson(replay);
  nlohmann::json dump = nlohmann::json::parse(file["finalDump"].get<std::string>());
  dump["kills"] = 999;
  file["finalDump"] = dump.dump();
  test::WriteFile(replay, file.dump());
  const test::GameRun run = test::RunGameBinary("--replay " + Quoted(replay) + " --headless --check");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("differs from the recorded one at line"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\"kills\": 999"), std::string::npos) << run.err;
}

TEST(ReplaySession, ASessionCutOffLeavesAReplayUpToNearTheEnd) {
  test::TempDir dir;
  const std::string replay = dir / "cut.replay.json";
  test::WriteFile(dir / "long.txt", "frames 1\nclick UICharacterSelectScreen/Hero0\nkey d down\nseconds 100000\n");
  const test::GameRun run = test::RunGameBinary("--headless --script " + Quoted(dir / "long.txt") + " --data-dir " +
                                                    Quoted(dir / "player") + " --record " + Quoted(replay),
                                                "", "", 12);
  ASSERT_NE(run.exitCode, 0);  // killed by the time limit
  const nlohmann::json file = ReplayJson(replay);
  EXPECT_TRUE(file["finalDump"].is_null());
  ASSERT_FALSE(file["frames"].empty());
  // It plays back to where it was last written; there is no end to check against.
  const test::GameRun replayed = test::RunGameBinary("--replay " + Quoted(replay) + " --headless --check");
  EXPECT_EQ(replayed.exitCode, 1);
  EXPECT_NE(replayed.err.find("holds no final dump"), std::string::npos) << replayed.err;
  EXPECT_GT(nlohmann::json::parse(LastDumpLine(replayed.out))["frame"].get<int>(), 1);
}

// Recorded by hand in the window (a display of 1080x1920): the title skipped, a hero chosen, the joystick dragged,
// keys, the pause. Played headless, it ends where the window's session ended.
TEST(ReplaySession, AWindowSessionReplaysHeadlessToItsRecordedEnd) {
  const std::string fixture = std::string(HB_SOURCE_DIR) + "/tests/data/replays/window_session.json";
  const nlohmann::json file = ReplayJson(fixture);
  ASSERT_TRUE(file["finalDump"].is_string());
  EXPECT_EQ(std::find(file["options"].begin(), file["options"].end(), "--headless"), file["options"].end());
  const test::GameRun run = test::RunGameBinary("--replay " + Quoted(fixture) + " --headless --check", "", "", 180);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LastDumpLine(run.out), file["finalDump"].get<std::string>());
}

TEST(ReplaySession, BrokenReplayFilesAreRefusedNamingTheFileAndTheFault) {
  test::TempDir dir;
  const std::string good = std::string(HB_SOURCE_DIR) + "/fuzz/corpus/replay/small.json";
  const nlohmann::json base = ReplayJson(good);
  const auto changed = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json file = base;
    change(file);
    return file.dump();
  };
  const std::string text = base.dump();
  const struct {
    const char* name;
    std::string content;  // empty: no file at all
    const char* says;
  } cases[] = {
      {"missing", "", "No such file"},
      {"truncated", text.substr(0, text.size() / 2), "not JSON"},
      {"wrong version", changed([](nlohmann::json& f) { f["version"] = 7; }), "version: 7 is not the version"},
      {"not a replay", changed([](nlohmann::json& f) { f["format"] = "save"; }), "format: must be"},
      {"events out of order", changed([](nlohmann::json& f) { f["events"][3]["frame"] = 0; }), "out of order"},
      {"an unknown key", changed([](nlohmann::json& f) { f["events"][1]["speed"] = 2; }), "unknown key 'speed'"},
      {"an unknown key name", changed([](nlohmann::json& f) { f["events"][1]["key"] = "z"; }), "unknown key 'z'"},
      {"an event after the last frame", changed([](nlohmann::json& f) { f["events"][10]["frame"] = 99; }),
       "after the last frame"},
      {"a bad option", changed([](nlohmann::json& f) { f["options"].push_back("--seed=-3"); }), "options:"},
      {"a save outside the folder", changed([](nlohmann::json& f) { f["data"][0]["name"] = "../x"; }),
       "not a plain file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".json");
    if (!c.content.empty()) test::WriteFile(path, c.content);
    const test::GameRun run = test::RunGameBinary("--replay " + Quoted(path) + " --headless");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // A huge file is refused before it is read.
  const std::string huge = dir / "huge.json";
  test::WriteFile(huge, "{");
  fs::resize_file(huge, std::uintmax_t{65} << 20);
  const test::GameRun run = test::RunGameBinary("--replay " + Quoted(huge) + " --headless");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("larger than"), std::string::npos) << run.err;
}

TEST(ReplaySession, AReplayNeverWritesOverAFolderThatHoldsFiles) {
  test::TempDir dir;
  const std::string good = std::string(HB_SOURCE_DIR) + "/fuzz/corpus/replay/small.json";
  test::WriteFile(dir / "player/save.json", "{\"mine\": {}}\n");
  const test::GameRun run =
      test::RunGameBinary("--replay " + Quoted(good) + " --headless --data-dir " + Quoted(dir / "player"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("is not empty"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadFile(dir / "player/save.json"), "{\"mine\": {}}\n");
}

TEST(ReplaySession, OptionsThatShapeTheGameComeFromTheFileOnly) {
  const std::string good = std::string(HB_SOURCE_DIR) + "/fuzz/corpus/replay/small.json";
  for (const char* extra : {"--seed 3", "--offline", "--platform iphone", "--record x.json"}) {
    SCOPED_TRACE(extra);
    const test::GameRun run = test::RunGameBinary("--replay '" + good + "' --headless " + extra);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("hordebreak: --re", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace hb
