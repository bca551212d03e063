#pragma once
// The panels of the item list: an item's details (equip, take off, sell, upgrade, each sale or upgrade confirmed
// first), the upgrade's preview, and the results of a sale and of an upgrade.
#include <functional>

#include "items/items_controller.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class GameObject;
class Transform;
class UIText;

// The colour of a statistic that the item raises.
inline constexpr Color kPositiveStatisticColor{0.0f, 1.0f, 0.2588f, 1.0f};

// "ATK 12" in the positive colour, or "ATK -" for nothing; the level as "LEVEL 3"; the name in its rarity's colour.
void ShowItemStatistics(const ShopItem& item, UIText* attack, UIText* defence, UIText* hp, Color positive);
void ShowItemLevel(const ShopItem& item, UIText* label);
void ShowItemName(const ShopItem& item, UIText* label);

class UIItemUpgradeGroup : public Component {
 public:
  Color PositiveStatisticColor = kPositiveStatisticColor;
  Transform* previewIconHolder = nullptr;
  UIText* levelLabel = nullptr;
  UIText* attackLabel = nullptr;
  UIText* defenceLabel = nullptr;
  UIText* hpLabel = nullptr;
  UIText* upgradePrizeLabel = nullptr;

  // Shows the item as it would be after the upgrade, and the price.
  void SetUp(const ShopItem& preview, int price);
};

class UIItemDetailsTab : public Component {
 public:
  Color PositiveStatisticColor = kPositiveStatisticColor;
  Transform* previewIconHolder = nullptr;
  UIText* nameLabel = nullptr;
  UIText* levelLabel = nullptr;
  UIText* attackLabel = nullptr;
  UIText* defenceLabel = nullptr;
  UIText* hpLabel = nullptr;
  GameObject* equipButton = nullptr;
  GameObject* unequipButton = nullptr;
  GameObject* bottomButtons = nullptr;
  GameObject* upgradeButton = nullptr;
  GameObject* mainGroup = nullptr;
  GameObject* confirmSellGroup = nullptr;
  UIItemUpgradeGroup* confirmUpgradeGroup = nullptr;
  UIText* sellPrizeLabel = nullptr;

  ShopItemRef currentItem;
  std::function<void()> returnToItemsView;
  std::function<void(const ShopItemRef&)> onSellAction;
  std::function<void(const ShopItemRef&)> onUpgradeAction;

  void SetUp(const ShopItemRef& item, std::function<void()> returnAction,
             std::function<void(const ShopItemRef&)> sellAction, std::function<void(const ShopItemRef&)> upgradeAction);
  void Hide();
  // What the panel shows: "main", "confirmSell" or "confirmUpgrade".
  const char* View() const;

  void OnEquipButtonClicked();
  void OnUnequipButtonClicked();
  void OnSellButtonClicked();
  void OnCancelSellButtonClicked();
  void OnConfirmSellButtonClicked();
  void OnUpgradeButtonClicked();
  void OnCancelUpgradeButtonClicked();
  void OnConfirmUpgradeButtonClicked();

 private:
  void ShowMain(bool shown);
};

class UIItemSoldTab : public Component {
 public:
  Transform* previewIconHolder = nullptr;
  UIText* nameLabel = nullptr;
  UIText* sellPrizeLabel = nullptr;
  std::function<void()> returnToItemsView;

  void SetUp(const ShopItem& item, int price, std::function<void()> returnAction);
  void OnSoldConfirmButtonClicked();
};

class UIItemUpgradedTab : public Component {
 public:
  Transform* previewIconHolderOld = nullptr;
  UIText* nameLabelOld = nullptr;
  Transform* previewIconHolderNew = nullptr;
  UIText* nameLabelNew = nullptr;
  std::function<void()> returnToItemsView;

  void SetUp(const ShopItem& before, const ShopItem& after, std::function<void()> returnAction);
  void OnUpgradedConfirmButtonClicked();
};

}  // namespace hb
