#include "platform/save_database.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/quoted_text.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------------------------
// Names kept in insertion order, found in constant time once the list is longer than a few names (below that a
// plain scan is quicker than hashing, and an entry's handful of values costs no map). Removing shifts what
// follows, so a removal costs the length of the list; the game removes rarely and looks up often.

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Item>
class NamedList {
 public:
  const std::vector<Item>& Items() const { return items_; }
  std::size_t Size() const { return items_.size(); }

  Item* Find(std::string_view name) {
    const std::size_t at = IndexOf(name);
    return at == kNone ? nullptr : &items_[at];
  }
  const Item* Find(std::string_view name) const {
    const std::size_t at = IndexOf(name);
    return at == kNone ? nullptr : &items_[at];
  }

  // The caller has made sure no item has this name.
  Item& Append(std::string name) {
    items_.emplace_back();
    items_.back().name = std::move(name);
    if (!index_.empty()) {
      index_.emplace(items_.back().name, items_.size() - 1);
    } else if (items_.size() > kScanLimit) {
      Reindex(0);
    }
    return items_.back();
  }

  bool Erase(std::string_view name) {
    const std::size_t at = IndexOf(name);
    if (at == kNone) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    if (items_.size() <= kScanLimit) {
      index_.clear();
    } else {
      index_.erase(index_.find(name));
      Reindex(at);
    }
    return true;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const Item& item : items_) names.push_back(item.name);
    return names;
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  static constexpr std::size_t kScanLimit = 8;

  std::size_t IndexOf(std::string_view name) const {
    if (index_.empty()) {
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].name == name) return i;
      }
      return kNone;
    }
    const auto it = index_.find(name);
    return it == index_.end() ? kNone : it->second;
  }

  // The positions of the items from `from` on (after a removal shifted them, or when the index starts).
  void Reindex(std::size_t from) {
    for (std::size_t i = from; i < items_.size(); ++i) index_.insert_or_assign(items_[i].name, i);
  }

  std::vector<Item> items_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;  // empty while scanning
};

// The alternatives in the order of SaveValueType.
using ValueData = std::variant<bool, int, float, std::string>;

struct Value {
  std::string name;
  ValueData data;
};
struct Entry {
  std::string name;
  NamedList<Value> values;
};
struct Table {
  std::string name;
  NamedList<Entry> entries;
};
using TableList = NamedList<Table>;

SaveValueType TypeOf(const ValueData& data) { return static_cast<SaveValueType>(data.index()); }

// ---------------------------------------------------------------------------------------------------------------
// What the file can hold.

constexpr std::string_view kIntRange = "must be a whole number between -2147483648 and 2147483647";
constexpr std::string_view kFloatRange = "must be a number within the float range (at most 3.40282e+38 either way)";

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The ranges of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

// Empty when `name` can name a table, an entry or a value.
std::string NameProblem(std::string_view name) {
  if (name.empty() || name.size() > SaveDatabase::kMaxNameBytes) {
    return "a name must be 1 to " + std::to_string(SaveDatabase::kMaxNameBytes) + " bytes long, not " +
           std::to_string(name.size());
  }
  if (!IsUtf8(name)) return "a name must be UTF-8 text";
  return {};
}

// Empty when the file can hold the value.
std::string ValueProblem(const ValueData& data) {
  if (const float* f = std::get_if<float>(&data); f != nullptr && !std::isfinite(*f)) {
    return "a float must be finite, not " + std::to_string(*f);
  }
  if (const std::string* s = std::get_if<std::string>(&data); s != nullptr && !IsUtf8(*s)) {
    return "a string must be UTF-8 text";
  }
  return {};
}

// One name of a JSON path as a message shows it: plain when it is plain, else quoted with its odd bytes escaped.
std::string ShowName(std::string_view name) {
  bool plain = !name.empty() && name.size() <= kQuotedInputLimit;
  for (const char c : name) plain = plain && c > ' ' && c <= '~' && c != '.' && c != '\'';
  return plain ? std::string(name) : QuoteInput(name);
}

std::string ShowPath(std::initializer_list<std::string_view> names) {
  std::string path;
  for (const std::string_view name : names) {
    if (!path.empty()) path += '.';
    path += ShowName(name);
  }
  return path;
}

// A message of the JSON reader on one line: control bytes and bytes outside ASCII escaped, and at most a few lines' worth of it.
std::string OneLine(std::string_view text) {
  constexpr std::size_t kMaxBytes = 300;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line;
  for (const char c : text.substr(0, kMaxBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      line += c;
    } else {
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    }
  }
  if (text.size() > kMaxBytes) line += "...";
  return line;
}

// ---------------------------------------------------------------------------------------------------------------
// Writing: the same layout as a JSON library's 2-space pretty print, without building a document first.

void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text, plainFrom, i - plainFrom);
    plainFrom = i + 1;
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
  }
  out.append(text, plainFrom);
  out += '"';
}

// The shortest text that reads back as the same float, always with a fraction or an exponent so that it reads
// back as a float at all (`0.0`, `-0.0`, `120.0`, `1e+20`).
void AppendFloat(std::string& out, float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendValue(std::string& out, const ValueData& data) {
  switch (TypeOf(data)) {
    case SaveValueType::Bool:
      out += std::get<bool>(data) ? "true" : "false";
      break;
    case SaveValueType::Int: {
      char buffer[16];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(data));
      out.append(buffer, end);
      break;
    }
    case SaveValueType::Float:
      AppendFloat(out, std::get<float>(data));
      break;
    case SaveValueType::String:
      AppendString(out, std::get<std::string>(data));
      break;
  }
}

// One object of named members at nesting `level` (0 for the whole file), each member written by `appendMember`.
template <class Item, class AppendMember>
void AppendObject(std::string& out, const NamedList<Item>& members, int level, AppendMember&& appendMember) {
  if (members.Size() == 0) {
    out += "{}";
    return;
  }
  const auto indent = static_cast<std::size_t>(2 * level);
  out += '{';
  bool first = true;
  for (const Item& member : members.Items()) {
    out += first ? "\n" : ",\n";
    first = false;
    out.append(indent + 2, ' ');
    AppendString(out, member.name);
    out += ": ";
    appendMember(member);
  }
  out += '\n';
  out.append(indent, ' ');
  out += '}';
}

// ---------------------------------------------------------------------------------------------------------------
// Reading: the JSON reader's events build the tables straight away, checking each name and value as it comes, so
// a duplicate name is seen (a document would keep one of the two) and the first problem stops the reading.

class SaveReader {
 public:
  explicit SaveReader(TableList& tables) : tables_(tables) {}

  const std::string& Error() const { return error_; }

  bool null() { return Scalar("null", {}); }
  bool boolean(bool value) { return Scalar("a bool", value); }
  bool number_integer(std::int64_t value) {
    if (depth_ == kValues && (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())) {
      return Fail(ValuePath(), kIntRange);
    }
    return Scalar("a number", static_cast<int>(value));
  }
  bool number_unsigned(std::uint64_t value) {
    if (depth_ == kValues && value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return Fail(ValuePath(), kIntRange);
    }
    return Scalar("a number", static_cast<int>(value));
  }
  // `lexeme` is the number as written: read as a float itself, not through the double, so a float written by
  // the game reads back to the very same bits.
  bool number_float(double value, const std::string& lexeme) {
    if (depth_ != kValues) return Scalar("a number", {});
    // A whole number too large for 64 bits comes here too.
    if (lexeme.find_first_of(".eE") == std::string::npos) return Fail(ValuePath(), kIntRange);
    float parsed = 0.0f;
    const auto [end, ec] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), parsed);
    if (ec == std::errc::result_out_of_range) {
      if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return Fail(ValuePath(), kFloatRange);
      parsed = static_cast<float>(value);  // so small that it rounds to a subnormal or to zero
    } else if (ec != std::errc{} || end != lexeme.data() + lexeme.size()) {
      return Fail(ValuePath(), "is not a number the game can read");
    }
    return Scalar("a number", parsed);
  }
  bool string(std::string& value) { return Scalar("a string", std::move(value)); }
  bool binary(nlohmann::json::binary_t&) { return Scalar("binary data", {}); }

  bool start_object(std::size_t) {
    if (depth_ == kValues) return Scalar("an object", {});
    ++depth_;
    return true;
  }
  bool end_object() {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) { return Scalar("an array", {}); }
  bool end_array() { return false; }  // never reached: every array is refused where it starts

  bool key(std::string& name) {
    switch (depth_) {
      case kTables: return TableKey(name);
      case kEntries: return EntryKey(name);
      default: return ValueKey(name);
    }
  }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& problem) {
    // A number beyond what a double holds (1e999, or a whole number of 400 digits) stops the reader itself.
    constexpr int kNumberOverflow = 406;
    if (problem.id == kNumberOverflow && depth_ == kValues) {
      return Fail(ValuePath(), token.find_first_of(".eE") == std::string::npos ? kIntRange : kFloatRange);
    }
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error while parsing ..."
    std::string_view what = problem.what();
    const std::size_t closing = what.find("] ");
    if (closing != std::string_view::npos) what.remove_prefix(closing + 2);
    constexpr std::string_view kPrefix = "parse error ";
    const bool placed = what.substr(0, kPrefix.size()) == kPrefix;
    if (placed) what.remove_prefix(kPrefix.size());
    const std::string path = depth_ == kTop ? std::string{} : CurrentPath();
    error_ = (path.empty() ? "" : path + ": ") + (placed ? "not valid JSON " : "not valid JSON: ") + OneLine(what);
    return false;
  }

 private:
  // How many objects are open: the file's, a table's, an entry's.
  enum Depth { kTop = 0, kTables = 1, kEntries = 2, kValues = 3 };

  bool Fail(const std::string& path, std::string_view problem) {
    error_ = path + ": " + std::string(problem);
    return false;
  }

  // A value that is not an object, at whatever level it stands. `data` is what it becomes when it is a value.
  bool Scalar(std::string_view kind, std::optional<ValueData> data) {
    switch (depth_) {
      case kTop:
        error_ = "the save must be one JSON object of tables, not " + std::string(kind);
        return false;
      case kTables:
        return Fail(ShowPath({table_->name}), "a table must be an object of entries, not " + std::string(kind));
      case kEntries:
        return Fail(ShowPath({table_->name, entry_->name}),
                    "an entry must be an object of values, not " + std::string(kind));
      default:
        if (!data) return Fail(ValuePath(), "a value must be a bool, a whole number, a number or a string, not " +
                                                std::string(kind));
        if (std::string problem = ValueProblem(*data); !problem.empty()) return Fail(ValuePath(), problem);
        entry_->values.Append(std::exchange(valueName_, {})).data = std::move(*data);
        return true;
    }
  }

  bool TableKey(std::string& name) {
    if (!CheckName({name}, name)) return false;
    if (tables_.Find(name) != nullptr) return Fail(ShowPath({name}), "this table is given twice");
    table_ = &tables_.Append(std::move(name));
    return true;
  }
  bool EntryKey(std::string& name) {
    if (!CheckName({table_->name, name}, name)) return false;
    if (table_->entries.Find(name) != nullptr) {
      return Fail(ShowPath({table_->name, name}), "this entry is given twice in its table");
    }
    if (table_->entries.Size() >= SaveDatabase::kMaxEntriesPerTable) {
      return Fail(ShowPath({table_->name}),
                  "a table holds at most " + std::to_string(SaveDatabase::kMaxEntriesPerTable) + " entries");
    }
    entry_ = &table_->entries.Append(std::move(name));
    return true;
  }
  bool ValueKey(std::string& name) {
    if (!CheckName({table_->name, entry_->name, name}, name)) return false;
    if (entry_->values.Find(name) != nullptr) {
      return Fail(ShowPath({table_->name, entry_->name, name}), "this value is given twice in its entry");
    }
    if (entry_->values.Size() >= SaveDatabase::kMaxValuesPerEntry) {
      return Fail(ShowPath({table_->name, entry_->name}),
                  "an entry holds at most " + std::to_string(SaveDatabase::kMaxValuesPerEntry) + " values");
    }
    valueName_ = std::move(name);
    return true;
  }
  bool CheckName(std::initializer_list<std::string_view> path, std::string_view name) {
    const std::string problem = NameProblem(name);
    return problem.empty() || Fail(ShowPath(path), problem);
  }

  std::string ValuePath() const { return ShowPath({table_->name, entry_->name, valueName_}); }
  // The names read last at each open level: where the reader was when the text went wrong.
  std::string CurrentPath() const {
    if (table_ == nullptr) return {};
    if (depth_ == kTables || entry_ == nullptr) return ShowPath({table_->name});
    if (depth_ == kEntries || valueName_.empty()) return ShowPath({table_->name, entry_->name});
    return ValuePath();
  }

  TableList& tables_;
  int depth_ = kTop;
  Table* table_ = nullptr;  // the table being read, the last of tables_
  Entry* entry_ = nullptr;  // the entry being read, the last of table_'s
  std::string valueName_;   // the name of the value to come
  std::string error_;
};

// The tables a save text holds, or false with the problem.
bool ParseSave(std::string_view text, TableList& tables, std::string* error) {
  const auto fail = [error](std::string problem) {
    if (error != nullptr) *error = std::move(problem);
    return false;
  };
  if (text.size() > kMaxReadBytes) return fail("the save is larger than 16 MiB");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return fail("the save is empty: it must be one JSON object of tables");
  }
  SaveReader reader(tables);
  bool read = false;
  try {
    read = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  } catch (const std::exception& problem) {
    return fail(std::string("cannot read the save: ") + problem.what());
  }
  return read || fail(reader.Error());
}

// ---------------------------------------------------------------------------------------------------------------
// Listeners.

class ListenerList {
 public:
  void Add(int id, std::function<void()> listener, bool atFront) {
    Listener entry{id, std::make_shared<std::function<void()>>(std::move(listener))};
    if (atFront) {
      listeners_.insert(listeners_.begin(), std::move(entry));
    } else {
      listeners_.push_back(std::move(entry));
    }
  }
  void Remove(int id) { std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }); }

  // Calls those there now, skipping any that an earlier one removed. `what` names the event in the log.
  void Raise(std::string_view what) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (!Contains(listener.id)) continue;
      try {
        (*listener.call)();
      } catch (const std::exception& problem) {
        Debug::LogError("A " + std::string(what) + " listener of the save failed: " + problem.what());
      } catch (...) {
        Debug::LogError("A " + std::string(what) + " listener of the save failed with an unknown exception");
      }
    }
  }

 private:
  struct Listener {
    int id = 0;
    // Shared so that a listener that removes itself is not destroyed while it runs.
    std::shared_ptr<std::function<void()>> call;
  };
  bool Contains(int id) const {
    for (const Listener& l : listeners_) {
      if (l.id == id) return true;
    }
    return false;
  }
  std::vector<Listener> listeners_;
};

// ---------------------------------------------------------------------------------------------------------------
// Files.

std::string SystemError(std::string_view what, const std::string& path, int err) {
  return std::string(what) + " '" + path + "': " + std::strerror(err);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A temporary name beside `path` that the start-up clean-up of stale temporary files recognises
// (".<name>.<tag>.tmp-<pid>-<n>"), so a crash between the steps of a save leaves nothing for good.
std::string TemporaryBeside(const std::string& path, std::string_view tag) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  name += tag;
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return (target.parent_path() / name).string();
}

// Makes the renames of a save durable. A file system that cannot flush a folder says so with EINVAL; the
// renames happened all the same.
bool SyncFolderOf(const std::string& path, std::string* error) {
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = SystemError("cannot open folder to flush it", folder, errno);
    return false;
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  if (!synced) *error = SystemError("cannot flush folder", folder, errno);
  ::close(fd);
  return synced;
}

// Puts the current file at `backup` (a hard link, or a copy where the file system has none) without ever leaving
// `backup` half written. Nothing to do when there is no current file yet.
bool KeepBackup(const std::string& path, const std::string& backup, std::string* error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    *error = SystemError("cannot look at", path, errno);
    return false;
  }
  const std::string temporary = TemporaryBeside(path, "bak");
  if (::link(path.c_str(), temporary.c_str()) != 0) {
    const std::optional<std::string> content = ReadTextFile(path, error);
    if (!content || !WriteFileAtomic(temporary, *content, error)) return false;
  }
  if (::rename(temporary.c_str(), backup.c_str()) != 0) {
    *error = SystemError("cannot replace", backup, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The tables of the save file at `path`, its text, or false with the reason it cannot be used.
bool ReadSaveFile(const std::string& path, TableList& tables, std::string& text, std::string* problem) {
  std::optional<std::string> read = ReadTextFile(path, problem);
  if (!read) return false;
  text = std::move(*read);
  return ParseSave(text, tables, problem);
}

}  // namespace

// -----------------------------------------------------------------------------------------------------------------

struct SaveDatabase::Impl {
  std::string path;
  SaveDatabaseSettings settings;
  TableList tables;
  ListenerList loadedListeners;
  ListenerList savedListeners;
  ListenerId nextListenerId = 1;
  // Set when Load found a broken file it could not move aside: saving would destroy the only copy.
  bool writeBlocked = false;
  // The size of the last text written, to reserve the next one at once.
  mutable std::size_t lastTextSize = 0;

  const Value* FindValue(std::string_view table, std::string_view entry, std::string_view value) const {
    const Table* t = tables.Find(table);
    const Entry* e = t == nullptr ? nullptr : t->entries.Find(entry);
    return e == nullptr ? nullptr : e->values.Find(value);
  }
  Value* FindValue(std::string_view table, std::string_view entry, std::string_view value) {
    return const_cast<Value*>(std::as_const(*this).FindValue(table, entry, value));
  }

  bool Set(std::string_view table, std::string_view entry, std::string_view value, ValueData data) {
    Value* found = FindValue(table, entry, value);
    if (found == nullptr || found->data.index() != data.index()) return false;
    if (std::string problem = ValueProblem(data); !problem.empty()) {
      Debug::LogError("Save: cannot set " + ShowPath({table, entry, value}) + ": " + problem);
      return false;
    }
    found->data = std::move(data);
    return true;
  }

  void Add(std::string_view table, std::string_view entry, std::string_view value, ValueData data) {
    std::string problem = ValueProblem(data);
    for (const std::string_view name : {table, entry, value}) {
      if (problem.empty()) problem = NameProblem(name);
    }
    Table* t = tables.Find(table);
    Entry* e = t == nullptr ? nullptr : t->entries.Find(entry);
    if (problem.empty() && e == nullptr && t != nullptr && t->entries.Size() >= kMaxEntriesPerTable) {
      problem = "a table holds at most " + std::to_string(kMaxEntriesPerTable) + " entries";
    }
    const bool replaces = e != nullptr && e->values.Find(value) != nullptr;
    if (problem.empty() && e != nullptr && !replaces && e->values.Size() >= kMaxValuesPerEntry) {
      problem = "an entry holds at most " + std::to_string(kMaxValuesPerEntry) + " values";
    }
    if (!problem.empty()) {
      Debug::LogError("Save: cannot add " + ShowPath({table, entry, value}) + ": " + problem);
      return;
    }
    if (t == nullptr) t = &tables.Append(std::string(table));
    if (e == nullptr) e = &t->entries.Append(std::string(entry));
    if (replaces) e->values.Erase(value);
    e->values.Append(std::string(value)).data = std::move(data);
  }

  template <class T>
  bool TryGet(std::string_view table, std::string_view entry, std::string_view value, T& out) const {
    const Value* found = FindValue(table, entry, value);
    const T* stored = found == nullptr ? nullptr : std::get_if<T>(&found->data);
    if (stored == nullptr) return false;
    out = *stored;
    return true;
  }
};

SaveDatabase::SaveDatabase() : impl_(std::make_unique<Impl>()) {}
SaveDatabase::SaveDatabase(std::string path) : SaveDatabase() { impl_->path = std::move(path); }
SaveDatabase::~SaveDatabase() = default;
SaveDatabase::SaveDatabase(SaveDatabase&& other) noexcept = default;
SaveDatabase& SaveDatabase::operator=(SaveDatabase&& other) noexcept = default;

const std::string& SaveDatabase::Path() const { return impl_->path; }
void SaveDatabase::SetPath(std::string path) { impl_->path = std::move(path); }
SaveDatabaseSettings& SaveDatabase::Settings() { return impl_->settings; }
const SaveDatabaseSettings& SaveDatabase::Settings() const { return impl_->settings; }

std::string SaveDatabase::ToText() const {
  std::string out;
  out.reserve(impl_->lastTextSize + impl_->lastTextSize / 8);
  AppendObject(out, impl_->tables, 0, [&out](const Table& table) {
    AppendObject(out, table.entries, 1, [&out](const Entry& entry) {
      AppendObject(out, entry.values, 2, [&out](const Value& value) { AppendValue(out, value.data); });
    });
  });
  out += '\n';
  impl_->lastTextSize = out.size();
  return out;
}

bool SaveDatabase::FromText(std::string_view text, std::string* error) {
  TableList tables;
  if (!ParseSave(text, tables, error)) return false;
  impl_->tables = std::move(tables);
  return true;
}

SaveLoadResult SaveDatabase::Load(std::string* error) {
  Impl& s = *impl_;
  s.tables = TableList{};
  s.writeBlocked = false;
  const std::string& path = s.path;
  const std::string backup = path + ".bak";
  std::string text;
  std::string problem;
  SaveLoadResult result = SaveLoadResult::Loaded;
  std::string report;  // the warning, for every outcome but Loaded and Missing
  if (path.empty()) {
    result = SaveLoadResult::Broken;
    report = "The save has no file name; starting with an empty save.";
  } else if (Exists(path) && ReadSaveFile(path, s.tables, text, &problem)) {
    result = SaveLoadResult::Loaded;
  } else if (!Exists(path) && !Exists(backup)) {
    result = SaveLoadResult::Missing;
  } else {
    // The file is missing with a backup beside it, or it is broken: set it aside, then try the backup.
    bool mayRestore = true;
    if (!Exists(path)) {
      report = "Save file '" + path + "' is missing";
    } else {
      s.tables = TableList{};
      report = "Save file '" + path + "' is broken (" + problem + ")";
      const std::string broken = path + ".broken";
      if (::rename(path.c_str(), broken.c_str()) == 0) {
        report += "; moved it to '" + broken + "'";
      } else {
        // Restoring over it or saving over it later would lose it.
        report += "; it could not be moved aside (" + SystemError("cannot rename", path, errno) +
                  "), so it stays as it is and the game will not save over it";
        mayRestore = false;
        s.writeBlocked = true;
      }
    }
    std::string backupText;
    std::string backupProblem;
    if (!Exists(backup)) {
      result = SaveLoadResult::Broken;
      report += "; there is no backup '" + backup + "' to restore, starting with an empty save.";
    } else if (!ReadSaveFile(backup, s.tables, backupText, &backupProblem)) {
      s.tables = TableList{};
      result = SaveLoadResult::Broken;
      report += "; its backup '" + backup + "' is not a valid save either (" + backupProblem +
                "), starting with an empty save.";
    } else {
      result = SaveLoadResult::RestoredBackup;
      std::string copyProblem;
      if (!mayRestore) {
        report += "; loaded its backup '" + backup + "' without copying it back.";
      } else if (WriteFileAtomic(path, backupText, &copyProblem)) {
        report += "; restored its backup '" + backup + "'.";
      } else {
        report += "; loaded its backup '" + backup + "', which could not be copied back (" + copyProblem + ").";
      }
    }
  }
  if (!report.empty()) {
    Debug::LogWarning(report);
    if (error != nullptr) *error = report;
  }
  s.loadedListeners.Raise("loaded");
  return result;
}

bool SaveDatabase::Save(std::string* error) {
  Impl& s = *impl_;
  std::string problem;
  const auto fail = [&](std::string reason) {
    if (error != nullptr) *error = "cannot save '" + s.path + "': " + reason;
    return false;
  };
  if (s.path.empty()) return fail("the save has no file name");
  if (s.writeBlocked) return fail("the file there was found broken and could not be moved aside; saving would lose it");
  const std::string text = ToText();
  if (text.size() > kMaxReadBytes) {
    return fail("it would take " + std::to_string(text.size()) + " bytes, more than the 16 MiB a save may have");
  }
  // The new text is whole on disk before anything else changes, so a failure here changes nothing.
  const std::string fresh = TemporaryBeside(s.path, "new");
  if (!WriteFileAtomic(fresh, text, &problem)) return fail(problem);
  if (!KeepBackup(s.path, s.path + ".bak", &problem)) {
    ::unlink(fresh.c_str());
    return fail(problem);
  }
  if (::rename(fresh.c_str(), s.path.c_str()) != 0) {
    problem = SystemError("cannot replace", s.path, errno);
    ::unlink(fresh.c_str());
    return fail(problem);
  }
  if (!SyncFolderOf(s.path, &problem)) return fail(problem);
  s.savedListeners.Raise("saved");
  return true;
}

int SaveDatabase::TableCount() const { return static_cast<int>(impl_->tables.Size()); }
std::vector<std::string> SaveDatabase::Tables() const { return impl_->tables.Names(); }
bool SaveDatabase::HasTable(std::string_view table) const { return impl_->tables.Find(table) != nullptr; }

std::vector<std::string> SaveDatabase::TableEntries(std::string_view table) const {
  const auto* t = impl_->tables.Find(table);
  return t == nullptr ? std::vector<std::string>{} : t->entries.Names();
}

bool SaveDatabase::EntryExists(std::string_view table, std::string_view entry) const {
  const auto* t = impl_->tables.Find(table);
  return t != nullptr && t->entries.Find(entry) != nullptr;
}

std::vector<std::string> SaveDatabase::EntryValues(std::string_view table, std::string_view entry) const {
  const auto* t = impl_->tables.Find(table);
  const auto* e = t == nullptr ? nullptr : t->entries.Find(entry);
  return e == nullptr ? std::vector<std::string>{} : e->values.Names();
}

std::optional<SaveValueType> SaveDatabase::ValueType(std::string_view table, std::string_view entry,
                                                     std::string_view value) const {
  const Value* found = impl_->FindValue(table, entry, value);
  if (found == nullptr) return std::nullopt;
  return TypeOf(found->data);
}

bool SaveDatabase::TryGetBool(std::string_view table, std::string_view entry, std::string_view value,
                              bool& out) const {
  return impl_->TryGet(table, entry, value, out);
}
bool SaveDatabase::TryGetInt(std::string_view table, std::string_view entry, std::string_view value,
                             int& out) const {
  return impl_->TryGet(table, entry, value, out);
}
bool SaveDatabase::TryGetFloat(std::string_view table, std::string_view entry, std::string_view value,
                               float& out) const {
  if (impl_->TryGet(table, entry, value, out)) return true;
  int whole = 0;
  if (!impl_->TryGet(table, entry, value, whole)) return false;
  out = static_cast<float>(whole);
  return true;
}
bool SaveDatabase::TryGetString(std::string_view table, std::string_view entry, std::string_view value,
                                std::string& out) const {
  return impl_->TryGet(table, entry, value, out);
}

bool SaveDatabase::SetBool(std::string_view table, std::string_view entry, std::string_view value, bool v) {
  return impl_->Set(table, entry, value, v);
}
bool SaveDatabase::SetInt(std::string_view table, std::string_view entry, std::string_view value, int v) {
  return impl_->Set(table, entry, value, v);
}
bool SaveDatabase::SetFloat(std::string_view table, std::string_view entry, std::string_view value, float v) {
  return impl_->Set(table, entry, value, v);
}
bool SaveDatabase::SetString(std::string_view table, std::string_view entry, std::string_view value,
                             std::string_view v) {
  return impl_->Set(table, entry, value, std::string(v));
}

bool SaveDatabase::AddTable(std::string_view table) {
  if (std::string problem = NameProblem(table); !problem.empty()) {
    Debug::LogError("Save: cannot add the table " + std::string(table) + ": " + problem);
    return false;
  }
  if (impl_->tables.Find(table) == nullptr) impl_->tables.Append(std::string(table));
  return true;
}

void SaveDatabase::AddBool(std::string_view table, std::string_view entry, std::string_view value, bool v) {
  impl_->Add(table, entry, value, v);
}
void SaveDatabase::AddInt(std::string_view table, std::string_view entry, std::string_view value, int v) {
  impl_->Add(table, entry, value, v);
}
void SaveDatabase::AddFloat(std::string_view table, std::string_view entry, std::string_view value, float v) {
  impl_->Add(table, entry, value, v);
}
void SaveDatabase::AddString(std::string_view table, std::string_view entry, std::string_view value,
                             std::string_view v) {
  impl_->Add(table, entry, value, std::string(v));
}

bool SaveDatabase::RemoveValue(std::string_view table, std::string_view entry, std::string_view value) {
  auto* t = impl_->tables.Find(table);
  auto* e = t == nullptr ? nullptr : t->entries.Find(entry);
  return e != nullptr && e->values.Erase(value);
}
bool SaveDatabase::RemoveEntry(std::string_view table, std::string_view entry) {
  auto* t = impl_->tables.Find(table);
  return t != nullptr && t->entries.Erase(entry);
}
bool SaveDatabase::RemoveTable(std::string_view table) { return impl_->tables.Erase(table); }
void SaveDatabase::Clear() { impl_->tables = TableList{}; }

SaveDatabase::ListenerId SaveDatabase::AddLoadedListener(std::function<void()> listener, bool atFront) {
  const ListenerId id = impl_->nextListenerId++;
  impl_->loadedListeners.Add(id, std::move(listener), atFront);
  return id;
}
void SaveDatabase::RemoveLoadedListener(ListenerId id) { impl_->loadedListeners.Remove(id); }
SaveDatabase::ListenerId SaveDatabase::AddSavedListener(std::function<void()> listener) {
  const ListenerId id = impl_->nextListenerId++;
  impl_->savedListeners.Add(id, std::move(listener), false);
  return id;
}
void SaveDatabase::RemoveSavedListener(ListenerId id) { impl_->savedListeners.Remove(id); }

}  // namespace hb
