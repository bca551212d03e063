#pragma once
// A minimal stand-in for the localisation package: one table of translations per language and the language
// in use. A key without a translation reads as itself, so a missing entry shows up on screen, not as a blank.
#include <map>
#include <string>

namespace hb {

class Localization {
 public:
  static void SetLanguage(std::string language);
  // Empty until a language is set.
  static const std::string& CurrentLanguage();
  static std::string Translate(const std::string& key);
  // Replaces the table of `language`.
  static void LoadTable(const std::string& language, std::map<std::string, std::string> table);
  static void Reset();
};

}  // namespace hb
