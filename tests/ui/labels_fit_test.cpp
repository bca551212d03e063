// Every text of every screen fits its box in every language: the fixed labels as the screens are built, and the
// texts written when a screen shows (skills, items, worlds) in the boxes that show them, each at the smallest
// size its label may shrink to.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scene.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/offscreen.hpp"
#include "platform/paths.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/ui_graphic.hpp"
#include "services/language_controller.hpp"
#include "support/temp_dir.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

// The path of an object from the canvas down, for messages.
std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t && t->parent(); t = t->parent()) {
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

class LabelsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(screen.Open(), "");
    ASSERT_EQ(game.Build(engine), "");
    engine.Step();
    std::istringstream lines(test::ReadFile(std::string(HB_SOURCE_DIR) + "/data/Localization/Strings.csv"));
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(',')));
  }
  std::vector<std::string> KeysLike(const std::string& pattern) const {
    const std::regex re(pattern);
    std::vector<std::string> found;
    for (const std::string& key : keys) {
      if (std::regex_match(key, re)) found.push_back(key);
    }
    return found;
  }
  // The name keys of the skills: those with descriptions.
  std::vector<std::string> SkillNames() const {
    std::vector<std::string> names;
    for (const std::string& key : KeysLike(R"(\w+Description1)")) names.push_back(key.substr(0, key.size() - 12) + "Name");
    return names;
  }
  // Whether `label` holds its text at its current size; the failure names the label, the language and the text.
  ::testing::AssertionResult Fits(UIText& label) {
    const UIText::Measurement m = label.Measure(screen.device());
    const Vector2 box = label.rectTransform().Size();
    constexpr float kSlack = 1.0f;
    if (m.size.x <= box.x + kSlack && m.size.y <= box.y + kSlack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << PathOf(label.gameObject()) << " in " << Localization::CurrentLanguage()
                                         << ": \"" << label.text << "\" needs " << m.size.x << "x" << m.size.y
                                         << " at " << m.fontSize << " px in " << box.x << "x" << box.y;
  }
  UIText& LabelAt(const std::string& path) {
    const std::vector<GameObject*> found = engine.scene().FindAllByPath(path);
    EXPECT_FALSE(found.empty()) << path;
    UIText* label = found.empty() ? nullptr : found.front()->GetComponent<UIText>();
    EXPECT_TRUE(label) << path;
    return label ? *label : engine.scene().CreateObject("Missing").AddComponent<UIText>();
  }

  struct ShippedContent {
    ShippedContent() { Paths::SetContentDir(std::string(HB_SOURCE_DIR) + "/data"); }
    ~ShippedContent() { Paths::Reset(); }
  } shipped;
  // The scene's data and channels outlive its objects: declared before the engine, they go after it.
  app::GameScene game;
  Engine engine;
  Offscreen screen;
  std::vector<std::string> keys;
};

TEST_F(LabelsFit, EveryFixedLabelFitsInEveryLanguage) {
  for (const Language& language : LanguageController::LanguageTable()) {
    LanguageController::SetLocalization(language.localizationManagerName);
    int checked = 0;
    for (UIText* label : engine.scene().FindComponents<UIText>()) {
      if (!label->IsLocalized() || label->text.empty()) continue;
      EXPECT_TRUE(Fits(*label));
      ++checked;
    }
    EXPECT_GT(checked, 50) << language.localizationManagerName;
  }
  // The measure finds a text too long for its box, however far it shrinks.
  UIText& play = LabelAt("UIWorldSelectScreen/PlayButton/Label");
  play.text = std::string(200, 'W');
  EXPECT_FALSE(Fits(play));
}

TEST_F(LabelsFit, TheTextsWrittenWhenAScreenShowsFitInEveryLanguage) {
  struct Family {
    std::vector<std::string> paths;
    std::vector<std::string> keys;  // each shown alone
  };
  const std::vector<Family> families = {
      {{"UILevelUpScreen/Title"}, SkillNames()},
      {{"UILevelUpScreen/Description"}, KeysLike(R"(\w+Description\d)")},
      {{"UIShopMenu/NameLabel"}, KeysLike(R"(UI\.\w+_TREASURE)")},
      {{"UIShopMenu/DescriptionLabel"}, KeysLike(R"(UI\.\w+_TREASURE_INFO)")},
      {{"UICharacterSelectScreen/CharacterName", "UIHeroMenuScreen/PreviewedHeroName"},
       KeysLike(R"((Knight|Ranger|Berserker)Name)")},
  };
  const std::vector<std::string> rarities = KeysLike(R"(UI\.ITEM_(NORMAL|GOOD|BEST|RARE|LEGENDARY))");
  const std::vector<std::string> items = KeysLike(R"(Item\w+Name)");
  const std::vector<std::string> itemLabels = {"UIAllItemsScreen/ItemDetailsTab/NameLabel",
                                               "UIAllItemsScreen/ItemSoldTab/NameLabel",
                                               "UIAllItemsScreen/NameLabelOld", "UIAllItemsScreen/NameLabelNew",
                                               "UIShopMenu/ItemNameLabel"};
  const std::vector<std::string> worldLabels = {"UIWorldSelectScreen/PreviewedLevelName",
                                                "UILevelContinueScreen/CurrentWorldLabel",
                                                "UILevelVictoryScreen/WorldLabel", "UIRestartLevelScreen/WorldLabel"};
  ASSERT_EQ(rarities.size(), 5u);
  ASSERT_FALSE(items.empty());
  for (const Language& language : LanguageController::LanguageTable()) {
    LanguageController::SetLocalization(language.localizationManagerName);
    for (const Family& family : families) {
      ASSERT_FALSE(family.keys.empty());
      for (const std::string& path : family.paths) {
        UIText& label = LabelAt(path);
        for (const std::string& key : family.keys) {
          label.SetLocalized(key);
          EXPECT_TRUE(Fits(label));
        }
      }
    }
    for (const std::string& path : itemLabels) {
      UIText& label = LabelAt(path);
      for (const std::string& rarity : rarities) {
        for (const std::string& item : items) {
          label.SetLocalized(item, Localization::Translate(rarity) + " ");
          EXPECT_TRUE(Fits(label));
        }
      }
    }
    for (const std::string& path : worldLabels) {
      UIText& label = LabelAt(path);
      for (int world = 1; world <= 5; ++world) {
        ui::ShowWorldTitle(&label, world);
        EXPECT_TRUE(Fits(label));
      }
    }
  }
}

}  // namespace
}  // namespace hb
