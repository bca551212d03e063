#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hb
