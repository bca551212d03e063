#pragma once
// The worlds, the selected one, the run clock, the kill count, victory, unlocks and best times.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "player/level_run.hpp"

namespace hb {

struct GameChannels;

class LevelSO;
class LevelControllerDatabaseLinking;
class VoidEventChannelSO;
class EnemyEventChannelSO;
class Enemy;

// Registered as the run the hero reads (player/level_run.hpp) once it is the controller in use.
class LevelController : public Component, public LevelRun {
 public:
  // Channels, set by the scene assembly.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* LevelCompleted = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  VoidEventChannelSO* PlayerDiedEvent = nullptr;
  EnemyEventChannelSO* EnemyDiedEvent = nullptr;

  std::vector<LevelSO*> gameLevels;  // index 0 is World 1
  int CurrentLevelIndex = 0;

  // Class-wide state that other parts read directly.
  inline static std::map<std::string, float> bestTimes;
  inline static float LevelTimer = 0.0f;
  inline static int LevelEnemiesKilled = 0;
  inline static bool LevelRunning = false;
  inline static bool LastLevelWon = false;
  inline static LevelController* Instance = nullptr;

  LevelSO* CurrentLevel() const;
  const std::string& CurrentLevelID() const;
  LevelSO* GetLevel(int index) const;
  void StartLevel(int index);
  float GetBestTime(const std::string& world) const;
  static void SetLoadedData(const std::map<std::string, float>& loadedBestTimes,
                            const std::vector<std::pair<std::string, bool>>& unlocked, int lastSelectedWorld);

  // The run, as the hero reads it.
  float RunTime() const override { return LevelTimer; }
  int EnemiesKilled() const override { return LevelEnemiesKilled; }
  int WorldNumber() const override;
  float WorldBestTime() const override;

  void OnLevelStart();
  void OnPlayerDied();
  void OnEnemyDied(Enemy* enemy);
  void OnDatabaseReset();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Back to a fresh process: no best times, the clock and kills at 0, no run, no controller.
  // ClassState::ResetAll() runs it with every other class's.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"LevelController", &ResetStatics};

 private:
  int WrapIndex(int index) const;
  LevelSO* FindLevel(const std::string& levelID) const;
  void LevelVictory();
  void ShowVictoryScreenLater();
  void UnlockNextLevel();
  void RecordBestTime();
  void SaveProgress();

  Ref<LevelControllerDatabaseLinking> databaseLinking;
};

}  // namespace hb
