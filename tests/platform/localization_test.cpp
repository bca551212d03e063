#include "platform/localization.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace hb {
namespace {

// A new engine starts with no tables and no language.
class LocalizationTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(LocalizationTest, EachColumnIsATableAndTheLanguageChoosesOne) {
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
      {"Name,English\n", "line 1: the header must be \"Key\" and at least one language"},
      {"Key,English,English\n", "line 1: the language 'English' comes twice"},
      {"Key,English\nA,a\nA,b\n", "line 3: the key 'A' comes twice"},
      {"Key,English\nA,a,extra\n", "line 2: more cells than the header has languages"},
      {"Key,English\nA,\"open\n", "line 2: a quoted cell is never closed"},
      {"Key,English\n,orphan\n", "line 2: a row without a key"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::LoadCsv(c.text), c.error) << c.text;
    EXPECT_FALSE(Localization::HasTable("English")) << c.text;
  }
}

}  // namespace
}  // namespace hb
