#pragma once
// The waves of a world: a time window of the run clock, the camera size it asks for and the kinds it spawns.
#include <vector>

#include "platform/object.hpp"

namespace hb {

class EnemyTemplateSO;

class EnemySpawnPatternSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  float SpawnBeginTime = 0.0f;
  float SpawnEndTime = 0.0f;
  float NewCameraSize = 5.0f;
  std::vector<EnemyTemplateSO*> Enemies;  // never empty
  bool DestroyAllOffscreenEnemies = false;

  // How many enemies to spawn in this frame. Each read advances the wave's own timer: read it once per
  // frame, and only for the current wave.
  virtual float NumberOfEnemiesToSpawn() = 0;

  // The most enemies one frame spawns (the records allow at most 100 a second, so a burst they describe is never cut).
  static constexpr int kMaxSpawnsPerFrame = 100;
  // The whole spawns of a frame whose count is `count`: none below 1, whole counts as they are, fractions rounded
  // up, compared exactly in double; at most kMaxSpawnsPerFrame, and what is above is dropped, not carried to the
  // next frame, so a burst never spreads into the frames after it. Not a number spawns nothing.
  static int SpawnsThisFrame(float count);
};

// A burst of EnemiesPerSecond enemies about once a second.
class EnemyConstantSpawnPatternSO : public EnemySpawnPatternSO {
 public:
  using EnemySpawnPatternSO::EnemySpawnPatternSO;

  float EnemiesPerSecond = 1.0f;

  float NumberOfEnemiesToSpawn() override;
  float TimerForDebug() const { return timer; }

 private:
  float timer = 0.0f;
};

}  // namespace hb
