#include "platform/player_prefs.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The test program starts every test with nothing read from any preferences file yet.
  void SetUp() override {
    Paths::SetUserDataDir(tmp / "user");
    Debug::Clear();
  }

  std::string PrefsFile() const { return tmp / "user/prefs.json"; }
  nlohmann::json FileJson() const { return nlohmann::json::parse(test::ReadFile(PrefsFile())); }

  static std::vector<std::string> Warnings() {
    std::vector<std::string> lines;
    for (const LogEntry& e : Debug::Entries()) {
      if (e.level == LogLevel::Warning) lines.push_back(e.text);
    }
    return lines;
  }

  test::TempDir tmp;
};

TEST_F(PlayerPrefsTest, ValuesAreOnDiskAfterEachChangeAndSurviveAFreshLoad) {
  EXPECT_EQ(PlayerPrefs::FilePath(), PrefsFile());
  PlayerPrefs::SetInt("saveVersion", 3);
  PlayerPrefs::SetInt("musicVolume", -7);
  // No Save() call: a crash right now must not lose them.
  EXPECT_EQ(FileJson(), nlohmann::json({{"saveVersion", 3}, {"musicVolume", -7}}));

  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("musicVolume"), -7);
  EXPECT_TRUE(PlayerPrefs::HasKey("saveVersion"));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("tutorialDone"));
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialDone"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialDone", 5), 5);
  EXPECT_FALSE(fs::exists(PrefsFile()));  // reading alone writes nothing
}

TEST_F(PlayerPrefsTest, DeletionsAreSavedToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, ReadsAFileWrittenByAnEarlierVersion) {
  test::WriteFile(PrefsFile(), R"({"saveVersion": 3, "lowest": -2147483648, "highest": 2147483647})");
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("lowest"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetInt("highest"), 2147483647);
}

TEST_F(PlayerPrefsTest, ABrokenFileIsMovedAsideWithAWarningAndPlayGoesOn) {
  struct Case {
    std::string content;
    std::string problem;
  };
  const Case cases[] = {
      {R"({"saveVersion": 3)", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"saveVersion": "3"})", "'saveVersion'"},
      {R"({"volume": 0.5})", "'volume'"},
      {R"({"flag": true})", "'flag'"},
      {R"({"big": 2147483648})", "'big'"},
      {R"({"nested": {"a": 1}})", "'nested'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    fs::remove_all(tmp.Path() / "user");
    test::WriteFile(PrefsFile(), c.content);
    PlayerPrefs::Reset();
    Debug::Clear();

    EXPECT_FALSE(PlayerPrefs::HasKey("saveVersion"));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(Warnings()[0], HasSubstr(PrefsFile()));
    EXPECT_THAT(Warnings()[0], HasSubstr(c.problem));
    EXPECT_EQ(test::ReadFile(PrefsFile() + ".broken"), c.content);

    // The game keeps going and saves fresh preferences beside the kept copy.
    PlayerPrefs::SetInt("saveVersion", 4);
    EXPECT_EQ(FileJson(), nlohmann::json({{"saveVersion", 4}}));
    EXPECT_EQ(test::ReadFile(PrefsFile() + ".broken"), c.content);
  }
}

TEST_F(PlayerPrefsTest, AFailedSaveWarnsKeepsTheValueAndRetriesLater) {
  test::WriteFile(tmp / "user", "a file where the folder should be");
  PlayerPrefs::SetInt("saveVersion", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 3);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_THAT(Warnings()[0], HasSubstr(tmp / "user"));

  fs::remove(tmp.Path() / "user");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(FileJson(), nlohmann::json({{"saveVersion", 3}}));
}

}  // namespace
}  // namespace hb
