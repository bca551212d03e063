/*
 * Carries level progress between the database and LevelController. On loading, everything is
 * collected into local containers and handed to LevelController::SetLoadedData in one call; on
 * saving, the caller passes its state in and it is set value by value. The world's id is the value
 * name under both the best times and the unlocked entry.
 */
#include "level/level_controller_database_linking.hpp"

#include <utility>

#include "level/level_controller.hpp"
#include "level/level_so.hpp"

namespace hb {

void LevelControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  std::map<std::string, float> bestTimes;
  for (const std::string& world : database.GetEntryValues(tableID, entryBestTimesID)) {
    bestTimes[world] = database.GetData<float>(tableID, entryBestTimesID, world);
  }
  std::vector<std::pair<std::string, bool>> unlocked;
  for (const std::string& world : database.GetEntryValues(tableID, entryUnlockedID)) {
    unlocked.emplace_back(world, database.GetData<bool>(tableID, entryUnlockedID, world));
  }
  // GetData throws when neither database holds the value; SetLoadedData is then not reached, so no
  // part of the progress is applied.
  const int lastSelectedWorld = database.GetData<int>(tableID, preferencesEntryID, lastSelectedWorldID);
  LevelController::SetLoadedData(bestTimes, unlocked, lastSelectedWorld);
}

void LevelControllerDatabaseLinking::SaveValuesToDatabase(const std::map<std::string, float>& bestTimes,
                                                          const std::vector<LevelSO*>& levels, int lastSelectedWorld) {
  DatabaseController* database = WritableDatabase("The worlds' progress is");
  if (!database) return;
  for (const auto& [world, seconds] : bestTimes) database->SetData(tableID, entryBestTimesID, world, seconds);
  for (LevelSO* level : levels) database->SetData(tableID, entryUnlockedID, level->LevelID, level->Unlocked());
  database->SetData(tableID, preferencesEntryID, lastSelectedWorldID, lastSelectedWorld);
  // Only requests the write; the file follows in LateUpdate.
  database->SaveDatabase();
}

}  // namespace hb
