/*
 * Checks an integer preference store against the JSON file behind it: changes reach the disk at
 * once, and damaged files, a path that is no regular file and a failed save end in one warning
 * while play goes on. The store and the log are static, so the fixture gives each test its own
 * folder and an empty log. PlayerPrefs::Reset() plays the part of a restart: it drops what is in
 * memory, and the next access reads the file again. Tests then compare values read back, the JSON
 * on disk and the warnings logged.
 */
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
  // A fresh start of the game on a preferences file holding `content`, and an empty log.
  void StartWithFile(const std::string& content) {
    // Removes the whole folder, so a ".broken" copy found later comes from this case and not from
    // the one before it in a loop.
    fs::remove_all(tmp.Path() / "user");
    test::WriteFile(PrefsFile(), content);
    // Comes after the write, so that the next access loads `content` and not values still held in
    // memory.
    PlayerPrefs::Reset();
    Debug::Clear();
  }
  nlohmann::json FileJson() const { return nlohmann::json::parse(test::ReadFile(PrefsFile())); }

  // Builds the list anew from the log on each call, in log order. Call it after the access that
  // triggers the load, since a load's warning exists only then.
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
  // DeleteAll leaves a file holding an empty object; it doesn't remove the file.
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, ReadsAFileWrittenByAnEarlierVersion) {
  // Needs no Reset: nothing has been read yet, so the first GetInt loads this file.
  test::WriteFile(PrefsFile(), R"({"saveVersion": 3, "lowest": -2147483648, "highest": 2147483647})");
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 3);
  // Written as a subtraction because 2147483648 doesn't fit an int, so negating that literal would
  // give a wider type.
  EXPECT_EQ(PlayerPrefs::GetInt("lowest"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetInt("highest"), 2147483647);
}

TEST_F(PlayerPrefsTest, ABrokenFileIsMovedAsideWithAWarningAndPlayGoesOn) {
  struct Case {
    std::string content;
    std::string problem;
  };
  // No row leaves a usable value. Digits in quotes are not converted, and 2147483648 is one above
  // the largest int.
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
    StartWithFile(c.content);

    // This first access does the load, so it must come before the warnings are counted.
    EXPECT_FALSE(PlayerPrefs::HasKey("saveVersion"));
    // ASSERT stops the test here, as indexing an empty list below would be undefined.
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

TEST_F(PlayerPrefsTest, BadValuesAreDroppedOneByOneAndTheGoodOnesStayOnDisk) {
  struct Case {
    std::string content;
    nlohmann::json kept;
    std::vector<std::string> named;  // the bad keys the warning names
  };
  // The second row loses a string, an array and a number one too large, which leaves only "b": 2
  // and the singular "1 good value". In the last row the key holds a control character, which the
  // warning must spell out as visible \x01.
  const Case cases[] = {
      {R"({"saveVersion": 3, "volume": 0.5, "music": 7})", {{"saveVersion", 3}, {"music", 7}}, {"'volume'"}},
      {R"({"a": "1", "b": 2, "c": [3], "d": 2147483648})", {{"b", 2}}, {"'a'", "'c'", "'d'"}},
      {R"({"bad\u0001key": true, "ok": -1})", {{"ok", -1}}, {"'bad\\x01key'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    StartWithFile(c.content);

    for (const auto& [key, value] : c.kept.items()) EXPECT_EQ(PlayerPrefs::GetInt(key), value.get<int>()) << key;
    ASSERT_EQ(Warnings().size(), 1u);
    for (const std::string& key : c.named) EXPECT_THAT(Warnings()[0], HasSubstr(key));
    EXPECT_THAT(Warnings()[0], HasSubstr(c.kept.size() == 1 ? "keeping its 1 good value"
                                                             : "keeping its " + std::to_string(c.kept.size()) +
                                                                   " good values"));
    // Nothing is lost: the original is kept aside, the good values are on disk without another change.
    EXPECT_EQ(test::ReadFile(PrefsFile() + ".broken"), c.content);
    EXPECT_EQ(FileJson(), c.kept);
  }
}

TEST_F(PlayerPrefsTest, APreferencesFileThatIsNoFileIsNeitherReadNorReplaced) {
  // A link to an endless device: reading it whole would hold the start forever.
  fs::create_directories(tmp.Path() / "user");
  fs::create_symlink("/dev/zero", PrefsFile());
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion", 9), 9);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_THAT(Warnings()[0], HasSubstr("not a regular file"));
  PlayerPrefs::SetInt("saveVersion", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 4);
  // is_symlink looks at the link itself without following it, so a save that put a regular file in
  // its place would show.
  EXPECT_TRUE(fs::is_symlink(PrefsFile())) << "the link was replaced by a save";
}

TEST_F(PlayerPrefsTest, AFailedSaveWarnsKeepsTheValueAndRetriesLater) {
  // A plain file at the folder's path means that no preferences file can be created beneath it.
  test::WriteFile(tmp / "user", "a file where the folder should be");
  PlayerPrefs::SetInt("saveVersion", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), 3);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_THAT(Warnings()[0], HasSubstr(tmp / "user"));

  fs::remove(tmp.Path() / "user");
  // With the obstacle gone, Save writes the value still in memory, and the folder is made again on
  // the way.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(FileJson(), nlohmann::json({{"saveVersion", 3}}));
}

}  // namespace
}  // namespace hb
