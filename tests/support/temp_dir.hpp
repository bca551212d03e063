/*
 * Ties a folder's life to a TempDir object: the constructor creates it, operator/ gives full path
 * strings inside it, and the destructor deletes the tree. The free functions below work on
 * whatever path they are given.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it after.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace hb::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    // The process id separates processes running at once, the counter separates objects within
    // one, and the random number avoids folders left by an earlier process with the same id.
    const std::string name = "hordebreak-test-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + "-" + std::to_string(random());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  // A copy would delete the same folder a second time, or while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    RestoreWritePermission();
    // With an error code a failed removal does not throw, which would end the process from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  // A test may have made folders read-only; without write permission their files cannot be removed.
  void RestoreWritePermission() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The root comes first, as it must be readable before it can be walked; each subfolder is then
    // opened up before the increment descends into it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code entryEc;
      // Links are skipped because changing permissions follows them, possibly out of the tree.
      if (it->is_directory(entryEc) && !it->is_symlink(entryEc)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entryEc);
      }
    }
  }

  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names of everything directly inside `dir`, sorted.
inline std::vector<std::string> ListDir(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hb::test
