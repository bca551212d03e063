/*
 * Carries progress between the database and the player classes: reading pushes stored values into
 * PlayerController and the spawn controller, saving writes back what the caller passes. Both
 * savers give up when no writable database is returned, leaving the values in memory only.
 */
#include "player/player_controller_database_linking.hpp"

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"

namespace hb {

void PlayerControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  // A new player's runtime database has no gold yet: the scene's starting gold applies, whatever the initial
  // database holds.
  const bool noMoneySaved = !database.ValueExists<int>(tableID, entryID, moneyID);
  const int money = database.GetData<int>(tableID, entryID, moneyID);
  const int rank = database.GetData<int>(tableID, entryID, rankID);
  const int rankProgress = database.GetData<int>(tableID, entryID, rankProgressID);
  // The flag swaps in the starting gold only if a controller instance exists by now; otherwise
  // `money` is used as read. Negative amounts become 0 and a rank below 1 becomes 1.
  PlayerController::SetLoadedData(money, rank, rankProgress, noMoneySaved);
}

void PlayerControllerDatabaseLinking::SaveValuesToDatabase(int money, int rank, int rankProgress) {
  DatabaseController* database = WritableDatabase("The gold and rank are");
  if (!database) return;
  database->SetData(tableID, entryID, moneyID, money);
  database->SetData(tableID, entryID, rankID, rank);
  database->SetData(tableID, entryID, rankProgressID, rankProgress);
}

void CharacterSpawnControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  const std::string character = database.GetData<std::string>(tableID, entryID, selectedCharacterID);
  // Without a spawn controller on this same object, the stored selection is dropped.
  if (PlayerSpawnController* spawner = gameObject().GetComponent<PlayerSpawnController>()) {
    spawner->SetSelectedCharacter(character);
  }
}

void CharacterSpawnControllerDatabaseLinking::SaveValuesToDatabase(const std::string& character) {
  DatabaseController* database = WritableDatabase("The selected hero is");
  if (!database) return;
  Debug::Log("Saving " + character);
  database->SetData(tableID, entryID, selectedCharacterID, character);
  // Must follow SetData, so that the save includes the new selection.
  database->SaveDatabase();
}

}  // namespace hb
