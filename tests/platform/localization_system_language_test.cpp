// The device's language: named on the command line by a language or a locale, or read from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device.hpp"
#include "platform/engine.hpp"

namespace hb {
namespace {

// Names match in any letter case, and of a locale the encoding and modifier are dropped. Chinese
// alone stays general, while a script or region decides between simplified and traditional. What
// is not recognised gives "Unknown" and not a default language.
TEST(SystemLanguage, ASettingNamesALanguageOrALocaleAndAnythingElseIsUnknown) {
  struct Case {
    const char* setting;
    const char* language;
  };
  for (const Case& c : {Case{"German", "German"}, Case{"german", "German"}, Case{"UKRAINIAN", "Ukrainian"},
                        Case{"de_DE.UTF-8", "German"}, Case{"pt-BR", "Portuguese"}, Case{"ja_JP", "Japanese"},
                        Case{"id_ID.UTF-8", "Indonesian"}, Case{"in", "Indonesian"}, Case{"nl_NL", "Dutch"},
                        Case{"en_GB.UTF-8", "English"}, Case{"sr@latin", "SerboCroatian"},
                        Case{"zh", "Chinese"}, Case{"Chinese", "Chinese"}, Case{"zh_CN.UTF-8", "ChineseSimplified"},
                        Case{"zh_TW.UTF-8", "ChineseTraditional"}, Case{"zh-Hant-HK", "ChineseTraditional"},
                        Case{"zh_Hans_SG", "ChineseSimplified"}, Case{"Klingon", "Unknown"},
                        Case{"tlh_QO", "Unknown"}, Case{"C", "Unknown"}, Case{"1234", "Unknown"}}) {
    EXPECT_EQ(Device::LanguageFromSetting(c.setting), c.language) << c.setting;
  }
}

// Sets the locale variables for one test and puts back what the process had.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      // Copied into a string because the pointer from getenv may be invalid once the variable is
      // set again. An unset variable is kept apart from an empty one.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    // A null value unsets the variable, so one the process did not have does not come back as an
    // empty one.
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  // Saving and restoring go through the same index in both arrays, so their lengths must agree
  // with the loops' 3.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

// LC_ALL goes before LC_MESSAGES and that before LANG. Unset, empty, "C" and "POSIX" values name
// no language and are passed over, also with an encoding: "C.UTF-8" and then an unset variable
// leave "tr_TR", which gives Turkish.
TEST_F(LocaleEnvironment, TheFirstVariableThatSaysSomethingGivesTheLanguage) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
  };
  for (const Case& c : {Case{"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "French"},
                        Case{nullptr, "de_DE.UTF-8", "es_ES.UTF-8", "German"},
                        Case{"", "", "es_ES.UTF-8", "Spanish"}, Case{"C", "POSIX", "ko_KR.UTF-8", "Korean"},
                        Case{"C.UTF-8", nullptr, "tr_TR", "Turkish"}}) {
    // All three are set for every row, so nothing of the row before or of the user's own locale
    // takes part.
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(Device::LanguageOfEnvironment(), c.language) << c.language;
  }
}

TEST(SystemLanguage, ADeviceIsEnglishUntilToldOtherwise) {
  Device::SetSystemLanguage("Polish");
  // Shows that the setting took hold, so that English afterwards is the new engine's doing.
  EXPECT_EQ(Device::SystemLanguage(), "Polish");
  Engine engine;
  EXPECT_EQ(Device::SystemLanguage(), "English");
}

}  // namespace
}  // namespace hb
