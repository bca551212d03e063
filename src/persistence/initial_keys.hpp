/*
 * Spells out the three-part address of a stored value as nested structs: table, then entry, then
 * value. A caller passes one constant from each level, for example "LevelProgression",
 * "BestTimes", "World1", to the controller's GetData or SetData. The structs hold compile-time
 * strings and no state.
 */
#pragma once
// Every name of the save database: tables, entries and values. The save links and the database controller spell
// a key only through these constants, so a renamed key is renamed everywhere at once.

namespace hb {

// The C++ names can change freely, but the literals are what a save file is searched for. After a
// literal changes, a value stored under the old text is no longer found, and a read falls back to
// the initial database.
struct Initial_KEYS {
  struct LevelProgression {
    static constexpr const char* TableName = "LevelProgression";
    struct BestTimes {
      static constexpr const char* EntryName = "BestTimes";
      static constexpr const char* _World1 = "World1";
    };
    struct UnlockedState {
      static constexpr const char* EntryName = "UnlockedState";
    };
    struct Preferences {
      static constexpr const char* EntryName = "Preferences";
      static constexpr const char* _LastSelectedWorldIndex = "LastSelectedWorldIndex";
    };
  };
  struct PlayerController {
    static constexpr const char* TableName = "PlayerController";
    struct PlayerProgression {
      static constexpr const char* EntryName = "PlayerProgression";
      static constexpr const char* _Money = "Money";
      static constexpr const char* _LastSelectedCharacter = "LastSelectedCharacter";
      static constexpr const char* _Rank = "Rank";
      static constexpr const char* _RankProgress = "RankProgress";
    };
    // Shares the text "LastSelectedCharacter" with PlayerProgression above, yet addresses a
    // separate value, because the entry name differs.
    struct PlayerPreferences {
      static constexpr const char* EntryName = "PlayerPreferences";
      static constexpr const char* _LastSelectedCharacter = "LastSelectedCharacter";
    };
  };
  struct Settings {
    static constexpr const char* TableName = "Settings";
    struct LanguageController {
      static constexpr const char* EntryName = "LanguageController";
      static constexpr const char* _Language = "Language";
    };
    struct AudioController {
      static constexpr const char* EntryName = "AudioController";
      static constexpr const char* _MusicOn = "MusicOn";
      static constexpr const char* _SfxOn = "SfxOn";
    };
  };
  struct Items {
    static constexpr const char* TableName = "Items";
    struct ShopController {
      static constexpr const char* EntryName = "ShopController";
      static constexpr const char* _SmallTreasureAvailableAt = "SmallTreasureAvailableAt";
      static constexpr const char* _BigTreasureAvailableAt = "BigTreasureAvailableAt";
    };
  };
  // Entry and value names match those under Items exactly, so the table name alone tells the two
  // sets apart; passing the wrong TableName still compiles.
  struct RealTimeDelays {
    static constexpr const char* TableName = "RealTimeDelays";
    struct ShopController {
      static constexpr const char* EntryName = "ShopController";
      static constexpr const char* _SmallTreasureAvailableAt = "SmallTreasureAvailableAt";
      static constexpr const char* _BigTreasureAvailableAt = "BigTreasureAvailableAt";
    };
  };
};

}  // namespace hb
