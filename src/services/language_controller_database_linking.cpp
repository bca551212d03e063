#include "services/language_controller_database_linking.hpp"

#include <algorithm>
#include <vector>

#include "platform/log.hpp"
#include "platform/quoted_text.hpp"
#include "services/language_controller.hpp"

namespace hb {

void LanguageControllerDatabaseLinking::OnEnable() {
  DatabaseLinking::OnEnable();
  const Ref<LanguageControllerDatabaseLinking> self(this);
  LanguageController::onLanguageChosen = [self](const std::string& localization) {
    if (self) self->SaveToDatabase(localization);
  };
}

void LanguageControllerDatabaseLinking::OnDisable() {
  LanguageController::onLanguageChosen = nullptr;
  DatabaseLinking::OnDisable();
}

void LanguageControllerDatabaseLinking::ReadValues(DatabaseController& database) {
  const std::string stored = database.GetData<std::string>(tableID, entryID, languageID);
  ValuesRead();  // applying the language writes it back
  const std::vector<Language> table = LanguageController::LanguageTable();
  const bool known = std::any_of(table.begin(), table.end(),
                                 [&stored](const Language& l) { return l.localizationManagerName == stored; });
  if (!known) {
    // Nothing chosen yet (a new player), or a name the game has no texts for (a save edited by hand): the
    // device's language, picked when the controller was made, is the one in force and is kept.
    if (!stored.empty()) {
      Debug::LogWarning("The saved language " + QuoteInput(stored) + " is not one of the game's; keeping " +
                        LanguageController::CurrentLocalization());
    }
    LanguageController::SetLocalization(LanguageController::CurrentLocalization());
    return;
  }
  LanguageController::SetLocalization(stored);
}

void LanguageControllerDatabaseLinking::SaveToDatabase(const std::string& localization) {
  DatabaseController* database = WritableDatabase("The language is");
  if (!database) return;
  database->SetData(tableID, entryID, languageID, localization);
  database->SaveDatabase();
}

}  // namespace hb
