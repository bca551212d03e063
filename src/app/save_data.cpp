/*
 * Loads the two save databases from the content folder and refuses to go on if either is unusable.
 * LoadSaveData reads and parses the initial one, checks its values against a required list built
 * partly from the content's worlds, then checks its items; the second is parsed and has its items
 * checked. Each step reports by returning a text, where empty means success, and the first problem
 * ends the load. The content must be loaded before, since its worlds and item templates decide
 * what is valid.
 */
#include "app/save_data.hpp"

#include <filesystem>
#include <optional>

#include "app/content.hpp"
#include "items/shop_item.hpp"
#include "level/level_so.hpp"
#include "persistence/initial_keys.hpp"
#include "platform/file_io.hpp"
#include "platform/paths.hpp"
#include "platform/save_database.hpp"

namespace hb::app {
namespace {

// Both are joined to the caller's content folder for reading, while messages show them under
// "data/" wherever that folder really is.
constexpr const char* kInitialFile = "database/InitialDatabase.json";
constexpr const char* kDataFile = "database/Data.json";

struct Required {
  std::string table;
  std::string entry;
  std::string value;
  SaveValueType type;
};

// Completes the "must be ..." part of CheckInitial's message. The "?" after the switch is reached
// just for a value outside the four cases.
const char* TypeWord(SaveValueType type) {
  switch (type) {
    case SaveValueType::Bool:
      return "true or false";
    case SaveValueType::Int:
      return "a whole number";
    case SaveValueType::Float:
      return "a number";
    case SaveValueType::String:
      return "a text";
  }
  return "?";
}

// The file's text, parsed as a save; throws the message on a problem.
std::optional<std::string> Read(const std::string& path, const std::string& shown, SaveDatabase& database,
                                std::string& error) {
  // Takes the reason from whichever step fails. The caller gets no text and an `error` that starts
  // with the shown path; on success `error` is left as it was.
  std::string problem;
  std::optional<std::string> text = ReadTextFile(path, &problem);
  if (!text) {
    error = shown + ": cannot be read: " + problem;
    return std::nullopt;
  }
  if (!database.FromText(*text, &problem)) {
    error = shown + ": " + problem;
    return std::nullopt;
  }
  return text;
}

// Returns the first misfit in list order, so a file with several mistakes reveals them one load at
// a time.
std::string CheckInitial(const SaveDatabase& initial, const Content& content, const std::string& shown) {
  using K = Initial_KEYS;
  std::vector<Required> required{
      {K::LevelProgression::TableName, K::LevelProgression::Preferences::EntryName,
       K::LevelProgression::Preferences::_LastSelectedWorldIndex, SaveValueType::Int},
      {K::PlayerController::TableName, K::PlayerController::PlayerProgression::EntryName,
       K::PlayerController::PlayerProgression::_Money, SaveValueType::Int},
      {K::PlayerController::TableName, K::PlayerController::PlayerProgression::EntryName,
       K::PlayerController::PlayerProgression::_Rank, SaveValueType::Int},
      {K::PlayerController::TableName, K::PlayerController::PlayerProgression::EntryName,
       K::PlayerController::PlayerProgression::_RankProgress, SaveValueType::Int},
      {K::PlayerController::TableName, K::PlayerController::PlayerProgression::EntryName,
       K::PlayerController::PlayerProgression::_LastSelectedCharacter, SaveValueType::String},
      {K::Settings::TableName, K::Settings::LanguageController::EntryName, K::Settings::LanguageController::_Language,
       SaveValueType::String},
      {K::Settings::TableName, K::Settings::AudioController::EntryName, K::Settings::AudioController::_MusicOn,
       SaveValueType::Bool},
      {K::Settings::TableName, K::Settings::AudioController::EntryName, K::Settings::AudioController::_SfxOn,
       SaveValueType::Bool},
      {K::RealTimeDelays::TableName, K::RealTimeDelays::ShopController::EntryName,
       K::RealTimeDelays::ShopController::_SmallTreasureAvailableAt, SaveValueType::String},
      {K::RealTimeDelays::TableName, K::RealTimeDelays::ShopController::EntryName,
       K::RealTimeDelays::ShopController::_BigTreasureAvailableAt, SaveValueType::String},
  };
  // One best time and one unlock flag per world.
  for (const auto& world : content.levels) {
    // The world's LevelID is the value name in both tables, so adding a world to the content means
    // adding its two values to the initial database too.
    required.push_back({K::LevelProgression::TableName, K::LevelProgression::BestTimes::EntryName, world->LevelID,
                        SaveValueType::Float});
    required.push_back({K::LevelProgression::TableName, K::LevelProgression::UnlockedState::EntryName,
                        world->LevelID, SaveValueType::Bool});
  }
  for (const Required& r : required) {
    // Empty when the value is absent, which the message below tells apart from a value of the
    // wrong type.
    const std::optional<SaveValueType> type = initial.ValueType(r.table, r.entry, r.value);
    // A float value may be written as a whole number.
    const bool fits = type && (*type == r.type || (r.type == SaveValueType::Float && *type == SaveValueType::Int));
    // The allowance goes one way: an Int passes where a Float is required, but a Float where an
    // Int is required is refused.
    if (!fits) {
      return shown + ": " + r.table + "." + r.entry + "." + r.value + ": must be " + TypeWord(r.type) +
             (type ? "" : ", and is missing");
    }
  }
  // Asked separately because CheckItems loops over the table's entries and would find nothing to
  // report if there were none.
  if (!initial.HasTable(K::Items::TableName)) return shown + ": the table " + std::string(K::Items::TableName) + " is missing";
  return {};
}

// The starting items must name item templates and rarities the game knows.
std::string CheckItems(const SaveDatabase& database, const Content& content, const std::string& shown) {
  const std::string table = Initial_KEYS::Items::TableName;
  for (const std::string& entry : database.TableEntries(table)) {
    std::string templateID;
    // An entry without a TemplateID text is passed over whole, so its Rarity, Level and Equipped
    // are not checked either.
    if (!database.TryGetString(table, entry, "TemplateID", templateID)) continue;
    bool known = false;
    for (const auto& item : content.itemTemplates) known = known || item->ID() == templateID;
    if (!known) return shown + ": " + table + "." + entry + ".TemplateID: names no item: '" + templateID + "'";
    std::string rarity;
    // A missing rarity and an unknown word share one message. Its list of names is written by hand
    // and must be kept in step with what TryItemRarity accepts.
    if (!database.TryGetString(table, entry, "Rarity", rarity) || !TryItemRarity(rarity)) {
      return shown + ": " + table + "." + entry + ".Rarity: must be Normal, Good, Best, Rare or Legendary";
    }
    int level = 0;
    // Level 0 is refused and 1 is the lowest that passes; no upper limit is checked here.
    if (!database.TryGetInt(table, entry, "Level", level) || level < 1) {
      return shown + ": " + table + "." + entry + ".Level: must be a whole number of 1 or more";
    }
    // Receives the value but is not looked at: either setting is fine as long as it is a boolean.
    bool flag = false;
    if (!database.TryGetBool(table, entry, "Equipped", flag)) {
      return shown + ": " + table + "." + entry + ".Equipped: must be true or false";
    }
  }
  return {};
}

}  // namespace

std::string LoadSaveData(const std::string& contentDir, const Content& content, SaveDataFiles& files) {
  const std::filesystem::path dir(contentDir);
  const std::string initialShown = std::string("data/") + kInitialFile;
  const std::string dataShown = std::string("data/") + kDataFile;
  std::string error;
  SaveDatabase initial;
  if (!Read((dir / kInitialFile).string(), initialShown, initial, error)) return error;
  if (std::string problem = CheckInitial(initial, content, initialShown); !problem.empty()) return problem;
  if (std::string problem = CheckItems(initial, content, initialShown); !problem.empty()) return problem;
  SaveDatabase data;
  // The text is kept beside the parsed form because the text is what the caller receives.
  // CheckInitial is not run on this file, so values missing from it are not reported.
  const std::optional<std::string> dataText = Read((dir / kDataFile).string(), dataShown, data, error);
  if (!dataText) return error;
  if (std::string problem = CheckItems(data, content, dataShown); !problem.empty()) return problem;
  // Filled in after the last check, so a failed load leaves the caller's `files` untouched.
  files.initialPath = (dir / kInitialFile).string();
  files.dataText = *dataText;
  return {};
}

// Builds the path without testing whether a save exists there.
std::string SaveFilePath() { return (std::filesystem::path(Paths::UserDataDir()) / "save.json").string(); }

}  // namespace hb::app
