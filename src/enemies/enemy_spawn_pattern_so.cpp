#include "enemies/enemy_spawn_pattern_so.hpp"

#include <cmath>

#include "platform/time.hpp"

namespace hb {

int EnemySpawnPatternSO::SpawnsThisFrame(float count) {
  // Written so that a NaN spawns nothing.
  if (!(count >= 1.0f)) return 0;
  const double whole = std::ceil(static_cast<double>(count));
  return whole >= kMaxSpawnsPerFrame ? kMaxSpawnsPerFrame : static_cast<int>(whole);
}

float EnemyConstantSpawnPatternSO::NumberOfEnemiesToSpawn() {
  timer += Time::deltaTime();
  // Strictly above one second; what is above is dropped, so bursts come a little more than a second apart.
  if (timer > 1.0f) {
    timer = 0.0f;
    return EnemiesPerSecond;
  }
  return 0.0f;
}

}  // namespace hb
