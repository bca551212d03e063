/*
 * Declares the link through which LevelController's progress enters and leaves the database;
 * ReadValues and SaveValuesToDatabase address it through the same key strings.
 */
#pragma once
// The level controller's save link: best times, unlocked worlds and the last selected world.
#include <map>
#include <string>
#include <vector>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class LevelSO;

class LevelControllerDatabaseLinking : public DatabaseLinking {
 public:
  // These names are the addresses inside the save: after changing one, values already stored under
  // the old name are no longer found.
  const std::string tableID = Initial_KEYS::LevelProgression::TableName;
  const std::string entryBestTimesID = Initial_KEYS::LevelProgression::BestTimes::EntryName;
  const std::string entryUnlockedID = Initial_KEYS::LevelProgression::UnlockedState::EntryName;
  const std::string preferencesEntryID = Initial_KEYS::LevelProgression::Preferences::EntryName;
  const std::string lastSelectedWorldID = Initial_KEYS::LevelProgression::Preferences::_LastSelectedWorldIndex;

  void SaveValuesToDatabase(const std::map<std::string, float>& bestTimes, const std::vector<LevelSO*>& levels,
                            int lastSelectedWorld);

 protected:
  void ReadValues(DatabaseController& database) override;
};

}  // namespace hb
