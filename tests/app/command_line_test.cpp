// The command line: the seed, the folders and the script, the options of the device and the ad service.
#include "app/command_line.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace hb::app {
namespace {

// Builds the arguments as `main` would get them: the program name first and a null pointer last,
// which the count leaves out. {"--seed", "7"} becomes a count of 3 with four pointers. The
// pointers lead into `words`, which dies on return, so the result must hold its own copies.
ParseResult Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "hordebreak");
  std::vector<char*> argv;
  // Runs after the insert above, since inserting may move the strings and leave earlier pointers
  // dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, DeviceAndAdOptionsAreReadAndDefaultToAnOnlineDeviceAndFiveSecondAds) {
  struct Case {
    std::vector<std::string> words;
    bool offline;
    bool adsFailLoad;
    bool adsUnknownEnd;
    float adSeconds;
  };
  // The rows cover no options, all of them together, and a mixture that also uses the
  // `--name=value` form. Each row states all four results, so an option that changes a neighbour's
  // field shows up.
  const Case cases[] = {
      {{}, false, false, false, 5.0f},
      {{"--offline", "--ads-fail-load", "--ads-unknown-end", "--ad-seconds", "2.5"}, true, true, true, 2.5f},
      {{"--ads-unknown-end", "--ad-seconds=30"}, false, false, true, 30.0f},
  };
  for (const Case& c : cases) {
    const ParseResult result = Parse(c.words);
    const std::string given = ::testing::PrintToString(c.words);
    ASSERT_TRUE(result.options) << given;
    EXPECT_EQ(result.options->offline, c.offline) << given;
    EXPECT_EQ(result.options->adsFailLoad, c.adsFailLoad) << given;
    EXPECT_EQ(result.options->adsUnknownEnd, c.adsUnknownEnd) << given;
    // Exact comparison works because 5, 2.5 and 30 have exact float values.
    EXPECT_EQ(result.options->adSeconds, c.adSeconds) << given;
  }
}

TEST(CommandLine, AnAdLengthThatIsNotAPositiveNumberIsAUsageError) {
  // 5000 is a plain positive number, so there is an upper limit too, somewhere from 30, accepted
  // above, to below 5000. NaN makes every ordered comparison false and slips through a check that
  // only looks for values too small or too large.
  for (const char* given : {"0", "-1", "abc", "5000", "", "nan", "NaN", "inf", "-inf", "infinity", "1e400"}) {
    const ParseResult result = Parse({"--ad-seconds", given});
    EXPECT_FALSE(result.options) << "--ad-seconds '" << given << "'";
    EXPECT_EQ(result.exitCode, 2) << "--ad-seconds '" << given << "'";
  }
}

TEST(CommandLine, TheSeedIsAnyUnsigned64BitNumberInDecimal) {
  // The last row is 2^64 - 1, the largest value the type holds.
  const struct {
    const char* given;
    uint64_t seed;
  } cases[] = {
      {"0", 0},
      {"7", 7},
      {"007", 7},
      {"18446744073709551615", 18446744073709551615u},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse({"--seed", c.given});
    ASSERT_TRUE(result.options) << c.given;
    EXPECT_EQ(result.options->seed, c.seed) << c.given;
  }
  EXPECT_EQ(Parse({}).options->seed, 0u);
}

TEST(CommandLine, ValuesThatNameNothingOrCannotBeUsedAreUsageErrors) {
  test::TempDir tmp;
  test::WriteFile(tmp / "script.txt", "frames 1\n");
  // Opening a pipe for reading blocks until someone writes, so a parser that opened it before
  // looking at the kind of file would hang this test.
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
  // 18446744073709551616 is 2^64, one too many. The sign, leading space and trailing text cases
  // matter because the C number functions accept or skip over such input.
  const std::vector<std::vector<std::string>> cases = {
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", "99999999999999999999"},
      {"--seed", "abc"},
      {"--seed", ""},
      {"--seed", "+5"},
      {"--seed", " 5"},
      {"--seed", "5 "},
      {"--seed", "0x10"},
      {"--seed", "1e3"},
      {"--data-dir", ""},
      {"--content", ""},
      {"--content", tmp / "missing"},
      {"--headless", "--script", ""},
      {"--headless", "--script", tmp.Path().string()},  // a folder
      {"--headless", "--script", tmp / "missing.txt"},
      {"--headless", "--script", "/dev/zero"},
      {"--headless", "--script", tmp / "pipe"},
      {"--script", tmp / "script.txt"},  // without --headless
  };
  for (const std::vector<std::string>& words : cases) {
    const ParseResult result = Parse(words);
    const std::string given = ::testing::PrintToString(words);
    EXPECT_FALSE(result.options) << given;
    EXPECT_EQ(result.exitCode, 2) << given;
  }
  // The counterpart: an ordinary file and "-" pass with the same options, so the refusals above
  // come from the values.
  for (const std::string& script : {tmp / "script.txt", std::string("-")}) {
    const ParseResult result = Parse({"--headless", "--script", script, "--data-dir", tmp.Path().string()});
    ASSERT_TRUE(result.options) << script;
    EXPECT_EQ(result.options->script, script);
  }
}

}  // namespace
}  // namespace hb::app
