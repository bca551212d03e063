#include "platform/localization.hpp"

#include <utility>

namespace hb {
namespace {

struct LocalizationState {
  std::string language;
  std::map<std::string, std::map<std::string, std::string>> tables;
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

}  // namespace

void Localization::SetLanguage(std::string language) { State().language = std::move(language); }

const std::string& Localization::CurrentLanguage() { return State().language; }

std::string Localization::Translate(const std::string& key) {
  const LocalizationState& s = State();
  const auto table = s.tables.find(s.language);
  if (table == s.tables.end()) return key;
  const auto entry = table->second.find(key);
  return entry == table->second.end() ? key : entry->second;
}

void Localization::LoadTable(const std::string& language, std::map<std::string, std::string> table) {
  State().tables[language] = std::move(table);
}

void Localization::Reset() { State() = LocalizationState{}; }

}  // namespace hb
