#pragma once
// Where the game finds its read-only content and where it keeps the player's own files.
// Content (sprites, tables, localisation) ships next to the executable in `data/`; saves and
// preferences go to a per-user folder so an installed game never writes into its own install.
#include <optional>
#include <string>
#include <string_view>

namespace hb {

class Paths {
 public:
  // The file that marks a folder as the game's content folder (a stray `data/` is not enough).
  static constexpr std::string_view kContentMarker = "content.json";

  static void SetContentDir(std::string dir);
  static const std::string& ContentDir();
  // `relative` joined onto the content folder; no check that it stays inside (see Resources).
  static std::string ContentPath(std::string_view relative);

  static void SetUserDataDir(std::string dir);
  // The folder set with SetUserDataDir, or DefaultUserDataDir() while none is set.
  static std::string UserDataDir();
  // $XDG_DATA_HOME/hordebreak, else $HOME/.local/share/hordebreak, else ./.hordebreak-data.
  static std::string DefaultUserDataDir();

  // The first of ./data, <exe dir>/data, <exe dir>/../data and <exe dir>/../../data that holds
  // the content marker, so the game runs from the source tree, a build folder or an install.
  static std::optional<std::string> FindContentDir(std::string_view executablePath);

  // Back to the defaults: content in `data`, user data in DefaultUserDataDir().
  static void Reset();
};

}  // namespace hb
