// The replay file's own parts, in the process: the options a replay keeps come back as they were, with every
// check of the command line, and two dumps that part are named by their first differing line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/replay.hpp"

namespace hb {
namespace {

TEST(ReplayFile, EveryOptionThatShapesTheGameComesBackAsItWas) {
  app::Options options;
  options.headless = true;
  options.seed = 18446744073709551615ull;
  options.contentDir = HB_SOURCE_DIR "/data";
  options.scene = "demo";
  options.offline = true;
  options.adsFailLoad = true;
  options.adsUnknownEnd = true;
  options.adSeconds = 0.1f;
  options.storeFailInit = true;
  options.storeFailPurchase = true;
  options.clock = "2026-12-25T10:00:00+01:00";
  options.platform = "iphone";
  options.tracking = "deny";
  options.systemLanguage = "pt-BR";
  const std::vector<std::string> args = app::ArgumentsOf(options);
  std::string error;
  const std::optional<app::Options> back = app::OptionsFromArguments(args, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(app::ArgumentsOf(*back), args);
  EXPECT_EQ(back->seed, options.seed);
  EXPECT_EQ(back->adSeconds, options.adSeconds);
  EXPECT_EQ(back->platform, "iphone");
  EXPECT_EQ(back->clock, options.clock);
}

TEST(ReplayFile, KeptOptionsGetTheCommandLinesChecks) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--seed", "-1"}, {"--ad-seconds", "nan"}, {"--platform", "windows"}, {"--bogus"}, {"stray"}}) {
    std::string error;
    EXPECT_FALSE(app::OptionsFromArguments(args, &error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

TEST(ReplayFile, DumpsThatPartAreNamedByTheirFirstDifferingLine) {
  EXPECT_EQ(app::FirstDifference(R"({"a":1,"b":2})", R"({"a":1,"b":2})"), "");
  const std::string difference = app::FirstDifference(R"({"a":1,"b":2})", R"({"a":1,"b":3})");
  EXPECT_NE(difference.find("line 3"), std::string::npos) << difference;
  EXPECT_NE(difference.find("\"b\": 2"), std::string::npos) << difference;
  EXPECT_NE(difference.find("\"b\": 3"), std::string::npos) << difference;
}

}  // namespace
}  // namespace hb
