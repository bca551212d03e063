#pragma once
// The endless ground: keeps the 3 x 3 block of cells around the hero covered by moving the tiles that
// fell outside it into the gaps.
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace hb {

struct GameChannels;

class GameObject;
class LevelSO;
class Transform;
class Vector3EventChannelSO;
class VoidEventChannelSO;

class LevelScroller : public Component {
 public:
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  Vector3EventChannelSO* playerMovedChannel = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  Transform* tileHolder = nullptr;

  void CreateTiles();
  void OnPlayerMoved(Vector3 playerPosition);
  const std::vector<Ref<GameObject>>& Tiles() const { return tiles; }

  void Start() override;
  void OnDestroy() override;

 private:
  // A tile outside the block around the hero, with its column and row relative to that block.
  struct FreeTile {
    int c = 0;
    int r = 0;
    GameObject* tile = nullptr;
  };

  // The first free tile sharing the gap's column or row (else the first one, with a warning), taken off the list.
  static GameObject* TakeFreeTile(std::vector<FreeTile>& freeTiles, int c, int r);

  LevelSO* currentLevel = nullptr;
  std::vector<Ref<GameObject>> tiles;
};

}  // namespace hb
