#include "level/level_controller.hpp"

#include "frame/design_events.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "frame/screens.hpp"
#include "level/level_controller_database_linking.hpp"
#include "level/level_so.hpp"
#include "persistence/database_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {
namespace {

// Victory stops pickups from flying in while the victory screen is up.
constexpr const char* kVictoryModifierName = "LevelVictoryModifier";

}  // namespace

LevelSO* LevelController::CurrentLevel() const { return gameLevels.at(static_cast<std::size_t>(CurrentLevelIndex)); }

const std::string& LevelController::CurrentLevelID() const { return CurrentLevel()->LevelID; }

int LevelController::WrapIndex(int index) const {
  const int n = static_cast<int>(gameLevels.size());
  if (n <= 0) return 0;
  // One remainder, not a loop: a stored index may be any int.
  index %= n;
  return index < 0 ? index + n : index;
}

LevelSO* LevelController::GetLevel(int index) const {
  return gameLevels.at(static_cast<std::size_t>(WrapIndex(index)));
}

void LevelController::StartLevel(int index) {
  CurrentLevelIndex = WrapIndex(index);
  LevelRunning = true;
}

int LevelController::WorldNumber() const { return gameLevels.empty() ? 0 : CurrentLevelIndex + 1; }

float LevelController::WorldBestTime() const { return gameLevels.empty() ? 0.0f : GetBestTime(CurrentLevelID()); }

float LevelController::GetBestTime(const std::string& world) const {
  const auto found = bestTimes.find(world);
  return found == bestTimes.end() ? 0.0f : found->second;
}

void LevelController::SetLoadedData(const std::map<std::string, float>& loadedBestTimes,
                                    const std::vector<std::pair<std::string, bool>>& unlocked,
                                    int lastSelectedWorld) {
  bestTimes.clear();
  // A hand-edited or damaged save may hold any number: a best time is never below 0.
  for (const auto& [world, seconds] : loadedBestTimes) bestTimes[world] = seconds > 0.0f ? seconds : 0.0f;
  if (!Instance) return;
  // Wrapped here, so a stored index out of range (fewer worlds than when it was saved) never reaches a lookup.
  Instance->CurrentLevelIndex = Instance->WrapIndex(lastSelectedWorld);
  for (const auto& [levelID, isUnlocked] : unlocked) {
    if (LevelSO* level = Instance->FindLevel(levelID)) level->SetUnlocked(isUnlocked);
  }
}

LevelSO* LevelController::FindLevel(const std::string& levelID) const {
  for (LevelSO* level : gameLevels) {
    if (level->LevelID == levelID) return level;
  }
  return nullptr;
}

void LevelController::Awake() {
  LevelRunning = false;
  if (Instance && Instance != this) {
    scene().Destroy(*this);
    return;
  }
  Instance = this;
  Front<LevelRun>::Register(*this);
  DatabaseController::RegisterOnDatabaseResetEvent(*this, [this] { OnDatabaseReset(); });
}

void LevelController::Start() {
  OnLevelStart();
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &LevelController::OnLevelStart);
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Add(this, &LevelController::OnPlayerDied);
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Add(this, &LevelController::OnEnemyDied);
}

void LevelController::OnDestroy() {
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &LevelController::OnLevelStart);
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Remove(this, &LevelController::OnPlayerDied);
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Remove(this, &LevelController::OnEnemyDied);
  if (Instance == this) Instance = nullptr;
}

void LevelController::Update() {
  if (!LevelRunning) return;
  // Scaled time, so the clock stands still while the game is paused.
  LevelTimer += Time::deltaTime();
  if (LevelTimer >= CurrentLevel()->LevelVictoryTime) LevelVictory();
}

void LevelController::OnLevelStart() {
  Debug::Log("Level started");
  LastLevelWon = false;
  LevelTimer = 0.0f;
  LevelEnemiesKilled = 0;
  // Victory zeroes the attraction range and a restart clears only the skills' modifiers, so without
  // this every run after the first victory would leave its pickups lying where they fell.
  PlayerController::AttractionRange.RemoveModifier(kVictoryModifierName);
}

void LevelController::LevelVictory() {
  LastLevelWon = true;
  LevelRunning = false;
  if (LevelCompleted) LevelCompleted->RaiseEvent();
  // The reward is the world's fixed purse: the hero's gold multiplier does not apply.
  PlayerController::CollectGold(CurrentLevel()->LevelCoinsReward, false);
  AudioController::Play("LevelVictory", true);
  PlayerController::AttractionRange.AddModifier(
      Modifier(kVictoryModifierName, "LevelController", ModifierType::Multiplier, 0.0f));
  ShowVictoryScreenLater();
  UnlockNextLevel();
  RecordBestTime();
  DesignEvents::Send("FINISHED_W_" + std::to_string(CurrentLevelIndex + 1));
  SaveProgress();
}

void LevelController::SaveProgress() {
  // The link sits on this object; it may have been added after this controller.
  if (!databaseLinking) databaseLinking = gameObject().GetComponent<LevelControllerDatabaseLinking>();
  if (databaseLinking) databaseLinking->SaveValuesToDatabase(bestTimes, gameLevels, CurrentLevelIndex);
}

void LevelController::ShowVictoryScreenLater() {
  Screens::ShowAfterDelay(3.0f, ScreenNames::kUILevelVictoryScreen, false);
}

void LevelController::UnlockNextLevel() {
  const std::size_t next = static_cast<std::size_t>(CurrentLevelIndex) + 1;
  if (next < gameLevels.size()) gameLevels[next]->SetUnlocked(true);
}

void LevelController::RecordBestTime() {
  // try_emplace adds the first time of a world; afterwards only a longer run replaces it.
  const auto [entry, added] = bestTimes.try_emplace(CurrentLevelID(), LevelTimer);
  if (!added && entry->second < LevelTimer) entry->second = LevelTimer;
}

void LevelController::OnPlayerDied() {
  LevelRunning = false;
  RecordBestTime();
  SaveProgress();
}

void LevelController::OnEnemyDied(Enemy*) { ++LevelEnemiesKilled; }

void LevelController::OnDatabaseReset() {
  bestTimes = {};
  for (LevelSO* level : gameLevels) level->ResetUnlockedStatus();
}

void LevelController::ResetStatics() {
  bestTimes.clear();
  LevelTimer = 0.0f;
  LevelEnemiesKilled = 0;
  LevelRunning = false;
  LastLevelWon = false;
  Instance = nullptr;
}

void LevelController::BindChannels(GameChannels& channels) {
  LevelCompleted = &channels.levelCompleted;
  LevelRestarted = &channels.levelRestarted;
  PlayerDiedEvent = &channels.playerDied;
  EnemyDiedEvent = &channels.enemyDied;
}

}  // namespace hb
