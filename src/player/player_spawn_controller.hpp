#pragma once
// The heroes to choose from, the chosen one, and the one hero object in the scene.
#include <string>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace hb {

class Character;
class CharacterGO;
class CharacterSpawnControllerDatabaseLinking;

class PlayerSpawnController : public Component {
 public:
  std::vector<Character*> characters;  // at least one, in the order of the selection screen

  inline static CharacterGO* SpawnedCharacter = nullptr;
  inline static Character* SelectedCharacter = nullptr;
  inline static PlayerSpawnController* Instance = nullptr;

  int NumberOfCharacters() const { return static_cast<int>(characters.size()); }
  Character* GetCharacter(int i) const { return characters.at(static_cast<std::size_t>(i)); }
  void SetSelectedCharacter(const std::string& character);
  static void Spawn(Character* character);
  static void CheckIfCharacterSpawned();

  void Awake() override;
  void OnDestroy() override;

  // Back to a fresh process: no hero chosen or spawned, no controller. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"PlayerSpawnController", &ResetStatics};

 private:
  // Whether the hero object in the scene is still there and not on its way out.
  static bool HeroExists();

  // Tells a destroyed hero from a live one behind SpawnedCharacter.
  inline static Ref<CharacterGO> spawnedHero;
  inline static Ref<CharacterSpawnControllerDatabaseLinking> databaseLinking;
};

}  // namespace hb
