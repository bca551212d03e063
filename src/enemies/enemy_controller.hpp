#pragma once
// The horde: chooses the wave by the run clock, spawns on a circle around the hero, steers every enemy
// towards it, brings back stragglers, and the whole-horde operations other parts use.
#include <optional>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

struct GameChannels;

class Enemy;
class EnemySpawnPatternSO;
class EnemyTemplateSO;
class EnemyEventChannelSO;
class IntEventChannelSO;
class Transform;
class VoidEventChannelSO;

class EnemyController : public Component {
 public:
  static constexpr float kSpawnRadius = 5.0f;
  static constexpr int kTooFarCheckFrames = 120;
  static constexpr int kMaxMovedPerFrame = 1000;
  static constexpr float kViewportMargin = 0.1f;
  static constexpr std::size_t kInitialCapacity = 500;

  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* LevelCompleted = nullptr;
  IntEventChannelSO* PlayerDamagedEvent = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  EnemyEventChannelSO* EnemyDiedEvent = nullptr;
  Transform* enemyHolder = nullptr;
  float enemyBaseSpeed = 0.5f;
  float maxEnemyDistance = 10.0f;

  // Every enemy of this run whose death animation has not ended, allies included, in spawn order.
  inline static std::optional<std::vector<Enemy*>> enemies;
  inline static bool EnemyMovementAllowed = true;
  inline static EnemyController* Instance = nullptr;

  Enemy* SpawnEnemy(EnemyTemplateSO* enemyTemplate, Vector3 position, int level);
  static Enemy* GetEnemyClosestToPlayer(bool includeUndamagableByPlayer);
  static void KillAllEnemiesOnscreen();
  static void KillAllEnemiesOffscreen();
  EnemySpawnPatternSO* CurrentWavePattern() const { return currentWavePattern; }

  void OnLevelStart();
  void OnEnemyDeath(Enemy* enemy);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Back to a fresh process: no horde list, enemies free to move, no controller. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"EnemyController", &ResetStatics};

 private:
  void SpawnWave();
  EnemySpawnPatternSO* FindWave(float clock) const;
  void BecomeCurrent(EnemySpawnPatternSO* wave, bool allowOffscreenKill);
  static void ChangeCameraSize(float newSize);
  void SpawnOne();
  void MoveEnemies();
  void MoveTowards(Enemy& enemy, Vector3 target, bool tooFarFrame, float deltaTime) const;
  // Level completed: the horde on screen dies.
  void OnLevelCompleted();

  std::vector<EnemySpawnPatternSO*> levelWavesPatternsArray;
  EnemySpawnPatternSO* currentWavePattern = nullptr;
};

}  // namespace hb
