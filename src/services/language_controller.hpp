#pragma once
// The languages the player can choose and the one in use. At creation the controller picks the language of the
// device (the languages the game has no texts for give English); later the saved choice and the settings'
// language button set it through SetLocalization, which also keeps the choice through `onLanguageChosen`.
// Every text bound to the localisation tables follows each change at once (see UIText::SetLocalized).
#include <functional>
#include <string>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"

namespace hb {

// One language of the table: its name in the localisation tables and the name the player sees.
struct Language {
  Language(std::string managerName, std::string displayName);
  std::string localizationManagerName;
  std::string displayNativeName;
};

class LanguageController : public Component {
 public:
  static constexpr int kLanguageCount = 14;

  // The languages in the order the language button cycles through them.
  static std::vector<Language> availableLanguages;
  // The row of the current language.
  static int selectedLanguage;
  // Keeps a chosen language: SetLocalization calls it with the language's table name each time it applies one
  // (also when the saved language is applied on load, so every load writes the language back). The settings'
  // save link sets it when it connects and clears it when it goes; unset, a choice lasts until the game quits.
  static std::function<void(const std::string& localization)> onLanguageChosen;

  // Builds the table and applies the device's language (nothing is saved at this point).
  void Awake() override;
  // Keeps the bound texts in the current language, also when something set the tables' language directly.
  void Update() override;

  // Applies the row of a device's language (Device::SystemLanguage names): the thirteen languages of the table
  // besides English by their names; every other one, English itself and the two scripts of Chinese a phone
  // reports separately give English. Returns the row.
  static int SetLanguage(const std::string& systemLanguage);
  // Applies a language by its table name and keeps it. A name that is not in the table (a save edited by hand)
  // changes nothing but a warning that names it, and keeps the language in force instead, so the save is mended.
  static void SetLocalization(const std::string& localization);
  // Moves `cycleAmount` rows on (backwards when negative), wrapping round the table; returns the shown name.
  static std::string CycleLocalization(int cycleAmount);
  // The shown name of the current language.
  static std::string GetCurrentLanguage();
  // The table name of the current language.
  static std::string CurrentLocalization();

  // The fourteen languages, in their order.
  static std::vector<Language> LanguageTable();

  // Back to a fresh process: the table, English, nothing keeping the choice. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"LanguageController", &ResetStatics};

 private:
  // Makes `row` the current language: the row, the tables' language, the texts on screen.
  static void Apply(int row);
};

}  // namespace hb
