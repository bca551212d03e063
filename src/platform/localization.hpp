#pragma once
// The localisation tables: one table of translations per language, and the language in use. A key without a
// translation reads as itself (so a missing entry shows up on screen, not as a blank) and is reported once.
//
// The tables are kept as CSV files: a header row "Key,<Language>,<Language>,..." naming the tables (English,
// German, Polish, Japanese, Russian, Portuguese, Indonesian, Turkish, French, Italian, Korean, Spanish, Chinese,
// Ukrainian), then one row per key with its text in each language. Cells follow the usual CSV rules: a cell with
// a comma, a quote or a line break is put in double quotes, and a quote inside is written twice. An empty cell
// means "not translated into that language".
//
// What a table must be, checked when it loads (a broken table stops the start with its file and line):
// - UTF-8 text; a byte-order mark at its very start is allowed and skipped. Lines end in "\n" or "\r\n".
// - The header's first cell is exactly "Key"; every other cell names a language: an ASCII capital letter
//   followed by ASCII letters only ("English", "ChineseSimplified"; no spaces, digits or punctuation), each
//   at most once. One of them is "English", the language the game starts in.
// - A row has at most as many cells as the header, a non-empty key, and a key no other row has.
// - A quoted cell ends with a quote followed by a comma, a line end or the end of the file; anything else
//   after it means a quote was left open (or a quote inside was not written twice).
// - A folder of tables holds at least one "*.csv" file; its tables load in the order of their names.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

class Localization {
 public:
  static void SetLanguage(std::string language);
  // Empty until a language is set.
  static const std::string& CurrentLanguage();
  // Changes whenever a translation may read differently: a new language, a table loaded or replaced. Texts on
  // screen keep the version they were written in and write themselves again when it moves on.
  static unsigned Version();
  static std::string Translate(const std::string& key);
  // Replaces the table of `language`.
  static void LoadTable(const std::string& language, std::map<std::string, std::string> table);
  // Adds the rows of one CSV file to the tables of its columns. Returns an error naming the line and the
  // problem (empty on success); nothing is added from a broken file.
  static std::string LoadCsv(std::string_view text);
  // What is wrong with a folder of tables: the file (as shown to the player) and the problem.
  struct FolderError {
    std::string file;
    std::string problem;
  };
  // Loads every "*.csv" table of `folder`. `shownFolder` is how messages name the folder. A missing
  // folder, a folder without tables, a table that cannot be read or a broken table is an error.
  static std::optional<FolderError> LoadFolder(const std::string& folder, const std::string& shownFolder);
  static bool HasTable(const std::string& language);
  // No tables and no language, as every new engine starts.
  static void Reset();
};

}  // namespace hb
