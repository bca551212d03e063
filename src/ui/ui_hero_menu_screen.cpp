/*
 * Builds the hero menu's object tree in code, then refills it from the current game state whenever
 * it is shown. Build keeps pointers to the holders, labels and slots it creates, and hands the
 * buttons callbacks into the screen object. ShowScreen switches the root on and runs SetUp, which
 * reads the selected hero, the player's static figures and the items controller through those
 * pointers. The click handlers change no game state themselves: they go through Open, which asks
 * the screen manager for another screen by name.
 */
#include "ui/ui_hero_menu_screen.hpp"

#include <cmath>
#include <string>

#include "items/items_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/utf8.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_item_tile.hpp"
#include "ui/ui_screen_parts.hpp"
#include "ui/ui_top_bar.hpp"

namespace hb {
namespace {

// Passing true hides the screen being left, and the default history flag records it, so the
// manager's back action can return here. With no manager in charge the tap does nothing. A name
// the manager does not know leaves this menu visible, because the manager checks the target before
// hiding anything.
void Open(const char* screen, std::optional<ScreenParameters> parameters = std::nullopt) {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(std::string(screen), true, std::move(parameters));
}

// Where each slot sits: the weapon, accessory and boots on the hero's left, the helmet, armour and leggings on
// the right, from the top down.
struct SlotPlace {
  ItemType type;
  // Also part of object names and of a sprite path: "Weapon" gives "WeaponItemsButton",
  // "WeaponSlot", "WeaponSlotIndicator" and, in lower case, "items/slot_weapon". Renaming an entry
  // therefore needs a matching picture.
  const char* name;
  Vector2 position;
};
constexpr float kSlotX = 360.0f;
// Build creates slots only from this table. A type left out would keep null entries in Slots and
// SlotIndicators, which SetUp skips. The rows are 240 apart: 430, 190, -50.
constexpr std::array<SlotPlace, ShopItem::kTypeCount> kSlotPlaces{{
    {ItemType::Weapon, "Weapon", {-kSlotX, 430.0f}},
    {ItemType::Accessory, "Accessory", {-kSlotX, 190.0f}},
    {ItemType::Feet, "Feet", {-kSlotX, -50.0f}},
    {ItemType::Head, "Head", {kSlotX, 430.0f}},
    {ItemType::Torso, "Torso", {kSlotX, 190.0f}},
    {ItemType::Legs, "Legs", {kSlotX, -50.0f}},
}};

// `x` is the middle of the pair, not of the text: -300 puts the badge at -395 and the label at
// -265. The label starts empty and gets its figure in SetUp.
UIText& StatLabel(Transform& parent, const std::string& name, const std::string& icon, float x) {
  using namespace ui;
  UIImage& badge = Picture(parent, name + "Icon", "", {0.5f, 0.5f}, {x - 95.0f, 0.0f}, {84.0f, 84.0f});
  badge.sprite = SpriteLibrary::Find(icon);
  badge.raycastTarget = false;
  UIText& label = Label(parent, name, "", {0.5f, 0.5f}, {x + 35.0f, 0.0f}, {200.0f, 80.0f}, style::kTextSize,
                        style::kLight, TextAlignment::MiddleLeft);
  label.effect = UIText::Effect::Outline;
  label.wrap = false;
  label.bestFit = true;
  return label;
}

}  // namespace

// The callbacks capture `screen` by reference. That works because the component sits on the root
// above the buttons and is not a local of this function.
UIHeroMenuScreen& UIHeroMenuScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIHeroMenuScreen& screen = root.AddComponent<UIHeroMenuScreen>();
  Transform& top = root.transform();
  screen.Background = &MenuBackground(top);
  screen.topBar = &UITopBar::Build(top);

  UIText& name = Label(top, "PreviewedHeroName", "", {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 110.0f},
                       style::kTitleSize, style::kLight);
  name.effect = UIText::Effect::Outline;
  name.bestFit = true;
  name.wrap = false;
  screen.PreviewedHeroName = &name;

  // The hero on a glow in the middle, the slots on either side.
  Picture(top, "HeroGlow", "light_rays", {0.5f, 0.5f}, {0.0f, 200.0f}, {640.0f, 640.0f}).raycastTarget = false;
  screen.HeroPreviewHolder = &Node(top, "HeroPreviewHolder", {0.5f, 0.5f}, {0.0f, 200.0f}, {440.0f, 440.0f}).transform();
  for (const SlotPlace& place : kSlotPlaces) {
    // Captured by value below, so each button keeps the type of its own table row.
    const ItemType type = place.type;
    UIButton& button = Button(top, std::string(place.name) + "ItemsButton", "", "", {0.5f, 0.5f}, place.position,
                              {210.0f, 210.0f}, [&screen, type] { screen.OnSlotButtonClicked(type); });
    // The button's own image becomes the empty slot: drawn as a plain picture and in white, so
    // that no tint changes its colours.
    if (UIImage* face = button.gameObject().GetComponent<UIImage>()) {
      face->sprite = SpriteLibrary::Find("items/slot_empty");
      face->type = UIImage::Type::Simple;
      face->color = Color::White();
    }
    Transform& b = button.transform();
    UIImage& icon = Picture(b, "SlotIcon", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    icon.sprite = SpriteLibrary::Find("items/slot_" + utf8::AsciiLower(place.name));
    // Faint on purpose: it hints at which kind of item belongs here while the slot is empty.
    icon.color = Color{1.0f, 1.0f, 1.0f, 0.45f};
    icon.raycastTarget = false;
    // The worn item's tile gets a node of its own because SetUp clears all children of that node;
    // placed straight under the button, the icon and the marker would be deleted too. Siblings
    // draw in creation order, so the tile covers the icon and the marker stays on top. The index
    // is the enum value, not the row in the table.
    screen.Slots[static_cast<std::size_t>(type)] =
        &Node(b, std::string(place.name) + "Slot", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}).transform();
    UIImage& dot = Picture(b, std::string(place.name) + "SlotIndicator", "", {1.0f, 1.0f}, {-18.0f, -18.0f},
                           {60.0f, 60.0f});
    dot.sprite = SpriteLibrary::Find("items/new_dot");
    dot.raycastTarget = false;
    screen.SlotIndicators[static_cast<std::size_t>(type)] = &dot.gameObject();
  }

  // The figures the equipment gives.
  UIImage& stats = Picture(top, "StatsPanel", "panel_dark", {0.5f, 0.5f}, {0.0f, -250.0f}, {960.0f, 150.0f}, 40.0f);
  Transform& s = stats.transform();
  screen.AttackLabel = &StatLabel(s, "AttackLabel", "skills/might", -300.0f);
  screen.DefenceLabel = &StatLabel(s, "DefenceLabel", "skills/armor", 0.0f);
  screen.HPLabel = &StatLabel(s, "HPLabel", "skills/vitality", 300.0f);

  Button(top, "AllItemsButton", "button_blue", ui::Key("UI.ALL_ITEMS"), {0.5f, 0.5f},
         {-240.0f, -450.0f}, {440.0f, 150.0f}, [&screen] { screen.OnAllItemsButtonClicked(); });
  Button(top, "SpecialSkillsButton", "button_blue", ui::Key("UI.SPECIAL_SKILLS"), {0.5f, 0.5f},
         {240.0f, -450.0f}, {440.0f, 150.0f}, [&screen] { screen.OnSpecialSkillsButtonClicked(); });

  // The bottom row: change hero (with the hero small on it), play, shop.
  UIButton& change = Button(top, "ChangeHeroButton", "button_orange", "", {0.0f, 0.0f}, {180.0f, 230.0f},
                            {260.0f, 170.0f}, [&screen] { screen.OnChangeHeroButtonClicked(); });
  // Under the button rather than beside it, so the small hero moves and hides with the button. The
  // label is created afterwards and so draws over the hero.
  screen.HeroPreviewSmallHolder =
      &Node(change.transform(), "HeroPreviewSmallHolder", {0.5f, 0.5f}, {0.0f, 14.0f}, {140.0f, 140.0f}).transform();
  Label(change.transform(), "ChangeHeroLabel", ui::Key("UI.CHANGE_HERO"), {0.5f, 0.0f}, {0.0f, 26.0f},
        {240.0f, 50.0f}, style::kSmallSize * 0.8f, style::kLight)
      .effect = UIText::Effect::Outline;
  Button(top, "PlayButton", "button_green", ui::Key("UI.PLAY"), {0.5f, 0.0f}, {0.0f, 230.0f},
         {440.0f, 180.0f}, [&screen] { screen.OnPlayButtonClicked(); });
  Button(top, "ShopButton", "button_blue", ui::Key("UI.SHOP"), {1.0f, 0.0f}, {-180.0f, 230.0f},
         {260.0f, 170.0f}, [&screen] { screen.OnShopButtonClicked(); });
  return screen;
}

// The parameters are ignored: what is shown comes from the game state alone. Since the manager
// hides and shows again a screen that is already active, asking for this one anew also refreshes
// it.
void UIHeroMenuScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  SetUp();
}

// The contents stay in place while hidden; the next SetUp replaces them.
void UIHeroMenuScreen::HideScreen() { gameObject().SetActive(false); }

// Can be run repeatedly: holders and slots are emptied before they are filled, so previews and
// tiles do not pile up.
void UIHeroMenuScreen::SetUp() {
  const Character* hero = PlayerSpawnController::SelectedCharacter;
  // Both holders get the same preview template. They are cleared even without a selected hero, so
  // an earlier hero does not linger.
  for (Transform* holder : {HeroPreviewHolder, HeroPreviewSmallHolder}) {
    if (!holder) continue;
    ui::ClearChildren(*holder);
    if (hero) ui::PlacePreview(*holder, hero->UIPreviewTemplate);
  }
  if (PreviewedHeroName) {
    if (hero) {
      PreviewedHeroName->SetLocalized(hero->NameLocalizationKey);
    } else {
      PreviewedHeroName->text.clear();
    }
  }
  // Whole numbers, the fraction dropped; the equipment's bonus is in them already.
  ui::SetText(AttackLabel, "ATK " + std::to_string(static_cast<long long>(std::trunc(PlayerController::Attack.GetValue()))));
  // Converted to an integer first because std::to_string on a floating-point value would print six
  // decimals: 7.8 reads "DEF 7", not "DEF 7.800000".
  ui::SetText(DefenceLabel, "DEF " + std::to_string(static_cast<long long>(std::trunc(PlayerController::Defense.GetValue()))));
  ui::SetText(HPLabel, "HP " + std::to_string(static_cast<long long>(std::trunc(PlayerController::MaxHP.GetValue()))));

  // May be null. The slots are then still emptied and the markers switched off, but no tile is
  // placed.
  ItemsController* items = ItemsController::Instance();
  for (const ItemType type : {ItemType::Weapon, ItemType::Legs, ItemType::Torso, ItemType::Head, ItemType::Feet,
                              ItemType::Accessory}) {
    const std::size_t i = static_cast<std::size_t>(type);
    // Must come before the early `continue` below, or a tile from the previous visit would remain
    // when there is no items controller.
    if (Slots[i]) ui::ClearChildren(*Slots[i]);
    if (SlotIndicators[i]) SlotIndicators[i]->SetActive(items && items->NewItemsOfType(type));
    if (!items || !Slots[i]) continue;
    // With nothing worn in this slot the node stays empty and the faint icon behind it shows.
    if (const ShopItemRef item = items->EquippedItem(type)) {
      ui::PlaceItemTile(*Slots[i], items->GetItemPreviewObject(*item, false, true));
    }
  }
}

void UIHeroMenuScreen::OnChangeHeroButtonClicked() { Open(ScreenNames::kUICharacterSelectScreen); }

// Opens the same screen as the all-items button, but names a category: a tap on the helmet slot
// sends the value of ItemType::Head under "ItemCategory". The receiving screen has to read that
// exact key.
void UIHeroMenuScreen::OnSlotButtonClicked(ItemType type) {
  Open(ScreenNames::kUIAllItemsScreen, ScreenParameters{{"ItemCategory", EnumValue(type)}});
}

void UIHeroMenuScreen::OnAllItemsButtonClicked() { Open(ScreenNames::kUIAllItemsScreen); }

void UIHeroMenuScreen::OnSpecialSkillsButtonClicked() { Open(ScreenNames::kUISpecialSkillsScreen); }

// Starts no level itself; the player picks a world first.
void UIHeroMenuScreen::OnPlayButtonClicked() { Open(ScreenNames::kUIWorldSelectScreen); }

void UIHeroMenuScreen::OnShopButtonClicked() { Open(ScreenNames::kUIShopMenu); }

}  // namespace hb
