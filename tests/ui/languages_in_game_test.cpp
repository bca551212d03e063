// Languages through the game binary: the device's language from the command line, and a choice of language that
// changes the texts of the screens already shown at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

using test::DumpsIn;

TEST(LanguagesInGame, TheDevicesLanguageIsChosenFirstAndAHeadlessRunIsEnglishWithoutIt) {
  struct Case {
    const char* option;
    const char* name;
    const char* shown;
    int row;
  };
  for (const Case& c : {Case{"--system-language de_DE.UTF-8", "German", "DEUTSCHE", 1},
                        Case{"--system-language Dutch", "English", "English", 0},
                        Case{"--system-language=Ukrainian", "Ukrainian", "Українська", 13},
                        Case{"", "English", "English", 0}}) {
    // The environment's locale is not asked in a headless run.
    const test::GameRun run =
        test::RunGameBinary(std::string("--headless ") + c.option + " --script -", "dump\nframes 1\ndump\n",
                            "env LC_ALL=fr_FR.UTF-8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> d = DumpsIn(run.out);
    ASSERT_EQ(d.size(), 2u) << run.out;
    EXPECT_EQ(d[0]["language"]["name"], c.name) << c.option;
    EXPECT_EQ(d[0]["language"]["shown"], c.shown) << c.option;
    EXPECT_EQ(d[0]["language"]["row"], c.row) << c.option;
    // A new player has chosen nothing: once the save has loaded, the texts are in the device's language.
    EXPECT_EQ(d[1]["language"]["tables"], c.name) << c.option;
    EXPECT_EQ(d[1]["language"]["row"], c.row) << c.option;
  }
}

TEST(LanguagesInGame, AnEmptyLanguageAndABareLanguageCommandAreMistakes) {
  const test::GameRun empty = test::RunGameBinary("--headless --system-language '' --script -", "quit\n");
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_NE(empty.err.find("--system-language"), std::string::npos) << empty.err;
  EXPECT_NE(empty.err.find("names no language"), std::string::npos) << empty.err;
  const test::GameRun bare = test::RunGameBinary("--headless --script -", "frames 1\nlanguage\n");
  EXPECT_EQ(bare.exitCode, 1);
  EXPECT_NE(bare.err.find("script line 2: usage: language NAME"), std::string::npos) << bare.err;
}

// A returning player (World01 won, so the world map opens first) in the hero menu and the item list.
class LanguageOnShownScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::GameRun won = Run("frames 2\nclick UICharacterSelectScreen/Hero0\nseconds 5\nquit\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
  }
  test::GameRun Run(const std::string& script) {
    return test::RunGameBinary("--headless --seed 5 --content '" + content_.Path() + "' --data-dir '" +
                                   data_.Path().string() + "' --script -",
                               script);
  }

  test::ShortWorldContent content_{3.0f};
  test::TempDir data_;
};

TEST_F(LanguageOnShownScreens, AChosenLanguageRewritesTheTextsOnScreenAtOnce) {
  const test::GameRun run = Run(
      "frames 3\nclick UIWorldSelectScreen/HeroButton\nframes 1\ndump\nlanguage German\ndump\n"
      "click UIHeroMenuScreen/AllItemsButton\nframes 1\ndump\nlanguage Japanese\ndump\nlanguage Klingon\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = DumpsIn(run.out);
  ASSERT_EQ(d.size(), 5u) << run.out;
  EXPECT_EQ(d[0]["heroMenu"]["hero"], "Sir Bramble");
  EXPECT_EQ(d[1]["heroMenu"]["hero"], "Sir Brombeer") << "no frame between the choice and the dump";
  EXPECT_EQ(d[1]["language"], (nlohmann::json{{"name", "German"}, {"shown", "DEUTSCHE"}, {"row", 1},
                                                {"tables", "German"}}));
  EXPECT_EQ(d[2]["itemsScreen"]["title"], "Alle Gegenstände") << "a screen opened later is in the new language";
  EXPECT_EQ(d[3]["itemsScreen"]["title"], "すべてのアイテム");
  // A name that is no language leaves the texts as they are.
  EXPECT_EQ(d[4]["itemsScreen"]["title"], "すべてのアイテム");
  EXPECT_EQ(d[4]["language"]["name"], "Japanese");
}

}  // namespace
}  // namespace hb
