// The endless ground: the tiles keep the 3 x 3 cells around the hero covered as it walks.
#include "level/level_scroller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/level_fixture.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"

namespace hb {
namespace {

// Exercises the tiled ground by moving the hero through the playerMoved channel and reading back
// which grid cell each tile sits on. Setup starts the level controller before the scroller, which
// lays the tiles of the selected world. On a move the scroller shifts tiles left behind into the
// cells now missing, and TileCells turns their positions back into cells. The list of tiles keeps
// its order during moves, so tests can say which tile went where.
constexpr const char* kScrollWarning = "There might be an issue with level scrolling. Worth checking out.";

class LevelScrollerTest : public test::LevelRunFixture {
 protected:
  void SetUp() override {
    LevelRunFixture::SetUp();
    controller = &AddLevelController();
    holder = &CreateObject("Tiles");
    scroller = &CreateObject("LevelScroller").AddComponent<LevelScroller>();
    // The channels and the tile holder are set before the frame that starts the scroller.
    scroller->playerMovedChannel = &playerMoved;
    scroller->LevelRestarted = &levelRestarted;
    scroller->tileHolder = &holder->transform();
    engine.Step();
  }

  // The grid cell each tile sits on, in the order of the world's tiles.
  std::vector<Vector2Int> TileCells() const {
    std::vector<Vector2Int> cells;
    for (const Ref<GameObject>& tile : scroller->Tiles()) {
      const Vector3 p = tile->transform().position();
      EXPECT_EQ(p.z, 0.0f);
      // The cast cuts toward zero, which is exact here because tiles sit on whole multiples of
      // their size: x 8 is column 2, y -2 is row -1.
      cells.push_back({static_cast<int32_t>(p.x / test::kTileSize.x), static_cast<int32_t>(p.y / test::kTileSize.y)});
    }
    return cells;
  }

  static std::vector<Vector2Int> StartingCells(const LevelSO& world) {
    std::vector<Vector2Int> cells;
    for (const LevelTile& tile : world.LevelTiles) cells.push_back(tile.StartingTilePosition);
    return cells;
  }

  // True when every cell of the block around `centre` holds a tile.
  bool BlockCovered(Vector2Int centre) const {
    const std::vector<Vector2Int> cells = TileCells();
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        const Vector2Int wanted{centre.x + dx, centre.y + dy};
        if (std::find(cells.begin(), cells.end(), wanted) == cells.end()) return false;
      }
    }
    return true;
  }

  LevelController* controller = nullptr;
  GameObject* holder = nullptr;
  LevelScroller* scroller = nullptr;
};

TEST_F(LevelScrollerTest, NineTilesAroundTheHerosCellStayPut) {
  ASSERT_EQ(scroller->Tiles().size(), 9u);
  EXPECT_EQ(TileCells(), StartingCells(*worlds[0]));
  for (const Ref<GameObject>& tile : scroller->Tiles()) EXPECT_EQ(tile->transform().parent(), &holder->transform());

  playerMoved.RaiseEvent({1.5f, -0.9f, 0.0f});

  EXPECT_EQ(TileCells(), StartingCells(*worlds[0])) << "still inside cell (0, 0)";
}

TEST_F(LevelScrollerTest, AStepToTheRightMovesTheLeftColumnOnItsOwnRows) {
  // One tile width puts the hero in column 1, which needs columns 0 to 2; column -1 is left behind
  // and moves three cells on, to 2.
  playerMoved.RaiseEvent({4.0f, 0.0f, 0.0f});

  // Bottom row first, left to right: the left column (tiles 0, 3, 6) goes to column 2, row kept.
  const std::vector<Vector2Int> expected = {{2, -1}, {0, -1}, {1, -1}, {2, 0}, {0, 0},
                                            {1, 0},  {2, 1},  {0, 1},  {1, 1}};
  EXPECT_EQ(TileCells(), expected);
  EXPECT_FALSE(Debug::Contains(LogLevel::Warning, kScrollWarning));
}

TEST_F(LevelScrollerTest, TheHeroBelongsToTheNearestCellAndHalfWayToTheGreater) {
  // The cell is position over tile size with halves rounding up: 2.0 / 4 = 0.5 gives column 1, but
  // -2.0 / 4 = -0.5 gives 0, where rounding away from zero would give -1.
  struct Case {
    Vector3 position;
    std::set<int> columns;
    std::set<int> rows;
  };
  // Tiles are 4 wide and 2 high.
  const std::vector<Case> cases = {
      {{1.99f, 0.0f}, {-1, 0, 1}, {-1, 0, 1}},  {{2.0f, 0.0f}, {0, 1, 2}, {-1, 0, 1}},
      {{-2.5f, 0.0f}, {-2, -1, 0}, {-1, 0, 1}}, {{-2.0f, 0.0f}, {-1, 0, 1}, {-1, 0, 1}},
      {{0.0f, 0.99f}, {-1, 0, 1}, {-1, 0, 1}},  {{0.0f, 1.0f}, {-1, 0, 1}, {0, 1, 2}},
      {{0.0f, -1.5f}, {-1, 0, 1}, {-2, -1, 0}},
  };
  for (const Case& c : cases) {
    // Lays the tiles back on their starting cells, so a case does not inherit the shift of the one
    // before.
    scroller->CreateTiles();

    playerMoved.RaiseEvent(c.position);

    std::set<int> columns;
    std::set<int> rows;
    for (const Vector2Int cell : TileCells()) {
      columns.insert(cell.x);
      rows.insert(cell.y);
    }
    EXPECT_EQ(columns, c.columns) << "hero at (" << c.position.x << ", " << c.position.y << ")";
    EXPECT_EQ(rows, c.rows) << "hero at (" << c.position.x << ", " << c.position.y << ")";
  }
}

TEST_F(LevelScrollerTest, ADiagonalStepFillsTheFarCornerWithTheFirstFreeTileAndWarns) {
  // The block around cell (1, 1) lacks five cells. Four share a row or a column with a tile left
  // behind; (2, 2) shares neither, since the starting tiles reach just to row 1 and column 1.
  playerMoved.RaiseEvent({4.0f, 2.0f, 0.0f});

  EXPECT_TRUE(Debug::Contains(LogLevel::Warning, kScrollWarning));
  EXPECT_TRUE(BlockCovered({1, 1}));
  EXPECT_EQ(TileCells()[0], (Vector2Int{2, 2})) << "tile 0, the first free one, fills the corner gap";
}

TEST_F(LevelScrollerTest, ARestartLaysTheSelectedWorldsTilesAfresh) {
  playerMoved.RaiseEvent({8.0f, 0.0f, 0.0f});
  // A copy of the references, since the restart gives the scroller a new list.
  const std::vector<Ref<GameObject>> oldTiles = scroller->Tiles();
  // The world is selected first because the restart lays the tiles of the one selected at that
  // moment.
  controller->StartLevel(2);

  levelRestarted.RaiseEvent();
  // A frame passes so that the old tiles are gone before their references and the holder's child
  // count are checked.
  engine.Step();

  for (const Ref<GameObject>& tile : oldTiles) EXPECT_FALSE(tile.IsAlive()) << "the last run's tiles are gone";
  ASSERT_EQ(scroller->Tiles().size(), worlds[2]->LevelTiles.size());
  // The new tiles lie around cell (0, 0), although the hero was last seen in column 2.
  EXPECT_EQ(TileCells(), StartingCells(*worlds[2]));
  EXPECT_EQ(holder->transform().childCount(), worlds[2]->LevelTiles.size());
}

TEST_F(LevelScrollerTest, AWalkKeepsTheBlockCoveredWhereverTheHeroGoes) {
  // The hero moves at most one cell per move step, straight or diagonally.
  const std::vector<Vector3> path = {{4, 0},  {8, 0},  {8, 2},  {8, 4},  {4, 6},  {0, 6},
                                     {-4, 4}, {-8, 2}, {-8, 0}, {-8, -2}, {-4, -4}, {0, -4}};
  // The tiles are not laid again between points, so a slip at one step would carry into the next.
  for (const Vector3 position : path) {
    playerMoved.RaiseEvent(position);
    // Path points are whole multiples of the tile size, so the cast needs no rounding: (-8, 2) is
    // cell (-2, 1).
    const Vector2Int hero{static_cast<int32_t>(position.x / 4.0f), static_cast<int32_t>(position.y / 2.0f)};
    EXPECT_TRUE(BlockCovered(hero)) << "hero at (" << position.x << ", " << position.y << ")";
  }
}

}  // namespace
}  // namespace hb
