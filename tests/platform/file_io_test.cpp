#include "platform/file_io.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FileIoTest : public ::testing::Test {
 protected:
  test::TempDir tmp;
};

TEST_F(FileIoTest, WrittenContentReadsBackByteForByte) {
  const std::string binary("a\0b\r\n\xff", 6);
  std::string large(200 * 1024, 'x');  // larger than one read
  large.back() = 'y';
  const std::vector<std::string> contents = {"", "{\"saveVersion\": 3}\n", binary, large};
  for (const std::string& content : contents) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(tmp / "save.json", content, &error)) << error;
    EXPECT_EQ(ReadTextFile(tmp / "save.json"), content);
  }
}

TEST_F(FileIoTest, WriteCreatesMissingFoldersAndLeavesNoTemporaryFiles) {
  const std::string path = tmp / "saves/slot1/save.json";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(test::ReadFile(path), "new");
  EXPECT_EQ(test::ListDir(tmp.Path() / "saves/slot1"), std::vector<std::string>{"save.json"});
}

// Caps the size of files this process may write, so a write fails half way even for root.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing the process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(FileIoTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  const std::string path = tmp / "save.json";
  test::WriteFile(path, "old save");
  std::string error;
  {
    const ScopedFileSizeLimit limit(1024);
    EXPECT_FALSE(WriteFileAtomic(path, std::string(64 * 1024, 'n'), &error));
  }
  EXPECT_EQ(test::ReadFile(path), "old save");
  EXPECT_EQ(test::ListDir(tmp.Path()), std::vector<std::string>{"save.json"});
  EXPECT_THAT(error, HasSubstr(tmp.Path().string()));
  EXPECT_THAT(error, HasSubstr("too large"));  // the system's own reason (EFBIG)
}

TEST_F(FileIoTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  const std::string path = tmp / "prefs/prefs.json";
  test::WriteFile(path, "old");
  fs::permissions(tmp.Path() / "prefs", fs::perms::owner_read | fs::perms::owner_exec);
  if (::access((tmp.Path() / "prefs").c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into read-only folders (running as root)";
  }
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(path, "new", &error));
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_THAT(error, HasSubstr(tmp.Path().string()));
  EXPECT_THAT(error, HasSubstr("Permission denied"));
}

TEST_F(FileIoTest, WriteRefusesToReplaceAFolder) {
  fs::create_directories(tmp.Path() / "save.json/keep");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(tmp / "save.json", "data", &error));
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "save.json/keep"));
  EXPECT_EQ(test::ListDir(tmp.Path()), std::vector<std::string>{"save.json"});
  EXPECT_THAT(error, HasSubstr(tmp / "save.json"));
}

TEST_F(FileIoTest, WriteFailsWhenAFileStandsWhereAFolderShouldBe) {
  test::WriteFile(tmp / "saves", "not a folder");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(tmp / "saves/save.json", "data", &error));
  EXPECT_THAT(error, HasSubstr(tmp / "saves"));
  EXPECT_EQ(test::ReadFile(tmp / "saves"), "not a folder");
}

TEST_F(FileIoTest, ReadingAMissingFileNamesThePathAndTheReason) {
  std::string error;
  EXPECT_EQ(ReadTextFile(tmp / "missing.json", &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr(tmp / "missing.json"));
  EXPECT_THAT(error, HasSubstr("No such file or directory"));
  EXPECT_EQ(ReadTextFile(tmp / "missing.json"), std::nullopt);  // no error slot is fine too
}

TEST_F(FileIoTest, ReadingAFolderFails) {
  std::string error;
  EXPECT_EQ(ReadTextFile(tmp.Path().string(), &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("Is a directory"));
}

TEST_F(FileIoTest, EnsureDirectoryCreatesNestedFoldersAndReportsAFileInTheWay) {
  std::string error;
  EXPECT_TRUE(EnsureDirectory(tmp / "a/b/c", &error)) << error;
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "a/b/c"));
  EXPECT_TRUE(EnsureDirectory(tmp / "a/b/c"));  // already there
  test::WriteFile(tmp / "file", "x");
  EXPECT_FALSE(EnsureDirectory(tmp / "file/sub", &error));
  EXPECT_THAT(error, HasSubstr(tmp / "file/sub"));
}

TEST_F(FileIoTest, MoveAsideNeverOverwritesEarlierCopies) {
  const std::string path = tmp / "prefs.json";
  const std::vector<std::string> expected = {path + ".broken", path + ".broken.1", path + ".broken.2"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    test::WriteFile(path, "copy " + std::to_string(i));
    EXPECT_EQ(MoveAside(path, "broken"), expected[i]);
    EXPECT_FALSE(fs::exists(path));
  }
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(test::ReadFile(expected[i]), "copy " + std::to_string(i));
}

TEST_F(FileIoTest, MoveAsideSkipsAGapAndReportsAMissingFile) {
  const std::string path = tmp / "save.json";
  test::WriteFile(path + ".broken", "first");
  test::WriteFile(path + ".broken.2", "third");
  test::WriteFile(path, "second");
  EXPECT_EQ(MoveAside(path, "broken"), path + ".broken.1");
  EXPECT_EQ(test::ReadFile(path + ".broken"), "first");
  EXPECT_EQ(test::ReadFile(path + ".broken.2"), "third");

  std::string error;
  EXPECT_EQ(MoveAside(path, "broken", &error), "");
  EXPECT_THAT(error, HasSubstr(path));
  EXPECT_THAT(error, HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace hb
