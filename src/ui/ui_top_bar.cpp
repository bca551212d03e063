/*
 * Lays out the menu bar and keeps its readouts in step with the player's state. Gold arrives in
 * two ways, pushed through the gold channel and read from PlayerController when the bar is
 * enabled; rank and progress are read at that second point. A channel must be bound before the bar
 * can subscribe, so both Awake and OnEnable try. The buttons ask UIController for another screen.
 */
#include "ui/ui_top_bar.hpp"

#include <string>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/game_object.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "player/player_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

UITopBar& UITopBar::Build(Transform& parent) {
  using namespace ui;
  GameObject& bar = Node(parent, "TopBar", {0.5f, 1.0f}, {0.0f, -150.0f}, {1080.0f, 160.0f});
  UITopBar& topBar = bar.AddComponent<UITopBar>();
  Transform& t = bar.transform();
  Picture(t, "Plate", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 150.0f}, 48.0f).raycastTarget = false;

  // Left: the rank on a star, and the progress toward the next one.
  UIImage& rankIcon = Picture(t, "RankIcon", "star_on", {0.0f, 0.5f}, {90.0f, 0.0f}, {110.0f, 110.0f});
  rankIcon.preserveAspect = true;
  rankIcon.raycastTarget = false;
  UIText& rank = Label(rankIcon.transform(), "LevelCounter", "1", {0.5f, 0.5f}, {0.0f, -4.0f}, {90.0f, 70.0f},
                       style::kSmallSize, style::kLight);
  rank.effect = UIText::Effect::Outline;
  rank.bestFit = true;
  topBar.levelCounter = &rank;
  // Keeps the image that Bar returns, since progress is shown later by writing its fillAmount.
  topBar.levelProgressBarFill = &Bar(t, "LevelProgressBar", "bar_fill_blue", {0.0f, 0.5f}, {300.0f, 0.0f},
                                     {260.0f, 40.0f});

  // Right: the gold, the way to more of it, and pause.
  UIImage& coin = Picture(t, "CoinIcon", "icon_coin", {1.0f, 0.5f}, {-505.0f, 0.0f}, {76.0f, 76.0f});
  coin.preserveAspect = true;
  coin.raycastTarget = false;
  UIText& coins = Label(t, "CoinsCounter", "0", {1.0f, 0.5f}, {-365.0f, 0.0f}, {190.0f, 80.0f}, style::kTextSize,
                        style::kLight, TextAlignment::MiddleLeft);
  coins.effect = UIText::Effect::Outline;
  coins.bestFit = true;
  topBar.coinsCounter = &coins;
  Button(t, "AddCoinsButton", "button_green", "", {1.0f, 0.5f}, {-215.0f, 0.0f}, {100.0f, 100.0f},
         [&topBar] { topBar.OnAddCoinsButtonClicked(); }, "icon_plus");
  Button(t, "PauseButton", "button_blue", "", {1.0f, 0.5f}, {-100.0f, 0.0f}, {100.0f, 100.0f},
         [&topBar] { topBar.OnPauseButtonClicked(); }, "icon_pause");
  return topBar;
}

void UITopBar::Awake() { Listen(); }

void UITopBar::OnEnable() {
  // Catches a channel bound after Awake; once subscribed, the call returns at once.
  Listen();
  // The channel only brings changes raised after subscribing, so the present total has to be read
  // here.
  UpdateCoinsCounter(PlayerController::CurrentGold());
  UpdateLevelCounter(PlayerController::CurrentRank());
  UpdateLevelProgressBar(PlayerController::RankProgressRatio());
}

void UITopBar::OnDestroy() {
  // Unsubscribes from the channel actually joined, as PlayerGoldChangedEvent may have been set to
  // another one since. Left in place, the handler would point at a destroyed component.
  if (listenedTo_) listenedTo_->OnEventRaised.Remove(this, &UITopBar::UpdateCoinsCounter);
  listenedTo_ = nullptr;
}

void UITopBar::Listen() {
  // The first test keeps a repeated call from adding the handler twice, which also means that
  // binding another channel later does not move the subscription.
  if (listenedTo_ || !PlayerGoldChangedEvent) return;
  listenedTo_ = PlayerGoldChangedEvent;
  listenedTo_->OnEventRaised.Add(this, &UITopBar::UpdateCoinsCounter);
}

void UITopBar::OnPauseButtonClicked() {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(ScreenNames::kUISettingsScreen);
}

void UITopBar::OnAddCoinsButtonClicked() {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(ScreenNames::kUIBuyCoinsScreen);
}

void UITopBar::UpdateCoinsCounter(int amount) {
  if (coinsCounter) coinsCounter->text = std::to_string(amount);
}

void UITopBar::UpdateLevelCounter(int level) {
  if (levelCounter) levelCounter->text = std::to_string(level);
}

void UITopBar::UpdateLevelProgressBar(float progress) {
  if (levelProgressBarFill) levelProgressBarFill->fillAmount = progress;
}

void UITopBar::BindChannels(GameChannels& channels) {
  // Only the address is kept, so `channels` must outlive the bar. The subscription itself waits
  // for the next Awake or OnEnable.
  PlayerGoldChangedEvent = &channels.playerGoldChanged;
}

}  // namespace hb
