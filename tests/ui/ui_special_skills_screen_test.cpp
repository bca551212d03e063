/*
 * Puts the special skills screen and two counting screens into one engine scene, registers all
 * three with a UI controller, and clicks the back button after arriving from either of the other
 * two. The outcome is read from three places that must agree: the hero menu's counter, the special
 * skills screen's active flag and the controller's active screen.
 */
#include "ui/ui_special_skills_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_system.hpp"
#include "support/counting_screen.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

using test::CountingScreen;


TEST(UISpecialSkillsScreenTest, BackAlwaysGoesToTheHeroMenuWhereverTheScreenWasOpenedFrom) {
  Engine engine;
  Scene& scene = engine.scene();
  UIController& ui = scene.CreateObject("UIController").AddComponent<UIController>();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  UISpecialSkillsScreen& screen = UISpecialSkillsScreen::Build(canvas.transform());
  ui.RegisterScreen(UISpecialSkillsScreen::kScreenName, screen);
  CountingScreen& heroMenu = ui::ScreenRoot(canvas.transform(), "UIHeroMenuScreen").AddComponent<CountingScreen>();
  CountingScreen& shop = ui::ScreenRoot(canvas.transform(), "UIShopMenu").AddComponent<CountingScreen>();
  ui.RegisterScreen(ScreenNames::kUIHeroMenuScreen, heroMenu);
  ui.RegisterScreen(ScreenNames::kUIShopMenu, shop);
  engine.Step();

  const std::vector<GameObject*> found = scene.FindAllByPath("UISpecialSkillsScreen/BackButton");
  // A hard assert, because found.front() below is undefined on an empty vector.
  ASSERT_EQ(found.size(), 1u);
  for (const char* before : {ScreenNames::kUIShopMenu, ScreenNames::kUIHeroMenuScreen}) {
    SCOPED_TRACE(before);
    ui.ShowUIScreen(std::string(before));
    ui.ShowUIScreen(UISpecialSkillsScreen::kScreenName);
    ASSERT_TRUE(screen.gameObject().activeSelf());
    // Taken after both shows above: in the second pass the hero menu has itself just been the
    // starting screen, so just the increase caused by the click may count.
    const int shownBefore = heroMenu.shown;
    found.front()->GetComponent<UIButton>()->PerformClick();
    EXPECT_EQ(heroMenu.shown, shownBefore + 1);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_EQ(ui.ActiveScreen(), std::optional<std::string>(ScreenNames::kUIHeroMenuScreen));
  }
}

}  // namespace
}  // namespace hb
