#pragma once
// The game's data records, loaded and checked from the content folder at start.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb {
class Character;
class EnemyConstantSpawnPatternSO;
class EnemyTemplateSO;
class FrameAnimationSO;
class LevelSO;
}  // namespace hb

namespace hb::app {

// Values of the scene that a designer tunes (data/records/scene.json).
struct SceneValues {
  float enemyBaseSpeed = 0.5f;
  float maxEnemyDistance = 10.0f;
  int startingGoldAmount = 0;
  float cameraSize = 5.0f;
  float cameraSizeChangeTime = 1.0f;
  bool InstantLevelUpMode = false;
  std::string allyDogTemplate;
};

struct Content {
  Content();
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  SceneValues scene;
  std::map<std::string, std::unique_ptr<EnemyTemplateSO>> enemies;
  std::map<std::string, std::unique_ptr<EnemyConstantSpawnPatternSO>> waves;
  std::vector<std::unique_ptr<LevelSO>> levels;
  std::vector<std::unique_ptr<Character>> characters;
  EnemyTemplateSO* allyDog = nullptr;
  // Frame animations made for the templates; they live as long as the content.
  std::vector<std::unique_ptr<FrameAnimationSO>> animations;
};

// Loads every record from `contentDir` (sprites must be loaded already: templates refer to them).
// Returns an error naming the file, the JSON path and the problem; empty on success.
std::string LoadContent(const std::string& contentDir, Content& content);

}  // namespace hb::app
