#include "ui/ui_level_continue_screen.hpp"

#include <cmath>
#include <string>

#include "enemies/enemy_controller.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/rect_transform.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_focus.hpp"
#include "platform/ui_graphic.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "skills/weapons_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

// A share as a whole percentage, rounded half away from zero: 0.455 reads "46%".
std::string Percentage(float share) { return std::to_string(std::lround(static_cast<double>(share) * 100.0)) + "%"; }

void SetIcon(UIImage* icon, const LevelSO* level) {
  if (icon) icon->sprite = level ? level->LevelUIIcon : nullptr;
}

// A world's icon: its sprite comes from the world when the screen opens.
UIImage& WorldIcon(Transform& parent, const std::string& name, Vector2 position) {
  UIImage& icon = ui::Node(parent, name, {0.5f, 1.0f}, position, {280.0f, 280.0f}).AddComponent<UIImage>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  return icon;
}

}  // namespace

using ui::SetText;

UILevelContinueScreen& UILevelContinueScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UILevelContinueScreen& screen = root.AddComponent<UILevelContinueScreen>();
  Transform& top = root.transform();

  const EndScreenFrame parts = EndScreenPanel(top, {960.0f, 1420.0f}, "UI.CONTINUE_TITLE");
  screen.BackgroundImage = parts.background;
  screen.Frame = parts.frame;
  Transform& f = parts.frame->transform();

  // How far the run got: the bar with its percentage written over it.
  screen.progressBar = &Bar(f, "ProgressBar", "bar_fill_yellow", {0.5f, 1.0f}, {0.0f, -270.0f}, {820.0f, 80.0f});
  UIText& progress =
      Label(f, "ProgressLabel", "0%", {0.5f, 1.0f}, {0.0f, -270.0f}, {820.0f, 80.0f}, style::kTextSize, style::kLight);
  progress.effect = UIText::Effect::Outline;
  screen.progressLabel = &progress;

  // This world, an arrow, and the world that winning it opens.
  Label(f, "NextWorldCaption", ui::Key("UI.NEXT_WORLD"), {0.5f, 1.0f}, {230.0f, -390.0f},
        {420.0f, 60.0f}, style::kSmallSize);
  screen.currentWorldIcon = &WorldIcon(f, "CurrentWorldIcon", {-230.0f, -570.0f});
  Picture(f, "Arrow", "arrow_right", {0.5f, 1.0f}, {0.0f, -570.0f}, {110.0f, 110.0f});
  screen.nextWorldIcon = &WorldIcon(f, "NextWorldIcon", {230.0f, -570.0f});
  screen.currentWorldLabel =
      &Label(f, "CurrentWorldLabel", "", {0.5f, 1.0f}, {-230.0f, -760.0f}, {420.0f, 90.0f}, style::kSmallSize);
  screen.nextWorldLabel =
      &Label(f, "NextWorldLabel", "", {0.5f, 1.0f}, {230.0f, -760.0f}, {420.0f, 90.0f}, style::kSmallSize);
  for (UIText* label : {screen.currentWorldLabel, screen.nextWorldLabel}) {
    label->bestFit = true;  // "World 1 · Green Meadow" on one line under its icon
    label->wrap = false;
  }

  // The two ways on, then the way out.
  UIButton& ad = Button(
      f, "AdButton", "button_green", ui::Key("UI.CONTINUE"), {0.5f, 1.0f}, {0.0f, -930.0f},
      {800.0f, 160.0f}, [&screen] { screen.OnAdButtonClicked(); }, "icon_video");
  UIButton& purchase = Button(
      f, "PurchaseButton", "button_orange", std::to_string(kContinuePrice), {0.5f, 1.0f}, {0.0f, -1120.0f},
      {800.0f, 160.0f}, [&screen] { screen.OnPurchaseButtonClicked(); }, "icon_coin");
  UIButton& exit = Button(f, "ExitButton", "button_red", ui::Key("UI.NO_THANKS"), {0.5f, 1.0f}, {0.0f, -1300.0f},
                          {560.0f, 120.0f}, [&screen] { screen.OnExitButtonClicked(); });
  // A pad walks them top to bottom.
  root.AddComponent<UIFocusGroup>().buttons = {&ad, &purchase, &exit};
  return screen;
}

LevelController* UILevelContinueScreen::Level() const {
  LevelController* level = levelController ? levelController : LevelController::Instance;
  return level && !level->gameLevels.empty() ? level : nullptr;
}

void UILevelContinueScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  opening_.Start(*this, BackgroundImage, Frame);

  const LevelController* level = Level();
  const LevelSO* current = level ? level->GetLevel(level->CurrentLevelIndex) : nullptr;
  const LevelSO* next = level ? level->GetLevel(level->CurrentLevelIndex + 1) : nullptr;

  Time::SetTimeScale(0.0f);

  // A world without a victory time has no way to go: it shows as no progress rather than a division by zero.
  progress_ =
      current && current->LevelVictoryTime > 0.0f ? LevelController::LevelTimer / current->LevelVictoryTime : 0.0f;
  if (progressBar) progressBar->fillAmount = progress_;
  SetText(progressLabel, Percentage(progress_));

  if (current) {
    ui::ShowWorldTitle(currentWorldLabel, level->CurrentLevelIndex + 1);
  } else {
    SetText(currentWorldLabel, "");
  }
  // The next world wraps round to the first after the last, as the world map does.
  const int worlds = level ? static_cast<int>(level->gameLevels.size()) : 0;
  if (next) {
    ui::ShowWorldTitle(nextWorldLabel, (level->CurrentLevelIndex + 1) % worlds + 1);
  } else {
    SetText(nextWorldLabel, "");
  }
  SetIcon(currentWorldIcon, current);
  SetIcon(nextWorldIcon, next);
}

void UILevelContinueScreen::HideScreen() { gameObject().SetActive(false); }

void UILevelContinueScreen::UnlockCharacter() {
  Time::SetTimeScale(1.0f);
  PlayerMovementController::MovementAllowed = true;
  WeaponsController::ShowWeapon();
}

void UILevelContinueScreen::ContinueLevel() {
  if (PlayerController* player = PlayerController::instance) {
    player->IncreasePlayerHP(static_cast<int>(static_cast<float>(PlayerController::MaxHP)));
  } else {
    Debug::LogError("UILevelContinueScreen: no player controller to heal");
  }
  EnemyController::KillAllEnemiesOnscreen();
  UnlockCharacter();
  if (UIController* ui = UIController::Instance()) {
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
  } else {
    HideScreen();
  }
}

void UILevelContinueScreen::OnAdButtonClicked() {
  if (!playRewardedAd) {
    Debug::LogError("UILevelContinueScreen: no rewarded video to play");
    return;
  }
  // The reward may come after this screen was given up or is gone: only a screen still up continues the run.
  const Ref<UILevelContinueScreen> self(this);
  playRewardedAd([self] {
    if (self && self->gameObject().activeSelf()) self->ContinueLevel();
  });
}

void UILevelContinueScreen::OnPurchaseButtonClicked() {
  // Too little gold: the payment itself opens the coin shop in place of this screen.
  if (PlayerController::PayGold(kContinuePrice)) ContinueLevel();
}

void UILevelContinueScreen::OnExitButtonClicked() {
  HideScreen();
  UnlockCharacter();
  if (PlayerDiedEvent) {
    PlayerDiedEvent->RaiseEvent();
  } else {
    Debug::LogError("UILevelContinueScreen has no PlayerDiedEvent channel");
  }
}

void UILevelContinueScreen::BindChannels(GameChannels& channels) {
  PlayerDiedEvent = &channels.playerDied;
}

}  // namespace hb
