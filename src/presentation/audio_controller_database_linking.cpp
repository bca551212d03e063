/*
 * Carries the two sound switches between the saved settings and the audio controller's static
 * flags, in both directions.
 */
#include "presentation/audio_controller_database_linking.hpp"

#include "presentation/audio_controller.hpp"

namespace hb {

void AudioControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  // Both values are read before either is applied, since applying the music switch saves the
  // current effects flag over the stored one.
  const bool musicOn = database.GetData<bool>(tableID, entryID, musicOnId);
  const bool sfxOn = database.GetData<bool>(tableID, entryID, sfxOnId);
  ValuesRead();  // a switch applied saves both flags at once
  // The switches toggle, so an equal value must be left alone.
  if (musicOn != AudioController::MusicOn) AudioController::SwitchMusicOnStatus();
  if (sfxOn != AudioController::SFXOn) AudioController::SwitchSFXOnStatus();
}

void AudioControllerDatabaseLinking::SaveToDatabase(bool musicOn, bool sfxOn) {
  DatabaseController* database = WritableDatabase("The sound switches are");
  if (!database) return;
  database->SetData(tableID, entryID, musicOnId, musicOn);
  database->SetData(tableID, entryID, sfxOnId, sfxOn);
  database->SaveDatabase();
}

}  // namespace hb
