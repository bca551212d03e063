/*
 * Holds the table of languages and the row in force as static state, and passes a change on to the
 * localisation tables and the texts on screen. Awake picks a row from the device's language; later
 * choices come by name through SetLocalization or by step through CycleLocalization, which itself
 * ends in SetLocalization. Both ways of setting a language go through Apply, but only
 * SetLocalization reports to onLanguageChosen, so the device's pick is not handed on as a choice.
 */
#include "services/language_controller.hpp"

#include <utility>

#include "platform/device.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/quoted_text.hpp"
#include "platform/ui_graphic.hpp"

namespace hb {

Language::Language(std::string managerName, std::string displayName)
    : localizationManagerName(std::move(managerName)), displayNativeName(std::move(displayName)) {}

// Filled during static initialisation, so the static functions have their rows before a controller
// wakes.
std::vector<Language> LanguageController::availableLanguages = LanguageController::LanguageTable();
int LanguageController::selectedLanguage = 0;
std::function<void(const std::string&)> LanguageController::onLanguageChosen;

std::vector<Language> LanguageController::LanguageTable() {
  return {{"English", "English"},
          {"German", "DEUTSCHE"},
          {"Polish", "POLSKI"},
          {"Japanese", "Japanese"},
          {"Russian", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
          {"Portuguese", "portugu\u00eas"},
          {"Indonesian", "Bahasa Indonesia"},
          {"Turkish", "T\u00fcrk\u00e7e"},
          {"French", "fran\u00e7ais"},
          {"Italian", "italiano"},
          {"Korean", "Korean"},
          {"Spanish", "espa\u00f1ol"},
          {"Chinese", "Chinese"},
          {"Ukrainian", "\u0423\u043a\u0440\u0430\u0457\u043d\u0441\u044c\u043a\u0430"}};
}

void LanguageController::Awake() {
  availableLanguages = LanguageTable();
  // The tables themselves were read from the "Localization" folder with the rest of the game's data.
  SetLanguage(Device::SystemLanguage());
}

void LanguageController::Update() { UIText::RetranslateAll(); }

int LanguageController::SetLanguage(const std::string& systemLanguage) {
  int row = 0;
  // English sits in row 0: the search starts after it, so only the other thirteen are found by name.
  for (int r = 1; r < static_cast<int>(availableLanguages.size()); ++r) {
    // The names in the table all differ, so at most one row fits; "Dutch" fits none and leaves row
    // 0.
    if (availableLanguages[static_cast<std::size_t>(r)].localizationManagerName == systemLanguage) row = r;
  }
  Apply(row);
  return row;
}

void LanguageController::SetLocalization(const std::string& localization) {
  // Here -1 means not found, because row 0 is a real answer: English can be chosen by name.
  int row = -1;
  for (int r = 0; r < static_cast<int>(availableLanguages.size()); ++r) {
    if (availableLanguages[static_cast<std::size_t>(r)].localizationManagerName == localization) row = r;
  }
  if (row < 0) {
    Debug::LogWarning("There is no language " + QuoteInput(localization) + "; the game stays in " +
                      CurrentLocalization());
  } else {
    Apply(row);
  }
  if (onLanguageChosen) onLanguageChosen(CurrentLocalization());
}

// Reducing cycleAmount first keeps the sum small for a huge step. With 14 rows, one step back from
// row 0 gives -1, then 13 (Ukrainian); one step on from row 13 gives 14, then 0 (English).
std::string LanguageController::CycleLocalization(int cycleAmount) {
  const int count = static_cast<int>(availableLanguages.size());
  if (count == 0) return {};
  // The remainder of a negative sum is negative too: one more turn brings it into the table.
  const int row = ((selectedLanguage + cycleAmount % count) % count + count) % count;
  selectedLanguage = row;
  SetLocalization(availableLanguages[static_cast<std::size_t>(row)].localizationManagerName);
  return GetCurrentLanguage();
}

std::string LanguageController::GetCurrentLanguage() {
  // The row is a public field, so it is checked before it is used as an index; a row outside the
  // table gives an empty name.
  if (selectedLanguage < 0 || selectedLanguage >= static_cast<int>(availableLanguages.size())) return {};
  return availableLanguages[static_cast<std::size_t>(selectedLanguage)].displayNativeName;
}

std::string LanguageController::CurrentLocalization() {
  if (selectedLanguage < 0 || selectedLanguage >= static_cast<int>(availableLanguages.size())) return {};
  return availableLanguages[static_cast<std::size_t>(selectedLanguage)].localizationManagerName;
}

// The row must lie inside the table, as nothing checks it here. The texts come last so that they
// are translated with the new language.
void LanguageController::Apply(int row) {
  selectedLanguage = row;
  Localization::SetLanguage(availableLanguages[static_cast<std::size_t>(row)].localizationManagerName);
  UIText::RetranslateAll();
}

void LanguageController::ResetStatics() {
  availableLanguages = LanguageTable();
  selectedLanguage = 0;
  onLanguageChosen = nullptr;
}

}  // namespace hb
