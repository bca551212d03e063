/*
 * Holds the process-wide content and user data folders and works out their defaults. The setters
 * store a folder as given, and while no user data folder is set, UserDataDir reads the environment
 * afresh at each call. FindContentDir only reports what it finds; the caller has to pass it to
 * SetContentDir for ContentPath to use it.
 */
#include "platform/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace hb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultContentDir = "data";
constexpr const char* kGameFolder = "hordebreak";

struct PathState {
  std::string contentDir = kDefaultContentDir;
  std::optional<std::string> userDataDir;
};

// Built at first use, so it is ready even for code that runs during static initialisation.
PathState& State() {
  static PathState state;
  return state;
}

// An environment variable that is set to an absolute path. The XDG rules say a relative value is
// invalid and must be ignored, so the game never scatters files relative to wherever it was started.
std::optional<fs::path> AbsoluteEnvDir(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path dir(value);
  if (!dir.is_absolute()) return std::nullopt;
  return dir;
}

bool HoldsContentMarker(const fs::path& dir) {
  // With an error code, a missing or unreadable folder counts as "no" instead of throwing, and the
  // search goes on.
  std::error_code ec;
  return fs::is_directory(dir, ec) && fs::is_regular_file(dir / Paths::kContentMarker, ec);
}

}  // namespace

void Paths::SetContentDir(std::string dir) { State().contentDir = std::move(dir); }
// Refers to the live setting: a later SetContentDir or Reset changes what the caller sees.
const std::string& Paths::ContentDir() { return State().contentDir; }

std::string Paths::ContentPath(std::string_view relative) {
  return (fs::path(State().contentDir) / fs::path(relative)).string();
}

void Paths::SetUserDataDir(std::string dir) { State().userDataDir = std::move(dir); }

std::string Paths::UserDataDir() {
  const PathState& s = State();
  return s.userDataDir ? *s.userDataDir : DefaultUserDataDir();
}

std::string Paths::DefaultUserDataDir() {
  if (const auto xdg = AbsoluteEnvDir("XDG_DATA_HOME")) return (*xdg / kGameFolder).string();
  if (const auto home = AbsoluteEnvDir("HOME")) return (*home / ".local" / "share" / kGameFolder).string();
  return "./.hordebreak-data";
}

std::optional<std::string> Paths::FindContentDir(std::string_view executablePath) {
  fs::path exeDir = fs::path(executablePath).parent_path();
  // A bare program name has no parent folder; the current one stands in.
  if (exeDir.empty()) exeDir = ".";
  const std::vector<fs::path> candidates = {
      fs::path(".") / kDefaultContentDir,
      exeDir / kDefaultContentDir,
      exeDir / ".." / kDefaultContentDir,
      exeDir / ".." / ".." / kDefaultContentDir,
  };
  for (const fs::path& dir : candidates) {
    // Normalising works on the text alone: for build/bin/game, the candidate build/bin/../data
    // comes back as build/data.
    if (HoldsContentMarker(dir)) return dir.lexically_normal().string();
  }
  return std::nullopt;
}

void Paths::Reset() {
  State().contentDir = kDefaultContentDir;
  State().userDataDir.reset();
}

}  // namespace hb
