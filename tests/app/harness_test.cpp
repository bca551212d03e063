/*
 * Scripts are run against the harness in two ways: inside the test process, on an Engine and
 * Harness built for the test, and through the game binary, started as a process of its own. In the
 * first group a script goes through RunScript, and the tests compare the exit code, the two output
 * texts and the static state in Time and Input. One test calls the line parser alone. The second
 * group sees just exit codes, printed text and the files in a temporary data folder.
 */
#include "app/harness.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/clickable.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/offscreen.hpp"
#include "platform/time.hpp"
#include "support/file_size_limit.hpp"
#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

using app::Harness;
using app::HarnessHooks;
using app::ParsedLine;
using app::ParseScriptLine;
using app::ScriptCommand;

// Counts its presses, so a test can tell one press from none or from two.
struct CountingButton : Clickable {
  int clicks = 0;
  void PerformClick() override { ++clicks; }
};

struct Result {
  int code;
  std::string out;
  std::string err;
};

// The harness belongs to the caller and keeps its engine's state between calls, but script lines
// are counted from 1 again in each call.
Result RunScript(Harness& harness, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int code = harness.Run(in, out, err);
  return {code, out.str(), err.str()};
}

TEST(AutomationHarness, FramesAdvanceTheFixedClockAndDumpShowsIt) {
  Engine engine;
  Harness harness(engine, {});
  const Result r = RunScript(harness, "# warm up\nframes 90   # a second and a half\nseconds 0.5\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json state = nlohmann::json::parse(r.out);
  // 90 frames and half a second at 60 frames a second (30) make 120 frames, which is 2.0 seconds
  // of clock. Both comments in the script are skipped, the one after a command too.
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["realTime"], 2.0);
  EXPECT_EQ(state["gameTime"], 2.0);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_TRUE(state["activeScreen"].is_null());
}

TEST(AutomationHarness, BadLinesStopTheRunNamingTheirLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\nfrobnicate\n", "script line 2: unknown command 'frobnicate'"},
      {"frames -3\n", "script line 1: frames needs a whole number >= 0, got '-3'"},
      {"frames ten\n", "script line 1: frames needs a whole number >= 0, got 'ten'"},
      {"\n\nkey hyperspace down\n", "script line 3: unknown key 'hyperspace'"},
      {"key w sideways\n", "script line 1: usage: key NAME down|up"},
      {"pointer down 5000 10\n", "script line 1: pointer position outside the 1080x1920 screen"},
      {"click Nowhere/Button\n", "script line 1: no object found at 'Nowhere/Button'"},
      {"screenshot shot.jpg\n", "script line 1: screenshot file must end in .png"},
  };
  for (const auto& c : cases) {
    // A new engine for each case keeps the frame run by the first script out of the later ones.
    Engine engine;
    Harness harness(engine, {});
    const Result r = RunScript(harness, c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
  }
}

TEST(AutomationHarness, AnyBytesInALineGiveAShortMessageOrRunAsSpaces) {
  // 10 << 20 is 10485760 digits, far over the 4096 bytes a line may hold. The message quotes the
  // first 80 bytes of the line: the 7 of 'frames ' and 73 digits.
  const std::string tenMegabytes(10 << 20, '1');
  const std::string long200(200, 'x');
  // The limit is on frames, so seconds are multiplied by 60 first: 166667 seconds would be
  // 10000020 frames, just over 10000000. The script with a zero byte is built with its length, 11,
  // because a plain literal would end at that byte. Bytes outside printable ASCII are quoted as \x
  // and two hex digits, and so is a backslash, which keeps it apart from an escape.
  const struct {
    std::string script;
    int code;
    std::string err;
    int frames;  // run before the script stopped
  } cases[] = {
      // Every space the words are parted by is trimmed too: a line of only such bytes is blank.
      {"\f\n", 0, "", 0},
      {"\v\n", 0, "", 0},
      {"\r\n\t \v\f\n", 0, "", 0},
      {"\vframes\f2\v\n", 0, "", 2},
      {std::string("frames 1\n\0\n", 11), 1, "script line 2: a script holds no control bytes but spaces, got '\\x00'", 1},
      {"frames\x01 1\n", 1, "script line 1: a script holds no control bytes but spaces, got 'frames\\x01 1'", 0},
      {"seconds 1e300\n", 1, "script line 1: at most 10000000 frames at once, got '1e300'", 0},
      {"seconds 1e20\n", 1, "script line 1: at most 10000000 frames at once, got '1e20'", 0},
      {"seconds 166667\n", 1, "script line 1: at most 10000000 frames at once, got '166667'", 0},
      {"seconds inf\n", 1, "script line 1: seconds needs a number >= 0, got 'inf'", 0},
      {"seconds nan\n", 1, "script line 1: seconds needs a number >= 0, got 'nan'", 0},
      {"frames 100000000000000000000\n", 1,
       "script line 1: at most 10000000 frames at once, got '100000000000000000000'", 0},
      {"frames 10000001\n", 1, "script line 1: at most 10000000 frames at once, got '10000001'", 0},
      {"frames -99999999999999999999\n", 1,
       "script line 1: frames needs a whole number >= 0, got '-99999999999999999999'", 0},
      {"frames " + tenMegabytes + "\n", 1,
       "script line 1: a line may hold at most 4096 bytes, this one starts 'frames " + tenMegabytes.substr(0, 73) +
           "'...",
       0},
      {long200 + "\n", 1, "script line 1: unknown command '" + std::string(80, 'x') + "...' (200 bytes)", 0},
      {"\xff\xfe\x80oot\n", 1, "script line 1: unknown command '\\xff\\xfe\\x80oot'", 0},
      {"key \xc3\xa9 down\n", 1, "script line 1: unknown key '\\xc3\\xa9'", 0},
      {"click A\\B\n", 1, "script line 1: no object found at 'A\\x5cB'", 0},
  };
  for (const auto& c : cases) {
    // Forty bytes are enough to name the case; the ten megabyte script would otherwise fill the
    // log of a failure.
    const std::string shown = ::testing::PrintToString(c.script.substr(0, 40));
    Engine engine;
    Harness harness(engine, {});
    const Result r = RunScript(harness, c.script);
    EXPECT_EQ(r.code, c.code) << shown;
    EXPECT_EQ(r.err, c.err.empty() ? "" : c.err + "\n") << shown;
    // The count is static, so this also needs each new Engine to start it from zero: the case
    // before may have run two frames.
    EXPECT_EQ(Time::frameCount(), c.frames) << shown;
  }
}

// Parsing yields plain data and runs nothing, so a line's meaning can be checked without any game
// state.
TEST(AutomationHarness, LinesAreReadWithoutAnEngine) {
  const ParsedLine frames = ParseScriptLine("\tseconds\f0.5 # half a second\v");
  EXPECT_EQ(frames.error, "");
  // Seconds have no command of their own: they become frames while the line is read, 0.5 * 60 =
  // 30.
  EXPECT_EQ(frames.command, ScriptCommand::Frames);
  EXPECT_EQ(frames.frames, 30);

  const ParsedLine click = ParseScriptLine("click-if-shown  Level Screen/Pause\fButton \r");
  EXPECT_EQ(click.command, ScriptCommand::ClickIfShown);
  // White space is trimmed at the ends but kept inside the path, since object names may hold
  // spaces.
  EXPECT_EQ(click.argument, "Level Screen/Pause\fButton");

  const ParsedLine scene = ParseScriptLine("world\vWorld02");
  EXPECT_EQ(scene.command, ScriptCommand::Scene);
  // The command word itself is the first of the words; its argument comes second.
  EXPECT_EQ(scene.words, (std::vector<std::string>{"world", "World02"}));

  EXPECT_EQ(ParseScriptLine(" # only a comment").command, ScriptCommand::None);
  EXPECT_EQ(ParseScriptLine("dump now").error, "usage: dump");
}

TEST(AutomationHarness, AScreenshotThatCannotBeWrittenKeepsTheOldPictureAndSaysWhy) {
  test::TempDir tmp;
  Engine engine;
  Offscreen offscreen;
  ASSERT_EQ(offscreen.Open(), "");
  HarnessHooks hooks;
  // An empty string means the picture was saved; any other text is the reason, which the harness
  // puts after 'screenshot failed: '. The lambda holds a reference, so the offscreen must outlive
  // the harness.
  hooks.screenshot = [&offscreen](const std::string& path) {
    std::string error;
    return offscreen.SavePng(path, &error) ? std::string() : error;
  };
  Harness harness(engine, hooks);
  const std::string picture = tmp / "shot.png";
  ASSERT_EQ(RunScript(harness, "screenshot " + picture + "\n").code, 0);
  const std::string before = test::ReadFile(picture);
  // The picture must be larger than the cap below, or the second write would fit and nothing would
  // fail.
  ASSERT_GT(before.size(), 1024u);

  // The disk fills up a kilobyte into the new picture (a cap on file sizes: it holds for root too).
  Result r;
  {
    const test::ScopedFileSizeLimit full(1024);
    r = RunScript(harness, "screenshot " + picture + "\n");
  }
  EXPECT_EQ(r.code, 1);
  // A search backwards from position 0 can match only there, so this checks how the message
  // starts.
  EXPECT_EQ(r.err.rfind("script line 1: screenshot failed: cannot save '" + picture + "': cannot write", 0), 0u)
      << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  // Compared inside EXPECT_TRUE so that a failure prints the short note and not the bytes of two
  // pictures.
  EXPECT_TRUE(test::ReadFile(picture) == before) << "the old picture was replaced";
  // Nothing but the picture may remain: a half-written file beside it would show up here.
  EXPECT_EQ(test::ListDir(tmp.Path()), std::vector<std::string>{"shot.png"});
}

// The last line is an unknown command, so exit code 0 proves that it was not reached.
TEST(AutomationHarness, QuitStopsBeforeTheRestOfTheScript) {
  Engine engine;
  Harness harness(engine, {});
  const Result r = RunScript(harness, "frames 3\nquit\nfrobnicate\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST(AutomationHarness, ClickPressesOnlyAVisibleInteractableButton) {
  Engine engine;
  GameObject& screen = CreateObject("Screen");
  GameObject& hidden = CreateObject("Play", &screen.transform());
  hidden.AddComponent<CountingButton>();
  hidden.SetActive(false);
  GameObject& locked = CreateObject("Locked", &screen.transform());
  locked.AddComponent<CountingButton>().interactable = false;
  CreateObject("Label", &screen.transform());
  Harness harness(engine, {});

  // Each refusal has its own reason, and one harness serves them all: a failed script does not
  // stop the next from running.
  EXPECT_EQ(RunScript(harness, "click Screen/Play\n").err, "script line 1: 'Screen/Play' is not visible\n");
  EXPECT_EQ(RunScript(harness, "click Screen/Locked\n").err, "script line 1: 'Screen/Locked' is not interactable\n");
  EXPECT_EQ(RunScript(harness, "click Screen/Label\n").err, "script line 1: 'Screen/Label' is not a button\n");

  hidden.SetActive(true);
  const Result r = RunScript(harness, "click Screen/Play\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // Exactly one press: the earlier click on this button, while it was hidden, must not have
  // reached it.
  EXPECT_EQ(hidden.GetComponent<CountingButton>()->clicks, 1);
}

TEST(AutomationHarness, KeysAndPointerReachTheNextFrame) {
  Engine engine;
  Harness harness(engine, {});
  // The frame at the end is what lets the game see the key and the pointer; the state of that last
  // frame is then read after the script.
  ASSERT_EQ(RunScript(harness, "key d down\npointer down 540 960\nframes 1\n").code, 0);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 960}));
}

TEST(GameBinary, HeadlessScriptPrintsTheSameBytesEveryTime) {
  // Each run a new player in a data folder of its own: a second run on the first one's folder would be a
  // returning player, with a save already there.
  test::TempDir firstData;
  test::TempDir secondData;
  const auto args = [](const test::TempDir& data) {
    return "--headless --seed 7 --data-dir '" + data.Path().string() + "' --script -";
  };
  // The dump is taken after 60 + 60 frames, with a key pressed and released on the way, so the
  // comparison covers play under input.
  const std::string script = "key d down\nframes 60\nkey d up\nframes 60\ndump\n";
  const test::GameRun first = test::RunGameBinary(args(firstData), script);
  const test::GameRun second = test::RunGameBinary(args(secondData), script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(nlohmann::json::parse(first.out)["frame"], 120);
  EXPECT_EQ(first.out, second.out);
}

TEST(GameBinary, RejectsUnknownOptionsAndBadScriptsWithANonZeroExit) {
  test::TempDir data;
  const test::GameRun unknown = test::RunGameBinary("--frobnicate");
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.err.find("Usage: hordebreak"), std::string::npos) << unknown.err;

  const test::GameRun misspelt = test::RunGameBinary(
      "--headless --data-dir '" + data.Path().string() + "' --script -", "frames 2\nfarmes 3\n");
  EXPECT_NE(misspelt.exitCode, 0);
  EXPECT_NE(misspelt.err.find("script line 2"), std::string::npos) << misspelt.err;

  const test::GameRun missing = test::RunGameBinary("--headless --script /nonexistent/script.txt");
  // A script that cannot be opened is a usage error, status 2; a bad line inside a script gives 1.
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--script: cannot open '/nonexistent/script.txt': No such file or directory"),
            std::string::npos)
      << missing.err;
}

TEST(GameBinary, AStartRemovesTheTemporaryFilesOfWritesACrashInterrupted) {
  namespace fs = std::filesystem;
  test::TempDir data;
  // A child that ends at once, and is waited for, yields the id of a process that no longer runs,
  // to be used in the file's name. It leaves by _exit so that it does not flush the output buffers
  // or run the exit handlers it shares with the test.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = data / (".prefs.json.tmp-" + std::to_string(ended) + "-0");
  test::WriteFile(stale, "{\"half\": ");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // A file of another name must survive the clean-up and stay out of its count of 1.
  test::WriteFile(data / "notes.txt", "the player's own");

  const test::GameRun run =
      test::RunGameBinary("--headless --log --data-dir '" + data.Path().string() + "' --script -", "frames 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(test::ReadFile(data / "notes.txt"), "the player's own");
  EXPECT_NE(run.err.find("Removed 1 temporary files of interrupted writes"), std::string::npos) << run.err;
}

TEST(GameBinary, GameDataWithoutALanguageTableStopsTheStartNamingTheFolder) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  // The table is removed from a copy, so the source tree's own data stays whole for the other
  // tests.
  fs::copy(std::string(HB_SOURCE_DIR) + "/data", dir.Path() / "data", fs::copy_options::recursive);
  fs::remove(dir.Path() / "data/Localization/Strings.csv");
  const test::GameRun run = test::RunGameBinary("--headless --content '" + (dir / "data") + "' --data-dir '" +
                                                    (dir / "user") + "' --script -",
                                                "frames 1\n");
  EXPECT_EQ(run.exitCode, 1);
  // The whole error text is compared, so this line must be the only one printed.
  EXPECT_EQ(run.err, "hordebreak: data/Localization: (file): holds no language table (a .csv file)\n");
}

}  // namespace
}  // namespace hb
