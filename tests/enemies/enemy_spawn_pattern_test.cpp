#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "enemies/enemy_spawn_pattern_so.hpp"
#include "platform/engine.hpp"

namespace hb {
namespace {

// Reads the pattern once per frame of `frameSeconds`, as the controller does.
std::vector<float> ReadEachFrame(EnemyConstantSpawnPatternSO& wave, double frameSeconds, int frames) {
  Engine engine;
  std::vector<float> reads;
  for (int i = 0; i < frames; ++i) {
    engine.Step(frameSeconds);
    reads.push_back(wave.NumberOfEnemiesToSpawn());
  }
  return reads;
}

TEST(ConstantSpawnPattern, ReleasesABurstOnceTheTimerIsStrictlyAboveOneSecondAndStartsAgain) {
  EnemyConstantSpawnPatternSO wave("Wave");
  wave.EnemiesPerSecond = 3.0f;
  // The fourth read has the timer at exactly 1.0, which is not enough; the fifth (1.25) releases the burst.
  EXPECT_EQ(ReadEachFrame(wave, 0.25, 10), (std::vector<float>{0, 0, 0, 0, 3, 0, 0, 0, 0, 3}));
}

TEST(ConstantSpawnPattern, DropsWhatIsAboveOneSecondInsteadOfCarryingItOver) {
  EnemyConstantSpawnPatternSO wave("Wave");
  wave.EnemiesPerSecond = 2.0f;
  // 0.3 s frames: 1.2 s releases and restarts from 0, so the next burst needs four more frames, not three.
  EXPECT_EQ(ReadEachFrame(wave, 0.3, 8), (std::vector<float>{0, 0, 0, 2, 0, 0, 0, 2}));
}

TEST(ConstantSpawnPattern, AFrameSpawnsTheCountRoundedUpAndNeverMoreThanItsCap) {
  constexpr int kCap = EnemySpawnPatternSO::kMaxSpawnsPerFrame;
  const struct {
    float count;
    int spawns;
  } cases[] = {
      {0.0f, 0},         {0.99f, 0},        {-5.0f, 0},       {std::nanf(""), 0},
      {1.0f, 1},         {1.5f, 2},         {99.5f, kCap},    {100.0f, kCap},
      // Above 2^24 a float counter never passes the count; the cap ends the burst all the same.
      {100000.0f, kCap}, {16777216.0f, kCap}, {3e38f, kCap},  {std::numeric_limits<float>::infinity(), kCap},
  };
  for (const auto& c : cases) EXPECT_EQ(EnemySpawnPatternSO::SpawnsThisFrame(c.count), c.spawns) << c.count;
}

}  // namespace
}  // namespace hb
