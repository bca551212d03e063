#include "platform/file_io.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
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
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&&) = delete;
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

// What marks a temporary file of ours: ".<name>.tmp-<pid>-<n>".
constexpr std::string_view kTemporaryMark = ".tmp-";

// A name next to the target that no other writer (another thread or a second copy of the game)
// picks at the same time; O_EXCL below guarantees it is fresh.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  // Appended piece by piece: GCC 12's optimiser sees a false overlap in `"." + string` at -O3.
  std::string name = ".";
  name += target.filename().string();
  name += kTemporaryMark;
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
  struct stat written {};
  if (::fstat(fd.Get(), &written) != 0) {
    SetError(error, Describe("cannot check", tempPath, errno));
    return false;
  }
  if (static_cast<std::size_t>(written.st_size) != data.size()) {
    SetError(error, "cannot write '" + tempPath + "': it holds " + std::to_string(written.st_size) + " of " +
                        std::to_string(data.size()) + " bytes");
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

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Opens a regular file for reading. Opened without waiting (a pipe with no writer would hold the game
// forever) and checked on the open descriptor, so what is checked is what is read.
FileDescriptor OpenRegularFile(const std::string& path, std::string* error) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.IsOpen()) {
    SetError(error, Describe("cannot open", path, errno));
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    SetError(error, Describe("cannot read", path, errno));
    return FileDescriptor(-1);
  }
  if (S_ISDIR(info.st_mode)) {
    SetError(error, "cannot read '" + path + "': it is a folder, not a file");
    return FileDescriptor(-1);
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, "cannot read '" + path + "': it is not a regular file (a device, a pipe or a socket)");
    return FileDescriptor(-1);
  }
  return fd;
}

// True when the process of that id has ended (our own and unknown ids never are).
bool ProcessIsGone(long pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The process id in a name ".<name>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
long TemporaryFileOwner(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark < 2) return 0;
  const char* first = name.data() + mark + kTemporaryMark.size();
  const char* last = name.data() + name.size();
  long pid = 0;
  const auto [dash, pidError] = std::from_chars(first, last, pid);
  if (pidError != std::errc{} || dash == first || dash == last || *dash != '-') return 0;
  unsigned long counter = 0;
  const auto [end, counterError] = std::from_chars(dash + 1, last, counter);
  if (counterError != std::errc{} || end == dash + 1 || end != last) return 0;
  return pid;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error, std::size_t maxBytes) {
  FileDescriptor fd = OpenRegularFile(path, error);
  if (!fd.IsOpen()) return std::nullopt;
  const auto tooLarge = [&] {
    SetError(error, "cannot read '" + path + "': it is larger than " + SizeText(maxBytes));
    return std::nullopt;
  };
  struct stat info {};
  if (::fstat(fd.Get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    // Never more than one byte past the limit, however the file grows meanwhile.
    const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - text.size());
    const ssize_t got = ::read(fd.Get(), buffer, wanted);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, Describe("cannot read", path, errno));
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > maxBytes) return tooLarge();
  }
}

std::string CheckReadableFile(const std::string& path) {
  std::string error;
  return OpenRegularFile(path, &error).IsOpen() ? std::string{} : error;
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

int RemoveStaleTemporaryFiles(const std::string& folder) {
  constexpr auto kQuietFor = std::chrono::minutes(1);
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    if (!ProcessIsGone(TemporaryFileOwner(it->path().filename().string()))) continue;
    const auto written = fs::last_write_time(it->path(), entryError);
    if (entryError || now - written < kQuietFor) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace hb
