/*
 * Builds and runs the screen that lists the owned items, with panels for details, a finished sale
 * and a finished upgrade. Build makes the whole tree with its panels hidden, then ShowScreen picks
 * one slot or all items and fills the list. A tapped tile opens the details, whose callbacks lead
 * to SellItem or UpgradeItem; the result panel then returns through OnBackButtonClicked.
 * currentCategory remembers the list RebuildList restores, while clearNewStatusFromItems matches
 * the list last set up.
 */
#include "ui/ui_all_items_screen.hpp"

#include <stdexcept>

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_item_panels.hpp"
#include "ui/ui_item_tile.hpp"
#include "ui/ui_screen_parts.hpp"
#include "ui/ui_top_bar.hpp"

namespace hb {
namespace {

constexpr int kColumns = 4;
// Measured centre to centre, so tiles of 212 leave gaps of 20; four columns take 4 * 232 - 20 =
// 908 of the view's 920 units.
constexpr float kTileStep = 232.0f;
constexpr float kTileSize = 212.0f;
constexpr float kListWidth = 960.0f;
constexpr float kListHeight = 1160.0f;

// Maps an item slot to the localization key of the screen's title. A type outside the six slots
// throws, so a category must be one of them.
const char* TitleKey(ItemType type) {
  switch (type) {
    case ItemType::Weapon:
      return "UI.WEAPON";
    case ItemType::Accessory:
      return "UI.ACCESSORY";
    case ItemType::Feet:
      return "UI.FEET";
    case ItemType::Head:
      return "UI.HEAD";
    case ItemType::Torso:
      return "UI.TORSO";
    case ItemType::Legs:
      return "UI.LEGS";
  }
  throw std::invalid_argument("not an item slot: " + std::to_string(static_cast<int>(type)));
}

UIText& PanelText(Transform& parent, const std::string& name, Vector2 position, float size, Color color,
                  float width = 820.0f) {
  UIText& text = ui::Label(parent, name, "", {0.5f, 1.0f}, position, {width, size * 1.6f}, size, color);
  text.bestFit = true;
  text.wrap = false;
  return text;
}

// A dark panel in the middle of the screen, hidden.
Transform& Panel(Transform& top, const std::string& name, float height) {
  // Below the title, above the back button.
  GameObject& panel = ui::Node(top, name, {0.5f, 0.5f}, {0.0f, -30.0f}, {kListWidth, height});
  ui::Picture(panel.transform(), "Plate", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {kListWidth, height}, 40.0f);
  panel.SetActive(false);
  return panel.transform();
}

Transform& Holder(Transform& parent, const std::string& name, Vector2 position, float size) {
  return ui::Node(parent, name, {0.5f, 1.0f}, position, {size, size}).transform();
}

struct StatLabels {
  UIText* attack;
  UIText* defence;
  UIText* hp;
};

// Makes three empty labels centred at x = -290, 0 and 290, each 270 wide with 20 between them. The
// figures are written later through the returned pointers.
StatLabels StatRow(Transform& parent, float y) {
  StatLabels labels{};
  UIText** slots[] = {&labels.attack, &labels.defence, &labels.hp};
  const char* names[] = {"AttackLabel", "DefenceLabel", "HPLabel"};
  for (int i = 0; i < 3; ++i) {
    *slots[i] = &ui::Outlined(ui::Label(parent, names[i], "", {0.5f, 1.0f}, {-290.0f + 290.0f * i, y}, {270.0f, 80.0f},
                                    ui::style::kTextSize, ui::style::kLight));
  }
  return labels;
}

// Two buttons side by side: cancel on the left, confirm on the right.
void ConfirmRow(Transform& parent, const std::string& what, float y, std::function<void()> cancel,
                std::function<void()> confirm) {
  ui::Button(parent, "Cancel" + what + "Button", "button_grey", ui::Key("UI.CANCEL"), {0.5f, 1.0f},
             {-220.0f, y}, {380.0f, 150.0f}, std::move(cancel));
  ui::Button(parent, "Confirm" + what + "Button", "button_green", ui::Key("UI.CONFIRM"), {0.5f, 1.0f},
             {220.0f, y}, {380.0f, 150.0f}, std::move(confirm));
}

// "Sell this item for  (coin) 15".
UIText& PriceLine(Transform& parent, const std::string& questionKey, const std::string& name, float y) {
  ui::Outlined(ui::Label(parent, name + "Question", ui::Key(questionKey), {0.5f, 1.0f}, {0.0f, y},
                     {820.0f, 80.0f}, ui::style::kTextSize, ui::style::kLight));
  ui::Picture(parent, name + "Coin", "icon_coin", {0.5f, 1.0f}, {-80.0f, y - 100.0f}, {90.0f, 90.0f});
  // Left-aligned from x = -20, just right of the coin, whose edge is at -35, so the number starts
  // beside it however many digits it has.
  UIText& price = ui::Outlined(ui::Label(parent, name, "", {0.5f, 1.0f}, {80.0f, y - 100.0f}, {200.0f, 90.0f},
                                     ui::style::kTitleSize, ui::style::kGold, TextAlignment::MiddleLeft));
  return price;
}

// Builds the details panel with three groups that share one area: the figures and actions, the
// sale question and the upgrade question. Only the first starts visible. screen.BottomButtons must
// be set already, since its value is copied into the tab.
UIItemDetailsTab& BuildDetails(Transform& top, UIAllItemsScreen& screen) {
  using namespace ui;
  Transform& p = Panel(top, "ItemDetailsTab", 1220.0f);
  UIItemDetailsTab& tab = p.gameObject().AddComponent<UIItemDetailsTab>();
  tab.previewIconHolder = &Holder(p, "PreviewIconHolder", {0.0f, -190.0f}, 280.0f);
  tab.nameLabel = &ui::Outlined(PanelText(p, "NameLabel", {0.0f, -380.0f}, style::kTitleSize * 0.8f, style::kLight));
  tab.levelLabel = &PanelText(p, "LevelLabel", {0.0f, -470.0f}, style::kTextSize, style::kLight);
  ui::Outlined(*tab.levelLabel);

  // The item's figures and its actions.
  GameObject& main = Node(p, "MainGroup");
  tab.mainGroup = &main;
  Transform& m = main.transform();
  const StatLabels stats = StatRow(m, -570.0f);
  tab.attackLabel = stats.attack;
  tab.defenceLabel = stats.defence;
  tab.hpLabel = stats.hp;
  // Equip and unequip have the same place and size, so just one of them may be active at a time.
  // Their handlers hold the tab by reference and sit inside the panel that carries it.
  tab.equipButton = &Button(m, "EquipButton", "button_green", ui::Key("UI.EQUIP"), {0.5f, 1.0f},
                            {0.0f, -760.0f}, {560.0f, 160.0f}, [&tab] { tab.OnEquipButtonClicked(); })
                         .gameObject();
  tab.unequipButton = &Button(m, "UnequipButton", "button_orange", ui::Key("UI.UNEQUIP"),
                              {0.5f, 1.0f}, {0.0f, -760.0f}, {560.0f, 160.0f}, [&tab] { tab.OnUnequipButtonClicked(); })
                           .gameObject();
  Button(m, "SellButton", "button_red", ui::Key("UI.SELL"), {0.5f, 1.0f}, {-220.0f, -950.0f},
         {380.0f, 150.0f}, [&tab] { tab.OnSellButtonClicked(); });
  tab.upgradeButton = &Button(m, "UpgradeButton", "button_blue", ui::Key("UI.UPGRADE"), {0.5f, 1.0f},
                              {220.0f, -950.0f}, {380.0f, 150.0f}, [&tab] { tab.OnUpgradeButtonClicked(); })
                           .gameObject();

  // The sale, confirmed first.
  GameObject& sell = Node(p, "ConfirmSellGroup");
  sell.SetActive(false);
  tab.confirmSellGroup = &sell;
  tab.sellPrizeLabel = &PriceLine(sell.transform(), "UI.SELL_QUESTION", "SellPrizeLabel", -590.0f);
  ConfirmRow(sell.transform(), "Sell", -900.0f, [&tab] { tab.OnCancelSellButtonClicked(); },
             [&tab] { tab.OnConfirmSellButtonClicked(); });

  // The upgrade, shown as it would be, confirmed first.
  GameObject& upgrade = Node(p, "ConfirmUpgradeGroup");
  upgrade.SetActive(false);
  UIItemUpgradeGroup& group = upgrade.AddComponent<UIItemUpgradeGroup>();
  Transform& u = upgrade.transform();
  // The arrow spans x = 150 to 240, between the current picture, which ends at 140, and the
  // upgraded one, which begins at 250.
  Picture(u, "UpgradeArrow", "arrow_right", {0.5f, 1.0f}, {195.0f, -190.0f}, {90.0f, 120.0f});
  group.previewIconHolder = &Holder(u, "UpgradePreviewIconHolder", {350.0f, -190.0f}, 200.0f);
  group.levelLabel = &ui::Outlined(PanelText(u, "UpgradeLevelLabel", {0.0f, -470.0f}, style::kTextSize, style::kLight));
  const StatLabels upgraded = StatRow(u, -540.0f);
  group.attackLabel = upgraded.attack;
  group.defenceLabel = upgraded.defence;
  group.hpLabel = upgraded.hp;
  group.upgradePrizeLabel = &PriceLine(u, "UI.UPGRADE_QUESTION", "UpgradePrizeLabel", -640.0f);
  ConfirmRow(u, "Upgrade", -950.0f, [&tab] { tab.OnCancelUpgradeButtonClicked(); },
             [&tab] { tab.OnConfirmUpgradeButtonClicked(); });
  tab.confirmUpgradeGroup = &group;
  tab.bottomButtons = screen.BottomButtons;
  return tab;
}

UIItemSoldTab& BuildSold(Transform& top) {
  using namespace ui;
  Transform& p = Panel(top, "ItemSoldTab", 1000.0f);
  UIItemSoldTab& tab = p.gameObject().AddComponent<UIItemSoldTab>();
  ui::Outlined(PanelText(p, "SoldTitle", {0.0f, -60.0f}, style::kTitleSize, style::kGold)).SetLocalized("UI.ITEM_SOLD");
  tab.previewIconHolder = &Holder(p, "PreviewIconHolder", {0.0f, -330.0f}, 260.0f);
  tab.nameLabel = &ui::Outlined(PanelText(p, "NameLabel", {0.0f, -500.0f}, style::kTitleSize * 0.75f, style::kLight));
  Picture(p, "SoldCoin", "icon_coin", {0.5f, 1.0f}, {-90.0f, -640.0f}, {100.0f, 100.0f});
  tab.sellPrizeLabel = &ui::Outlined(Label(p, "SellPrizeLabel", "", {0.5f, 1.0f}, {80.0f, -640.0f}, {220.0f, 100.0f},
                                       style::kTitleSize, style::kGold, TextAlignment::MiddleLeft));
  Button(p, "SoldConfirmButton", "button_green", ui::Key("UI.OK"), {0.5f, 1.0f}, {0.0f, -850.0f},
         {440.0f, 160.0f}, [&tab] { tab.OnSoldConfirmButtonClicked(); });
  return tab;
}

// Builds the panel that compares an item before and after its upgrade, old on the left. The 420
// wide names run from -460 to -40 and from 40 to 460, inside the 960 wide plate.
UIItemUpgradedTab& BuildUpgraded(Transform& top) {
  using namespace ui;
  Transform& p = Panel(top, "ItemUpgradedTab", 1000.0f);
  UIItemUpgradedTab& tab = p.gameObject().AddComponent<UIItemUpgradedTab>();
  ui::Outlined(PanelText(p, "UpgradedTitle", {0.0f, -60.0f}, style::kTitleSize, style::kGold))
      .SetLocalized("UI.ITEM_UPGRADED");
  tab.previewIconHolderOld = &Holder(p, "PreviewIconHolderOld", {-250.0f, -320.0f}, 240.0f);
  tab.previewIconHolderNew = &Holder(p, "PreviewIconHolderNew", {250.0f, -320.0f}, 240.0f);
  Picture(p, "UpgradedArrow", "arrow_right", {0.5f, 1.0f}, {0.0f, -320.0f}, {110.0f, 140.0f});
  tab.nameLabelOld = &ui::Outlined(PanelText(p, "NameLabelOld", {-250.0f, -500.0f}, style::kTextSize, style::kLight, 420.0f));
  tab.nameLabelNew = &ui::Outlined(PanelText(p, "NameLabelNew", {250.0f, -500.0f}, style::kTextSize, style::kLight, 420.0f));
  Button(p, "UpgradedConfirmButton", "button_green", ui::Key("UI.OK"), {0.5f, 1.0f},
         {0.0f, -850.0f}, {440.0f, 160.0f}, [&tab] { tab.OnUpgradedConfirmButtonClicked(); });
  return tab;
}

}  // namespace

UIAllItemsScreen& UIAllItemsScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIAllItemsScreen& screen = root.AddComponent<UIAllItemsScreen>();
  Transform& top = root.transform();
  screen.Background = &MenuBackground(top);
  screen.topBar = &UITopBar::Build(top);

  UIText& title = Label(top, "TitleLabel", "", {0.5f, 1.0f}, {0.0f, -290.0f}, {860.0f, 110.0f}, style::kTitleSize,
                        style::kLight);
  title.effect = UIText::Effect::Outline;
  title.bestFit = true;
  title.wrap = false;
  screen.TitleLabel = &title;

  // The list: a dark plate with the tiles in rows of four, dragged up and down when they do not fit.
  GameObject& list = Node(top, "ListTab", {0.5f, 0.5f}, {0.0f, 20.0f}, {kListWidth, kListHeight});
  screen.ListTab = &list;
  Picture(list.transform(), "ListPlate", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {kListWidth, kListHeight}, 40.0f);
  GameObject& view = Node(list.transform(), "ListView", {0.5f, 0.5f}, {0.0f, 0.0f},
                          {kListWidth - 40.0f, kListHeight - 40.0f});
  UIScrollRect& scroll = view.AddComponent<UIScrollRect>();
  GameObject& content = view.scene().CreateObject("ItemHolderContent", &view.transform());
  // Hung from the top edge, so that when ListItems makes the content taller it grows downward and
  // the first row stays at the top.
  RectOf(content).Place({0.5f, 1.0f}, {0.0f, 0.0f}, {kListWidth - 40.0f, kListHeight - 40.0f}, {0.5f, 1.0f});
  scroll.content = &RectOf(content);
  screen.ItemHolderContent = &content.transform();
  // A child of the list rather than of the content, because ListItems clears the content's
  // children on each refill.
  UIText& empty = Label(list.transform(), "EmptyListLabel", ui::Key("UI.NO_ITEMS"), {0.5f, 0.5f},
                        {0.0f, 0.0f}, {760.0f, 300.0f}, style::kTextSize, style::kLight);
  empty.effect = UIText::Effect::Outline;
  screen.EmptyListLabel = &empty.gameObject();

  // A group of its own lets a sale or an upgrade hide the back button while its result panel waits
  // to be confirmed.
  GameObject& bottom = Node(top, "BottomButtons");
  screen.BottomButtons = &bottom;
  Button(bottom.transform(), "BackButton", "button_orange", ui::Key("UI.BACK"), {0.5f, 0.0f},
         {0.0f, 200.0f}, {520.0f, 150.0f}, [&screen] { screen.OnBackButtonClicked(); });

  screen.ItemDetailsTab = &BuildDetails(top, screen);
  screen.ItemSoldTab = &BuildSold(top);
  screen.ItemUpgradedTab = &BuildUpgraded(top);
  return screen;
}

// Without an item category in the parameters the full list is shown. currentCategory is cleared in
// that case, or RebuildList would bring back the category of an earlier visit.
void UIAllItemsScreen::ShowScreen(const std::optional<ScreenParameters>& parameters) {
  gameObject().SetActive(true);
  if (const std::optional<ItemType> type = GetEnum<ItemType>(parameters, kItemCategory)) {
    currentCategory = *type;
    SetUpForCategory(*type);
  } else {
    currentCategory.reset();
    SetUpForAllItems();
  }
}

void UIAllItemsScreen::HideScreen() { gameObject().SetActive(false); }

// Puts the screen back in its list state from whichever panel was open, and brings back the
// buttons that a sale or an upgrade hid.
void UIAllItemsScreen::CommonSetUp() {
  if (BottomButtons) BottomButtons->SetActive(true);
  if (ListTab) ListTab->SetActive(true);
  if (ItemDetailsTab) ItemDetailsTab->gameObject().SetActive(false);
  if (ItemSoldTab) ItemSoldTab->gameObject().SetActive(false);
  if (ItemUpgradedTab) ItemUpgradedTab->gameObject().SetActive(false);
}

void UIAllItemsScreen::SetUpForAllItems() {
  CommonSetUp();
  if (TitleLabel) TitleLabel->SetLocalized("UI.ALL_ITEMS");
  ListItems(std::nullopt);
  // Only stored here and run when the player leaves from the list, so opening the list does not
  // clear the marks by itself. The controller is looked up at that later time.
  clearNewStatusFromItems = [] {
    if (ItemsController* items = ItemsController::Instance()) items->RemoveNewStatusFromAllOwnedItems();
  };
}

// Fills the list with one slot's items without touching currentCategory. That lets the details
// panel return to an item's slot while the back button, pressed over a panel, still restores the
// list first asked for.
void UIAllItemsScreen::SetUpForCategory(ItemType type) {
  CommonSetUp();
  if (TitleLabel) TitleLabel->SetLocalized(TitleKey(type));
  ListItems(type);
  clearNewStatusFromItems = [type] {
    if (ItemsController* items = ItemsController::Instance()) items->RemoveNewStatusFromAllOwnedItems(type);
  };
}

// Refills the grid from the owned items in their order; no type means all of them. With no
// ItemsController the loop does not run and the empty label shows.
void UIAllItemsScreen::ListItems(const std::optional<ItemType>& type) {
  if (!ItemHolderContent) return;
  ui::ClearChildren(*ItemHolderContent);
  ItemsController* items = ItemsController::Instance();
  int shown = 0;
  for (int i = 0; items && i < items->OwnedItemsCount(); ++i) {
    const ShopItemRef item = items->GetOwnedItem(i);
    // i counts owned items and shown counts tiles, so skipped items leave no holes. With shown = 5
    // the tile goes to column 1, row 1: x = (1 - 1.5) * 232 = -116 and y = -20 - 106 - 232 = -358.
    if (type && item->ItemTemplate()->GetItemType() != *type) continue;
    // Named after the item's place in the collection, so a script can tap a given item.
    const int column = shown % kColumns;
    const int row = shown / kColumns;
    GameObject& slot = ui::Node(*ItemHolderContent, "Item" + std::to_string(i), {0.5f, 1.0f},
                                {(static_cast<float>(column) - 1.5f) * kTileStep, -20.0f - kTileSize / 2 - row * kTileStep},
                                {kTileSize, kTileSize});
    UIButton& button = slot.AddComponent<UIButton>();
    UIImage& hit = slot.AddComponent<UIImage>();
    hit.color = Color::Clear();  // the tile's own pictures draw; this only takes the tap
    button.targetGraphic = &hit;
    // The handler keeps the item's reference rather than its index, which could mean another item
    // once the collection changes.
    button.onClick = [this, item] { OpenDetails(item); };
    ui::PlaceItemTile(slot.transform(), items->GetItemPreviewObject(*item, true, true));
    ++shown;
  }
  // Rounds up to whole rows: 17 tiles give (17 + 3) / 4 = 5 rows and a height of 40 + 5 * 232 =
  // 1200, more than the view's 1120, so the list scrolls. Four rows need 968 and keep the view's
  // height.
  const int rows = (shown + kColumns - 1) / kColumns;
  RectOf(ItemHolderContent->gameObject()).sizeDelta.y =
      std::max(kListHeight - 40.0f, 40.0f + static_cast<float>(rows) * kTileStep);
  if (EmptyListLabel) EmptyListLabel->SetActive(shown == 0);
}

void UIAllItemsScreen::RebuildList() {
  if (currentCategory) {
    SetUpForCategory(*currentCategory);
  } else {
    SetUpForAllItems();
  }
}

// Names what is showing: "list", "sold", "upgraded", or "details:" followed by the details tab's
// own state.
std::string UIAllItemsScreen::View() const {
  if (ItemDetailsTab && ItemDetailsTab->gameObject().activeSelf()) return std::string("details:") + ItemDetailsTab->View();
  if (ItemSoldTab && ItemSoldTab->gameObject().activeSelf()) return "sold";
  if (ItemUpgradedTab && ItemUpgradedTab->gameObject().activeSelf()) return "upgraded";
  return "list";
}

// Serves the back button and the closing step of the sold and upgraded panels. With a panel open
// it returns to the remembered list; only from the list itself does it clear the new marks and
// leave the screen. A result panel must therefore still be active when it calls this.
void UIAllItemsScreen::OnBackButtonClicked() {
  const bool panelShown = (ItemDetailsTab && ItemDetailsTab->gameObject().activeSelf()) ||
                          (ItemSoldTab && ItemSoldTab->gameObject().activeSelf()) ||
                          (ItemUpgradedTab && ItemUpgradedTab->gameObject().activeSelf());
  if (panelShown) {
    RebuildList();
    return;
  }
  if (clearNewStatusFromItems) clearNewStatusFromItems();
  if (UIController* ui = UIController::Instance()) ui->RevertToPreviousScreen();
}

void UIAllItemsScreen::OpenDetails(const ShopItemRef& item) {
  if (!ItemDetailsTab || !item) return;
  if (ListTab) ListTab->SetActive(false);
  const ItemType slot = item->ItemTemplate()->GetItemType();
  // Back to the list of the item's own slot, whichever list it was opened from; the remembered category stays.
  ItemDetailsTab->SetUp(
      item, [this, slot] { SetUpForCategory(slot); }, [this](const ShopItemRef& sold) { SellItem(sold); },
      [this](const ShopItemRef& upgraded) { UpgradeItem(upgraded); });
}

// Sells the item and shows the result. The back button is hidden meanwhile, and CommonSetUp brings
// it back with the list.
void UIAllItemsScreen::SellItem(const ShopItemRef& item) {
  ItemsController* items = ItemsController::Instance();
  if (!items || !item) return;
  if (BottomButtons) BottomButtons->SetActive(false);
  // Looked up before the sale, from the item's rarity; at() throws for a rarity with no price, and
  // then nothing is sold.
  const int price = ItemsController::RarityToSellPriceMap().at(item->Rarity());
  items->SellItem(item);
  if (ItemSoldTab) ItemSoldTab->SetUp(*item, price, [this] { OnBackButtonClicked(); });
}

void UIAllItemsScreen::UpgradeItem(const ShopItemRef& item) {
  ItemsController* items = ItemsController::Instance();
  if (!items || !item) return;
  if (BottomButtons) BottomButtons->SetActive(false);
  // A separate item with the old rarity and level, made before the change so that the panel can
  // set old against new.
  const ShopItem before(item->Rarity(), item->Level(), item->ItemTemplate(), false);
  // Moves one step up the ItemRarity values, so the item must be below the highest rarity.
  items->ChangeItemRarity(item, static_cast<ItemRarity>(static_cast<int>(item->Rarity()) + 1));
  if (ItemUpgradedTab) ItemUpgradedTab->SetUp(before, *item, [this] { OnBackButtonClicked(); });
}

}  // namespace hb
