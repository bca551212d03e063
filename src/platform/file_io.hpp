#pragma once
// Reading and writing the player's files so that a crash or a full disk never leaves a save half
// written: a file is either its old content or its new content. Every failure comes back as a
// message that names the path and the reason the system gave.
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// The whole file, or nullopt (and `*error` filled) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);

// Replaces `path` with `data` atomically: writes a temporary file next to it, flushes it to disk,
// then renames it over the target. Creates missing parent folders. On failure the old file is
// untouched and no temporary file is left behind.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);

// Renames a file that could not be used to `<path>.<suffix>` (or `<path>.<suffix>.1`, `.2`, ...
// when that is taken) so the player's data is kept for inspection. Never replaces an existing
// file. Returns the new name, or an empty string (and `*error` filled) when it could not move it.
std::string MoveAside(const std::string& path, std::string_view suffix, std::string* error = nullptr);

}  // namespace hb
