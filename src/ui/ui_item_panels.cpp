/*
 * Fills the item panels: the details with their sell and upgrade confirmations, and the results
 * shown after a sale or an upgrade. Shared helpers write an item's name, level, statistics and
 * tile, so the panels present items alike. The details tab keeps the current item and the
 * callbacks given to SetUp. Equipping goes straight to the items controller, while selling and
 * upgrading are handed to the callbacks once the player confirms; for an upgrade the gold is taken
 * here first.
 */
#include "ui/ui_item_panels.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/ui_graphic.hpp"
#include "player/player_controller.hpp"
#include "ui/ui_item_tile.hpp"

namespace hb {
namespace {

// A value of 12 reads "ATK 12" in the `positive` colour; zero or less reads "ATK -", so a negative
// modifier is not shown as a number.
void ShowStatistic(UIText* label, const char* prefix, int value, Color positive) {
  if (!label) return;
  if (value <= 0) {
    // The colour stays as it was: only a raised statistic is marked.
    label->text = std::string(prefix) + " -";
    return;
  }
  label->text = std::string(prefix) + " " + std::to_string(value);
  label->color = positive;
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Without a holder or an items controller nothing is placed and the holder keeps what it had.
void PlaceTile(Transform* holder, const ShopItem& item, bool equippedFrame) {
  ItemsController* items = ItemsController::Instance();
  if (!holder || !items) return;
  ui::PlaceItemTile(*holder, items->GetItemPreviewObject(item, false, equippedFrame));
}

// Calling an empty std::function throws, so a panel opened without a return action needs this
// check.
void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void ShowItemStatistics(const ShopItem& item, UIText* attack, UIText* defence, UIText* hp, Color positive) {
  ShowStatistic(attack, "ATK", item.AttackModifier(), positive);
  ShowStatistic(defence, "DEF", item.DefenceModifier(), positive);
  ShowStatistic(hp, "HP", item.HpModifier(), positive);
}

void ShowItemLevel(const ShopItem& item, UIText* label) {
  if (label) label->SetLocalized("UI.LEVEL", "", " " + std::to_string(item.Level()));
}

void ShowItemName(const ShopItem& item, UIText* label) {
  if (!label) return;
  // The label gets a function that owns a copy of the item, so it can work out the name again
  // after the caller's item is gone. Capturing the reference would leave it dangling.
  label->SetLocalized([named = item] { return named.FullName(); });
  label->color = ItemsController::GetColorFromRarity(item.Rarity());
}

// ---- upgrade preview ----

void UIItemUpgradeGroup::SetUp(const ShopItem& preview, int price) {
  // The level and figures come from the preview item, so they show the state after the upgrade.
  // The caller makes the group visible.
  ShowItemLevel(preview, levelLabel);
  ShowItemStatistics(preview, attackLabel, defenceLabel, hpLabel, PositiveStatisticColor);
  // The preview is no owned item: no equipped frame.
  PlaceTile(previewIconHolder, preview, false);
  if (upgradePrizeLabel) upgradePrizeLabel->text = std::to_string(price);
}

// ---- details ----

void UIItemDetailsTab::SetUp(const ShopItemRef& item, std::function<void()> returnAction,
                             std::function<void(const ShopItemRef&)> sellAction,
                             std::function<void(const ShopItemRef&)> upgradeAction) {
  // The callbacks and the item are stored before the null check: an empty item still replaces the
  // old ones, but leaves the panel's contents and visibility untouched.
  returnToItemsView = std::move(returnAction);
  onSellAction = std::move(sellAction);
  onUpgradeAction = std::move(upgradeAction);
  currentItem = item;
  if (!item) return;
  // Looked at: the mark goes in memory now and reaches the save with the collection's next save.
  item->SetIsNewStatus(false);
  ShowItemName(*item, nameLabel);
  ShowItemLevel(*item, levelLabel);
  ShowItemStatistics(*item, attackLabel, defenceLabel, hpLabel, PositiveStatisticColor);
  PlaceTile(previewIconHolder, *item, true);
  const ItemsController* items = ItemsController::Instance();
  // Without an items controller the item counts as not equipped, so exactly one of the two buttons
  // is offered in either case.
  const bool equipped = items && items->IsEquipped(item.get());
  SetActive(equipButton, !equipped);
  SetActive(unequipButton, equipped);
  // Legendary is the top rarity, with no next step to offer.
  SetActive(upgradeButton, item->Rarity() < ItemRarity::Legendary);
  // Hide only switches the whole tab off, so a confirmation left open on the last visit would
  // reappear with the new item if it were not closed here.
  if (confirmUpgradeGroup) confirmUpgradeGroup->gameObject().SetActive(false);
  SetActive(confirmSellGroup, false);
  SetActive(mainGroup, true);
  gameObject().SetActive(true);
}

void UIItemDetailsTab::Hide() { gameObject().SetActive(false); }

// Worked out from the groups' own active flags, with no separate state to keep in step. The answer
// is the same while the tab itself is hidden.
const char* UIItemDetailsTab::View() const {
  if (confirmSellGroup && confirmSellGroup->activeSelf()) return "confirmSell";
  if (confirmUpgradeGroup && confirmUpgradeGroup->gameObject().activeSelf()) return "confirmUpgrade";
  return "main";
}

// Leaves the confirmation groups alone; each handler switches its own group alongside this call.
void UIItemDetailsTab::ShowMain(bool shown) {
  SetActive(bottomButtons, shown);
  SetActive(mainGroup, shown);
}

// The return action runs even if nothing could be equipped. This handler does not hide the tab, so
// that is up to the return action.
void UIItemDetailsTab::OnEquipButtonClicked() {
  if (ItemsController* items = ItemsController::Instance(); items && currentItem) items->EquipItem(currentItem, true);
  Run(returnToItemsView);
}

void UIItemDetailsTab::OnUnequipButtonClicked() {
  if (ItemsController* items = ItemsController::Instance(); items && currentItem) {
    // Unequips by slot type, not by item: whatever is worn in that slot comes off.
    items->UnequipItem(currentItem->ItemTemplate()->GetItemType());
  }
  Run(returnToItemsView);
}

void UIItemDetailsTab::OnSellButtonClicked() {
  if (!currentItem) return;
  ShowMain(false);
  SetActive(confirmSellGroup, true);
  if (sellPrizeLabel) {
    // Only displays the price; the sale itself is left to onSellAction. at() throws for a rarity
    // missing from the map.
    sellPrizeLabel->text = std::to_string(ItemsController::RarityToSellPriceMap().at(currentItem->Rarity()));
  }
}

void UIItemDetailsTab::OnCancelSellButtonClicked() {
  ShowMain(true);
  SetActive(confirmSellGroup, false);
}

void UIItemDetailsTab::OnConfirmSellButtonClicked() {
  // A copy of its own, so the reference passed on stays valid even if the callback sets up this
  // tab with another item.
  const ShopItemRef item = currentItem;
  if (onSellAction) onSellAction(item);
  // Comes after the callback, so a callback that reopened this tab would see it hidden again.
  Hide();
}

void UIItemDetailsTab::OnUpgradeButtonClicked() {
  if (!currentItem || currentItem->Rarity() >= ItemRarity::Legendary) return;
  ShowMain(false);
  // Relies on the rarities being consecutive enum values. The guard above keeps the result at
  // Legendary or below, so the price lookup stays within the known rarities.
  const ItemRarity next = static_cast<ItemRarity>(static_cast<int>(currentItem->Rarity()) + 1);
  // A temporary item with the same level and template but the next rarity. The owned item is
  // unchanged, so cancelling has nothing to undo.
  const ShopItem preview(next, currentItem->Level(), currentItem->ItemTemplate(), false);
  if (confirmUpgradeGroup) {
    confirmUpgradeGroup->SetUp(preview, ItemsController::PriceToUpgradeItemToRarity().at(next));
    confirmUpgradeGroup->gameObject().SetActive(true);
  }
}

void UIItemDetailsTab::OnCancelUpgradeButtonClicked() {
  ShowMain(true);
  if (confirmUpgradeGroup) confirmUpgradeGroup->gameObject().SetActive(false);
}

void UIItemDetailsTab::OnConfirmUpgradeButtonClicked() {
  // Checked again before any payment, so no gold is taken for an item that cannot rise further.
  if (!currentItem || currentItem->Rarity() >= ItemRarity::Legendary) return;
  const ItemRarity next = static_cast<ItemRarity>(static_cast<int>(currentItem->Rarity()) + 1);
  // Without the gold, the coin shop opens and the panel stays as it is.
  if (!PlayerController::PayGold(ItemsController::PriceToUpgradeItemToRarity().at(next))) return;
  const ShopItemRef item = currentItem;
  // The gold has been paid by now. The callback receives the item but not the price.
  if (onUpgradeAction) onUpgradeAction(item);
  Hide();
}

// ---- results ----

void UIItemSoldTab::SetUp(const ShopItem& item, int price, std::function<void()> returnAction) {
  // `price` is only displayed, with a plus sign: 50 reads "+50".
  returnToItemsView = std::move(returnAction);
  ShowItemName(item, nameLabel);
  // Sold, so no longer equipped.
  PlaceTile(previewIconHolder, item, false);
  if (sellPrizeLabel) sellPrizeLabel->text = "+" + std::to_string(price);
  gameObject().SetActive(true);
}

void UIItemSoldTab::OnSoldConfirmButtonClicked() { Run(returnToItemsView); }

// `before` must still hold the old rarity, as both names and tiles are drawn from what is passed
// in. Only the new item asks for the equipped frame.
void UIItemUpgradedTab::SetUp(const ShopItem& before, const ShopItem& after, std::function<void()> returnAction) {
  returnToItemsView = std::move(returnAction);
  ShowItemName(before, nameLabelOld);
  PlaceTile(previewIconHolderOld, before, false);
  ShowItemName(after, nameLabelNew);
  PlaceTile(previewIconHolderNew, after, true);
  gameObject().SetActive(true);
}

void UIItemUpgradedTab::OnUpgradedConfirmButtonClicked() { Run(returnToItemsView); }

}  // namespace hb
