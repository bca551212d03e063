#pragma once
// The audio controller's save link: the music and effect switches, kept in the settings (a progress reset keeps
// them). A loaded switch that differs from the controller's is applied through the controller's own switch, so
// the music stops or the effects fall silent exactly as when the player presses it.
#include <string>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class AudioControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::Settings::TableName;
  const std::string entryID = Initial_KEYS::Settings::AudioController::EntryName;
  const std::string musicOnId = Initial_KEYS::Settings::AudioController::_MusicOn;
  const std::string sfxOnId = Initial_KEYS::Settings::AudioController::_SfxOn;

  void SaveToDatabase(bool musicOn, bool sfxOn);

 protected:
  void ReadValues(DatabaseController& database) override;
};

}  // namespace hb
