/*
 * Checks how a resource name finds a text file below the content folder: which file wins when
 * several fit, that a missing one gives nullopt quietly, and that a name leading outside is
 * refused with one logged error. The fixture points Paths at a fresh temporary folder and clears
 * the log before each test, because both are reached through static calls and would otherwise
 * carry over.
 */
#include "platform/resources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetContentDir(tmp / "data");
    test::WriteFile(tmp / "data/content.json", "{}");
    // Lies beside the data folder, so a name that escaped would find real text here instead of
    // failing for lack of a file.
    test::WriteFile(tmp / "secret.txt", "outside the content folder");
    Debug::Clear();
  }

  void AddContent(const std::string& relative, const std::string& text) const {
    test::WriteFile(tmp / ("data/" + relative), text);
  }
  static bool AnyErrorLogged() {
    for (const LogEntry& e : Debug::Entries()) {
      if (e.level == LogLevel::Error) return true;
    }
    return false;
  }

  test::TempDir tmp;
};

TEST_F(ResourcesTest, TheExactNameComesFirstThenJsonThenTxt) {
  AddContent("Localization/English", "exact");
  AddContent("Localization/English.json", "json");
  AddContent("Localization/English.txt", "txt");
  AddContent("Tables/Waves.json", "waves json");
  AddContent("Tables/Waves.txt", "waves txt");
  AddContent("Tables/Credits.txt", "credits");
  AddContent("Levels.json", "level list");  // a folder of the same name is not a text asset
  AddContent("Levels/One.json", "one");

  EXPECT_EQ(Resources::LoadText("Localization/English"), "exact");
  EXPECT_EQ(Resources::LoadText("Localization/English.txt"), "txt");
  EXPECT_EQ(Resources::LoadText("Tables/Waves"), "waves json");
  EXPECT_EQ(Resources::LoadText("Tables/Credits"), "credits");
  EXPECT_EQ(Resources::LoadText("Levels"), "level list");
  EXPECT_EQ(Resources::LoadText("content.json"), "{}");
  EXPECT_FALSE(AnyErrorLogged());
}

TEST_F(ResourcesTest, AMissingResourceIsNulloptWithoutAnError) {
  EXPECT_EQ(Resources::LoadText("Localization/Klingon"), std::nullopt);
  EXPECT_FALSE(AnyErrorLogged());
}

TEST_F(ResourcesTest, NamesThatLeaveTheContentFolderAreRefused) {
  // The last name is given its length of 15 (10 for secret.txt, 1 for the zero byte, 4 for ../x),
  // as a plain C string would stop at the zero.
  const std::vector<std::string> names = {
      "../secret.txt", "../secret", "Localization/../../secret.txt", "..", tmp / "secret.txt", "",
      std::string("secret.txt\0../x", 15)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Without this the count of exactly one entry would include the names before.
    Debug::Clear();
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    ASSERT_EQ(Debug::Entries().size(), 1u);
    EXPECT_EQ(Debug::Entries()[0].level, LogLevel::Error);
    EXPECT_THAT(Debug::Entries()[0].text, HasSubstr("content folder"));
  }
}

TEST_F(ResourcesTest, DotDotInsideAFileNameIsNotAnEscape) {
  AddContent("Notes/v1..2.txt", "notes");
  EXPECT_EQ(Resources::LoadText("Notes/v1..2"), "notes");
  EXPECT_EQ(Resources::LoadText("./Notes/v1..2"), "notes");
}

}  // namespace
}  // namespace hb
