#include "platform/player_prefs.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/quoted_text.hpp"

namespace hb {
namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, int, std::less<>>;

struct PrefsState {
  bool loaded = false;
  bool dirty = false;
  // Set when a broken file could not be moved aside: writing would destroy the only copy.
  bool writeBlocked = false;
  Values values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

bool FitsInt(const Json& value) {
  constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
  constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= kMin && number <= kMax;
}

// What a preferences file holds: every value that is a whole number fitting an int, and what is wrong with
// the rest (empty when nothing is).
struct ParsedValues {
  Values values;
  std::string problem;
};

// The values of a flat object of whole numbers, or the reason the text is not one such object at all.
std::optional<ParsedValues> ParseValues(const std::string& text, std::string* problem) {
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *problem = "it is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    *problem = "it is not a JSON object";
    return std::nullopt;
  }
  ParsedValues parsed;
  for (const auto& [key, value] : doc.items()) {
    if (FitsInt(value)) {
      parsed.values.emplace(key, value.get<int>());
      continue;
    }
    if (!parsed.problem.empty()) parsed.problem += "; ";
    parsed.problem += "the value of " + QuoteInput(key) + " is not a whole number that fits an int";
  }
  return parsed;
}

// Keeps the broken file under another name so nothing the player had is lost, and says so. `kept` are the
// good values read from it, which the game goes on with (and saves again, so they are not only in the copy).
void SetAsideBroken(PrefsState& s, const std::string& path, const std::string& problem, Values kept) {
  std::string error;
  const std::string movedTo = MoveAside(path, "broken", &error);
  const std::string goingOn = kept.empty()       ? std::string("using empty preferences")
                              : kept.size() == 1 ? std::string("keeping its 1 good value")
                                                 : "keeping its " + std::to_string(kept.size()) + " good values";
  s.values = std::move(kept);
  if (movedTo.empty()) {
    s.writeBlocked = true;
    Debug::LogWarning("Player preferences file '" + path + "' is broken (" + problem +
                      ") and could not be moved aside (" + error + "); " + goingOn +
                      " and leaving the file as it is.");
    return;
  }
  Debug::LogWarning("Player preferences file '" + path + "' is broken (" + problem + "); moved it to '" +
                    movedTo + "' and " + goingOn + ".");
  if (!s.values.empty()) s.dirty = true;
}

void Load(PrefsState& s) {
  s = PrefsState{};
  s.loaded = true;
  const std::string path = PlayerPrefs::FilePath();
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (!exists && !ec) return;  // first run
  std::string error;
  const std::optional<std::string> text = ReadTextFile(path, &error);
  if (!text) {
    // The file may be fine, only out of reach just now: never write over it.
    s.writeBlocked = true;
    Debug::LogWarning("Cannot read player preferences (" + error + "); using empty preferences.");
    return;
  }
  std::string problem;
  std::optional<ParsedValues> parsed = ParseValues(*text, &problem);
  if (parsed && parsed->problem.empty()) {
    s.values = std::move(parsed->values);
    return;
  }
  if (parsed) problem = std::move(parsed->problem);
  SetAsideBroken(s, path, problem, parsed ? std::move(parsed->values) : Values{});
}

PrefsState& Loaded() {
  PrefsState& s = State();
  if (!s.loaded) {
    Load(s);
    // The good values of a file set aside go back on disk at once.
    if (s.dirty) PlayerPrefs::Save();
  }
  return s;
}

void MarkChanged(PrefsState& s) {
  s.dirty = true;
  PlayerPrefs::Save();
}

}  // namespace

std::string PlayerPrefs::FilePath() { return (std::filesystem::path(Paths::UserDataDir()) / kFileName).string(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Values& values = Loaded().values;
  const auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  PrefsState& s = Loaded();
  const auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;
  s.values.insert_or_assign(std::string(key), value);
  MarkChanged(s);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = Loaded();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  MarkChanged(s);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  MarkChanged(s);
}

bool PlayerPrefs::Save() {
  PrefsState& s = Loaded();
  if (!s.dirty) return true;
  const std::string path = FilePath();
  if (s.writeBlocked) {
    Debug::LogWarning("Player preferences not saved: '" + path + "' could not be read or moved aside, and "
                      "saving would replace it.");
    return false;
  }
  const Json doc(s.values);
  std::string error;
  if (!WriteFileAtomic(path, doc.dump(2) + "\n", &error)) {
    // Stays dirty so the next change or Save() tries again.
    Debug::LogWarning("Player preferences not saved: " + error);
    return false;
  }
  s.dirty = false;
  return true;
}

void PlayerPrefs::Reset() { State() = PrefsState{}; }

}  // namespace hb
