/*
 * Works out an owned item's bonuses and display name, and converts rarities and slots to and from
 * their names. Bonuses are computed from template, rarity and level on each call, so a changed
 * rarity takes effect at once. The name tables are indexed by enum value and must keep the enums'
 * order and length.
 */
#include "items/shop_item.hpp"

#include <cctype>

#include "items/items_controller.hpp"
#include "platform/localization.hpp"
#include "player/whole_numbers.hpp"

namespace hb {
namespace {

int Statistic(int base, ItemRarity rarity, int level) {
  // A statistic the template does not give stays 0 at any rarity or level.
  if (base == 0) return 0;
  const int bonus = ItemsController::RarityToStatModifierMap().at(rarity);
  // Base 10 with a rarity bonus of 5 at level 3 gives 10 + 5 + 2 = 17; level 1 adds nothing.
  return SaturatingAdd(SaturatingAdd(base, bonus), SaturatingSub(level, 1));
}

std::string Upper(const std::string& text) {
  std::string upper = text;
  // toupper is undefined for negative values, which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

constexpr const char* kRarityNames[] = {"Normal", "Good", "Best", "Rare", "Legendary"};
constexpr const char* kTypeNames[] = {"Weapon", "Accessory", "Feet", "Head", "Torso", "Legs"};

}  // namespace

ShopItem::ShopItem(ItemRarity itemRarity, int level, const ShopItemSO* itemTemplate, bool isNew)
    : _isNew(isNew), _itemRarity(itemRarity), _level(level), _itemTemplate(itemTemplate) {}

int ShopItem::AttackModifier() const { return Statistic(_itemTemplate->AttackModifier(), _itemRarity, _level); }

int ShopItem::DefenceModifier() const { return Statistic(_itemTemplate->DefenceModifier(), _itemRarity, _level); }

int ShopItem::HpModifier() const { return Statistic(_itemTemplate->HpModifier(), _itemRarity, _level); }

std::string ShopItem::FullName() const {
  // Rarity Rare looks up "UI.ITEM_RARE".
  return Localization::Translate("UI.ITEM_" + Upper(ItemRarityName(_itemRarity))) + " " +
         Localization::Translate(_itemTemplate->NameLocalizationKey());
}

const char* ItemRarityName(ItemRarity rarity) {
  const int i = static_cast<int>(rarity);
  return i >= 0 && i < ShopItem::kRarityCount ? kRarityNames[i] : "?";
}

const char* ItemTypeName(ItemType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < ShopItem::kTypeCount ? kTypeNames[i] : "?";
}

// Letter case must match exactly here, unlike in TryItemRarity.
std::optional<ItemType> ItemTypeFromName(const std::string& name) {
  for (int i = 0; i < ShopItem::kTypeCount; ++i) {
    if (name == kTypeNames[i]) return static_cast<ItemType>(i);
  }
  return std::nullopt;
}

std::optional<ItemRarity> TryItemRarity(const std::string& text) {
  const std::string upper = Upper(text);
  for (int i = 0; i < ShopItem::kRarityCount; ++i) {
    if (upper == Upper(kRarityNames[i])) return static_cast<ItemRarity>(i);
  }
  return std::nullopt;
}

}  // namespace hb
