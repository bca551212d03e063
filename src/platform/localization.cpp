/*
 * Finds texts by key in the current language, in tables filled from CSV files with one column per
 * language. LoadFolder reads the files in sorted order and gives each to LoadCsv, which parses it,
 * checks the header and every row, and only then merges the cells into the shared tables. Changing
 * the language, loading and resetting raise a version number, so a caller that kept the old number
 * can tell that its text needs translating again. Translate tries no other language: a missing
 * entry gives back the key itself.
 */
#include "platform/localization.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/quoted_text.hpp"

namespace hb {
namespace {

struct LocalizationState {
  std::string language;
  unsigned version = 0;
  std::map<std::string, std::map<std::string, std::string>> tables;
  std::set<std::string> reported;  // "language/key" of every missing translation reported so far
};

// The language whose column every table must have: the game starts in it.
constexpr std::string_view kFallbackLanguage = "English";

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

struct CsvRow {
  std::vector<std::string> cells;
  int line = 0;  // where the row starts
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string AtLine(int line) { return "line " + std::to_string(line) + ": "; }

// Splits CSV text into rows of cells; returns an error for a quote left open or text after a closing quote.
std::string ParseCsv(std::string_view text, std::vector<CsvRow>& rows) {
  CsvRow row;
  std::string cell;
  bool quoted = false;
  bool closed = false;  // the cell's closing quote has been read: only a separator may follow
  int quoteLine = 0;    // where the quoted cell being read opened
  bool rowHasContent = false;
  int line = 1;
  row.line = 1;
  const auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    // A moved-from string has no promised content, so it is emptied before the next cell.
    cell.clear();
    closed = false;
  };
  const auto endRow = [&] {
    endCell();
    // A blank line ends as a single empty cell without comma or quote and is dropped. A line
    // holding only "" or a comma is kept, and below the header LoadCsv then refuses it for having
    // no key.
    if (rowHasContent || row.cells.size() > 1 || !row.cells.front().empty()) rows.push_back(std::move(row));
    row = CsvRow{};
    row.line = line;
    rowHasContent = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Two quotes in a row stand for one: "say ""hi""" reads as say "hi". The second is skipped,
      // or it would close the cell.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        closed = true;
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    if (c == ',') {
      endCell();
      rowHasContent = true;
    } else if (c == '\r') {
      // Lets files with Windows line ends parse the same way; inside a quoted cell the character
      // is kept.
      continue;
    } else if (c == '\n') {
      // Counted before the row ends, because endRow stamps the next row with this number.
      ++line;
      endRow();
    } else if (closed) {
      // A quote that seemed to close the cell is followed by text. Across lines, the cell's own closing
      // quote is missing and the quote found belongs to a later cell.
      if (line != quoteLine) return AtLine(quoteLine) + "a quoted cell is never closed";
      return AtLine(line) + "text after the closing quote of a cell (a quote inside a quoted cell is written twice)";
    } else if (c == '"' && cell.empty()) {
      quoted = true;
      quoteLine = line;
      rowHasContent = true;
    } else {
      cell += c;
    }
  }
  if (quoted) return AtLine(quoteLine) + "a quoted cell is never closed";
  // Ends a last row that has no line break. After a final line break nothing is pending, so no
  // extra row appears; the closed flag catches a last row that is just "".
  if (!cell.empty() || !row.cells.empty() || closed) endRow();
  return {};
}

// An ASCII capital, then ASCII letters: "English", "ChineseSimplified".
bool IsLanguageName(std::string_view name) {
  if (name.empty() || name.front() < 'A' || name.front() > 'Z') return false;
  for (const char c : name) {
    if ((c < 'A' || c > 'Z') && (c < 'a' || c > 'z')) return false;
  }
  return true;
}

// The problem of a header row, or empty.
std::string CheckHeader(const std::vector<std::string>& header) {
  // Every parsed row has at least one cell, because endRow always adds one, so front() is valid
  // here and for the keys in LoadCsv.
  if (header.front() != "Key" || header.size() < 2) {
    return AtLine(1) + "the header must be \"Key\" and at least one language, got " + QuoteInput(header.front());
  }
  std::set<std::string> languages;
  for (std::size_t c = 1; c < header.size(); ++c) {
    // Columns are counted from one with "Key" as the first, so index 1 is reported as column 2.
    const std::string column = "column " + std::to_string(c + 1);
    if (header[c].empty()) return AtLine(1) + column + " names no language";
    if (!IsLanguageName(header[c])) {
      return AtLine(1) + column + " names the language " + QuoteInput(header[c]) +
             ": a language is named by an ASCII capital and letters, as \"English\"";
    }
    if (!languages.insert(header[c]).second) return AtLine(1) + "the language " + QuoteInput(header[c]) + " comes twice";
  }
  if (!languages.contains(std::string(kFallbackLanguage))) {
    return AtLine(1) + "the header has no \"" + std::string(kFallbackLanguage) + "\" column";
  }
  return {};
}

}  // namespace

void Localization::SetLanguage(std::string language) {
  LocalizationState& s = State();
  // Setting the same language again leaves the version alone, so texts are not refreshed for
  // nothing.
  if (s.language == language) return;
  s.language = std::move(language);
  ++s.version;
}

const std::string& Localization::CurrentLanguage() { return State().language; }

unsigned Localization::Version() { return State().version; }

std::string Localization::Translate(const std::string& key) {
  LocalizationState& s = State();
  const auto table = s.tables.find(s.language);
  if (table != s.tables.end()) {
    const auto entry = table->second.find(key);
    if (entry != table->second.end()) return entry->second;
  }
  // The insert succeeds only the first time, so a text looked up every frame warns once per
  // language and key until Reset.
  if (s.reported.insert(s.language + "/" + key).second) {
    Debug::LogWarning("No " + (s.language.empty() ? std::string("language set") : s.language + " text") +
                      " for the key '" + key + "'");
  }
  return key;
}

void Localization::LoadTable(const std::string& language, std::map<std::string, std::string> table) {
  // Replaces the language's whole table, whereas LoadCsv adds to what is there.
  State().tables[language] = std::move(table);
  ++State().version;
}

std::string Localization::LoadCsv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRow> rows;
  if (std::string error = ParseCsv(text, rows); !error.empty()) return error;
  if (rows.empty()) return "line 1: expected a header row \"Key,<Language>,...\"";
  const std::vector<std::string>& header = rows.front().cells;
  if (std::string error = CheckHeader(header); !error.empty()) return error;
  // Gathered apart from the shared tables, so an error in a late row leaves them and the version
  // as they were.
  std::map<std::string, std::map<std::string, std::string>> added;
  std::set<std::string> keys;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string where = AtLine(row.line);
    // A shorter row is accepted: its missing cells count as untranslated, just like empty ones.
    if (row.cells.size() > header.size()) return where + "more cells than the header has languages";
    const std::string& key = row.cells.front();
    if (key.empty()) return where + "a row without a key";
    if (!keys.insert(key).second) return where + "the key " + QuoteInput(key) + " comes twice";
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      // An empty cell is left out, so it neither hides a text loaded earlier nor makes Translate
      // return an empty string.
      if (!row.cells[c].empty()) added[header[c]][key] = row.cells[c];
    }
  }
  for (auto& [language, entries] : added) {
    // A key may come twice across files, though not within one; the text loaded last wins.
    for (auto& [key, value] : entries) State().tables[language][key] = std::move(value);
  }
  // Indexing creates the missing table, so HasTable is true for every language in the header.
  for (std::size_t c = 1; c < header.size(); ++c) State().tables[header[c]];  // a column may still be empty
  ++State().version;
  return {};
}

std::optional<Localization::FolderError> Localization::LoadFolder(const std::string& folder,
                                                                  const std::string& shownFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return FolderError{shownFolder, "the folder of the language tables is missing"};
  std::vector<fs::path> files;
  // With an error code a failed listing ends the loop instead of throwing; the check after it
  // tells that from a normal end.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv") files.push_back(it->path());
  }
  if (ec) return FolderError{shownFolder, "cannot list the folder: " + ec.message()};
  if (files.empty()) return FolderError{shownFolder, "holds no language table (a .csv file)"};
  // The system lists files in no fixed order. Sorting makes the winner for a key found in several
  // files the same on every machine.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string shown = (fs::path(shownFolder) / file.filename()).string();
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(file.string(), &problem);
    if (!text) return FolderError{shown, "cannot be read: " + problem};
    // Stops at the first bad file; the tables of the files before it stay loaded.
    if (std::string error = LoadCsv(*text); !error.empty()) return FolderError{shown, std::move(error)};
  }
  return std::nullopt;
}

bool Localization::HasTable(const std::string& language) { return State().tables.contains(language); }

void Localization::Reset() {
  // The version keeps counting: a text written before the reset must not look up to date after it.
  const unsigned version = State().version + 1;
  State() = LocalizationState{};
  State().version = version;
}

}  // namespace hb
