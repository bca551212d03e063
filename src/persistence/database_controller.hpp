#pragma once
// The save database of the game: the read-only initial database that ships with the game and the runtime
// database, the player's save file. Reads look in the runtime database first and fall back to the initial one
// (copying what they find); writes go to the runtime database, which reaches its file at the end of a frame in
// which a save was asked for, at least every 30 s of real time, and when the game quits or goes to the
// background. The controllers never touch it themselves: each has a save link (database_linking.hpp) that is
// told when the runtime database has loaded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace hb {

class SaveDatabase;

// The storage settings of one save version.
struct SaveSettings {
  int Serializer = 0;  // 0: the plain JSON form
  bool CompressJson = false;
  bool Encryption = false;
  int EncryptionKey = 0;
  int DataFormat = 0;
};

// One stored value of any of the four types.
using SaveValue = std::variant<bool, int, float, std::string>;

class DatabaseController : public Component {
 public:
  static constexpr const char* SaveVersionKey = "saveVersion";
  static constexpr float autoSaveTimespan = 30.0f;

  DatabaseController();
  ~DatabaseController() override;

  // Scene data.
  int targetSaveVersion = 0;
  std::string runtimePath;   // the save file
  std::string initialPath;   // the initial database, shipped with the game
  std::string dataText;      // the text resource "Data": the save file of a new player
  bool dataTextExists = true;

  // The known save versions; only version 0 has settings.
  static const std::map<int, SaveSettings>& saveSettings();
  const SaveSettings& saveSetting() const { return saveSetting_; }

  template <class T>
  T GetData(const std::string& tableID, const std::string& entryID, const std::string& valueID);
  template <class T>
  void SetData(const std::string& tableID, const std::string& entryID, const std::string& valueID, const T& value);
  template <class T>
  bool ValueExists(const std::string& tableID, const std::string& entryID, const std::string& valueID) const;
  bool EntryExists(const std::string& tableID, const std::string& entryID) const;
  std::vector<std::string> GetTableEntries(const std::string& tableID) const;
  std::vector<std::string> GetEntryValues(const std::string& tableID, const std::string& entryID) const;
  void RemoveEntry(const std::string& tableID, const std::string& entryID);
  void RemoveValue(const std::string& tableID, const std::string& entryID, const std::string& valueID);
  void ClearTable(const std::string& key);
  // Keeps a table in the runtime database even when it holds no entry, so that reads do not fall back to the
  // initial database's entries of that table.
  void KeepTable(const std::string& key);
  // A stored value of whatever type it has, from the runtime database only (to carry a value along unread).
  bool GetRawValue(const std::string& tableID, const std::string& entryID, const std::string& valueID,
                   SaveValue& out) const;
  void SetRawValue(const std::string& tableID, const std::string& entryID, const std::string& valueID,
                   const SaveValue& value);

  // Asks for a write at the end of this frame; any number of requests in one frame give one write.
  void SaveDatabase();
  // Writes at once, when the runtime database has loaded and something changed since the last write: quitting
  // and going to the background must not wait for the end of the frame or the 30-second write.
  void SaveNow();

  using ListenerId = int;
  ListenerId RegisterOnLoad(std::function<void()> listener);
  void UnregisterOnLoad(ListenerId id);
  // Loads the runtime database from its file again, and tells the listeners.
  void LoadDatabase();

  // Listeners to a progress reset, for the life of their owner: a destroyed owner's listener is passed over.
  static void RegisterOnDatabaseResetEvent(const Component& owner, std::function<void()> callback);
  // Wipes the player's progress: levels, gold and items; settings and treasure times stay.
  void ResetProgress();

  bool dbInitLoaded() const { return dbInitLoaded_; }
  bool markForSaving() const { return markForSaving_; }
  int Writes() const { return writes_; }
  int SaveVersion() const { return saveVersion_; }
  // How the last start found the save file: "loaded", "created", "restored backup", "started from Data".
  const std::string& LoadOutcome() const { return loadOutcome_; }
  static DatabaseController* Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Back to a fresh process: no reset listeners, no controller. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"DatabaseController", &ResetStatics};

 private:
  struct ResetListener {
    Ref<const Component> owner;
    std::function<void()> callback;
  };
  struct LoadListener {
    ListenerId id;
    std::function<void()> call;
  };

  void WarnIfNotLoaded(const char* operation) const;
  bool TryMigration(int from, int to);
  void ApplySettings(const SaveSettings& settings);
  void LoadBothDatabases();
  void LoadRuntime();
  bool CreateFromData(const char* why);
  void RaiseLoaded();
  void DataReady();
  void OnDatabaseSaved();
  void Write();

  std::unique_ptr<hb::SaveDatabase> runtimeData_;
  std::unique_ptr<hb::SaveDatabase> initialData_;
  SaveSettings saveSetting_;
  bool dbInitLoaded_ = false;
  bool markForSaving_ = false;
  bool changedSinceWrite_ = false;
  double lastSaveTime_ = 0.0;
  int writes_ = 0;
  int saveVersion_ = 0;
  std::string loadOutcome_;
  std::vector<LoadListener> loadListeners_;
  ListenerId nextListenerId_ = 1;
  ListenerId savedListener_ = 0;

  inline static std::vector<ResetListener> OnDatabaseReset;
  inline static DatabaseController* instance_ = nullptr;
};

}  // namespace hb
