#include "ui/ui_pause_overlay.hpp"

#include "platform/ad_service.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/localization.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

bool ActiveIs(const UIController& ui, const char* screen) { return ui.ActiveScreen() && *ui.ActiveScreen() == screen; }

}  // namespace

UIPauseOverlay& UIPauseOverlay::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIPauseOverlay& screen = root.AddComponent<UIPauseOverlay>();
  Transform& top = root.transform();

  // The dimming takes every press, so nothing of the run beneath can be touched while it is held.
  Shade(top, "Background", style::kDim);
  GameObject& frame = Node(top, "Frame", {0.5f, 0.5f}, {0.0f, 60.0f}, {820.0f, 620.0f});
  Transform& f = frame.transform();
  Picture(f, "Panel", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 620.0f}, 48.0f);
  Picture(f, "Icon", "icon_pause", {0.5f, 1.0f}, {0.0f, -120.0f}, {130.0f, 130.0f});
  Label(f, "Title", ui::Key("UI.PAUSED"), {0.5f, 1.0f}, {0.0f, -260.0f}, {760.0f, 100.0f},
        style::kTitleSize);
  Label(f, "Hint", ui::Key("UI.PAUSE_HINT"), {0.5f, 1.0f}, {0.0f, -350.0f}, {760.0f, 70.0f},
        style::kSmallSize);
  Button(f, "ResumeButton", "button_green", ui::Key("UI.RESUME"), {0.5f, 0.0f}, {0.0f, 110.0f},
         {520.0f, 150.0f}, [&screen] { screen.OnResumeButtonClicked(); });
  return screen;
}

void UIPauseOverlay::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  Time::SetTimeScale(0.0f);
}

void UIPauseOverlay::HideScreen() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
}

void UIPauseOverlay::OnResumeButtonClicked() {
  if (UIController* ui = UIController::Instance()) {
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);
  } else {
    HideScreen();
  }
}

bool UIPauseOverlay::PauseRun() {
  UIController* ui = UIController::Instance();
  // An advertisement covers the screen it was asked from, and that screen holds the game already.
  if (!ui || AdService::IsShowing() || !ActiveIs(*ui, ScreenNames::kUILevelScreen)) return false;
  // The settings screen is the pause of the game where it exists, as the level screen's pause button opens it.
  if (ui->IsRegistered(ScreenNames::kUISettingsScreen)) {
    ui->ShowUIScreen(ScreenNames::kUISettingsScreen);
  } else {
    ui->ShowUIScreen(kScreenName, false);
  }
  return true;
}

void PauseKeys::Update() {
  // A pad's Start is the Escape of the pad: it pauses, and on the settings goes back.
  const bool start = Input::GetGamepadButtonDown(GamepadButton::Start);
  const bool asked = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P) || start;
  if (Input::GetFocusLost()) {
    UIPauseOverlay::PauseRun();
    return;
  }
  if (!asked) return;
  UIController* ui = UIController::Instance();
  if (ui && ActiveIs(*ui, UIPauseOverlay::kScreenName)) {
    ui->ShowUIScreen(ScreenNames::kUILevelScreen);  // the overlay's Resume
    return;
  }
  if (ui && ActiveIs(*ui, ScreenNames::kUISettingsScreen) && (Input::GetKeyDown(KeyCode::Escape) || start)) {
    ui->RevertToPreviousScreen();  // the settings' play button (P may be typed into the password)
    escapeUsedInFrame_ = Time::frameCount();
    return;
  }
  UIPauseOverlay::PauseRun();
}

}  // namespace hb
