#include "platform/paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Sets (or unsets, with nullopt) an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { Apply(old_); }

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// Runs a test from inside another folder, so a real `./data` next to the sources is not found.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ScopedWorkingDir(const ScopedWorkingDir&) = delete;
  ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;
  ~ScopedWorkingDir() { fs::current_path(old_); }

 private:
  fs::path old_;
};

// Every test starts on the default folders (the test program puts them back before each one).
class PathsTest : public ::testing::Test {};

TEST_F(PathsTest, ContentPathJoinsOntoTheContentFolder) {
  EXPECT_EQ(Paths::ContentDir(), "data");
  EXPECT_EQ(Paths::ContentPath("Localization/English.json"), "data/Localization/English.json");
  Paths::SetContentDir("/opt/hordebreak/data");
  EXPECT_EQ(Paths::ContentPath("content.json"), "/opt/hordebreak/data/content.json");
  Paths::Reset();
  EXPECT_EQ(Paths::ContentDir(), "data");
}

TEST_F(PathsTest, UserDataDirFollowsTheDefaultUntilSetAndAfterReset) {
  const ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  EXPECT_EQ(Paths::UserDataDir(), "/xdg/hordebreak");
  Paths::SetUserDataDir("/tmp/saves");
  EXPECT_EQ(Paths::UserDataDir(), "/tmp/saves");
  Paths::Reset();
  EXPECT_EQ(Paths::UserDataDir(), "/xdg/hordebreak");
}

TEST_F(PathsTest, DefaultUserDataDirPrefersXdgThenHomeThenTheWorkingFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg", "/home/ana", "/xdg/hordebreak"},
      {std::nullopt, "/home/ana", "/home/ana/.local/share/hordebreak"},
      {"", "/home/ana", "/home/ana/.local/share/hordebreak"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/hordebreak"},  // relative XDG paths are invalid
      {std::nullopt, std::nullopt, "./.hordebreak-data"},
      {std::nullopt, "", "./.hordebreak-data"},
  };
  for (const Case& c : cases) {
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Paths::DefaultUserDataDir(), c.expected)
        << "XDG_DATA_HOME=" << c.xdg.value_or("<unset>") << " HOME=" << c.home.value_or("<unset>");
  }
}

class FindContentDirTest : public PathsTest {
 protected:
  // root/a/b/bin/hordebreak is the executable; `cwd` is where the game is started from.
  void SetUp() override {
    fs::create_directories(tmp.Path() / "cwd");
    fs::create_directories(tmp.Path() / "a/b/bin");
  }
  void AddContent(const std::string& dir) const { test::WriteFile(tmp / (dir + "/content.json"), "{}"); }
  std::string Exe() const { return tmp / "a/b/bin/hordebreak"; }
  std::optional<std::string> Find() const {
    const ScopedWorkingDir cwd(tmp.Path() / "cwd");
    return Paths::FindContentDir(Exe());
  }
  static std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

  test::TempDir tmp;
};

TEST_F(FindContentDirTest, FindsContentNextToOrAboveTheExecutable) {
  AddContent("a/data");  // <exe dir>/../../data
  EXPECT_EQ(Find(), Normal(tmp.Path() / "a/data"));
  AddContent("a/b/data");  // <exe dir>/../data wins over the one further up
  EXPECT_EQ(Find(), Normal(tmp.Path() / "a/b/data"));
  AddContent("a/b/bin/data");  // <exe dir>/data wins over both
  EXPECT_EQ(Find(), Normal(tmp.Path() / "a/b/bin/data"));
  AddContent("cwd/data");  // the working folder comes first of all
  EXPECT_EQ(Find(), "data");
}

TEST_F(FindContentDirTest, SkipsDataFoldersWithoutTheMarker) {
  fs::create_directories(tmp.Path() / "a/b/bin/data/sprites");
  fs::create_directories(tmp.Path() / "cwd/data");
  EXPECT_EQ(Find(), std::nullopt);
  AddContent("a/data");
  EXPECT_EQ(Find(), Normal(tmp.Path() / "a/data"));
}

TEST_F(FindContentDirTest, AMarkerThatIsAFolderDoesNotCount) {
  fs::create_directories(tmp.Path() / "a/b/data/content.json");
  EXPECT_EQ(Find(), std::nullopt);
}

TEST_F(FindContentDirTest, AnExecutableNameWithoutFolderLooksAroundTheWorkingFolder) {
  const ScopedWorkingDir cwd(tmp.Path() / "a/b/bin");
  AddContent("a/b/data");
  EXPECT_EQ(Paths::FindContentDir("hordebreak"), "../data");
  EXPECT_EQ(Paths::FindContentDir(""), "../data");
}

}  // namespace
}  // namespace hb
