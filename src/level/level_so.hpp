#pragma once
// One world: its ground tiles, its clock, its reward and its waves.
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

class EnemySpawnPatternSO;
struct Sprite;

struct LevelTile {
  ObjectTemplate TileTemplate;
  Vector2Int StartingTilePosition;
  bool TileCanScroll = true;  // editor data; the scrolling ground moves every tile
};

class LevelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  std::string LevelID;  // "World01": key in the save and in the best times
  bool UnlockedAtStart = false;
  Vector2 SingleTileSize{1.0f, 1.0f};
  std::vector<LevelTile> LevelTiles;  // at least nine
  std::string LevelNameLocalizationKey;
  ObjectTemplate LevelUIPreviewTemplate;
  const Sprite* LevelUIIcon = nullptr;
  float LevelVictoryTime = 0.0f;
  int LevelCoinsReward = 0;
  std::vector<EnemySpawnPatternSO*> LevelSpawnPatterns;  // at least one

  // The localised name in the current language (looked up on every read).
  std::string LevelName() const;

  // Run-time unlock flag: a world open at start unlocks itself when first asked.
  bool Unlocked();
  void SetUnlocked(bool unlocked) { unlocked_ = unlocked; }
  void ResetUnlockedStatus() { unlocked_ = UnlockedAtStart; }

 private:
  bool unlocked_ = false;
};

}  // namespace hb
