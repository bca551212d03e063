#pragma once
// The language controller's save link: the player's language, kept in the settings (a progress reset keeps it).
// A load applies the stored language through the controller, which keeps it and so writes it back. An empty
// stored language (a new player, who has not chosen) or one the game does not have (a save edited by hand) gives
// the device's language, applied and stored, so the interface never stays in another language or in raw keys.
#include <string>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class LanguageControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::Settings::TableName;
  const std::string entryID = Initial_KEYS::Settings::LanguageController::EntryName;
  const std::string languageID = Initial_KEYS::Settings::LanguageController::_Language;

  void SaveToDatabase(const std::string& localization);

  // While enabled, the controller's choices are kept through this link.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ReadValues(DatabaseController& database) override;
};

}  // namespace hb
