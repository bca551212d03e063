/*
 * Builds the shop screen and runs it: chest offers that open for gold or after a rewarded video,
 * and a panel that plays the opening. Both ways of opening end in the callback that ShowScreen
 * gives the offers, which calls OpenTreasure; that makes the items first and then hands them to
 * the chest panel. There Opening plays the chest and starts Reveal, which shows one item, and the
 * continue button starts the next until itemsShown reaches the size of the list. The panel then
 * calls ShowScreen again, which sets up the offers afresh. Waits, countdown and reveal run on real
 * time, so they go on while game time is held.
 */
#include "ui/ui_shop_menu.hpp"

#include <algorithm>
#include <cstdio>

#include "frame/design_events.hpp"
#include "items/shop_controller.hpp"
#include "items/shop_treasure.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite_library.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_item_tile.hpp"
#include "ui/ui_screen_parts.hpp"
#include "ui/ui_top_bar.hpp"

namespace hb {
namespace {

// The rise of a revealed item as the tile grows to full size: 2.25 units of the art (100 pixels a unit).
constexpr float kRevealRise = 2.25f * 100.0f;
// Real seconds, waited twice in a reveal: before the tile appears, and between the item's name and
// the continue button.
constexpr float kRevealPause = 0.5f;

// Does nothing when there is no UIController, so the buttons that use it need no check of their
// own.
void Open(const char* screen) {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(std::string(screen));
}

// Builds the card of one treasure, centred at `x`, and returns the component on it. The offer
// keeps a pointer to the treasure, which must therefore outlive the screen. Name, description and
// price stay empty here; SetUp fills them when the screen is shown.
UIShopTresureElement& BuildOffer(Transform& parent, const ShopTreasure& treasure, float x) {
  using namespace ui;
  GameObject& card = Node(parent, treasure.name, {0.5f, 0.5f}, {x, 120.0f}, {480.0f, 880.0f});
  UIShopTresureElement& offer = card.AddComponent<UIShopTresureElement>();
  offer.myTreasure = &treasure;
  Transform& c = card.transform();
  UIImage& plate = Picture(c, "Card", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 880.0f}, 40.0f);
  // The decorated panel replaces the plain one when the sprite library has it; otherwise the card
  // keeps "panel_dark".
  if (const Sprite* decorated = SpriteLibrary::Find("shop/treasure_panel")) {
    plate.sprite = decorated;
    plate.type = UIImage::Type::Simple;
  }
  offer.nameLabel = &ui::Outlined(Label(c, "NameLabel", "", {0.5f, 1.0f}, {0.0f, -70.0f}, {300.0f, 90.0f},
                                    style::kTextSize * 1.1f, style::kGold));
  offer.nameLabel->bestFit = true;
  offer.nameLabel->wrap = false;  // a long name shrinks on its line, clear of the card's corner gems
  offer.iconHolder = &Node(c, "IconHolder", {0.5f, 1.0f}, {0.0f, -290.0f}, {320.0f, 320.0f}).transform();
  offer.descriptionLabel = &ui::Outlined(Label(c, "DescriptionLabel", "", {0.5f, 1.0f}, {0.0f, -505.0f},
                                           {420.0f, 120.0f}, style::kSmallSize, style::kLight));
  offer.descriptionLabel->bestFit = true;
  UIButton& buy = Button(c, "BuyButton", "button_green", "", {0.5f, 0.0f}, {0.0f, 250.0f}, {380.0f, 130.0f},
                         [&offer] { offer.OnBuyButtonClicked(); }, "icon_coin");
  // The coin and the price side by side, the pair centred on the button.
  ui::ShiftIcon(buy, -70.0f);
  offer.costLabel = &ui::Outlined(Label(buy.transform(), "CostLabel", "", {0.5f, 0.5f}, {45.0f, 4.0f}, {170.0f, 90.0f},
                                    style::kTextSize, style::kLight));
  // The free button and the countdown label below share one place on the card, 95 above its lower
  // edge. ShowTimeLeft switches between them, so they must not be active together.
  offer.adButton = &Button(c, "AdButton", "button_blue", ui::Key("UI.FREE"), {0.5f, 0.0f},
                           {0.0f, 95.0f}, {380.0f, 130.0f}, [&offer] { offer.OnAdButtonClicked(); }, "icon_video")
                        .gameObject();
  offer.adTimeLabel = &ui::Outlined(Label(c, "AdTimeLabel", "", {0.5f, 0.0f}, {0.0f, 95.0f}, {440.0f, 110.0f},
                                      style::kSmallSize, style::kLight));
  offer.adTimeLabel->bestFit = true;
  return offer;
}

}  // namespace

// ---- one offer ----

std::string UIShopTresureElement::Countdown(long long seconds) {
  // A negative time counts as zero and gives "00:00".
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  // The minutes within the hour, so 18429 seconds give 5 hours, 307 % 60 = 7 minutes and 9
  // seconds: "5h 07:09".
  const long long minutes = (seconds / 60) % 60;
  const long long rest = seconds % 60;
  char text[48];
  if (hours >= 1) {
    std::snprintf(text, sizeof(text), "%lldh %02lld:%02lld", hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof(text), "%02lld:%02lld", minutes, rest);
  }
  return text;
}

// Runs at each showing of the screen, so it has to replace what an earlier run left behind. The
// waiting time is read from the shop by the treasure's name and from then on counted down here in
// Update; without a shop controller it is 0 and the free button shows.
void UIShopTresureElement::SetUp(std::function<void(const ShopTreasure&)> openingAction) {
  onTresureOpenened = std::move(openingAction);
  if (!myTreasure) return;
  const ShopController* shop = ShopController::Instance();
  adAvailableIn = shop ? shop->GetChestAvailableAtTime(myTreasure->name).count() : 0;
  if (nameLabel) nameLabel->SetLocalized(myTreasure->NameLocalizationKey());
  if (descriptionLabel) descriptionLabel->SetLocalized(myTreasure->DescriptionLocalizationKey());
  ui::SetText(costLabel, std::to_string(myTreasure->Cost()));
  if (iconHolder) {
    // The chest of the previous showing goes first, or the previews would pile up in the holder.
    ui::ClearChildren(*iconHolder);
    ui::PlacePreview(*iconHolder, myTreasure->ChestTemplate());
  }
  // Drops the part of a second left from an earlier showing, so the first step of the countdown
  // takes a full second.
  secondTimer = 0.0f;
  ShowTimeLeft();
}

// Waiting shows the countdown and hides the free button; at zero or below it is the other way
// round.
void UIShopTresureElement::ShowTimeLeft() {
  const bool waiting = adAvailableIn > 0;
  if (adTimeLabel) {
    adTimeLabel->gameObject().SetActive(waiting);
    if (waiting) adTimeLabel->SetLocalized("UI.FREEOPENINGIN", "", " " + Countdown(adAvailableIn));
  }
  if (adButton) adButton->SetActive(!waiting);
}

void UIShopTresureElement::Update() {
  if (adAvailableIn > 0) {
    // Real seconds: the label steps once a second however fast the frames come, also while the game is held.
    secondTimer += Time::unscaledDeltaTime();
    if (secondTimer < 1.0f) return;
    // Keeps the remainder instead of zeroing the timer, so the countdown does not drift: a step at
    // 1.02 carries 0.02 over. One frame takes off one second at most; after a frame of 2.5 seconds
    // the other whole second follows on the next frame.
    secondTimer -= 1.0f;
    --adAvailableIn;
    ShowTimeLeft();
  } else if (adTimeLabel && adTimeLabel->gameObject().activeSelf()) {
    // Reached when the wait is over but the label still shows, for instance after adAvailableIn
    // was set from outside; it brings the free button back.
    ShowTimeLeft();
  }
}

void UIShopTresureElement::OnBuyButtonClicked() {
  if (!myTreasure) return;
  // Too little gold: PayGold has opened the coin screen already.
  if (!PlayerController::PayGold(myTreasure->Cost())) return;
  DesignEvents::Send(myTreasure->InternalName() + buyAnalyticsEventName);
  // The gold is paid by now; the callback makes the items and opens the chest panel.
  if (onTresureOpenened) onTresureOpenened(*myTreasure);
}

void UIShopTresureElement::OnAdButtonClicked() {
  if (!myTreasure || adAvailableIn > 0) return;
  // The video ends later, when this offer may be gone. The action therefore holds a Ref and tests
  // it before touching the offer, where a captured `this` could dangle.
  const Ref<UIShopTresureElement> self(this);
  auto opened = [self] {
    if (!self || !self->myTreasure) return;
    DesignEvents::Send(self->myTreasure->InternalName() + adAnalyticsEventName);
    // Reported under the same name that SetUp uses to ask for the waiting time. The offer's own
    // adAvailableIn does not change here; it is read again at the next SetUp.
    if (ShopController* shop = ShopController::Instance()) shop->ChestOpened(self->myTreasure->name);
    if (self->onTresureOpenened) self->onTresureOpenened(*self->myTreasure);
  };
  if (playRewardedAd) {
    playRewardedAd(std::move(opened));
  } else {
    Debug::LogError("UIShopTresureElement has no rewarded ads to play");
  }
}

// ---- the chest panel ----

void UIOpenChestTab::SetUp(const ShopTreasure& treasure, std::vector<ShopItemRef> paidItems) {
  itemsShown = 0;
  currentTresure = &treasure;
  items = std::move(paidItems);
  gameObject().SetActive(true);
  if (itemNameLabel) itemNameLabel->gameObject().SetActive(false);
  // Hidden until a reveal has finished, so no tap can start a reveal while the chest is still
  // opening.
  if (continueButton) continueButton->SetActive(false);
  // The old controller belongs to the chest cleared from the holder below, so the pointer must not
  // outlive it.
  chestAnimationController = nullptr;
  if (tresureHolder) {
    ui::ClearChildren(*tresureHolder);
    GameObject& chest = ui::PlacePreview(*tresureHolder, treasure.ChestTemplate());
    chestAnimationController = chest.GetComponentInChildren<AnimationUIController>();
  }
  AudioController::PlayTrack("MusicLevelUp01");
  AudioController::Play("ChestOpen01", true);
  // A routine left from an earlier opening would go on counting itemsShown against the new list.
  StopAllRoutines();
  StartRoutine(Opening());
}

Routine UIOpenChestTab::Opening() {
  co_await WaitForSecondsRealtime{startingDelay};
  if (chestAnimationController) {
    const bool ended = co_await chestAnimationController->PlayToEnd("Opening", true, 1);
    (void)ended;  // a chest without the animation reveals its items all the same
  }
  StartRoutine(Reveal());
}

// Shows the item at index itemsShown and then counts it. It runs once per item, started by Opening
// for the first and by the continue button for the others.
Routine UIOpenChestTab::Reveal() {
  co_await WaitForSecondsRealtime{kRevealPause};
  ItemsController* owned = ItemsController::Instance();
  if (!owned || itemsShown >= static_cast<int>(items.size()) || !tresureHolder) co_return;
  // A copy kept in the routine across its waits, because SetUp can replace the list in the
  // meantime.
  const ShopItemRef item = items[static_cast<std::size_t>(itemsShown)];
  GameObject& tile = owned->GetItemPreviewObject(*item, false, true);
  // The tile hangs on the panel itself, not in the chest's holder, so its start position is taken
  // from the holder's place in the panel.
  tile.transform().SetParent(&transform(), false);
  // From the chest's place in the panel.
  const Vector2 start = RectOf(tresureHolder->gameObject()).anchoredPosition;
  RectTransform& rect = RectOf(tile).Place({0.5f, 0.5f}, start, {260.0f, 260.0f});
  tile.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  preview = &tile;
  // The tile may be destroyed between frames; the loop tests this reference before it uses `tile`
  // or `rect` again.
  const Ref<GameObject> shown(&tile);
  float elapsed = 0.0f;
  while (elapsed < itemAnimationDuration) {
    co_await NextFrame{};
    if (!shown) co_return;
    elapsed += Time::unscaledDeltaTime();
    // Clamped so that the last frame lands exactly on full size and full rise. Halfway, at 0.375
    // of 0.75 seconds, t is 0.5: half size and 112.5 up.
    const float t = std::clamp(elapsed / itemAnimationDuration, 0.0f, 1.0f);
    tile.transform().SetLocalScale({t, t, t});
    rect.anchoredPosition = start + Vector2{0.0f, kRevealRise * t};
  }
  if (itemNameLabel) {
    // The label's function owns a copy of the item, so it stays valid after this routine ends and
    // the list is replaced.
    itemNameLabel->SetLocalized([named = *item] { return named.FullName(); });
    itemNameLabel->color = ItemsController::GetColorFromRarity(item->Rarity());
    itemNameLabel->gameObject().SetActive(true);
  }
  // Counted before the continue button appears, since OnContinueButtonClicked compares this number
  // with the size of the list. With three items the tap after the third reveal finds 3 and ends
  // the opening.
  ++itemsShown;
  co_await WaitForSecondsRealtime{kRevealPause};
  if (continueButton) continueButton->SetActive(true);
}

void UIOpenChestTab::OnContinueButtonClicked() {
  if (preview) Destroy(*preview);
  preview = nullptr;
  if (itemNameLabel) itemNameLabel->gameObject().SetActive(false);
  if (itemsShown >= static_cast<int>(items.size())) {
    AudioController::PlayTrack("MusicMenu01");
    // Build sets this to ShowScreen, which hides the panel, brings the shop back and reads the
    // waiting times again.
    if (onAllShown) onAllShown();
    return;
  }
  // Hidden before the next reveal starts; a second tap would otherwise start another reveal of the
  // same item.
  if (continueButton) continueButton->SetActive(false);
  StartRoutine(Reveal());
}

// ---- the screen ----

UIShopMenu& UIShopMenu::Build(Transform& canvas, const std::vector<const ShopTreasure*>& treasures) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIShopMenu& screen = root.AddComponent<UIShopMenu>();
  Transform& top = root.transform();
  screen.Background = &MenuBackground(top);
  screen.topBar = &UITopBar::Build(top);

  UIImage& banner = Picture(top, "Banner", "frame_title", {0.5f, 1.0f}, {0.0f, -300.0f}, {820.0f, 160.0f}, 56.0f);
  if (const Sprite* ribbon = SpriteLibrary::Find("shop/shop_banner")) {
    banner.sprite = ribbon;
    banner.type = UIImage::Type::Simple;
  }
  banner.raycastTarget = false;
  ui::Outlined(Label(banner.transform(), "Title", ui::Key("UI.SHOP"), {0.5f, 0.5f}, {0.0f, 6.0f},
                 {700.0f, 120.0f}, style::kTitleSize, style::kLight));

  GameObject& shopTab = Node(top, "ShopTab");
  screen.ShopTab = &shopTab;
  float x = -250.0f;
  for (const ShopTreasure* treasure : treasures) {
    screen.TresureElements.push_back(&BuildOffer(shopTab.transform(), *treasure, x));
    // Cards are 480 wide and 500 apart, which leaves a gap of 20. Two treasures stand at -250 and
    // 250, centred on the screen; a third would stand at 750.
    x += 500.0f;
  }
  screen.HeroPreviewHolder =
      &Node(shopTab.transform(), "HeroPreviewHolder", {0.5f, 0.0f}, {0.0f, 420.0f}, {200.0f, 200.0f}).transform();
  Button(shopTab.transform(), "HeroButton", "button_blue", ui::Key("UI.HERO"), {0.0f, 0.0f},
         {180.0f, 230.0f}, {260.0f, 170.0f}, [&screen] { screen.OnHeroButtonClicked(); });
  Button(shopTab.transform(), "PlayButton", "button_green", ui::Key("UI.PLAY"), {0.5f, 0.0f},
         {0.0f, 230.0f}, {440.0f, 180.0f}, [&screen] { screen.OnPlayButtonClicked(); });
  Button(shopTab.transform(), "CoinsButton", "button_orange", "", {1.0f, 0.0f}, {-180.0f, 230.0f}, {260.0f, 170.0f},
         [] { Open(ScreenNames::kUIBuyCoinsScreen); }, "icon_coin");

  // The chest panel over a dimmed shop.
  GameObject& panel = Node(top, "OpenChestTab");
  UIOpenChestTab& tab = panel.AddComponent<UIOpenChestTab>();
  Shade(panel.transform(), "Dim", style::kDim);
  Picture(panel.transform(), "Rays", "light_rays", {0.5f, 0.5f}, {0.0f, 100.0f}, {900.0f, 900.0f}).raycastTarget = false;
  tab.tresureHolder = &Node(panel.transform(), "TresureHolder", {0.5f, 0.5f}, {0.0f, -40.0f}, {420.0f, 420.0f}).transform();
  // Under the chest, clear of the tile that rises over it.
  tab.itemNameLabel = &ui::Outlined(Label(panel.transform(), "ItemNameLabel", "", {0.5f, 0.5f}, {0.0f, -330.0f},
                                      {900.0f, 110.0f}, style::kTitleSize, style::kLight));
  tab.continueButton = &Button(panel.transform(), "ContinueButton", "button_green",
                               ui::Key("UI.CONTINUE"), {0.5f, 0.0f}, {0.0f, 260.0f}, {480.0f, 170.0f},
                               [&tab] { tab.OnContinueButtonClicked(); })
                            .gameObject();
  tab.onAllShown = [&screen] { screen.ShowScreen(std::nullopt); };
  panel.SetActive(false);
  screen.OpenChestTab = &tab;
  return screen;
}

// Serves both for opening the screen and for the return from the chest panel, so it puts the tabs
// back to their starting state. The parameters are not used.
void UIShopMenu::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  if (ShopTab) ShopTab->SetActive(true);
  if (OpenChestTab) OpenChestTab->gameObject().SetActive(false);
  for (UIShopTresureElement* offer : TresureElements) {
    offer->SetUp([this](const ShopTreasure& treasure) { OpenTreasure(treasure); });
  }
  if (HeroPreviewHolder) {
    ui::ClearChildren(*HeroPreviewHolder);
    // Without a selected character the holder stays empty.
    if (const Character* hero = PlayerSpawnController::SelectedCharacter) {
      ui::PlacePreview(*HeroPreviewHolder, hero->UIPreviewTemplate);
    }
  }
}

void UIShopMenu::HideScreen() { gameObject().SetActive(false); }

void UIShopMenu::OnHeroButtonClicked() { Open(ScreenNames::kUIHeroMenuScreen); }

void UIShopMenu::OnPlayButtonClicked() { Open(ScreenNames::kUIWorldSelectScreen); }

void UIShopMenu::OpenTreasure(const ShopTreasure& treasure) {
  ItemsController* owned = ItemsController::Instance();
  // Checked before any item is made, so none is created without a panel to show it.
  if (!owned || !OpenChestTab) return;
  // Paid for: every item of the opening is made (and saved) now. Leaving the panel or quitting while it plays
  // loses none of them.
  std::vector<ShopItemRef> items;
  for (int i = 0; i < treasure.NumberOfItems(); ++i) {
    items.push_back(owned->CreateRandomItemFromTresure(treasure.RarityProbabilityWeight()));
  }
  // Takes the offers away while the chest plays; ShowScreen activates the tab again.
  if (ShopTab) ShopTab->SetActive(false);
  OpenChestTab->SetUp(treasure, std::move(items));
}

}  // namespace hb
