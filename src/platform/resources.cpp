/*
 * Turns an asset name into text: the name is checked first, then up to three paths are probed in
 * order and the first regular file is read.
 */
#include "platform/resources.hpp"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
  // With the error code overload, a failed lookup gives false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  // A NUL would cut the name short at the system call and open some other file.
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  const fs::path path(name);
  if (path.has_root_path()) return false;
  // Whole segments are compared, so `a..b` passes while `a/../b` is refused, though it would
  // resolve inside.
  for (const fs::path& segment : path) {
    if (segment == "..") return false;
  }
  return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!IsSafeName(name)) {
    Debug::LogError("Resources: refused to load '" + std::string(name) +
                    "': a resource name must be a relative path inside the content folder.");
    return std::nullopt;
  }
  const std::string base = Paths::ContentPath(name);
  const std::array<std::string, 3> candidates = {base, base + ".json", base + ".txt"};
  for (const std::string& path : candidates) {
    if (!IsFile(path)) continue;
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, &error);
    if (!text) Debug::LogError("Resources: " + error);
    // The first existing file decides: if reading it fails, later candidates are not tried.
    return text;
  }
  // A missing asset is not logged here, unlike a refused name.
  return std::nullopt;
}

}  // namespace hb
