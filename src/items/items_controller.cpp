/*
 * Holds the owned items and the equipped item of each type as shared objects, and turns them into
 * hero modifiers, save data and list tiles. A player's change alters those objects, refreshes the
 * three hero modifiers where equipment may be affected, and ends in Save, which hands the whole
 * collection to the save link. Loading runs the other way: the link clears the collection, then
 * creates and equips items with saving off. Treasure finds draw a rarity, a level and a template
 * in turn before joining the same list.
 */
#include "items/items_controller.hpp"

#include <algorithm>
#include <stdexcept>

#include "items/item_controller_database_linking.hpp"
#include "items/ui_shop_item_preview_element.hpp"
#include "persistence/database_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/ui_graphic.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "player/whole_numbers.hpp"

namespace hb {
namespace {

constexpr const char* kItemsModifier = "Items";

}  // namespace

const std::map<ItemRarity, int>& ItemsController::RarityToStatModifierMap() {
  static const std::map<ItemRarity, int> map{{ItemRarity::Normal, 0}, {ItemRarity::Good, 2}, {ItemRarity::Best, 4},
                                             {ItemRarity::Rare, 6}, {ItemRarity::Legendary, 8}};
  return map;
}

const std::map<ItemRarity, int>& ItemsController::RarityToSellPriceMap() {
  static const std::map<ItemRarity, int> map{{ItemRarity::Normal, 5}, {ItemRarity::Good, 10}, {ItemRarity::Best, 15},
                                             {ItemRarity::Rare, 20}, {ItemRarity::Legendary, 25}};
  return map;
}

// Normal has no row, so at() on it would throw; look it up with find when the rarity may be
// Normal.
const std::map<ItemRarity, int>& ItemsController::PriceToUpgradeItemToRarity() {
  static const std::map<ItemRarity, int> map{
      {ItemRarity::Good, 50}, {ItemRarity::Best, 65}, {ItemRarity::Rare, 80}, {ItemRarity::Legendary, 100}};
  return map;
}

void ItemsController::Awake() {
  // The first controller to wake stays the instance. A later one leaves before it registers for
  // the reset event.
  if (instance_ && instance_ != this) {
    Destroy(*this);
    return;
  }
  instance_ = this;
  DatabaseController::RegisterOnDatabaseResetEvent(*this, [this] { OnDatabaseReset(); });
}

void ItemsController::OnDestroy() {
  // A duplicate destroyed from Awake must not clear the pointer to the controller that is still in
  // use.
  if (instance_ == this) instance_ = nullptr;
}

// Draws a point on the line of summed weights and returns the rarity whose stretch holds it. With
// weights 50, 30 and 20 the total is 100; a draw of 65 passes the first sum, 50, and stops at the
// second, 80.
ItemRarity ItemsController::RandomRarityFromTresure(const RarityWeights& weights) {
  float total = 0.0f;
  for (const auto& [rarity, weight] : weights) total += weight;
  const float draw = Random::Range(0.0f, total);
  float sum = 0.0f;
  for (const auto& [rarity, weight] : weights) {
    sum += weight;
    if (draw <= sum) return rarity;
  }
  // Both loops add the weights in the same order, so a draw up to the total finds its rarity
  // above; an empty list ends here.
  throw std::runtime_error("Something went wrong with Treasure rarity randomization");
}

ShopItemRef ItemsController::CreateRandomItemFromTresure(const RarityWeights& weights) {
  const ItemRarity rarity = RandomRarityFromTresure(weights);
  const int rank = PlayerController::CurrentRank();
  // Rank 10 gives a lowest level of 7 and a draw of 7 to 9; rank 2 gives 1 and can only draw 1.
  const int lowest = std::max(rank - 3, 1);
  // One to three levels below the rank, never below 1; a rank-1 player finds level-1 items.
  const int level = lowest < rank ? Random::Range(lowest, rank) : 1;
  return CreateRandomItem(rarity, level, true);
}

ShopItemRef ItemsController::CreateRandomItem(ItemRarity rarity, int level, bool saveData) {
  // Checked first because an empty list has no valid index to draw.
  if (itemTemplates.empty()) throw std::runtime_error("There are no item templates to draw from");
  const ShopItemSO* drawn = itemTemplates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(itemTemplates.size())))];
  ownedItems.push_back(std::make_shared<ShopItem>(rarity, level, drawn, true));
  if (saveData) Save();
  return ownedItems.back();
}

const ShopItemSO* ItemsController::FindTemplate(const std::string& templateID) const {
  for (const ShopItemSO* candidate : itemTemplates) {
    if (candidate->ID() == templateID) return candidate;
  }
  return nullptr;
}

ShopItemRef ItemsController::CreateItem(const std::string& templateID, ItemRarity rarity, int level, bool isNew,
                                        bool saveData) {
  const ShopItemSO* found = FindTemplate(templateID);
  if (!found) return nullptr;
  ownedItems.push_back(std::make_shared<ShopItem>(rarity, level, found, isNew));
  // The load passes false: a save at this point would rewrite the table from a half-filled
  // collection while later entries are still to be read.
  if (saveData) Save();
  return ownedItems.back();
}

void ItemsController::EquipItem(const ShopItemRef& item, bool saveData) {
  if (!item) return;
  // Assigning to the slot displaces the item worn before, which stays in ownedItems. The new item
  // should be owned already, since Save walks ownedItems only.
  equippedItems[item->ItemTemplate()->GetItemType()] = item;
  UpdatePlayerStats();
  if (saveData) Save();
}

void ItemsController::UnequipItem(ItemType type) {
  equippedItems.erase(type);
  UpdatePlayerStats();
  Save();
}

ShopItemRef ItemsController::EquippedItem(ItemType type) const {
  const auto found = equippedItems.find(type);
  return found == equippedItems.end() ? nullptr : found->second;
}

// Compares addresses, so a twin with the same template, rarity and level does not count as
// equipped.
bool ItemsController::IsEquipped(const ShopItem* item) const {
  if (!item) return false;
  const ShopItemRef equipped = EquippedItem(item->ItemTemplate()->GetItemType());
  return equipped.get() == item;
}

void ItemsController::SellItem(const ShopItemRef& item) {
  if (!item) return;
  // The slot is emptied first; otherwise it would keep the sold item alive and its bonuses on the
  // hero. This step saves with the item still listed, and the save at the end writes the list
  // without it.
  if (IsEquipped(item.get())) UnequipItem(item->ItemTemplate()->GetItemType());
  std::erase(ownedItems, item);
  // The price depends on the rarity alone, and the gold multiplier does not apply.
  PlayerController::CollectGold(RarityToSellPriceMap().at(item->Rarity()), false);
  Save();
}

// Takes no gold: charging the upgrade price is left to the caller. For an item that is not worn
// the refreshed totals come out the same.
void ItemsController::ChangeItemRarity(const ShopItemRef& item, ItemRarity rarity) {
  if (!item) return;
  item->SetRarity(rarity);
  UpdatePlayerStats();
  Save();
}

// The member pointer picks the statistic, so one loop serves all three totals; with nothing
// equipped the result is 0.
int ItemsController::EquippedTotal(int (ShopItem::*statistic)() const) const {
  int total = 0;
  for (const auto& [type, item] : equippedItems) total = SaturatingAdd(total, ((*item).*statistic)());
  return total;
}

int ItemsController::EquippedItemsAttackModifier() const { return EquippedTotal(&ShopItem::AttackModifier); }

int ItemsController::EquippedItemsDefenseModifier() const { return EquippedTotal(&ShopItem::DefenceModifier); }

int ItemsController::EquippedItemsHPModifier() const { return EquippedTotal(&ShopItem::HpModifier); }

ShopItemRef ItemsController::GetOwnedItem(int index) const {
  // The range is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || index >= OwnedItemsCount()) return nullptr;
  return ownedItems[static_cast<std::size_t>(index)];
}

// The position holds only until an earlier item is sold, which moves the later ones down.
int ItemsController::IndexOf(const ShopItem* item) const {
  for (std::size_t i = 0; i < ownedItems.size(); ++i) {
    if (ownedItems[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

bool ItemsController::NewItemsOfType(ItemType type) const {
  return std::any_of(ownedItems.begin(), ownedItems.end(), [type](const ShopItemRef& item) {
    return item->IsNew() && item->ItemTemplate()->GetItemType() == type;
  });
}

void ItemsController::RemoveNewStatusFromAllOwnedItems() {
  for (const ShopItemRef& item : ownedItems) item->SetIsNewStatus(false);
  Save();
}

void ItemsController::RemoveNewStatusFromAllOwnedItems(ItemType type) {
  for (const ShopItemRef& item : ownedItems) {
    if (item->ItemTemplate()->GetItemType() == type) item->SetIsNewStatus(false);
  }
  Save();
}

// Each part of the tile is optional, and a rarity or type without a sprite leaves the template's
// own. Pass the owned object itself, not a copy, because the equipped frame depends on its
// address.
GameObject& ItemsController::GetItemPreviewObject(const ShopItem& item, bool includeNewItemIndicator,
                                                  bool includeEquippedFrame) {
  GameObject& tile = Instantiate(itemPreviewTemplate, {0.0f, 0.0f, 0.0f});
  UIShopItemPreviewElement* element = tile.GetComponent<UIShopItemPreviewElement>();
  if (!element) return tile;
  const auto background = itemRarityBackgrounds.find(item.Rarity());
  if (element->Background && background != itemRarityBackgrounds.end()) element->Background->sprite = background->second;
  if (element->Preview) element->Preview->sprite = item.ItemTemplate()->GetSprite();
  const auto icon = itemTypeIcons.find(item.ItemTemplate()->GetItemType());
  if (element->TypeIcon && icon != itemTypeIcons.end()) element->TypeIcon->sprite = icon->second;
  if (element->LevelLabel) element->LevelLabel->text = std::to_string(item.Level());
  if (element->NewItemIndicator) element->NewItemIndicator->SetActive(includeNewItemIndicator && item.IsNew());
  if (element->EquippedFrame) element->EquippedFrame->SetActive(includeEquippedFrame && IsEquipped(&item));
  return tile;
}

ItemRarity ItemsController::StringToItemRarity(const std::string& text) {
  if (const std::optional<ItemRarity> rarity = TryItemRarity(text)) return *rarity;
  throw std::invalid_argument(text + " is not a valid rarity");
}

Color ItemsController::GetColorFromRarity(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Normal:
      return Color::Hex(0xD0D0D0);
    case ItemRarity::Good:
      return Color::Hex(0x72FFD5);
    case ItemRarity::Best:
      return Color::Hex(0x7EF1FF);
    case ItemRarity::Rare:
      return Color::Hex(0xEDB9FF);
    case ItemRarity::Legendary:
      return Color::Hex(0xFFD632);
  }
  // Reached only by a value outside the enumerators above, such as one cast from an int.
  throw std::invalid_argument("not a rarity: " + std::to_string(static_cast<int>(rarity)));
}

void ItemsController::UpdatePlayerStats() const {
  // Always written, also as 0: the "Items" modifier replaces the one before, so the hero keeps no bonus of an
  // item taken off.
  PlayerController::Attack.AddModifier(
      Modifier(kItemsModifier, kItemsModifier, ModifierType::Additive, static_cast<float>(EquippedItemsAttackModifier())));
  PlayerController::Defense.AddModifier(
      Modifier(kItemsModifier, kItemsModifier, ModifierType::Additive, static_cast<float>(EquippedItemsDefenseModifier())));
  PlayerController::MaxHP.AddModifier(
      Modifier(kItemsModifier, kItemsModifier, ModifierType::Additive, static_cast<float>(EquippedItemsHPModifier())));
}

// Leaves the hero's modifiers alone, so callers follow it with UpdatePlayerStats.
void ItemsController::ClearCollection() {
  ownedItems.clear();
  equippedItems.clear();
}

// Does not save: writing the empty collection would keep an empty table, and reads would then no
// longer fall back to the starting items.
void ItemsController::OnDatabaseReset() {
  ClearCollection();
  // The bonuses of the items that are gone go with them.
  UpdatePlayerStats();
}

void ItemsController::Save() {
  // Looked up on first use and then remembered. Without a link on the object, changes live in
  // memory only.
  if (!databaseLinking) databaseLinking = gameObject().GetComponent<ItemControllerDatabaseLinking>();
  if (!databaseLinking) return;
  std::vector<ItemControllerDatabaseLinking::StoredItem> items;
  items.reserve(ownedItems.size());
  // List order becomes the entry order, Item0, Item1 and so on. The raw pointers hold because
  // ownedItems keeps the items alive during the call.
  for (const ShopItemRef& item : ownedItems) items.push_back({item.get(), IsEquipped(item.get())});
  databaseLinking->SaveValuesToDatabase(items);
}

void ItemsController::ResetStatics() { instance_ = nullptr; }

}  // namespace hb
