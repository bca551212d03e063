#include "items/item_controller_database_linking.hpp"

#include "items/items_controller.hpp"
#include "platform/log.hpp"
#include "platform/quoted_text.hpp"

namespace hb {

ItemControllerDatabaseLinking::RawEntry ItemControllerDatabaseLinking::ReadRaw(DatabaseController& database,
                                                                                const std::string& entry) const {
  RawEntry raw;
  for (const std::string& value : database.GetEntryValues(tableID, entry)) {
    SaveValue stored;
    if (database.GetRawValue(tableID, entry, value, stored)) raw.emplace_back(value, stored);
  }
  return raw;
}

void ItemControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  ItemsController* items = ItemsController::Instance();
  if (!items) return;
  items->ClearCollection();
  unreadable_.clear();
  for (const std::string& entry : database.GetTableEntries(tableID)) {
    // Entries that are no item (the initial database keeps one for the treasures) are passed over.
    if (!database.ValueExists<std::string>(tableID, entry, templateIDField)) continue;
    // Every value of an item is checked before it is read: a missing or mistyped value costs that entry only
    // (kept as it stands), never the items after it.
    std::string problem;
    if (!database.ValueExists<std::string>(tableID, entry, rarityField)) problem = "it has no text Rarity";
    if (!database.ValueExists<int>(tableID, entry, levelField)) problem = "it has no whole-number Level";
    if (!database.ValueExists<bool>(tableID, entry, equippedField)) problem = "it has no true/false Equipped";
    const std::string templateID = database.GetData<std::string>(tableID, entry, templateIDField);
    std::optional<ItemRarity> rarity;
    if (problem.empty()) {
      const std::string rarityText = database.GetData<std::string>(tableID, entry, rarityField);
      rarity = TryItemRarity(rarityText);
      if (!rarity) problem = QuoteInput(rarityText) + " is not a valid rarity";
    }
    if (problem.empty() && !items->FindTemplate(templateID)) problem = "there is no item template " + QuoteInput(templateID);
    if (!problem.empty()) {
      Debug::LogWarning(tableID + "." + QuoteInput(entry) + " is passed over and kept as it is: " + problem);
      unreadable_.push_back(ReadRaw(database, entry));
      continue;
    }
    int level = database.GetData<int>(tableID, entry, levelField);
    const bool equipped = database.GetData<bool>(tableID, entry, equippedField);
    const bool isNew = database.ValueExists<bool>(tableID, entry, isNewField)
                           ? database.GetData<bool>(tableID, entry, isNewField)
                           : true;
    if (level < 1) {
      Debug::LogWarning(tableID + "." + entry + ": level " + std::to_string(level) + " is read as 1");
      level = 1;
    }
    const ShopItemRef item = items->CreateItem(templateID, *rarity, level, isNew, false);
    if (equipped) items->EquipItem(item, false);
  }
  // The hero's bonuses follow what was loaded, also when nothing is equipped.
  items->UpdatePlayerStats();
}

void ItemControllerDatabaseLinking::SaveValuesToDatabase(const std::vector<StoredItem>& items) {
  DatabaseController* database = WritableDatabase("The items are");
  if (!database) return;
  database->ClearTable(tableID);
  // Kept even when empty: without the table, reads would fall back to the initial database's starting items,
  // and a player who sold everything would get them back.
  database->KeepTable(tableID);
  int position = 0;
  for (const StoredItem& stored : items) {
    const std::string entry = "Item" + std::to_string(position++);
    const ShopItem& item = *stored.item;
    database->SetData<std::string>(tableID, entry, templateIDField, item.ItemTemplate()->ID());
    database->SetData<std::string>(tableID, entry, rarityField, ItemRarityName(item.Rarity()));
    database->SetData(tableID, entry, levelField, item.Level());
    database->SetData(tableID, entry, equippedField, stored.equipped);
    database->SetData(tableID, entry, isNewField, item.IsNew());
  }
  for (const RawEntry& raw : unreadable_) {
    const std::string entry = "Item" + std::to_string(position++);
    for (const auto& [value, stored] : raw) database->SetRawValue(tableID, entry, value, stored);
  }
  database->SaveDatabase();
}

}  // namespace hb
