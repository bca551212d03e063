#include "enemies/enemy_spawn_pattern_so.hpp"

#include "platform/time.hpp"

namespace hb {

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
