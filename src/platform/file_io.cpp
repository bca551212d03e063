#include "platform/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace hb {
namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::string Describe(std::string_view what, const std::string& path, int err) {
  return std::string(what) + " '" + path + "': " + std::strerror(err);
}

// Closes the descriptor on every way out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now so the caller sees the error a late write-back may report.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data, int* err) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string ParentDir(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A name next to the target that no other writer (another thread or a second copy of the game)
// picks at the same time; O_EXCL below guarantees it is fresh.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  // Appended piece by piece: GCC 12's optimiser sees a false overlap in `"." + string` at -O3.
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += "-";
  name += std::to_string(counter.fetch_add(1));
  return (target.parent_path() / name).string();
}

// Makes the rename itself durable. Some file systems cannot sync a folder and say so with EINVAL;
// the rename still happened there, so that is not a failure.
bool SyncDirectory(const std::string& dir, std::string* error) {
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    SetError(error, Describe("cannot open folder to flush it", dir, errno));
    return false;
  }
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
    SetError(error, Describe("cannot flush folder", dir, errno));
    return false;
  }
  return true;
}

// Writes and flushes the temporary file; the caller removes it when this fails.
bool WriteTemporary(const std::string& tempPath, std::string_view data, std::string* error) {
  FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.IsOpen()) {
    SetError(error, Describe("cannot create temporary file", tempPath, errno));
    return false;
  }
  int err = 0;
  if (!WriteAll(fd.Get(), data, &err)) {
    SetError(error, Describe("cannot write", tempPath, err));
    return false;
  }
  if (::fsync(fd.Get()) != 0) {
    SetError(error, Describe("cannot flush", tempPath, errno));
    return false;
  }
  if (fd.Close() != 0) {
    SetError(error, Describe("cannot close", tempPath, errno));
    return false;
  }
  return true;
}

// Renames without ever replacing an existing file. Linux can do that in one call; file systems
// that do not support it fall back to a hard link plus unlink, which is just as safe.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    SetError(error, Describe("cannot open", path, errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, Describe("cannot read", path, errno));
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
  if (path.empty()) {
    SetError(error, "cannot write a file with an empty name");
    return false;
  }
  const std::string dir = ParentDir(path);
  if (!EnsureDirectory(dir, error)) return false;
  const std::string tempPath = TemporaryName(path);
  if (!WriteTemporary(tempPath, data, error)) {
    ::unlink(tempPath.c_str());
    return false;
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    SetError(error, Describe("cannot replace", path, errno));
    ::unlink(tempPath.c_str());
    return false;
  }
  return SyncDirectory(dir, error);
}

bool EnsureDirectory(const std::string& path, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) {
    SetError(error, "cannot create folder '" + path + "': " + ec.message());
    return false;
  }
  if (!fs::is_directory(path, ec)) {
    SetError(error, "cannot create folder '" + path + "': a file of that name is in the way");
    return false;
  }
  return true;
}

std::string MoveAside(const std::string& path, std::string_view suffix, std::string* error) {
  // Enough to never loop forever on a folder full of old copies.
  constexpr int kMaxAttempts = 1000;
  const std::string base = path + "." + std::string(suffix);
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const std::string target = attempt == 0 ? base : base + "." + std::to_string(attempt);
    const int err = RenameNoReplace(path, target);
    if (err == 0) return target;
    if (err != EEXIST) {
      SetError(error, Describe("cannot move aside", path, err));
      return {};
    }
  }
  SetError(error, "cannot move aside '" + path + "': every name up to '" + base + "." +
                      std::to_string(kMaxAttempts - 1) + "' is taken");
  return {};
}

}  // namespace hb
