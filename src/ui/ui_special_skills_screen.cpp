/*
 * Builds a page of fixed text once and afterwards only switches its root object on and off. Build
 * puts the dimmed backdrop, the framed text and the back button under that root; a press on the
 * button reaches OnBackButtonClicked, which asks UIController for the next screen instead of
 * hiding this page itself.
 */
#include "ui/ui_special_skills_screen.hpp"

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {

UISpecialSkillsScreen& UISpecialSkillsScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UISpecialSkillsScreen& screen = root.AddComponent<UISpecialSkillsScreen>();
  Transform& top = root.transform();

  Shade(top, "Background", style::kDim);
  UIImage& panel = Picture(top, "Panel", "panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {960.0f, 1400.0f}, 48.0f);
  Transform& p = panel.transform();
  Picture(p, "TitleFrame", "frame_title", {0.5f, 1.0f}, {0.0f, 0.0f}, {760.0f, 150.0f}, 56.0f).raycastTarget = false;
  UIText& title = Label(p, "Title", ui::Key("UI.SPECIAL_SKILLS"), {0.5f, 1.0f}, {0.0f, 4.0f},
                        {700.0f, 120.0f}, style::kTitleSize, style::kLight);
  title.effect = UIText::Effect::Outline;
  title.bestFit = true;
  UIText& text = Label(p, "Description", ui::Key("UI.SPECIAL_SKILLS_INFO"), {0.5f, 0.5f},
                       {0.0f, 0.0f}, {820.0f, 1000.0f}, style::kTextSize, style::kInk, TextAlignment::UpperLeft);
  text.bestFit = true;
  // Capturing `screen` by reference holds beyond this call, because it names the component on the
  // root, not a local object.
  Button(top, "BackButton", "button_orange", ui::Key("UI.BACK"), {0.5f, 0.0f}, {0.0f, 180.0f},
         {520.0f, 150.0f}, [&screen] { screen.OnBackButtonClicked(); });
  return screen;
}

void UISpecialSkillsScreen::ShowScreen(const std::optional<ScreenParameters>&) { gameObject().SetActive(true); }

void UISpecialSkillsScreen::HideScreen() { gameObject().SetActive(false); }

void UISpecialSkillsScreen::OnBackButtonClicked() {
  // Without a controller the press does nothing and the page stays open.
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(ScreenNames::kUIHeroMenuScreen);
}

}  // namespace hb
