#include "level/level_controller.hpp"

#include "level/level_so.hpp"

namespace hb {

LevelSO* LevelController::CurrentLevel() const { return gameLevels.at(static_cast<std::size_t>(CurrentLevelIndex)); }

const std::string& LevelController::CurrentLevelID() const { return CurrentLevel()->LevelID; }

int LevelController::WrapIndex(int index) const {
  const int n = static_cast<int>(gameLevels.size());
  while (index < 0) index += n;
  if (index >= n) index %= n;
  return index;
}

LevelSO* LevelController::GetLevel(int index) const {
  return gameLevels.at(static_cast<std::size_t>(WrapIndex(index)));
}

void LevelController::StartLevel(int index) {
  CurrentLevelIndex = WrapIndex(index);
  LevelRunning = true;
}

float LevelController::GetBestTime(const std::string& world) const {
  const auto found = bestTimes.find(world);
  return found == bestTimes.end() ? 0.0f : found->second;
}

void LevelController::ResetStatics() {
  bestTimes.clear();
  LevelTimer = 0.0f;
  LevelEnemiesKilled = 0;
  LevelRunning = false;
  LastLevelWon = false;
  Instance = nullptr;
}

}  // namespace hb
