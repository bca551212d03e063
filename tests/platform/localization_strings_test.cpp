// The game's own language tables (data/Localization/Strings.csv): every key in all fourteen languages, the
// placeholders of the English text kept, and every character drawable by the game's fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/localization.hpp"
#include "platform/offscreen.hpp"
#include "platform/renderer.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLanguages = {"English", "German",  "Polish", "Japanese",   "Russian",
                                             "Portuguese", "Indonesian", "Turkish", "French", "Italian",
                                             "Korean",  "Spanish", "Chinese", "Ukrainian"};

class GameStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path folder = fs::path(HB_SOURCE_DIR) / "data" / "Localization";
    const auto error = Localization::LoadFolder(folder.string(), "Localization");
    ASSERT_FALSE(error) << error->file << ": " << error->problem;
    text = test::ReadFile((folder / "Strings.csv").string());
    // No cell of the table holds a line break, so a key is what comes before the first comma of its line.
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, header);
    while (std::getline(lines, line)) {
      if (!line.empty()) keys.push_back(line.substr(0, line.find(',')));
    }
  }

  Engine engine;
  std::string text;
  std::string header;
  std::vector<std::string> keys;
};

std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{[^}]*\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

TEST_F(GameStrings, EveryKeyIsInEveryLanguageWithTheEnglishPlaceholders) {
  std::string expectedHeader = "Key";
  for (const std::string& language : kLanguages) expectedHeader += "," + language;
  EXPECT_EQ(header, expectedHeader) << "the languages, in the order of the language button";
  ASSERT_GT(keys.size(), 100u);
  for (const std::string& key : keys) {
    Localization::SetLanguage("English");
    const std::string english = Localization::Translate(key);
    ASSERT_NE(english, key) << key << " has no English text";
    for (const std::string& language : kLanguages) {
      Localization::SetLanguage(language);
      const std::string translated = Localization::Translate(key);
      EXPECT_NE(translated, key) << key << " has no " << language << " text";
      EXPECT_EQ(Placeholders(translated), Placeholders(english)) << key << " in " << language << ": " << translated;
      EXPECT_EQ(translated.find_first_of("\t\r\n"), std::string::npos) << key << " in " << language;
    }
  }
}

TEST_F(GameStrings, EveryCharacterHasAGlyphInTheGamesFonts) {
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  for (const bool bold : {true, false}) {
    const std::u32string missing = screen.device().CharactersWithoutGlyph(text, TextStyle{40, bold});
    std::ostringstream codes;
    for (const char32_t c : missing) codes << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    EXPECT_TRUE(missing.empty()) << (bold ? "bold" : "regular") << " text has no glyph for" << codes.str();
  }
}

// The check itself finds a character no font has (a private-use one), so its silence above means something.
TEST_F(GameStrings, TheGlyphCheckFindsACharacterNoFontHas) {
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  EXPECT_EQ(screen.device().CharactersWithoutGlyph("A\xEE\x80\x80\xD0\xAF\n\xE4\xB8\xAD", TextStyle{40, true}),
            std::u32string(1, U'\uE000'));
}

}  // namespace
}  // namespace hb
