/*
 * Keeps two databases: the runtime one, which is the player's save, and the initial one, which
 * supplies default values. Start picks the save format, loads both and calls the load listeners,
 * which can read their values through GetData; a value found only in the initial data is copied
 * into the runtime data on that read. Setters change memory only, and SaveDatabase just asks for a
 * write. LateUpdate does the writing, on request, on a timer or when the game loses focus.
 * ResetProgress clears the progress tables, writes and loads again, so the defaults return by the
 * same path.
 */
#include "persistence/database_controller.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <stdexcept>

#include "persistence/initial_keys.hpp"
#include "platform/file_io.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/player_prefs.hpp"
#include "platform/save_database.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

// The four value types, spelled once for the typed operations.
bool TryGet(const hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, bool& out) {
  return db.TryGetBool(t, e, v, out);
}
bool TryGet(const hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, int& out) {
  return db.TryGetInt(t, e, v, out);
}
bool TryGet(const hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, float& out) {
  return db.TryGetFloat(t, e, v, out);
}
bool TryGet(const hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v,
            std::string& out) {
  return db.TryGetString(t, e, v, out);
}

// The overload decides the stored type, so the argument needs the exact type: a string literal
// would convert to bool rather than to std::string.
bool TrySet(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, bool value) {
  return db.SetBool(t, e, v, value);
}
bool TrySet(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, int value) {
  return db.SetInt(t, e, v, value);
}
bool TrySet(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, float value) {
  return db.SetFloat(t, e, v, value);
}
bool TrySet(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v,
            const std::string& value) {
  return db.SetString(t, e, v, value);
}

void Add(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, bool value) {
  db.AddBool(t, e, v, value);
}
void Add(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, int value) {
  db.AddInt(t, e, v, value);
}
void Add(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v, float value) {
  db.AddFloat(t, e, v, value);
}
void Add(hb::SaveDatabase& db, const std::string& t, const std::string& e, const std::string& v,
         const std::string& value) {
  db.AddString(t, e, v, value);
}

// Whatever is not bool, int or float maps to String; the explicit instantiations below keep T to
// the four stored types.
template <class T>
constexpr SaveValueType TypeOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return SaveValueType::Bool;
  } else if constexpr (std::is_same_v<T, int>) {
    return SaveValueType::Int;
  } else if constexpr (std::is_same_v<T, float>) {
    return SaveValueType::Float;
  } else {
    return SaveValueType::String;
  }
}

// The error_code overload reports failure without throwing; a path that cannot be examined counts
// as missing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

DatabaseController::DatabaseController()
    : runtimeData_(std::make_unique<hb::SaveDatabase>()), initialData_(std::make_unique<hb::SaveDatabase>()) {}

// Defined here, where SaveDatabase is a complete type, because a unique_ptr needs that to delete
// it.
DatabaseController::~DatabaseController() = default;

// Save formats by version. Version 0 must stay, since Start falls back to it, and a higher target
// version needs an entry here or the migration to it fails.
const std::map<int, SaveSettings>& DatabaseController::saveSettings() {
  static const std::map<int, SaveSettings> settings{{0, SaveSettings{}}};
  return settings;
}

// Only logs; the operation that called it still goes on.
void DatabaseController::WarnIfNotLoaded(const char* operation) const {
  if (!dbInitLoaded_) Debug::Log(std::string(operation) + " -> !!! DATABASES NOT LOADED YET!!! DON'T DO THIS !!!");
}

// Asks the runtime data first, then the initial data, and throws std::runtime_error when neither
// yields the value as a T. Reading can change state: a value taken from the initial data is stored
// and a write is requested.
template <class T>
T DatabaseController::GetData(const std::string& tableID, const std::string& entryID, const std::string& valueID) {
  WarnIfNotLoaded("GetData");
  T value{};
  if (TryGet(*runtimeData_, tableID, entryID, valueID, value)) return value;
  if (TryGet(*initialData_, tableID, entryID, valueID, value)) {
    // Copied, so the save file holds every value it was read with. The write waits for the end of the frame:
    // a first start reads dozens of values and must not write the file once for each of them.
    SetData(tableID, entryID, valueID, value);
    SaveDatabase();
    return value;
  }
  throw std::runtime_error("NO SUCH DATA EXISTS IN RUNTIME OR INITIAL DATABASE!!!! " + tableID + " : " + entryID +
                           " : " + valueID);
}

template <class T>
void DatabaseController::SetData(const std::string& tableID, const std::string& entryID, const std::string& valueID,
                                 const T& value) {
  WarnIfNotLoaded("SetData");
  // Set even when the new value equals the stored one.
  changedSinceWrite_ = true;
  if (TrySet(*runtimeData_, tableID, entryID, valueID, value)) return;
  // When the typed set fails, whatever the name holds is removed before the add, so a value can
  // also change its type.
  runtimeData_->RemoveValue(tableID, entryID, valueID);
  Add(*runtimeData_, tableID, entryID, valueID, value);
}

// Looks at the runtime data alone and wants the exact type: a stored int is not a float, and a
// value held only by the initial data gives false until GetData has copied it.
template <class T>
bool DatabaseController::ValueExists(const std::string& tableID, const std::string& entryID,
                                     const std::string& valueID) const {
  const std::optional<SaveValueType> type = runtimeData_->ValueType(tableID, entryID, valueID);
  return type && *type == TypeOf<T>();
}

// The templates are defined in this source file, so other files can link only against the types
// listed here. A further type needs its lines here and overloads of the helpers above.
template bool DatabaseController::GetData<bool>(const std::string&, const std::string&, const std::string&);
template int DatabaseController::GetData<int>(const std::string&, const std::string&, const std::string&);
template float DatabaseController::GetData<float>(const std::string&, const std::string&, const std::string&);
template std::string DatabaseController::GetData<std::string>(const std::string&, const std::string&,
                                                              const std::string&);
template void DatabaseController::SetData<bool>(const std::string&, const std::string&, const std::string&,
                                                const bool&);
template void DatabaseController::SetData<int>(const std::string&, const std::string&, const std::string&,
                                               const int&);
template void DatabaseController::SetData<float>(const std::string&, const std::string&, const std::string&,
                                                 const float&);
template void DatabaseController::SetData<std::string>(const std::string&, const std::string&, const std::string&,
                                                       const std::string&);
template bool DatabaseController::ValueExists<bool>(const std::string&, const std::string&, const std::string&) const;
template bool DatabaseController::ValueExists<int>(const std::string&, const std::string&, const std::string&) const;
template bool DatabaseController::ValueExists<float>(const std::string&, const std::string&, const std::string&) const;
template bool DatabaseController::ValueExists<std::string>(const std::string&, const std::string&,
                                                           const std::string&) const;

bool DatabaseController::EntryExists(const std::string& tableID, const std::string& entryID) const {
  return runtimeData_->EntryExists(tableID, entryID);
}

// The fallback depends on whether the table exists, not on what it holds: an existing but empty
// runtime table hides the initial one.
std::vector<std::string> DatabaseController::GetTableEntries(const std::string& tableID) const {
  return runtimeData_->HasTable(tableID) ? runtimeData_->TableEntries(tableID) : initialData_->TableEntries(tableID);
}

// The two lists are not merged: a single value in the runtime entry hides names that only the
// initial data has. Unlike an empty table in GetTableEntries, an empty entry does fall back.
std::vector<std::string> DatabaseController::GetEntryValues(const std::string& tableID,
                                                            const std::string& entryID) const {
  if (runtimeData_->EntryExists(tableID, entryID)) {
    std::vector<std::string> values = runtimeData_->EntryValues(tableID, entryID);
    if (!values.empty()) return values;
  }
  return initialData_->EntryValues(tableID, entryID);
}

void DatabaseController::RemoveEntry(const std::string& tableID, const std::string& entryID) {
  WarnIfNotLoaded("RemoveEntry");
  // The removal stands left of the || so that it runs even when the flag is already true; the
  // other way round it would be skipped.
  changedSinceWrite_ = runtimeData_->RemoveEntry(tableID, entryID) || changedSinceWrite_;
}

// The initial data is not touched, so the next GetData of a removed value brings its default back
// if there is one.
void DatabaseController::RemoveValue(const std::string& tableID, const std::string& entryID,
                                     const std::string& valueID) {
  changedSinceWrite_ = runtimeData_->RemoveValue(tableID, entryID, valueID) || changedSinceWrite_;
}

void DatabaseController::ClearTable(const std::string& key) {
  changedSinceWrite_ = runtimeData_->RemoveTable(key) || changedSinceWrite_;
}

// Once the table exists, even empty, GetTableEntries answers from the runtime data instead of the
// initial data.
void DatabaseController::KeepTable(const std::string& key) {
  if (runtimeData_->HasTable(key)) return;
  runtimeData_->AddTable(key);
  changedSinceWrite_ = true;
}

// Reads a value whose type the caller does not know, from the runtime data alone: no fallback and
// no copy. When the result is false, out is left as it was.
bool DatabaseController::GetRawValue(const std::string& tableID, const std::string& entryID,
                                     const std::string& valueID, SaveValue& out) const {
  const std::optional<SaveValueType> type = runtimeData_->ValueType(tableID, entryID, valueID);
  if (!type) return false;
  switch (*type) {
    case SaveValueType::Bool: {
      bool b = false;
      // The type has just been looked up, so the result of the typed read is not checked.
      runtimeData_->TryGetBool(tableID, entryID, valueID, b);
      out = b;
      return true;
    }
    case SaveValueType::Int: {
      int i = 0;
      runtimeData_->TryGetInt(tableID, entryID, valueID, i);
      out = i;
      return true;
    }
    case SaveValueType::Float: {
      float f = 0.0f;
      runtimeData_->TryGetFloat(tableID, entryID, valueID, f);
      out = f;
      return true;
    }
    case SaveValueType::String: {
      std::string s;
      runtimeData_->TryGetString(tableID, entryID, valueID, s);
      out = s;
      return true;
    }
  }
  return false;
}

// The alternative held in the variant selects the SetData instantiation, so a value from
// GetRawValue goes back under the same type.
void DatabaseController::SetRawValue(const std::string& tableID, const std::string& entryID,
                                     const std::string& valueID, const SaveValue& value) {
  std::visit([&](const auto& v) { SetData(tableID, entryID, valueID, v); }, value);
}

// Raises a flag only, so many requests in one frame cost one write.
void DatabaseController::SaveDatabase() {
  WarnIfNotLoaded("SaveDatabase");
  markForSaving_ = true;
}

// Writes without waiting for LateUpdate, but only for a change or an open request. The request is
// cleared even if the write fails; changedSinceWrite_ then stays true, so the next SaveNow tries
// again.
void DatabaseController::SaveNow() {
  if (!dbInitLoaded_ || (!changedSinceWrite_ && !markForSaving_)) return;
  Write();
  markForSaving_ = false;
}

// A load that has already happened is not repeated for the new listener; it hears the next one.
// The id is what UnregisterOnLoad needs.
DatabaseController::ListenerId DatabaseController::RegisterOnLoad(std::function<void()> listener) {
  const ListenerId id = nextListenerId_++;
  loadListeners_.push_back({id, std::move(listener)});
  return id;
}

void DatabaseController::UnregisterOnLoad(ListenerId id) {
  std::erase_if(loadListeners_, [id](const LoadListener& l) { return l.id == id; });
}

// The owner is kept as a Ref so that ResetProgress can tell when it is gone. The callback should
// use nothing that may die before the owner.
void DatabaseController::RegisterOnDatabaseResetEvent(const Component& owner, std::function<void()> callback) {
  OnDatabaseReset.push_back({Ref<const Component>(&owner), std::move(callback)});
}

// ---- start ----

void DatabaseController::Awake() { instance_ = this; }

// The saved listener captures this, so it is taken off here. The instance is cleared only if it is
// still this one, which leaves a controller that awoke later in place.
void DatabaseController::OnDestroy() {
  if (savedListener_ != 0) runtimeData_->RemoveSavedListener(savedListener_);
  savedListener_ = 0;
  if (instance_ == this) instance_ = nullptr;
}

// Settles the save version, then loads. With stored and target version both 0, neither branch
// below runs and the normal load follows; with a higher target, TryMigration does the loading, and
// the normal load runs only if it fails.
void DatabaseController::Start() {
  // A repeated Start replaces the listener instead of adding a second one; 0 means none. It is
  // registered before the load because a migration already writes.
  if (savedListener_ != 0) runtimeData_->RemoveSavedListener(savedListener_);
  savedListener_ = runtimeData_->AddSavedListener([this] { OnDatabaseSaved(); });

  int previous = PlayerPrefs::GetInt(SaveVersionKey, 0);
  if (!saveSettings().contains(previous)) {
    // A version from a newer build, or a hand-edited preference: the plain form of version 0 is the only
    // one this build can read, so it is tried rather than giving up on the save.
    Debug::LogWarning("The stored save version " + std::to_string(previous) + " has no settings; using version 0");
    previous = 0;
  }
  int target = targetSaveVersion;
  bool migrated = false;
  if (target < previous) {
    // A save is not converted to a lower version; the stored one stays in use.
    target = previous;
  } else if (target > previous) {
    migrated = TryMigration(previous, target);
    if (!migrated) target = previous;
  }
  // The lookup finds its entry: previous was checked or replaced by 0, and a higher target is kept
  // only after TryMigration found its settings.
  saveSetting_ = saveSettings().at(target);
  if (!migrated) {
    Debug::Log("<color=red>Do save version normal load</color>");
    ApplySettings(saveSetting_);
    LoadBothDatabases();
  }
  saveVersion_ = target;
  PlayerPrefs::SetInt(SaveVersionKey, target);
}

// Converts by loading under the old settings and writing the same data under the new ones. The
// load listeners run on the way; if an exception then ends the migration, Start loads again and
// they run a second time.
bool DatabaseController::TryMigration(int from, int to) {
  Debug::Log("<color=red>Do save version migration from " + std::to_string(from) + " to " + std::to_string(to) +
             "</color>");
  if (!saveSettings().contains(from) || !saveSettings().contains(to)) {
    Debug::Log("<color=red>Save version migration fail</color>");
    return false;
  }
  bool success = true;
  try {
    ApplySettings(saveSettings().at(from));
    LoadBothDatabases();
    // Must stay between the load and the write: any earlier, and the old file would be read with
    // the new format.
    ApplySettings(saveSettings().at(to));
    Write();
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    success = false;
  }
  Debug::Log(std::string("<color=red>Save version migration ") + (success ? "success" : "fail") + "</color>");
  return success;
}

// Changes the runtime database only; the initial one keeps its own settings whatever the save
// version.
void DatabaseController::ApplySettings(const SaveSettings& settings) {
  SaveDatabaseSettings& target = runtimeData_->Settings();
  target.serializer = settings.Serializer;
  target.compressJson = settings.CompressJson;
  target.encryption = settings.Encryption;
  target.encryptionKey = settings.EncryptionKey;
  target.dataFormat = settings.DataFormat;
}

// The initial data comes first because LoadRuntime ends by calling the listeners, whose reads may
// fall back to it. If it cannot be read, the error is logged and loading goes on.
void DatabaseController::LoadBothDatabases() {
  markForSaving_ = false;
  initialData_->SetPath(initialPath);
  std::string error;
  if (initialData_->Load(&error) != SaveLoadResult::Loaded) {
    Debug::LogError("The initial database " + initialPath + " cannot be read: " + error);
  }
  LoadRuntime();
}

// Only puts the text of Data in place as the save file; LoadRuntime reads it afterwards.
bool DatabaseController::CreateFromData(const char* why) {
  if (!dataTextExists) {
    Debug::LogWarning(std::string(why) + ": there is no text resource Data; every value comes from the initial "
                      "database");
    return false;
  }
  std::string error;
  if (!WriteFileAtomic(runtimePath, dataText, &error)) {
    Debug::LogError("Cannot create the save file " + runtimePath + ": " + error);
    return false;
  }
  return true;
}

void DatabaseController::LoadRuntime() {
  runtimeData_->SetPath(runtimePath);
  loadOutcome_ = "loaded";
  // A missing file with a backup beside it is a write that stopped between its two renames: the backup is the
  // save, and the load below brings it back.
  if (!Exists(runtimePath) && !Exists(runtimePath + ".bak")) {
    Debug::Log("Does not exist!");
    Debug::Log("Creating Save DB...");
    CreateFromData("No save file");
    loadOutcome_ = "created";
  }
  std::string error;
  SaveLoadResult result = runtimeData_->Load(&error);
  if (result == SaveLoadResult::RestoredBackup) loadOutcome_ = "restored backup";
  if (result == SaveLoadResult::Broken) {
    Debug::LogWarning("The save file could not be read and there is no good backup: starting from Data");
    CreateFromData("The save file could not be read");
    result = runtimeData_->Load(&error);
    loadOutcome_ = "started from Data";
  }
  // Cleared before the listeners run, so that defaults they copy in through GetData count as
  // changes still to be written.
  changedSinceWrite_ = false;
  RaiseLoaded();
}

// The data is marked as loaded before the first listener runs, since listeners read and set
// values. The walk uses a copy because a callback may register or unregister: one removed
// meanwhile is skipped, one added waits for the next load.
void DatabaseController::RaiseLoaded() {
  DataReady();
  // Each link reads on its own: one that fails is written to the log and the others still load.
  const std::vector<LoadListener> listeners = loadListeners_;
  for (const LoadListener& listener : listeners) {
    const bool stillRegistered =
        std::any_of(loadListeners_.begin(), loadListeners_.end(), [&](const LoadListener& l) { return l.id == listener.id; });
    if (stillRegistered) InvokeSafely(*this, "OnLoaded", listener.call);
  }
}

void DatabaseController::DataReady() { dbInitLoaded_ = true; }

// Reads the save again, with the settings and the initial data left as they are.
void DatabaseController::LoadDatabase() { LoadRuntime(); }

// Clears three tables and leaves the others. The owners are told before the write, so what they
// set in response reaches the file. The reload then calls the load listeners, whose reads fall
// back to the initial data for whatever is gone.
void DatabaseController::ResetProgress() {
  ClearTable(Initial_KEYS::LevelProgression::TableName);
  ClearTable(Initial_KEYS::PlayerController::TableName);
  ClearTable(Initial_KEYS::Items::TableName);
  const std::vector<ResetListener> listeners = OnDatabaseReset;
  for (const ResetListener& listener : listeners) {
    // The notification has no removal: the listener of a controller that is gone is passed over.
    if (!listener.owner) continue;
    InvokeSafely(*this, "OnDatabaseReset", listener.callback);
  }
  // Has to precede the reload, which replaces the data in memory with the file and would otherwise
  // bring the cleared tables back.
  Write();
  LoadDatabase();
}

// ---- writing ----

void DatabaseController::LateUpdate() {
  // Going to the background may be the last the game sees of the player: what changed is written now.
  if (Input::GetFocusLost()) SaveNow();
  // The timer writes even when nothing changed. A SaveNow just above has cleared the request and
  // restarted the clock, so the same frame does not normally write twice.
  if (markForSaving_ || Time::realtimeSinceStartup() - lastSaveTime_ > autoSaveTimespan) {
    Write();
    markForSaving_ = false;
  }
}

void DatabaseController::Write() {
  if (!dbInitLoaded_) {
    // Nothing is written before the save file has been read: a start that failed to read it must not
    // overwrite it with an empty database.
    Debug::Log("SaveDatabase -> !!! DATABASES NOT LOADED YET!!! DON'T DO THIS !!!");
    lastSaveTime_ = Time::realtimeSinceStartup();
    return;
  }
  std::string error;
  // On success the clock is restarted by OnDatabaseSaved, the listener added in Start, and not in
  // this method.
  if (!runtimeData_->Save(&error)) {
    Debug::LogError("Cannot write the save file " + runtimePath + ": " + error);
    // Tried again with the next request, or in 30 s, not on every frame.
    lastSaveTime_ = Time::realtimeSinceStartup();
    return;
  }
  // Counts successful writes only. After a failure changedSinceWrite_ is still true, so the change
  // is not forgotten.
  ++writes_;
  changedSinceWrite_ = false;
}

void DatabaseController::OnDatabaseSaved() { lastSaveTime_ = Time::realtimeSinceStartup(); }

// Both are class-wide and outlive a single controller; left alone, old callbacks would carry over
// into the next start.
void DatabaseController::ResetStatics() {
  OnDatabaseReset.clear();
  instance_ = nullptr;
}

}  // namespace hb
