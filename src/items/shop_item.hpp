#pragma once
// Equipment: the item templates (records), one owned item, its rarity and slot.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/math.hpp"
#include "platform/object.hpp"

namespace hb {

class SkillSO;
struct Sprite;

class ShopItemSO;

class ShopItem {
 public:
  // The numeric order is the upgrade order: an upgrade goes to the value plus one.
  enum class ItemRarity : int32_t { Normal = 0, Good = 1, Best = 2, Rare = 3, Legendary = 4 };
  // One value per equipment slot.
  enum class ItemType : int32_t { Weapon = 0, Accessory = 1, Feet = 2, Head = 3, Torso = 4, Legs = 5 };
  static constexpr int kRarityCount = 5;
  static constexpr int kTypeCount = 6;

  ShopItem(ItemRarity itemRarity, int level, const ShopItemSO* itemTemplate, bool isNew);

  ItemRarity Rarity() const { return _itemRarity; }
  int Level() const { return _level; }
  const ShopItemSO* ItemTemplate() const { return _itemTemplate; }
  bool IsNew() const { return _isNew; }
  void SetIsNewStatus(bool isNew) { _isNew = isNew; }
  void SetRarity(ItemRarity rarity) { _itemRarity = rarity; }

  // The statistic bonuses: 0 when the template gives none, else base + the rarity's bonus + level - 1.
  int AttackModifier() const;
  int DefenceModifier() const;
  int HpModifier() const;
  // "<rarity word> <item name>", both localised.
  std::string FullName() const;

 private:
  bool _isNew = true;
  ItemRarity _itemRarity = ItemRarity::Normal;
  int _level = 1;
  const ShopItemSO* _itemTemplate = nullptr;
};

using ItemRarity = ShopItem::ItemRarity;
using ItemType = ShopItem::ItemType;

// The names as the save data keeps them ("Normal" .. "Legendary", "Weapon" .. "Legs").
const char* ItemRarityName(ItemRarity rarity);
const char* ItemTypeName(ItemType type);
std::optional<ItemType> ItemTypeFromName(const std::string& name);
// The rarity from its name in any letter case, or none.
std::optional<ItemRarity> TryItemRarity(const std::string& text);

// An item template: a read-only data record.
class ShopItemSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  const std::string& ID() const { return _id; }
  const std::string& NameLocalizationKey() const { return _nameLocalizationKey; }
  ItemType GetItemType() const { return _itemType; }
  const Sprite* GetSprite() const { return _sprite; }
  int AttackModifier() const { return _attackModifier; }
  int DefenceModifier() const { return _defenceModifier; }
  int HpModifier() const { return _hpModifier; }
  SkillSO* SkillGranted() const { return _skillGranted; }

  // Filled by the record loader.
  std::string _id;
  std::string _nameLocalizationKey;
  ItemType _itemType = ItemType::Weapon;
  const Sprite* _sprite = nullptr;
  int _attackModifier = 0;
  int _defenceModifier = 0;
  int _hpModifier = 0;
  SkillSO* _skillGranted = nullptr;
};

}  // namespace hb
