#include "level/level_scroller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

namespace hb {
namespace {

// Cells are counted in a range that no walk reaches (a tile is at least half a unit), far enough from the int's
// ends that the block arithmetic below never overflows; a position that is not finite counts as cell 0.
constexpr double kMaxCell = 1 << 24;

int32_t CellIndex(double cells) {
  if (!std::isfinite(cells)) return 0;
  return static_cast<int32_t>(std::clamp(std::floor(cells), -kMaxCell, kMaxCell));
}

// The cell of a tile (tiles sit on cell centres).
Vector2Int TileCell(Vector3 position, Vector2 tileSize) {
  return {CellIndex(std::floor(position.x / tileSize.x)), CellIndex(std::floor(position.y / tileSize.y))};
}

// The hero's cell is the one whose centre is nearest; exactly half-way belongs to the greater index.
Vector2Int HeroCell(Vector3 position, Vector2 tileSize) {
  return {CellIndex(std::floor((position.x + tileSize.x / 2.0f) / tileSize.x)),
          CellIndex(std::floor((position.y + tileSize.y / 2.0f) / tileSize.y))};
}

// The centre of a grid cell, where a tile covering it sits.
Vector3 CellCentre(Vector2Int cell, Vector2 tileSize) {
  return {tileSize.x * static_cast<float>(cell.x), tileSize.y * static_cast<float>(cell.y), 0.0f};
}

bool InBlock(int c, int r) { return c >= 0 && c <= 2 && r >= 0 && r <= 2; }

}  // namespace

void LevelScroller::Start() {
  CreateTiles();
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &LevelScroller::CreateTiles);
  if (playerMovedChannel) playerMovedChannel->OnEventRaised.Add(this, &LevelScroller::OnPlayerMoved);
}

void LevelScroller::OnDestroy() {
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &LevelScroller::CreateTiles);
  if (playerMovedChannel) playerMovedChannel->OnEventRaised.Remove(this, &LevelScroller::OnPlayerMoved);
}

void LevelScroller::CreateTiles() {
  currentLevel = LevelController::Instance->CurrentLevel();
  for (const Ref<GameObject>& tile : tiles) {
    if (tile) scene().Destroy(*tile);
  }
  tiles.clear();
  const Vector2 size = currentLevel->SingleTileSize;
  for (const LevelTile& levelTile : currentLevel->LevelTiles) {
    const Vector3 position = CellCentre(levelTile.StartingTilePosition, size);
    tiles.emplace_back(&scene().Instantiate(levelTile.TileTemplate, position, tileHolder));
  }
  OnPlayerMoved({0.0f, 0.0f, 0.0f});
}

void LevelScroller::OnPlayerMoved(Vector3 playerPosition) {
  if (!currentLevel) return;
  const Vector2 size = currentLevel->SingleTileSize;
  const Vector2Int hero = HeroCell(playerPosition, size);

  // covered[c][r]: column c is cell x = hero.x - 1 + c, row r is cell y = hero.y + 1 - r (row 0 above).
  // The hero's own cell always counts as covered.
  std::array<std::array<bool, 3>, 3> covered{};
  covered[1][1] = true;
  std::vector<FreeTile> freeTiles;
  for (const Ref<GameObject>& tile : tiles) {
    if (!tile) continue;
    const Vector2Int cell = TileCell(tile->transform().position(), size);
    const int c = cell.x - hero.x + 1;
    const int r = hero.y - cell.y + 1;
    if (InBlock(c, r)) {
      covered[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = true;
    } else {
      freeTiles.push_back({c, r, tile.Get()});
    }
  }

  for (int c = 0; c <= 2; ++c) {
    for (int r = 0; r <= 2; ++r) {
      if (covered[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) continue;
      GameObject* tile = TakeFreeTile(freeTiles, c, r);
      if (!tile) continue;
      tile->transform().SetPosition(CellCentre({hero.x - 1 + c, hero.y + 1 - r}, size));
    }
  }
}

GameObject* LevelScroller::TakeFreeTile(std::vector<FreeTile>& freeTiles, int c, int r) {
  // A tile on the gap's column or row is the one the hero just left behind on that line.
  auto chosen = freeTiles.begin();
  while (chosen != freeTiles.end() && chosen->c != c && chosen->r != r) ++chosen;
  if (chosen == freeTiles.end()) {
    Debug::LogWarning("There might be an issue with level scrolling. Worth checking out.");
    // With fewer than nine tiles there may be nothing left to move; the gap then stays open.
    if (freeTiles.empty()) return nullptr;
    chosen = freeTiles.begin();
  }
  GameObject* const tile = chosen->tile;
  freeTiles.erase(chosen);
  return tile;
}

void LevelScroller::BindChannels(GameChannels& channels) {
  playerMovedChannel = &channels.playerMoved;
  LevelRestarted = &channels.levelRestarted;
}

}  // namespace hb
