#pragma once
// The shop's save link: when each chest opens for free again.
#include <string>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class ShopControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::RealTimeDelays::TableName;
  const std::string entryID = Initial_KEYS::RealTimeDelays::ShopController::EntryName;
  const std::string smallTreasureId = Initial_KEYS::RealTimeDelays::ShopController::_SmallTreasureAvailableAt;
  const std::string bigTreasureId = Initial_KEYS::RealTimeDelays::ShopController::_BigTreasureAvailableAt;

  void SaveValuesToDatabase(const std::string& smallTreasureAvailableAt, const std::string& bigTreasureAvailableAt);

  // The store's transactions already credited, kept apart from the progress (a reset leaves them): a purchase
  // delivered again is credited once. Recording one writes the save file at once.
  static constexpr const char* purchasesTableID = "Purchases";
  static constexpr const char* creditedEntryID = "Credited";
  bool WasCredited(const std::string& transactionId) const;
  void RecordCredited(const std::string& transactionId);

 protected:
  void ReadValues(DatabaseController& database) override;
};

}  // namespace hb
