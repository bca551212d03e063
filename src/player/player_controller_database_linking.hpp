#pragma once
// The player controller's save link: gold, rank and rank progress.
#include <string>

#include "persistence/database_linking.hpp"
#include "persistence/initial_keys.hpp"

namespace hb {

class PlayerControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::PlayerController::TableName;
  const std::string entryID = Initial_KEYS::PlayerController::PlayerProgression::EntryName;
  const std::string moneyID = Initial_KEYS::PlayerController::PlayerProgression::_Money;
  const std::string rankID = Initial_KEYS::PlayerController::PlayerProgression::_Rank;
  const std::string rankProgressID = Initial_KEYS::PlayerController::PlayerProgression::_RankProgress;

  // Sets the values without asking for a write: they reach the file with the next one.
  void SaveValuesToDatabase(int money, int rank, int rankProgress);

 protected:
  void ReadValues(DatabaseController& database) override;
};

// The spawn controller's save link: the selected hero.
class CharacterSpawnControllerDatabaseLinking : public DatabaseLinking {
 public:
  const std::string tableID = Initial_KEYS::PlayerController::TableName;
  const std::string entryID = Initial_KEYS::PlayerController::PlayerProgression::EntryName;
  const std::string selectedCharacterID = Initial_KEYS::PlayerController::PlayerProgression::_LastSelectedCharacter;

  void SaveValuesToDatabase(const std::string& character);

 protected:
  void ReadValues(DatabaseController& database) override;
};

}  // namespace hb
