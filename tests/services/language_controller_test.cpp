// The language table: the device's language at creation, choosing and cycling, the choice handed on to be kept,
// and a name that is not in the table.
#include "services/language_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/ui_graphic.hpp"
#include "support/log_lines.hpp"

namespace hb {
namespace {

class LanguageControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { KeepChoices(); }
  // Kept apart from SetUp because ClassState::ResetAll clears the hook, and a test that resets
  // midway must put it back. The hook is static but captures this fixture, so each test sets its
  // own.
  void KeepChoices() {
    LanguageController::onLanguageChosen = [this](const std::string& name) { kept.push_back(name); };
  }
  // A controller created on a device set to `systemLanguage`.
  void CreateOn(const std::string& systemLanguage) {
    // The language has to be set first: the controller reads it while being added, and tests check
    // the result without stepping a frame.
    Device::SetSystemLanguage(systemLanguage);
    engine.scene().CreateObject("LanguageController").AddComponent<LanguageController>();
  }

  Engine engine;
  std::vector<std::string> kept;  // every name handed on to be saved
};

TEST_F(LanguageControllerTest, TheDevicesLanguagePicksTheFirstLanguageWithoutSavingIt) {
  struct Case {
    const char* device;
    int row;
    const char* shown;
  };
  // Names must match a table entry in full: "Chinese" finds row 12, but "ChineseSimplified" and
  // "ChineseTraditional" do not and fall back to row 0, as Dutch and Unknown do.
  for (const Case& c : {Case{"German", 1, "DEUTSCHE"}, Case{"Dutch", 0, "English"}, Case{"English", 0, "English"},
                        Case{"Chinese", 12, "Chinese"}, Case{"ChineseSimplified", 0, "English"},
                        Case{"ChineseTraditional", 0, "English"}, Case{"Ukrainian", 13, "Українська"},
                        Case{"Unknown", 0, "English"}}) {
    // Puts the static state back so that no row inherits the language of the one before. The hook
    // goes with it, so KeepChoices has to follow.
    ClassState::ResetAll();
    KeepChoices();
    kept.clear();
    CreateOn(c.device);
    EXPECT_EQ(LanguageController::selectedLanguage, c.row) << c.device;
    EXPECT_EQ(LanguageController::GetCurrentLanguage(), c.shown) << c.device;
    // Each entry has two names: the one shown to the player, such as "DEUTSCHE", and the one the
    // text tables go by, such as "German".
    EXPECT_EQ(Localization::CurrentLanguage(), LanguageController::availableLanguages[c.row].localizationManagerName);
    EXPECT_TRUE(kept.empty()) << c.device << ": nothing is saved at creation";
  }
}

TEST_F(LanguageControllerTest, TheTableHasTheFourteenLanguagesInTheButtonsOrder) {
  const std::vector<std::string> shown = {"English", "DEUTSCHE", "POLSKI", "Japanese", "Русский",
                                          "português", "Bahasa Indonesia", "Türkçe", "français", "italiano",
                                          "Korean", "español", "Chinese", "Українська"};
  CreateOn("English");
  ASSERT_EQ(LanguageController::availableLanguages.size(), shown.size());
  // One press at a time walks the whole table and comes back round to English.
  for (std::size_t step = 1; step <= shown.size(); ++step) {
    // Press 1 gives row 1, DEUTSCHE; press 14 gives 14 % 14 = 0, English again.
    EXPECT_EQ(LanguageController::CycleLocalization(1), shown[step % shown.size()]) << "press " << step;
  }
  EXPECT_EQ(kept.back(), "English");
  EXPECT_EQ(kept.size(), shown.size()) << "every press keeps its language";
}

TEST_F(LanguageControllerTest, CyclingWrapsRoundBothWays) {
  struct Case {
    int from;
    int amount;
    int row;
  };
  // The row is (from + amount) modulo 14, brought back above zero. 2 - 15 = -13 gives 1, and 5 -
  // 1000003 = -999998 leaves a remainder of -6 in C++, which becomes 8 once 14 is added. Whole
  // rounds of 14 change nothing.
  for (const Case& c : {Case{13, 1, 0}, Case{0, -1, 13}, Case{3, 14, 3}, Case{3, -14, 3}, Case{2, -15, 1},
                        Case{0, 29, 1}, Case{5, -1000003, 8}}) {
    // Creating another controller picks the language afresh, so each case gets its starting row
    // without a reset. The assert below confirms that row before the cycling is judged.
    CreateOn(LanguageController::availableLanguages[c.from].localizationManagerName);
    ASSERT_EQ(LanguageController::selectedLanguage, c.from);
    const std::string shown = LanguageController::CycleLocalization(c.amount);
    EXPECT_EQ(LanguageController::selectedLanguage, c.row) << c.from << " + " << c.amount;
    EXPECT_EQ(shown, LanguageController::availableLanguages[c.row].displayNativeName);
    EXPECT_EQ(Localization::CurrentLanguage(), LanguageController::availableLanguages[c.row].localizationManagerName);
  }
}

TEST_F(LanguageControllerTest, AChosenLanguageIsAppliedAndHandedOnToBeKept) {
  CreateOn("English");
  LanguageController::SetLocalization("Korean");
  // Rows count from 0, so Korean, eleventh in the table, is row 10.
  EXPECT_EQ(LanguageController::selectedLanguage, 10);
  EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
  // The saved language applied on load is written back as well.
  LanguageController::SetLocalization("Korean");
  EXPECT_EQ(kept, (std::vector<std::string>{"Korean", "Korean"}));
}

TEST_F(LanguageControllerTest, ANameNotInTheTableKeepsTheLanguageInForceAndMendsTheSave) {
  CreateOn("German");
  LanguageController::SetLocalization("Klingon");
  EXPECT_EQ(LanguageController::selectedLanguage, 1);
  EXPECT_EQ(Localization::CurrentLanguage(), "German") << "the texts do not fall back to their keys";
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "'Klingon'"));
  // One entry only: creation handed on nothing, and the unknown name is replaced by "German"
  // before the hook hears of it.
  EXPECT_EQ(kept, (std::vector<std::string>{"German"})) << "the save gets the language in force";
  // Names are compared exactly.
  LanguageController::SetLocalization("german");
  EXPECT_EQ(LanguageController::selectedLanguage, 1);
}

TEST_F(LanguageControllerTest, TextsOnScreenChangeWithTheChoiceAtOnce) {
  // The column headings are the names the table entries pass to Localization, not the names shown
  // to players.
  ASSERT_EQ(Localization::LoadCsv("Key,English,German,Japanese\nUI.PLAY,PLAY,SPIELEN,プレイ\nUI.LEVEL,LEVEL,STUFE,レベル\n"), "");
  CreateOn("English");
  GameObject& hidden = engine.scene().CreateObject("Hidden");
  UIText& play = engine.scene().CreateObject("Play").AddComponent<UIText>();
  UIText& level = engine.scene().CreateObject("Level", &hidden.transform()).AddComponent<UIText>();
  // Only the parent is switched off; the level text is hidden through it and must still be
  // updated.
  hidden.SetActive(false);
  play.SetLocalized("UI.PLAY");
  // The last two arguments go before and after the translation, so a change of language has to
  // rebuild "STUFE" + " 3" and not just swap the word.
  level.SetLocalized("UI.LEVEL", "", " 3");
  ASSERT_EQ(play.text, "PLAY");
  LanguageController::SetLocalization("German");
  // No Step since the choice: SetLocalization itself refreshes the texts. The direct call to
  // Localization further down needs a frame for that.
  EXPECT_EQ(play.text, "SPIELEN");
  EXPECT_EQ(level.text, "STUFE 3") << "a hidden text follows too, with what surrounds its translation";
  // The start-up sets the tables' language directly: the texts follow within the frame.
  Localization::SetLanguage("Japanese");
  engine.Step();
  EXPECT_EQ(play.text, "プレイ");
}

TEST_F(LanguageControllerTest, AFreshProcessStartsInEnglishWithNothingKeepingTheChoice) {
  // Turkish is row 7, so the 0 expected after the reset cannot be left over from creation.
  CreateOn("Turkish");
  // Emptied on purpose: finding 14 entries afterwards shows that the reset rebuilds the table as
  // well as the selection.
  LanguageController::availableLanguages.clear();
  ClassState::ResetAll();
  EXPECT_EQ(LanguageController::selectedLanguage, 0);
  EXPECT_EQ(LanguageController::availableLanguages.size(), 14u);
  EXPECT_FALSE(LanguageController::onLanguageChosen);
}

}  // namespace
}  // namespace hb
