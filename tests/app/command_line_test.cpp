// The command line: the options of the device and the ad service.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::app {
namespace {

ParseResult Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "hordebreak");
  std::vector<char*> argv;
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
    EXPECT_EQ(result.options->adSeconds, c.adSeconds) << given;
  }
}

TEST(CommandLine, AnAdLengthThatIsNotAPositiveNumberIsAUsageError) {
  for (const char* given : {"0", "-1", "abc", "5000", ""}) {
    const ParseResult result = Parse({"--ad-seconds", given});
    EXPECT_FALSE(result.options) << "--ad-seconds '" << given << "'";
    EXPECT_EQ(result.exitCode, 2) << "--ad-seconds '" << given << "'";
  }
}

}  // namespace
}  // namespace hb::app
