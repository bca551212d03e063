#pragma once
// Localisation tables: the current language and the translation of a key.
#include <map>
#include <string>

namespace hb {

class Localization {
 public:
  static void SetLanguage(std::string language);
  static const std::string& CurrentLanguage();
  static void LoadTable(const std::string& language, std::map<std::string, std::string> entries);
  // The key's text in the current language; the key itself when there is none.
  static std::string Translate(const std::string& key);
  static void Reset();
};

}  // namespace hb
