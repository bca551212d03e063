#include "ui/ui_level_victory_screen.hpp"

#include <string>

#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "presentation/audio_controller.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

void SetText(UIText* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

UILevelVictoryScreen& UILevelVictoryScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UILevelVictoryScreen& screen = root.AddComponent<UILevelVictoryScreen>();

  const EndScreenFrame parts = EndScreenPanel(root.transform(), {960.0f, 1280.0f}, "UI.VICTORY_TITLE");
  screen.BackgroundImage = parts.background;
  screen.Frame = parts.frame;
  Transform& f = parts.frame->transform();

  screen.WorldLabel = &Label(f, "WorldLabel", "", {0.5f, 1.0f}, {0.0f, -220.0f}, {840.0f, 90.0f}, style::kTextSize);
  screen.TimeLabel = &FigureRow(f, "TimeLabel", "icon_clock", "UI.TIME", -380.0f);
  screen.RewardLabel = &FigureRow(f, "RewardLabel", "icon_coin", "UI.REWARD", -500.0f);
  screen.EnemiesLabel = &FigureRow(f, "EnemiesLabel", "icon_skull", "UI.ENEMIES", -620.0f);
  screen.ExpLabel = &FigureRow(f, "ExpLabel", "icon_exp", "UI.EXPERIENCE", -740.0f);

  Button(f, "ContinueButton", "button_green", Localization::Translate("UI.CONTINUE"), {0.5f, 0.0f}, {0.0f, 170.0f},
         {700.0f, 160.0f}, [&screen] { screen.OnContinueButtonClicked(); });
  return screen;
}

void UILevelVictoryScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  opening_.Start(*this, BackgroundImage, Frame);

  // Without a level controller (a broken scene) the world and the reward keep what they showed.
  LevelController* level = levelController ? levelController : LevelController::Instance;
  const int killed = LevelController::LevelEnemiesKilled;
  if (level) SetText(WorldLabel, Localization::Translate("UI.WORLD") + " " + std::to_string(level->CurrentLevelIndex + 1));
  SetText(TimeLabel, TimeText(LevelController::LevelTimer));
  if (level && !level->gameLevels.empty()) {
    SetText(RewardLabel, "+ " + std::to_string(level->GetLevel(level->CurrentLevelIndex)->LevelCoinsReward));
  }
  SetText(EnemiesLabel, std::to_string(killed));
  SetText(ExpLabel, "+ " + std::to_string(killed) + " EXP");

  if (playMusic) playMusic(kMusic);
  AudioController::Play(kApplause, true);
}

void UILevelVictoryScreen::HideScreen() { gameObject().SetActive(false); }

void UILevelVictoryScreen::OnContinueButtonClicked() {
  UIController* ui = UIController::Instance();
  if (!ui) {
    HideScreen();
    return;
  }
  ui->HideAllScreens();
  ui->ShowUIScreen(ScreenNames::kUIWorldSelectScreen);
}

}  // namespace hb
