#pragma once
// Small whole-number settings that outlive a run of the game (save version, volume steps, tutorial
// flags). Kept in `prefs.json` in the user data folder and written on every change, because
// the file is tiny and a value the player set must survive a crash.
#include <string>
#include <string_view>

namespace hb {

class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes unsaved changes to disk; true when the file now holds what is in memory.
  static bool Save();

  // Forgets what is in memory so the next read loads the file again (a fresh start of the game).
  static void Reset();

  // Where the preferences live: prefs.json in Paths::UserDataDir().
  static std::string FilePath();
};

}  // namespace hb
