#include "platform/localization.hpp"

#include <set>
#include <utility>
#include <vector>

#include "platform/log.hpp"

namespace hb {
namespace {

struct LocalizationState {
  std::string language;
  std::map<std::string, std::map<std::string, std::string>> tables;
  std::set<std::string> reported;  // "language/key" of every missing translation reported so far
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

struct CsvRow {
  std::vector<std::string> cells;
  int line = 0;  // where the row starts
};

// Splits CSV text into rows of cells; returns an error for a quote left open.
std::string ParseCsv(std::string_view text, std::vector<CsvRow>& rows) {
  CsvRow row;
  std::string cell;
  bool quoted = false;
  bool rowHasContent = false;
  int line = 1;
  row.line = 1;
  const auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    cell.clear();
  };
  const auto endRow = [&] {
    endCell();
    if (rowHasContent || row.cells.size() > 1 || !row.cells.front().empty()) rows.push_back(std::move(row));
    row = CsvRow{};
    row.line = line;
    rowHasContent = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    if (c == '"' && cell.empty()) {
      quoted = true;
      rowHasContent = true;
    } else if (c == ',') {
      endCell();
      rowHasContent = true;
    } else if (c == '\r') {
      continue;
    } else if (c == '\n') {
      ++line;
      endRow();
    } else {
      cell += c;
    }
  }
  if (quoted) return "line " + std::to_string(row.line) + ": a quoted cell is never closed";
  if (!cell.empty() || !row.cells.empty()) endRow();
  return {};
}

}  // namespace

void Localization::SetLanguage(std::string language) { State().language = std::move(language); }

const std::string& Localization::CurrentLanguage() { return State().language; }

std::string Localization::Translate(const std::string& key) {
  LocalizationState& s = State();
  const auto table = s.tables.find(s.language);
  if (table != s.tables.end()) {
    const auto entry = table->second.find(key);
    if (entry != table->second.end()) return entry->second;
  }
  if (s.reported.insert(s.language + "/" + key).second) {
    Debug::LogWarning("No " + (s.language.empty() ? std::string("language set") : s.language + " text") +
                      " for the key '" + key + "'");
  }
  return key;
}

void Localization::LoadTable(const std::string& language, std::map<std::string, std::string> table) {
  State().tables[language] = std::move(table);
}

std::string Localization::LoadCsv(std::string_view text) {
  std::vector<CsvRow> rows;
  if (std::string error = ParseCsv(text, rows); !error.empty()) return error;
  if (rows.empty()) return "line 1: expected a header row \"Key,<Language>,...\"";
  const std::vector<std::string>& header = rows.front().cells;
  if (header.front() != "Key" || header.size() < 2) return "line 1: the header must be \"Key\" and at least one language";
  std::set<std::string> languages;
  for (std::size_t c = 1; c < header.size(); ++c) {
    if (header[c].empty()) return "line 1: column " + std::to_string(c + 1) + " names no language";
    if (!languages.insert(header[c]).second) return "line 1: the language '" + header[c] + "' comes twice";
  }
  std::map<std::string, std::map<std::string, std::string>> added;
  std::set<std::string> keys;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string where = "line " + std::to_string(row.line) + ": ";
    if (row.cells.size() > header.size()) return where + "more cells than the header has languages";
    const std::string& key = row.cells.front();
    if (key.empty()) return where + "a row without a key";
    if (!keys.insert(key).second) return where + "the key '" + key + "' comes twice";
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      if (!row.cells[c].empty()) added[header[c]][key] = row.cells[c];
    }
  }
  for (auto& [language, entries] : added) {
    for (auto& [key, value] : entries) State().tables[language][key] = std::move(value);
  }
  for (const std::string& language : languages) State().tables[language];  // a column may still be empty
  return {};
}

bool Localization::HasTable(const std::string& language) { return State().tables.contains(language); }

void Localization::Reset() { State() = LocalizationState{}; }

}  // namespace hb
