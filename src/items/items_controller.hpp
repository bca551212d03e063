#pragma once
// The player's equipment between runs: the owned items in order of acquisition, at most one equipped per slot,
// the bonuses they add to the hero, selling, upgrading, the "new" marks and the preview tile every item list shows.
// Every change the player makes is written through the item save link at once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/class_state.hpp"
#include "items/shop_item.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

class GameObject;
class ItemControllerDatabaseLinking;
struct Sprite;

// One owned item. Items have no identifier: two items of the same template, rarity and level are still two items,
// and every lookup compares the objects themselves.
using ShopItemRef = std::shared_ptr<ShopItem>;

// A treasure's chances of each rarity, in stored order (weights need not add up to 1).
using RarityWeights = std::vector<std::pair<ItemRarity, float>>;

class ItemsController : public Component {
 public:
  static const std::map<ItemRarity, int>& RarityToStatModifierMap();
  static const std::map<ItemRarity, int>& RarityToSellPriceMap();
  // The price to upgrade an item *to* the rarity; nothing is upgraded to Normal.
  static const std::map<ItemRarity, int>& PriceToUpgradeItemToRarity();

  // Scene data.
  std::vector<const ShopItemSO*> itemTemplates;
  ObjectTemplate itemPreviewTemplate;  // its root carries a UIShopItemPreviewElement
  std::map<ItemRarity, const Sprite*> itemRarityBackgrounds;
  std::map<ItemType, const Sprite*> itemTypeIcons;

  static ItemsController* Instance() { return instance_; }

  static ItemRarity RandomRarityFromTresure(const RarityWeights& weights);
  ShopItemRef CreateRandomItemFromTresure(const RarityWeights& weights);
  ShopItemRef CreateRandomItem(ItemRarity rarity, int level, bool saveData);
  // None when no template has that identifier.
  ShopItemRef CreateItem(const std::string& templateID, ItemRarity rarity, int level, bool isNew, bool saveData);
  void EquipItem(const ShopItemRef& item, bool saveData);
  void UnequipItem(ItemType type);
  ShopItemRef EquippedItem(ItemType type) const;
  bool IsEquipped(const ShopItem* item) const;
  void SellItem(const ShopItemRef& item);
  void ChangeItemRarity(const ShopItemRef& item, ItemRarity rarity);
  int EquippedItemsAttackModifier() const;
  int EquippedItemsDefenseModifier() const;
  int EquippedItemsHPModifier() const;
  int OwnedItemsCount() const { return static_cast<int>(ownedItems.size()); }
  ShopItemRef GetOwnedItem(int index) const;
  int IndexOf(const ShopItem* item) const;  // -1 when not owned
  bool NewItemsOfType(ItemType type) const;
  void RemoveNewStatusFromAllOwnedItems();
  void RemoveNewStatusFromAllOwnedItems(ItemType type);
  // A new tile for the item, without a parent: the caller places it and destroys it later.
  GameObject& GetItemPreviewObject(const ShopItem& item, bool includeNewItemIndicator, bool includeEquippedFrame);
  const ShopItemSO* FindTemplate(const std::string& templateID) const;

  // The rarity from its name in any letter case; throws std::invalid_argument "<text> is not a valid rarity".
  static ItemRarity StringToItemRarity(const std::string& text);
  static Color GetColorFromRarity(ItemRarity rarity);

  // Puts the equipment's bonuses on the hero's Attack, Defense and MaxHP (the "Items" modifiers).
  void UpdatePlayerStats() const;
  // The loaded collection replaces the one held (a load after a reset or a second load starts afresh).
  void ClearCollection();

  void Awake() override;
  void OnDestroy() override;

  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"ItemsController", &ResetStatics};

 private:
  void Save();
  void OnDatabaseReset();
  // The sum of one statistic over the equipped items.
  int EquippedTotal(int (ShopItem::*statistic)() const) const;

  std::vector<ShopItemRef> ownedItems;
  std::map<ItemType, ShopItemRef> equippedItems;
  Ref<ItemControllerDatabaseLinking> databaseLinking;
  inline static ItemsController* instance_ = nullptr;
};

}  // namespace hb
