/*
 * Moves the chest times and the credited store transactions between the shop and the save
 * database. Times pass through as plain text, so parsing and fallbacks stay with the
 * ShopController on the same game object. Each transaction is stored under its own id, and only
 * its presence is tested.
 */
#include "items/shop_controller_database_linking.hpp"

#include <vector>

#include "items/shop_controller.hpp"
#include "platform/game_object.hpp"

namespace hb {

void ShopControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  const std::string small = database.GetData<std::string>(tableID, entryID, smallTreasureId);
  const std::string big = database.GetData<std::string>(tableID, entryID, bigTreasureId);
  if (ShopController* shop = gameObject().GetComponent<ShopController>()) shop->SetChestsAvailableAtTimes(small, big);
}

void ShopControllerDatabaseLinking::SaveValuesToDatabase(const std::string& smallTreasureAvailableAt,
                                                         const std::string& bigTreasureAvailableAt) {
  DatabaseController* database = WritableDatabase("The treasures' times are");
  if (!database) return;
  // Both times are set before the single save, so they are stored as a pair.
  database->SetData(tableID, entryID, smallTreasureId, smallTreasureAvailableAt);
  database->SetData(tableID, entryID, bigTreasureId, bigTreasureAvailableAt);
  database->SaveDatabase();
}

bool ShopControllerDatabaseLinking::WasCredited(const std::string& transactionId) const {
  const DatabaseController* database = databaseController();
  return database && database->ValueExists<bool>(purchasesTableID, creditedEntryID, transactionId);
}

void ShopControllerDatabaseLinking::RecordCredited(const std::string& transactionId) {
  DatabaseController* database = databaseController();
  if (!database) return;
  // Only the latest are kept: a purchase is delivered again only until the store heard it was credited, which
  // follows at once.
  constexpr std::size_t kKept = 32;
  std::vector<std::string> kept = database->GetEntryValues(purchasesTableID, creditedEntryID);
  // Removes from the front of the list until 31 remain, leaving room for the new entry. With 32
  // kept, i = 0 passes (0 + 32 <= 32) and i = 1 stops; with 40, nine are removed. The list is a
  // copy, so its indexes hold during removal.
  for (std::size_t i = 0; kept.size() >= kKept && i + kKept <= kept.size(); ++i) {
    database->RemoveValue(purchasesTableID, creditedEntryID, kept[i]);
  }
  database->SetData(purchasesTableID, creditedEntryID, transactionId, true);
  database->SaveNow();
}

}  // namespace hb
