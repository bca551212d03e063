/*
 * Builds the victory panel and refills its labels at each showing. The figures are not sent as
 * screen parameters: time and kills come from LevelController's static state, the world and the
 * reward from its current level, so they must still hold the finished run's values when the screen
 * opens. The way on goes through UIController, with a plain hide when there is none.
 */
#include "ui/ui_level_victory_screen.hpp"

#include <string>

#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/ui_graphic.hpp"
#include "presentation/audio_controller.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
using ui::SetText;

UILevelVictoryScreen& UILevelVictoryScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UILevelVictoryScreen& screen = root.AddComponent<UILevelVictoryScreen>();

  const FiguresPanelParts parts =
      FiguresPanel(root.transform(), "UI.VICTORY_TITLE",
                   {{{"TimeLabel", "icon_clock", "UI.TIME"},
                     {"RewardLabel", "icon_coin", "UI.REWARD"},
                     {"EnemiesLabel", "icon_skull", "UI.ENEMIES"},
                     {"ExpLabel", "icon_exp", "UI.EXPERIENCE"}}},
                   "ContinueButton", "UI.CONTINUE", [&screen] { screen.OnContinueButtonClicked(); });
  // The figures come back in the order of the rows above, so a row moved there has to move here
  // too.
  screen.BackgroundImage = parts.frame.background;
  screen.Frame = parts.frame.frame;
  screen.WorldLabel = parts.worldLabel;
  screen.TimeLabel = parts.figures[0];
  screen.RewardLabel = parts.figures[1];
  screen.EnemiesLabel = parts.figures[2];
  screen.ExpLabel = parts.figures[3];
  return screen;
}

void UILevelVictoryScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  opening_.Start(*this, BackgroundImage, Frame);

  // Without a level controller (a broken scene) the world and the reward keep what they showed.
  LevelController* level = levelController ? levelController : LevelController::Instance;
  const int killed = LevelController::LevelEnemiesKilled;
  // CurrentLevelIndex counts from 0 and the title from 1: index 2 is shown as world 3.
  if (level) ui::ShowWorldTitle(WorldLabel, level->CurrentLevelIndex + 1);
  SetText(TimeLabel, TimeText(LevelController::LevelTimer));
  // An empty level list has no record to read a reward from, so the label is left alone.
  if (level && !level->gameLevels.empty()) {
    SetText(RewardLabel, "+ " + std::to_string(level->GetLevel(level->CurrentLevelIndex)->LevelCoinsReward));
  }
  SetText(EnemiesLabel, std::to_string(killed));
  // The experience shown is one point per kill: 37 kills give "37" and "+ 37 EXP".
  SetText(ExpLabel, "+ " + std::to_string(killed) + " EXP");

  AudioController::PlayTrack(kMusic);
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
  // Hiding comes first; the other way round it would also close the world selection just opened.
  ui->HideAllScreens();
  ui->ShowUIScreen(ScreenNames::kUIWorldSelectScreen);
}

}  // namespace hb
