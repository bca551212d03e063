#pragma once
// The player's save: tables of entries of named values (bool, int, float, string), kept in the order they were
// added at every level ("Item10" stays after "Item2"), loaded from and saved to one JSON file that a person can
// read and fix by hand.
//
// The file is one JSON object: its members are the tables, each table is an object of entries, each entry an
// object of values, and a value is a JSON bool, an integer (int, 32-bit), a number with a fraction or an
// exponent (float, always written so: `0.0`, never `0`) or a string. Anything else (null, arrays, deeper
// objects, an integer outside int32, a number beyond the float range, a name given twice in one object, text
// that is not UTF-8) makes the whole file invalid, with a message naming the JSON path of the problem.
// It is written pretty-printed, 2 spaces a level, with a final newline.
//
// Limits: the file is at most 16 MiB (kMaxReadBytes, what the game reads of any file), a table holds at most
// 10,000 entries and an entry at most 64 values, and every name (table, entry, value) is 1 to 200 bytes of
// UTF-8. Tables are not counted; the file size bounds them.
//
// Beside the file live two others: PATH.bak, the file as it was before the last save, and PATH.broken, the last
// file that could not be loaded, kept for a person to look at.
//
// Not thread-safe: one database belongs to one thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class SaveValueType { Bool, Int, Float, String };

// How the save is stored. Only the plain JSON form exists; the other settings are kept for the game's
// controller (which shows and stores them) and do not change what is written.
struct SaveDatabaseSettings {
  int serializer = 0;
  bool compressJson = false;
  bool encryption = false;
  int encryptionKey = 0;
  int dataFormat = 0;
};

enum class SaveLoadResult {
  Loaded,          // the file was read
  Missing,         // there is no file (and no backup): a new player, an empty database
  RestoredBackup,  // the file was missing or broken, and the backup was loaded (and copied back to the file)
  Broken,          // the file could not be used and there was no usable backup: an empty database
};

class SaveDatabase {
 public:
  static constexpr std::size_t kMaxEntriesPerTable = 10000;
  static constexpr std::size_t kMaxValuesPerEntry = 64;
  static constexpr std::size_t kMaxNameBytes = 200;

  SaveDatabase();
  explicit SaveDatabase(std::string path);
  ~SaveDatabase();
  // A moved-from database may only be assigned to or destroyed.
  SaveDatabase(SaveDatabase&& other) noexcept;
  SaveDatabase& operator=(SaveDatabase&& other) noexcept;
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  const std::string& Path() const;
  void SetPath(std::string path);
  SaveDatabaseSettings& Settings();
  const SaveDatabaseSettings& Settings() const;

  // The file's content.
  std::string ToText() const;
  // Replaces the contents when the whole text is a valid save; otherwise leaves the database as it was, returns
  // false and puts in `*error` what is wrong and where (`Items.Item3.Level: must be a whole number between ...`).
  // Listeners, path and settings are not touched.
  bool FromText(std::string_view text, std::string* error = nullptr);

  // Reads Path(). A missing file gives an empty database (Missing), or the backup when there is a valid one (a
  // crash or a person removed the file). A file that cannot be read or is not a valid save is moved to
  // PATH.broken (replacing an older one), then the backup PATH.bak is tried: when valid it is copied back to PATH
  // and loaded (RestoredBackup), else the database is empty (Broken). Every outcome but Loaded and Missing writes
  // one warning saying which file was moved aside and what was restored, and fills `*error` with the same.
  // The loaded listeners are raised in every case, as an empty database has loaded too.
  SaveLoadResult Load(std::string* error = nullptr);

  // Writes ToText() to Path() atomically and keeps the file it replaces as PATH.bak: the new text goes to a
  // temporary file first, then the current file is linked (or copied) over PATH.bak, then the new file is
  // renamed over PATH, so PATH is never missing and PATH.bak is always a whole earlier file. On failure (a full
  // disk, no folder, a text over the size limit) returns false with `*error`, and the file and its backup are as
  // they were. Raises the saved listeners on success only. A file found broken by Load that could not be moved
  // aside is never written over: Save refuses until a Load succeeds.
  bool Save(std::string* error = nullptr);

  // Queries: a missing table, entry or value is simply empty or false.
  int TableCount() const;
  std::vector<std::string> Tables() const;  // in order
  bool HasTable(std::string_view table) const;
  std::vector<std::string> TableEntries(std::string_view table) const;  // in order
  bool EntryExists(std::string_view table, std::string_view entry) const;
  std::vector<std::string> EntryValues(std::string_view table, std::string_view entry) const;  // value ids in order
  std::optional<SaveValueType> ValueType(std::string_view table, std::string_view entry, std::string_view value) const;

  bool TryGetBool(std::string_view table, std::string_view entry, std::string_view value, bool& out) const;
  bool TryGetInt(std::string_view table, std::string_view entry, std::string_view value, int& out) const;
  // Also takes a stored int (a hand-edited `120` for 120.0); no other conversion is made anywhere.
  bool TryGetFloat(std::string_view table, std::string_view entry, std::string_view value, float& out) const;
  bool TryGetString(std::string_view table, std::string_view entry, std::string_view value, std::string& out) const;

  // Change a value in place. Refused (false) when it is absent or of another type, and for a value the file could
  // not hold (a float that is not finite, a string that is not UTF-8).
  bool SetBool(std::string_view table, std::string_view entry, std::string_view value, bool v);
  bool SetInt(std::string_view table, std::string_view entry, std::string_view value, int v);
  bool SetFloat(std::string_view table, std::string_view entry, std::string_view value, float v);
  bool SetString(std::string_view table, std::string_view entry, std::string_view value, std::string_view v);

  // Add a value at the end of its entry, creating the table and the entry as needed. A value of that id already
  // there (of any type) is removed first, so the new one is last. What the file could not hold (a bad name, a
  // float that is not finite, a string that is not UTF-8, an entry or a table past its limit) is refused with an
  // error in the log and changes nothing.
  void AddBool(std::string_view table, std::string_view entry, std::string_view value, bool v);
  void AddInt(std::string_view table, std::string_view entry, std::string_view value, int v);
  void AddFloat(std::string_view table, std::string_view entry, std::string_view value, float v);
  void AddString(std::string_view table, std::string_view entry, std::string_view value, std::string_view v);

  // An empty table (one already there stays as it is); false, with an error in the log, for a bad name.
  bool AddTable(std::string_view table);

  // Removing the last value of an entry (or entry of a table) keeps the emptied entry (or table).
  bool RemoveValue(std::string_view table, std::string_view entry, std::string_view value);
  bool RemoveEntry(std::string_view table, std::string_view entry);
  bool RemoveTable(std::string_view table);
  void Clear();

  // Listeners are called in order. An exception thrown by one is written to the log as an error (with its
  // message) and the next one still runs. A listener may add or remove listeners: a raise calls those that were
  // there when it began and are still there when their turn comes.
  using ListenerId = int;
  ListenerId AddLoadedListener(std::function<void()> listener, bool atFront = false);
  void RemoveLoadedListener(ListenerId id);
  ListenerId AddSavedListener(std::function<void()> listener);
  void RemoveSavedListener(ListenerId id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hb
