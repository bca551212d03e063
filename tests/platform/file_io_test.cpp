/*
 * Checks the file helpers against a real temporary folder: whole-file writes that either replace
 * the old content or leave it as it was, reads that are limited to regular files and a size cap,
 * the clearing of leftover temporary files, and moving a damaged file aside. Failures are provoked
 * through the operating system, with size limits, permissions, pipes and links. Besides the
 * returned result, the tests look at what is left on disk and at the error text, which has to name
 * the path and the reason.
 */
#include "platform/file_io.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FileIoTest : public ::testing::Test {
 protected:
  // Joining with / gives a string for the helpers and messages, while Path() gives a filesystem
  // path, which is why both forms appear.
  test::TempDir tmp;
};

TEST_F(FileIoTest, WrittenContentReadsBackByteForByte) {
  // The length is passed because the text holds a zero byte; without it the string would end after
  // the first letter.
  const std::string binary("a\0b\r\n\xff", 6);
  std::string large(200 * 1024, 'x');  // larger than one read
  // A different last byte shows a tail that was lost or replaced by an earlier block.
  large.back() = 'y';
  // All go to the same path in this order, so the 6 binary bytes replace a 19-byte text and
  // leftovers of the longer file would show.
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
  // The second write replaces an existing file, where the first had to create both folders. The
  // listing then proves that neither left a temporary file behind.
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(test::ReadFile(path), "new");
  EXPECT_EQ(test::ListDir(tmp.Path() / "saves/slot1"), std::vector<std::string>{"save.json"});
}

TEST_F(FileIoTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  const std::string path = tmp / "save.json";
  test::WriteFile(path, "old save");
  std::string error;
  {
    // The limit allows 1024 bytes of a 64 KiB write, so it breaks off after some data is out. The
    // scope lifts the limit again before the checks.
    const test::ScopedFileSizeLimit limit(1024);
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
  // Read and execute stay allowed, so the old file can still be opened and listed, but no new
  // entry can be made in the folder.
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
  // The folder at the target path is not empty, so replacing it would destroy what it holds; the
  // nested folder is the witness.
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

TEST_F(FileIoTest, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
  // This device never reaches an end, so a reader that did not look at the file type first would
  // go on until the cap.
  fs::create_symlink("/dev/zero", tmp.Path() / "prefs.json");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {tmp.Path().string(), "it is a folder, not a file"},
      {"/dev/zero", "it is not a regular file"},
      {tmp / "prefs.json", "it is not a regular file"},  // a link is read as what it leads to
      {tmp / "pipe", "it is not a regular file"},        // a pipe without a writer would wait forever
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ReadTextFile(c.path, &error), std::nullopt) << c.path;
    EXPECT_THAT(error, HasSubstr("'" + c.path + "'"));
    EXPECT_THAT(error, HasSubstr(c.reason));
    // The check without reading must give the same message as the read, and an empty string when
    // the file can be read.
    EXPECT_EQ(CheckReadableFile(c.path), error);
  }
  EXPECT_EQ(CheckReadableFile(tmp / "missing"), "cannot open '" + (tmp / "missing") + "': No such file or directory");
  test::WriteFile(tmp / "script.txt", "frames 1\n");
  EXPECT_EQ(CheckReadableFile(tmp / "script.txt"), "");
}

TEST_F(FileIoTest, AFileLargerThanTheCapIsRefusedBeforeItIsRead) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // The cap itself is still allowed and one byte more is refused. The message gives the cap in
  // bytes for 10 and in MiB for 1048576, so both forms are tried.
  const struct {
    std::size_t size;
    std::size_t cap;
    const char* refusal;  // empty: read whole
  } cases[] = {
      {10, 10, ""},
      {11, 10, "is larger than 10 bytes"},
      {kMiB, kMiB, ""},
      {kMiB + 1, kMiB, "is larger than 1 MiB"},
      {kMaxReadBytes + 1, kMaxReadBytes, "is larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    const std::string path = tmp / "big.json";
    test::WriteFile(path, "");
    fs::resize_file(path, c.size);  // sparse: costs no disk
    std::string error;
    const std::optional<std::string> text = ReadTextFile(path, &error, c.cap);
    if (*c.refusal == '\0') {
      ASSERT_TRUE(text) << error;
      EXPECT_EQ(text->size(), c.size);
    } else {
      EXPECT_EQ(text, std::nullopt) << c.size;
      EXPECT_EQ(error, "cannot read '" + path + "': it " + c.refusal);
    }
  }
  EXPECT_EQ(kMaxReadBytes, 16 * kMiB);
}

TEST_F(FileIoTest, AFileLongerThanItsSizeSaysIsStillReadOnlyToTheCap) {
  // The system's files tell a size of 0 and hold more, as a file growing while it is read would.
  struct stat info {};
  ASSERT_EQ(::stat("/proc/self/maps", &info), 0);
  // A precondition of the test: with a reported size of 0, a check made before reading lets the
  // file through, so the refusal has to come from counting the bytes as they arrive.
  ASSERT_EQ(info.st_size, 0);
  std::string error;
  EXPECT_EQ(ReadTextFile("/proc/self/maps", &error, 16), std::nullopt);
  EXPECT_EQ(error, "cannot read '/proc/self/maps': it is larger than 16 bytes");
}

// The id of a process that has ended.
pid_t EndedProcess() {
  // The child leaves through _exit, which skips the exit handlers and output buffers it copied
  // from the test process. Waiting for it matters as well: until it is collected, an ended child
  // keeps its id and can still look alive.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FileIoTest, StaleTemporaryFilesOfEndedWritersAreRemovedAndNothingElse) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getpid());
  // Five minutes is old enough to count as abandoned. Age is needed besides the process id, since
  // an id that is dead here may belong to a running writer elsewhere.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  // A removable name is a dot, the target's file name, ".tmp-", the writer's process id, a dash
  // and a number. The rows break one condition at a time: age, a living writer, the leading dot,
  // the number, its absence, and the missing file name.
  const struct {
    std::string name;
    bool old;
    bool removed;
  } cases[] = {
      {".prefs.json.tmp-" + dead + "-0", true, true},
      {"saves/.slot1.json.tmp-" + dead + "-12", true, true},  // in a folder below too
      {".prefs.json.tmp-" + dead + "-1", false, false},       // just written: its writer may be elsewhere
      {".prefs.json.tmp-" + alive + "-2", true, false},       // ours, still being written
      {"prefs.json.tmp-" + dead + "-3", true, false},         // not our name: no leading dot
      {".prefs.json.tmp-" + dead + "-x", true, false},
      {".prefs.json.tmp-" + dead, true, false},
      {".tmp-" + dead + "-4", true, false},
      {"prefs.json", true, false},
      {"prefs.json.broken", true, false},
  };
  for (const auto& c : cases) {
    test::WriteFile(tmp / c.name, "x");
    if (c.old) fs::last_write_time(tmp.Path() / c.name, old);
  }
  // The result counts the removed files, here the two rows marked so. A missing folder counts as
  // nothing to remove.
  EXPECT_EQ(RemoveStaleTemporaryFiles(tmp.Path().string()), 2);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(tmp.Path() / c.name), !c.removed) << c.name;
  EXPECT_EQ(RemoveStaleTemporaryFiles((tmp.Path() / "missing").string()), 0);
}

TEST_F(FileIoTest, EnsureDirectoryCreatesNestedFoldersAndReportsAFileInTheWay) {
  std::string error;
  EXPECT_TRUE(EnsureDirectory(tmp / "a/b/c", &error)) << error;
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "a/b/c"));
  EXPECT_TRUE(EnsureDirectory(tmp / "a/b/c"));  // already there
  test::WriteFile(tmp / "file", "x");
  // A folder cannot be made below a regular file, and the message names the folder asked for.
  EXPECT_FALSE(EnsureDirectory(tmp / "file/sub", &error));
  EXPECT_THAT(error, HasSubstr(tmp / "file/sub"));
}

TEST_F(FileIoTest, MoveAsideNeverOverwritesEarlierCopies) {
  const std::string path = tmp / "prefs.json";
  const std::vector<std::string> expected = {path + ".broken", path + ".broken.1", path + ".broken.2"};
  // Each round puts a new file at the freed path. The suffix is plain at first and then numbered
  // from 1, giving .broken, .broken.1 and .broken.2.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    test::WriteFile(path, "copy " + std::to_string(i));
    EXPECT_EQ(MoveAside(path, "broken"), expected[i]);
    EXPECT_FALSE(fs::exists(path));
  }
  // Read after the last move, so an earlier copy overwritten by a later one would show.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(test::ReadFile(expected[i]), "copy " + std::to_string(i));
}

TEST_F(FileIoTest, MoveAsideSkipsAGapAndReportsAMissingFile) {
  const std::string path = tmp / "save.json";
  test::WriteFile(path + ".broken", "first");
  test::WriteFile(path + ".broken.2", "third");
  test::WriteFile(path, "second");
  // The first free name is taken, not the one after the highest: .broken and .broken.2 exist, so
  // the file becomes .broken.1.
  EXPECT_EQ(MoveAside(path, "broken"), path + ".broken.1");
  EXPECT_EQ(test::ReadFile(path + ".broken"), "first");
  EXPECT_EQ(test::ReadFile(path + ".broken.2"), "third");

  std::string error;
  // The move above already took the file away, so this call finds nothing, returns an empty name
  // and fills in the error.
  EXPECT_EQ(MoveAside(path, "broken", &error), "");
  EXPECT_THAT(error, HasSubstr(path));
  EXPECT_THAT(error, HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace hb
