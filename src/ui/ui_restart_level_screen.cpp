/*
 * Builds the game-over panel and fills it from the named figures that the opener sends along. Each
 * pair is matched by its key and then by its type, and what does not fit is passed over, so a
 * faulty list still gives a usable screen. Showing stops the game's time and hiding does not start
 * it again.
 */
#include "ui/ui_restart_level_screen.hpp"

#include <string>
#include <variant>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

// A figure of another type than the one it is sent with is no figure: its label keeps its text.
std::optional<int> AsInt(const ScreenValue& value) {
  // No conversion is made: a world number sent as the float 3.0 gives nothing.
  if (const int* i = std::get_if<int>(&value)) return *i;
  return std::nullopt;
}

std::optional<float> AsFloat(const ScreenValue& value) {
  // A whole number of seconds must be sent as a float too; the int 90 leaves the time label as it
  // was.
  if (const float* f = std::get_if<float>(&value)) return *f;
  return std::nullopt;
}

}  // namespace

using ui::SetText;

UIRestartLevelScreen& UIRestartLevelScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIRestartLevelScreen& screen = root.AddComponent<UIRestartLevelScreen>();

  const FiguresPanelParts parts =
      FiguresPanel(root.transform(), "UI.GAME_OVER_TITLE",
                   {{{"TimeLabel", "icon_clock", "UI.TIME"},
                     {"BestTimeLabel", "star_on", "UI.BEST_TIME"},
                     {"EnemiesLabel", "icon_skull", "UI.ENEMIES"},
                     {"ExpLabel", "icon_exp", "UI.EXPERIENCE"}}},
                   "RestartButton", "UI.TO_WORLD_MAP", [&screen] { screen.OnRestartButtonClicked(); });
  // The indices follow the order of the rows given above; change both together.
  screen.BackgroundImage = parts.frame.background;
  screen.Frame = parts.frame.frame;
  screen.WorldLabel = parts.worldLabel;
  screen.TimeLabel = parts.figures[0];
  screen.BestTimeLabel = parts.figures[1];
  screen.EnemiesLabel = parts.figures[2];
  screen.ExpLabel = parts.figures[3];
  return screen;
}

void UIRestartLevelScreen::ShowScreen(const std::optional<ScreenParameters>& parameters) {
  // A missing list or a wrong count is only logged. The screen opens all the same, as the player
  // needs its button to get on.
  if (!parameters || parameters->size() != kParameterCount) {
    Debug::LogError("Insufficient number of parameters. Required 5");
  }
  gameObject().SetActive(true);
  opening_.Start(*this, BackgroundImage, Frame);

  if (parameters) {
    // The order of the pairs does not matter and unknown keys are skipped. When a key comes twice
    // the later pair wins, unlike in GetInt and GetFloat, which stop at the first.
    for (const auto& [key, value] : *parameters) {
      if (key == "WorldNumber") {
        if (const auto number = AsInt(value)) {
          // The number is expected to count from 1 already; nothing is added here.
          ui::ShowWorldTitle(WorldLabel, *number);
        }
      } else if (key == "CurrentTime") {
        if (const auto seconds = AsFloat(value)) SetText(TimeLabel, TimeText(*seconds));
      } else if (key == "BestTime") {
        if (const auto seconds = AsFloat(value)) SetText(BestTimeLabel, TimeText(*seconds));
      } else if (key == "EnemiesDefeated") {
        if (const auto count = AsInt(value)) SetText(EnemiesLabel, std::to_string(*count));
      } else if (key == "ExperienceGathered") {
        if (const auto exp = AsInt(value)) SetText(ExpLabel, "+ " + std::to_string(*exp) + " EXP");
      }
    }
  }
  // Set after the opening animation was started, and whether or not any figures came.
  Time::SetTimeScale(0.0f);
}

void UIRestartLevelScreen::HideScreen() { gameObject().SetActive(false); }

void UIRestartLevelScreen::OnRestartButtonClicked() {
  // Only this screen goes: the level screen stays underneath and the game stays paused until the next run.
  if (UIController* ui = UIController::Instance()) {
    ui->ShowUIScreen(ScreenNames::kUIWorldSelectScreen);
  } else {
    HideScreen();
  }
}

}  // namespace hb
