#pragma once
// The localisation tables: one table of translations per language, and the language in use. A key without a
// translation reads as itself (so a missing entry shows up on screen, not as a blank) and is reported once.
//
// The tables are kept as CSV files: a header row "Key,<Language>,<Language>,..." naming the tables (English,
// German, Polish, Japanese, Russian, Portuguese, Indonesian, Turkish, French, Italian, Korean, Spanish, Chinese,
// Ukrainian), then one row per key with its text in each language. Cells follow the usual CSV rules: a cell with
// a comma, a quote or a line break is put in double quotes, and a quote inside is written twice. An empty cell
// means "not translated into that language".
#include <map>
#include <string>
#include <string_view>

namespace hb {

class Localization {
 public:
  static void SetLanguage(std::string language);
  // Empty until a language is set.
  static const std::string& CurrentLanguage();
  static std::string Translate(const std::string& key);
  // Replaces the table of `language`.
  static void LoadTable(const std::string& language, std::map<std::string, std::string> table);
  // Adds the rows of one CSV file to the tables of its columns. Returns an error naming the line and the
  // problem (empty on success); nothing is added from a broken file.
  static std::string LoadCsv(std::string_view text);
  static bool HasTable(const std::string& language);
  // No tables and no language, as every new engine starts.
  static void Reset();
};

}  // namespace hb
