/*
 * Checks the language tables from CSV text to the words on screen: parsing and its error messages,
 * loading a folder of tables, looking a key up in the chosen language, and texts that are written
 * again after a change. A table has to be loaded and a language chosen before a lookup gives a
 * translation; otherwise the key itself comes back. Tables and language are shared state behind
 * static calls, which the fixture's new engine clears for each test.
 */
#include "platform/localization.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/ui_graphic.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

// A new engine starts with no tables and no language.
class LocalizationTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(LocalizationTest, EachColumnIsATableAndTheLanguageChoosesOne) {
  // The rows cover the quoting rules: a comma inside quotes belongs to the cell, a doubled quote
  // stands for one, and a line break inside quotes does not end the row. The German cell of
  // UI.PLAY is left empty on purpose.
  ASSERT_EQ(Localization::LoadCsv("Key,English,German\n"
                                  "UI.WORLD,WORLD,WELT\n"
                                  "UI.PLAY,\"Play, now\",\n"
                                  "UI.QUOTE,\"Say \"\"hi\"\"\nthen go\",Hallo\n"),
            "");
  Localization::SetLanguage("German");
  EXPECT_EQ(Localization::Translate("UI.WORLD"), "WELT");
  EXPECT_EQ(Localization::Translate("UI.QUOTE"), "Hallo");
  EXPECT_EQ(Localization::Translate("UI.PLAY"), "UI.PLAY") << "an empty cell is not a translation";
  Localization::SetLanguage("English");
  EXPECT_EQ(Localization::Translate("UI.PLAY"), "Play, now");
  EXPECT_EQ(Localization::Translate("UI.QUOTE"), "Say \"hi\"\nthen go");
  EXPECT_TRUE(Localization::HasTable("German"));
}

TEST_F(LocalizationTest, AMissingKeyReadsAsItselfAndIsReportedOnce) {
  ASSERT_EQ(Localization::LoadCsv("Key,English\nUI.WORLD,WORLD\n"), "");
  Localization::SetLanguage("English");
  EXPECT_EQ(Localization::Translate("UI.NOPE"), "UI.NOPE");
  // The second lookup of the same key must add no second warning, or a text looked up every frame
  // would flood the log.
  EXPECT_EQ(Localization::Translate("UI.NOPE"), "UI.NOPE");
  int warnings = 0;
  for (const auto& entry : Debug::Entries()) {
    if (entry.level == LogLevel::Warning && entry.text.find("'UI.NOPE'") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);
}

TEST_F(LocalizationTest, BrokenFilesNameTheLineAndAddNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 1: expected a header row \"Key,<Language>,...\""},
      {"Name,English\n", "line 1: the header must be \"Key\" and at least one language, got 'Name'"},
      {"Key\n", "line 1: the header must be \"Key\" and at least one language, got 'Key'"},
      {"Key, English\n", "line 1: column 2 names the language ' English': a language is named by an ASCII capital "
                         "and letters, as \"English\""},
      {"Key,English,german\n", "line 1: column 3 names the language 'german': a language is named by an ASCII "
                               "capital and letters, as \"English\""},
      {"Key,English,Deutsch (DE)\n", "line 1: column 3 names the language 'Deutsch (DE)': a language is named by an "
                                     "ASCII capital and letters, as \"English\""},
      {"Key,German,French\n", "line 1: the header has no \"English\" column"},
      {"Key,English,\n", "line 1: column 3 names no language"},
      {"Key,English,English\n", "line 1: the language 'English' comes twice"},
      {"Key,English\nA,a\nA,b\n", "line 3: the key 'A' comes twice"},
      {"Key,English\nA,a,extra\n", "line 2: more cells than the header has languages"},
      {"Key,English\nA,\"open\n", "line 2: a quoted cell is never closed"},
      // The open quote of line 2 pairs with the next quote: the cell must not swallow the row below it.
      {"Key,English\nK1,\"hello\nK2,\"world, big\"\n", "line 2: a quoted cell is never closed"},
      {"Key,English\nK1,\"hello\"K2\n", "line 2: text after the closing quote of a cell (a quote inside a quoted "
                                         "cell is written twice)"},
      {"Key,English\nA\x01,a\nA\x01,b\n", "line 3: the key 'A\\x01' comes twice"},
      {"Key,English\n,orphan\n", "line 2: a row without a key"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::LoadCsv(c.text), c.error) << c.text;
    // The table must be missing even when the header and some rows were fine, so a broken file
    // adds none of its rows. This also lets the cases share one engine.
    EXPECT_FALSE(Localization::HasTable("English")) << c.text;
  }
}

TEST_F(LocalizationTest, AByteOrderMarkIsSkipped) {
  // The three bytes in front are the UTF-8 byte order mark. Kept, they would become part of the
  // first cell and the header would no longer start with "Key". The lines also end in a carriage
  // return, which must not stay in the language name or the text.
  ASSERT_EQ(Localization::LoadCsv("\xEF\xBB\xBFKey,English\r\nUI.WORLD,WORLD\r\n"), "");
  Localization::SetLanguage("English");
  EXPECT_EQ(Localization::Translate("UI.WORLD"), "WORLD");
}

TEST_F(LocalizationTest, AFolderLoadsEveryTableAndIsAnErrorWithoutOne) {
  namespace fs = std::filesystem;
  test::TempDir tmp;
  const std::string folder = tmp / "Localization";
  // A valid table under a .txt name does not count. One broken file fails the load and is named
  // even though the other is good. In the last case two files with different languages both add to
  // the English table.
  const struct {
    std::vector<std::pair<std::string, std::string>> files;  // none at all: no folder
    std::string file;
    std::string problem;  // empty: loads
  } cases[] = {
      {{}, "data/Localization", "the folder of the language tables is missing"},
      {{{"notes.txt", "Key,English\n"}}, "data/Localization", "holds no language table (a .csv file)"},
      {{{"A.csv", "Key,English\nUI.A,a\n"}, {"B.csv", "Key, English\n"}}, "data/Localization/B.csv",
       "line 1: column 2 names the language ' English': a language is named by an ASCII capital and letters, "
       "as \"English\""},
      {{{"Strings.csv", "Key,English\nUI.A,a\n"}, {"More.csv", "Key,English,German\nUI.B,b,B\n"}}, "", ""},
  };
  for (const auto& c : cases) {
    // Clears what the case before loaded and removes its files, so a text found below comes from
    // this case.
    Localization::Reset();
    fs::remove_all(folder);
    if (!c.files.empty()) fs::create_directories(folder);
    for (const auto& [name, text] : c.files) test::WriteFile(folder + "/" + name, text);
    // The first argument is where the files really are, the second the name used for the folder in
    // errors, so the messages do not depend on the temporary path.
    const auto error = Localization::LoadFolder(folder, "data/Localization");
    if (c.problem.empty()) {
      EXPECT_FALSE(error) << error->file << ": " << error->problem;
      Localization::SetLanguage("English");
      EXPECT_EQ(Localization::Translate("UI.A"), "a");
      EXPECT_EQ(Localization::Translate("UI.B"), "b");
      continue;
    }
    // Stops the test when there is no error, because the next lines read through it.
    ASSERT_TRUE(error) << c.problem;
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->problem, c.problem);
  }
  Localization::Reset();
  // A folder with a table's name is found as a .csv entry but cannot be read as a file. Unlike
  // taking away permissions, this also works when the tests run as root.
  fs::create_directories(folder + "/Broken.csv");
  const auto unreadable = Localization::LoadFolder(folder, "data/Localization");
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->file, "data/Localization/Broken.csv");
  // Compares the start of the message alone, since the rest is the reason given by the read.
  EXPECT_EQ(unreadable->problem.rfind("cannot be read: ", 0), 0u) << unreadable->problem;
}

// Texts bound to the tables: written in the language in force, and again after each change.
class BoundTexts : public LocalizationTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Localization::LoadCsv("Key,English,German\nUI.PLAY,PLAY,SPIELEN\nUI.WORLD,World,Welt\n"), "");
    Localization::SetLanguage("English");
  }
  // The scene keeps the object, so the reference stays usable for the length of the test.
  UIText& NewText(const std::string& name) { return engine.scene().CreateObject(name).AddComponent<UIText>(); }
};

TEST_F(BoundTexts, ABoundTextFollowsTheLanguageUntilTheProgramWritesItsOwnText) {
  UIText& bound = NewText("Bound");
  UIText& overwritten = NewText("Overwritten");
  // This one holds the same words as plain text. Looking like a key must not be enough to get
  // translated.
  UIText& fixed = NewText("Fixed");
  bound.SetLocalized("UI.PLAY");
  overwritten.SetLocalized("UI.PLAY");
  fixed.text = "UI.PLAY";
  // Written after the binding and before the language change, so the binding has to give way to
  // it.
  overwritten.text = "1200";
  Localization::SetLanguage("German");
  // The rewrite covers all three texts, and their order of creation plays no part in what is
  // expected.
  UIText::RetranslateAll();
  EXPECT_EQ(bound.text, "SPIELEN");
  EXPECT_EQ(bound.localizationKey(), "UI.PLAY");
  EXPECT_EQ(overwritten.text, "1200") << "a text of the program's own is never translated over";
  EXPECT_FALSE(overwritten.IsLocalized());
  EXPECT_EQ(fixed.text, "UI.PLAY");
}

TEST_F(BoundTexts, AComposedTextIsBuiltAgainInTheNewLanguage) {
  UIText& title = NewText("Title");
  const int number = 3;
  // The number is captured by value because the function is kept and called again at each rewrite,
  // when a captured reference might no longer be valid. It looks the word up anew each time, so
  // the same 3 follows "World" and later "Welt".
  title.SetLocalized([number] { return Localization::Translate("UI.WORLD") + " " + std::to_string(number); });
  // Already filled in by the binding itself, before any rewrite is asked for.
  EXPECT_EQ(title.text, "World 3");
  Localization::SetLanguage("German");
  UIText::RetranslateAll();
  EXPECT_EQ(title.text, "Welt 3");
  // Tables loaded later (a language's texts replaced) count as a change too.
  Localization::LoadTable("German", {{"UI.WORLD", "Weltkarte"}});
  // The language is still German here and only its table has changed, so a rewrite that compared
  // language names alone would leave "Welt 3" standing.
  UIText::RetranslateAll();
  EXPECT_EQ(title.text, "Weltkarte 3");
}

}  // namespace
}  // namespace hb
