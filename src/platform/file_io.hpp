#pragma once
// Reading and writing the player's files so that a crash or a full disk never leaves a save half
// written: a file is either its old content or its new content. Every failure comes back as a
// message that names the path and the reason the system gave.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// No file the game reads is near this size; a larger one is a mistake (or a link to something endless).
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

// The whole file, or nullopt (and `*error` filled) when it cannot be read. Only regular files are read
// (a folder, a device such as /dev/zero, a pipe or a socket is refused without reading or waiting), and
// at most `maxBytes`: a larger file is refused with "is larger than ...", even one that grows while read.
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr,
                                        std::size_t maxBytes = kMaxReadBytes);

// Empty when `path` is a regular file that can be opened for reading, else why it cannot be read.
std::string CheckReadableFile(const std::string& path);

// Replaces `path` with `data` atomically: writes a temporary file next to it, flushes it to disk,
// checks its size, then renames it over the target. Creates missing parent folders. On failure the old
// file is untouched and no temporary file is left behind (a crash may leave one: see
// RemoveStaleTemporaryFiles).
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// The temporary files of WriteFileAtomic are named ".<name>.tmp-<pid>-<n>" beside their target. Removes,
// in `folder` and the folders below it, those whose process is gone and that were last written more than
// a minute ago (so a writer of another process namespace sharing the folder is left alone). Returns how
// many were removed; nothing else is ever touched.
int RemoveStaleTemporaryFiles(const std::string& folder);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);

// Renames a file that could not be used to `<path>.<suffix>` (or `<path>.<suffix>.1`, `.2`, ...
// when that is taken) so the player's data is kept for inspection. Never replaces an existing
// file. Returns the new name, or an empty string (and `*error` filled) when it could not move it.
std::string MoveAside(const std::string& path, std::string_view suffix, std::string* error = nullptr);

}  // namespace hb
