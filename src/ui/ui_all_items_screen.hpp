#pragma once
// The owned items of one slot, or of all slots, as tiles in order of acquisition. A tap on a tile opens its
// details; the details, sold and upgraded panels are views of this one screen. New marks are cleared when the
// player leaves the list, not while browsing it.
#include <functional>
#include <optional>
#include <string>

#include "items/items_controller.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class GameObject;
class Transform;
class UIItemDetailsTab;
class UIItemSoldTab;
class UIItemUpgradedTab;
class UIImage;
class UIText;
class UITopBar;

class UIAllItemsScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIAllItemsScreen";
  static constexpr const char* kItemCategory = "ItemCategory";

  // Interface parts, filled by Build.
  UIImage* Background = nullptr;  // the drifting menu backdrop
  UIItemDetailsTab* ItemDetailsTab = nullptr;
  GameObject* ListTab = nullptr;
  UIItemSoldTab* ItemSoldTab = nullptr;
  UIItemUpgradedTab* ItemUpgradedTab = nullptr;
  GameObject* BottomButtons = nullptr;
  UIText* TitleLabel = nullptr;
  Transform* ItemHolderContent = nullptr;
  GameObject* EmptyListLabel = nullptr;
  UITopBar* topBar = nullptr;  // gold and rank; its gold channel is scene data

  std::optional<ItemType> currentCategory;
  std::function<void()> clearNewStatusFromItems;

  static UIAllItemsScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnBackButtonClicked();

  // What the screen shows: "list", "details", "sold" or "upgraded" (the details view names its own sub-view).
  std::string View() const;

  // Lays out the list for a slot, or for every item.
  void SetUpForCategory(ItemType type);
  void SetUpForAllItems();

 private:
  void CommonSetUp();
  void ListItems(const std::optional<ItemType>& type);
  void RebuildList();
  void OpenDetails(const ShopItemRef& item);
  void SellItem(const ShopItemRef& item);
  void UpgradeItem(const ShopItemRef& item);
};

}  // namespace hb
