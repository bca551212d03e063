// What a person or a file hands the game from outside - the command line, a script, the language tables - as the
// game binary meets it: each broken input ends the start with one clear message and its status (2 for a usage
// error, 1 for a bad script or data file), and nothing crashes, hangs or is taken in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// How many lines a text has (its last line ends in a line break).
std::size_t LinesOf(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(OutsideInput, BadOptionsAreUsageErrorsNamingTheOption) {
  test::TempDir dir;
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--seed -1", "--seed"},
      {"--seed 99999999999999999999", "--seed"},
      {"--seed 12abc", "--seed"},
      {"--ad-seconds nan", "--ad-seconds"},
      {"--ad-seconds inf", "--ad-seconds"},
      {"--script '" + dir.Path().string() + "'", "--script"},
      {"--data-dir ''", "--data-dir"},
      {"--content ''", "--content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const test::GameRun run = test::RunGameBinary("--headless " + c.args + " --script -", "frames 1\n");
    EXPECT_EQ(run.exitCode, 2);
    // The first line says what is wrong; the help follows it.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.rfind("hordebreak: ", 0), 0u) << run.err;
    EXPECT_NE(first.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(OutsideInput, BadScriptLinesStopTheRunWithOneShortLine) {
  test::TempDir data;
  const struct {
    const char* name;
    std::string script;
    const char* says;
  } cases[] = {
      {"a number of seconds beyond the frame limit", "seconds 1e300\n", "script line 1: at most 10000000 frames"},
      {"a frame count beyond every integer", "frames 100000000000000000000\n", "script line 1: at most 10000000 frames"},
      {"a line of ten megabytes", "click " + std::string(10 * 1024 * 1024, 'x') + "\n", "script line 1: "},
      {"binary bytes", "frames \x01\xff\xfe\n", "script line 1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::GameRun run =
        test::RunGameBinary("--headless --data-dir '" + data.Path().string() + "' --script -", c.script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LinesOf(run.err), 1u) << run.err.substr(0, 400);
    EXPECT_LT(run.err.size(), 400u) << "the message quotes a short part of the line";
    EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err.substr(0, 400);
    for (const char ch : run.err.substr(0, run.err.size() - 1)) {
      EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "raw byte " << static_cast<int>(static_cast<unsigned char>(ch));
    }
  }
}

TEST(OutsideInput, LinesOfOnlyFormFeedsOrVerticalTabsAreBlank) {
  test::TempDir data;
  const test::GameRun run = test::RunGameBinary("--headless --data-dir '" + data.Path().string() + "' --script -",
                                                "\f\n\v\n \f\v\t\r\nframes 2\ndump\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"frame\":2"), std::string::npos) << run.out;
}

// The game started on a copy of the data whose language table `edit` rewrote.
test::GameRun StartWithTable(const test::TempDir& dir, const std::function<void(std::string&)>& edit) {
  fs::copy(std::string(HB_SOURCE_DIR) + "/data", dir.Path() / "data", fs::copy_options::recursive);
  const std::string table = dir / "data/Localization/Strings.csv";
  std::string text = test::ReadFile(table);
  edit(text);
  test::WriteFile(table, text);
  return test::RunGameBinary(
      "--headless --content '" + (dir / "data") + "' --data-dir '" + (dir / "user") + "' --script -", "frames 1\n");
}

TEST(OutsideInput, ABrokenLanguageTableStopsTheStartNamingTheTableAndTheProblem) {
  const struct {
    const char* name;
    std::function<void(std::string&)> edit;
    const char* says;
  } cases[] = {
      {"a language name with a space", [](std::string& t) { t.replace(0, t.find('\n'), "Key,Eng lish"); },
       "data/Localization/Strings.csv: (file): line 1: "},
      {"no English column", [](std::string& t) { t.replace(0, t.find('\n'), "Key,German"); },
       "data/Localization/Strings.csv: (file): line 1: "},
      {"a quote left open", [](std::string& t) { t.insert(t.find('\n') + 1, "Broken,\"never closed\n"); },
       "data/Localization/Strings.csv: (file): line 2: a quoted cell is never closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const test::GameRun run = StartWithTable(dir, c.edit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LinesOf(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(OutsideInput, ALanguageTableWithAByteOrderMarkLoads) {
  test::TempDir dir;
  const test::GameRun run = StartWithTable(dir, [](std::string& t) { t.insert(0, "\xEF\xBB\xBF"); });
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace hb
