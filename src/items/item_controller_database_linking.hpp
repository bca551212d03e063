#pragma once
// The equipment's save link: table "Items", one entry "Item<N>" per owned item, in the order of the collection.
#include <map>
#include <string>
#include <vector>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class ShopItem;

class ItemControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::Items::TableName;
  static constexpr const char* templateIDField = "TemplateID";
  static constexpr const char* rarityField = "Rarity";
  static constexpr const char* levelField = "Level";
  static constexpr const char* equippedField = "Equipped";
  static constexpr const char* isNewField = "IsNew";

  struct StoredItem {
    const ShopItem* item;
    bool equipped;
  };
  // Rewrites the whole table from the collection and asks for a write. Entries that could not be read at load
  // follow the items, unchanged, so a save never drops what a player (or a newer build) put there.
  void SaveValuesToDatabase(const std::vector<StoredItem>& items);

  // The entries passed over at the last load, for the log and the tests.
  int KeptUnreadableEntries() const { return static_cast<int>(unreadable_.size()); }

 protected:
  void ReadValues(DatabaseController& database) override;

 private:
  using RawEntry = std::vector<std::pair<std::string, SaveValue>>;
  RawEntry ReadRaw(DatabaseController& database, const std::string& entry) const;
  std::vector<RawEntry> unreadable_;
};

}  // namespace hb
