/*
 * Shows one tile for each coin pack and passes a tap on to the shop as a purchase of that pack's
 * Id. Build makes the tiles once and ties each to its pack; ShowScreen then fills in the price and
 * amount at every opening. ShowScreen and HideScreen work as a pair around the time scale: the
 * first saves it and stops time, the second puts it back.
 */
#include "ui/ui_buy_coins_screen.hpp"

#include <string>

#include "items/shop_controller.hpp"
#include "items/shop_treasure.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/sprite_library.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

}  // namespace

// Run at every opening and not in Build, so a price that the store delivers later appears the next
// time the screen is shown.
void UICoinsShopItem::SetUp() {
  if (!linkedPremiumItem) return;
  // Empty until the store is ready.
  ui::SetText(_costLabel, ShopController::GetItemMetadata(linkedPremiumItem->Id).priceText);
  if (_receivedLabel) _receivedLabel->SetLocalized("UI.GOLDCOINS", std::to_string(linkedPremiumItem->Amount) + " ");
}

// Only starts the purchase; the tile changes nothing on the screen and awaits no result.
void UICoinsShopItem::OnClicked() {
  if (linkedPremiumItem) ShopController::PurchaseItem(linkedPremiumItem->Id);
}

UIBuyCoinsScreen& UIBuyCoinsScreen::Build(Transform& canvas, const std::vector<const PremiumShopItemSO*>& packs) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIBuyCoinsScreen& screen = root.AddComponent<UIBuyCoinsScreen>();
  Transform& top = root.transform();
  Shade(top, "Background", style::kDim);
  UIImage& panel = Picture(top, "Panel", "panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {980.0f, 1500.0f}, 48.0f);
  Transform& p = panel.transform();
  Picture(p, "TitleFrame", "frame_title", {0.5f, 1.0f}, {0.0f, 0.0f}, {760.0f, 150.0f}, 56.0f).raycastTarget = false;
  ui::Outlined(Label(p, "Title", ui::Key("UI.GOLDCOINS"), {0.5f, 1.0f}, {0.0f, 4.0f}, {700.0f, 120.0f},
                 style::kTitleSize, style::kLight));
  // Two packs a row, the biggest last.
  for (std::size_t i = 0; i < packs.size(); ++i) {
    // The column comes from the remainder and the row from the whole-number division: packs 0 to 3
    // land at (-230, -330), (230, -330), (-230, -890) and (230, -890). With tiles of 420 by 520
    // that leaves 40 pixels between neighbours both ways.
    const float x = (i % 2 == 0) ? -230.0f : 230.0f;
    const float y = -330.0f - static_cast<float>(i / 2) * 560.0f;
    UIButton& tile = Button(p, packs[i]->Id, "panel_dark", "", {0.5f, 1.0f}, {x, y}, {420.0f, 520.0f}, nullptr);
    UICoinsShopItem& item = tile.gameObject().AddComponent<UICoinsShopItem>();
    item.linkedPremiumItem = packs[i];
    tile.onClick = [&item] { item.OnClicked(); };
    Transform& t = tile.transform();
    UIImage& picture = Picture(t, "Picture", "icon_coin", {0.5f, 1.0f}, {0.0f, -150.0f}, {220.0f, 220.0f});
    // Packs 0 to 3 have art of their own and later ones reuse number 3. Where the art is not
    // found, the coin icon set above stays.
    if (const Sprite* art = SpriteLibrary::Find("shop/coins_pack_" + std::to_string(std::min<std::size_t>(i, 3)))) {
      picture.sprite = art;
    }
    // The picture and the price tag lie over the tile's button, so they let taps through to it.
    picture.raycastTarget = false;
    item._receivedLabel = &ui::Outlined(Label(t, "ReceivedLabel", "", {0.5f, 1.0f}, {0.0f, -320.0f}, {380.0f, 80.0f},
                                          style::kTextSize, style::kGold));
    item._receivedLabel->bestFit = true;
    UIImage& price = Picture(t, "PriceTag", "button_green", {0.5f, 0.0f}, {0.0f, 80.0f}, {300.0f, 100.0f}, 40.0f);
    price.raycastTarget = false;
    item._costLabel = &ui::Outlined(Label(price.transform(), "CostLabel", "", {0.5f, 0.5f}, {0.0f, 2.0f}, {280.0f, 80.0f},
                                      style::kTextSize, style::kLight));
    screen.coinsShopItems.push_back(&item);
  }
  Button(top, "BackButton", "button_orange", ui::Key("UI.BACK"), {0.5f, 0.0f}, {0.0f, 130.0f},
         {520.0f, 150.0f}, [&screen] { screen.OnBackButtonClicked(); });
  return screen;
}

void UIBuyCoinsScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  for (UICoinsShopItem* item : coinsShopItems) item->SetUp();
  // Over a run, the run holds while the player shops; the scale it had comes back when the screen closes.
  if (!timeScaleBefore_) timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0.0f);
}

void UIBuyCoinsScreen::HideScreen() {
  gameObject().SetActive(false);
  // Without a saved value, as when the screen is hidden before it was ever shown, the time scale
  // is left alone. The reset lets the next opening save a fresh one.
  if (timeScaleBefore_) Time::SetTimeScale(*timeScaleBefore_);
  timeScaleBefore_.reset();
}

void UIBuyCoinsScreen::OnBackButtonClicked() {
  if (UIController* ui = UIController::Instance()) ui->RevertToPreviousScreen();
}

}  // namespace hb
