// The `horde N` command: a crowd of the current world's first enemy kind round the hero, for measuring a full screen.
#include <gtest/gtest.h>

#include <string>

#include "support/game_process.hpp"

namespace hb {
namespace {

// The data folder is new for each call and lasts until the game has ended, so a script starts as a
// new player's, with no save from an earlier case.
test::GameRun Play(const std::string& script) {
  test::TempDir user;
  return test::RunGameBinary("--headless --seed 3 --data-dir '" + user.Path().string() + "' --script -", script);
}

TEST(HordeCommand, PutsThatManyEnemiesOfTheWorldsFirstKindRoundTheHero) {
  const test::GameRun run =
      Play("frames 1\nclick UICharacterSelectScreen/Hero0\nframes 1\ndump\nhorde 300\nframes 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = test::DumpsIn(run.out);
  ASSERT_EQ(dumps.size(), 2u);
  // The difference between the dumps leaves out enemies already there. It is exactly 300 only if
  // the frame in between adds or removes none of its own, which the fixed seed keeps the same from
  // run to run.
  EXPECT_EQ(dumps[1]["enemies"].get<int>() - dumps[0]["enemies"].get<int>(), 300);
  EXPECT_EQ(dumps[1]["hero"]["hp"], dumps[0]["hero"]["hp"]) << "the crowd starts beyond the hero's reach";
}

// 0 and 10001 lie just outside the range on either side. The last case has a good count but never
// picks a hero, so no run has begun.
TEST(HordeCommand, ABadCountOrNoRunStopsTheScriptSayingWhy) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"horde\n", "script line 1: usage: horde N (a whole number from 1 to 10000)"},
      {"horde 0\n", "script line 1: horde: '0' is not a whole number from 1 to 10000"},
      {"horde 10001\n", "script line 1: horde: '10001' is not a whole number from 1 to 10000"},
      {"horde -5\n", "script line 1: horde: '-5' is not a whole number from 1 to 10000"},
      {"horde many\n", "script line 1: horde: 'many' is not a whole number from 1 to 10000"},
      {"frames 1\nhorde 5\n", "script line 2: horde: no run is going on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const test::GameRun run = Play(c.script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace hb
