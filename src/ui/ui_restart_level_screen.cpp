#include "ui/ui_restart_level_screen.hpp"

#include <string>
#include <variant>

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

void SetText(UIText* label, const std::string& text) {
  if (label) label->text = text;
}

// A figure of another type than the one it is sent with is no figure: its label keeps its text.
std::optional<int> AsInt(const ScreenValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  return std::nullopt;
}

std::optional<float> AsFloat(const ScreenValue& value) {
  if (const float* f = std::get_if<float>(&value)) return *f;
  return std::nullopt;
}

}  // namespace

UIRestartLevelScreen& UIRestartLevelScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIRestartLevelScreen& screen = root.AddComponent<UIRestartLevelScreen>();

  const EndScreenFrame parts = EndScreenPanel(root.transform(), {960.0f, 1280.0f}, "UI.GAME_OVER_TITLE");
  screen.BackgroundImage = parts.background;
  screen.Frame = parts.frame;
  Transform& f = parts.frame->transform();

  screen.WorldLabel = &Label(f, "WorldLabel", "", {0.5f, 1.0f}, {0.0f, -220.0f}, {840.0f, 90.0f}, style::kTextSize);
  screen.TimeLabel = &FigureRow(f, "TimeLabel", "icon_clock", "UI.TIME", -380.0f);
  screen.BestTimeLabel = &FigureRow(f, "BestTimeLabel", "star_on", "UI.BEST_TIME", -500.0f);
  screen.EnemiesLabel = &FigureRow(f, "EnemiesLabel", "icon_skull", "UI.ENEMIES", -620.0f);
  screen.ExpLabel = &FigureRow(f, "ExpLabel", "icon_exp", "UI.EXPERIENCE", -740.0f);

  Button(f, "RestartButton", "button_green", Localization::Translate("UI.RESTART"), {0.5f, 0.0f}, {0.0f, 170.0f},
         {700.0f, 160.0f}, [&screen] { screen.OnRestartButtonClicked(); });
  return screen;
}

void UIRestartLevelScreen::ShowScreen(const std::optional<ScreenParameters>& parameters) {
  if (!parameters || parameters->size() != kParameterCount) {
    Debug::LogError("Insufficient number of parameters. Required 5");
  }
  gameObject().SetActive(true);
  opening_.Start(*this, BackgroundImage, Frame);

  if (parameters) {
    for (const auto& [key, value] : *parameters) {
      if (key == "WorldNumber") {
        if (const auto number = AsInt(value)) {
          SetText(WorldLabel, Localization::Translate("UI.WORLD") + " " + std::to_string(*number));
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
