/*
 * Builds a fixed notice with one button and switches its root object on and off. Nothing is filled
 * in at showing time, so the parameters are ignored and repeated calls to ShowScreen are harmless.
 * The button leaves through UIController's way back, not by naming a screen, because the notice
 * can be opened from several places.
 */
#include "ui/ui_no_internet_connection.hpp"

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {

UINoInternetConnection& UINoInternetConnection::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UINoInternetConnection& screen = root.AddComponent<UINoInternetConnection>();
  Transform& top = root.transform();

  // Opened over other screens: the dimming also keeps their buttons from being pressed.
  Shade(top, "Background", style::kDim);
  // The parts below hang on this frame and are placed from its edges, so moving it moves the whole
  // notice.
  GameObject& frame = Node(top, "Frame", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f});
  Transform& f = frame.transform();
  Picture(f, "Panel", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f}, 48.0f);
  Picture(f, "Icon", "wifi_off", {0.5f, 1.0f}, {0.0f, -140.0f}, {160.0f, 160.0f});
  Label(f, "Title", ui::Key("UI.NO_INTERNET_TITLE"), {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 100.0f},
        style::kTitleSize);
  Label(f, "Message", ui::Key("UI.NO_INTERNET_TEXT"), {0.5f, 1.0f}, {0.0f, -440.0f}, {780.0f, 180.0f},
        style::kTextSize);
  Button(f, "Button", "button_green", ui::Key("UI.OK"), {0.5f, 0.0f}, {0.0f, 120.0f}, {480.0f, 150.0f},
         [&screen] { screen.OnButtonClicked(); });
  return screen;
}

void UINoInternetConnection::ShowScreen(const std::optional<ScreenParameters>&) { gameObject().SetActive(true); }

void UINoInternetConnection::HideScreen() { gameObject().SetActive(false); }

void UINoInternetConnection::OnButtonClicked() {
  if (UIController* ui = UIController::Instance()) {
    ui->RevertToPreviousScreen();
  } else {
    // Without a controller there is no previous screen to ask for, so the notice just closes.
    HideScreen();
  }
}

}  // namespace hb
