/*
 * Keeps one hero in the scene: a spawn removes the hero still there, builds the chosen character's
 * template at the origin and hands over to the movement controller, which takes the new hero's
 * position and allows walking. The hero and the choice are static, so a spawn needs no controller;
 * only saving the chosen name does.
 */
#include "player/player_spawn_controller.hpp"

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "player/character.hpp"
#include "player/player_controller_database_linking.hpp"
#include "player/player_movement_controller.hpp"

namespace hb {

void PlayerSpawnController::Awake() { Instance = this; }

void PlayerSpawnController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerSpawnController::SetSelectedCharacter(const std::string& character) {
  if (characters.empty()) return;
  // The first character is set before the search, so an empty or unknown name falls back to it.
  SelectedCharacter = characters.front();
  if (character.empty()) return;
  for (Character* candidate : characters) {
    if (candidate->name == character) {
      SelectedCharacter = candidate;
      return;
    }
  }
}

bool PlayerSpawnController::HeroExists() {
  const CharacterGO* hero = spawnedHero.Get();
  return hero && !hero->IsDestroying();
}

void PlayerSpawnController::Spawn(Character* character) {
  if (!character) return;
  if (HeroExists()) Destroy(spawnedHero->gameObject());
  SelectedCharacter = character;
  GameObject& hero = Instantiate(character->CharacterTemplate, {0.0f, 0.0f, 0.0f});
  // SetUpCharacter below reads the hero through SpawnedCharacter, so this must be set first.
  SpawnedCharacter = hero.GetComponent<CharacterGO>();
  spawnedHero = SpawnedCharacter;
  PlayerMovementController::SetUpCharacter();
  // Remembered at once, so the choice survives a restart of the game.
  if (Instance) {
    if (!databaseLinking) databaseLinking = Instance->gameObject().GetComponent<CharacterSpawnControllerDatabaseLinking>();
    if (databaseLinking) databaseLinking->SaveValuesToDatabase(character->name);
  }
}

void PlayerSpawnController::CheckIfCharacterSpawned() {
  if (!HeroExists()) Spawn(SelectedCharacter);
}

void PlayerSpawnController::ResetStatics() {
  SpawnedCharacter = nullptr;
  SelectedCharacter = nullptr;
  Instance = nullptr;
  spawnedHero = nullptr;
  databaseLinking = nullptr;
}

}  // namespace hb
