#pragma once
// A fresh process and engine with three small worlds, the run's channels and a level controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_controller.hpp"
#include "frame/event_channels.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/engine.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"

namespace hb::test {

// Ground tiles are wider than tall, so a mix-up of width and height shows.
inline constexpr Vector2 kTileSize{4.0f, 2.0f};

// Tiles on the cells from (-half, -half) to (half, half), bottom row first, left to right.
inline std::vector<LevelTile> SquareOfTiles(int half) {
  std::vector<LevelTile> tiles;
  for (int32_t y = -half; y <= half; ++y) {
    for (int32_t x = -half; x <= half; ++x) tiles.push_back({ObjectTemplate{"Tile", nullptr}, {x, y}, true});
  }
  return tiles;
}

class LevelRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // World01 is open from the start; World03 lays a bigger ground than the others.
    AddWorld("World01", true, 100, SquareOfTiles(1));
    AddWorld("World02", false, 200, SquareOfTiles(1));
    AddWorld("World03", false, 300, SquareOfTiles(2));
  }

  LevelSO& AddWorld(const std::string& id, bool unlockedAtStart, int reward, std::vector<LevelTile> tiles) {
    auto world = std::make_unique<LevelSO>(id);
    world->LevelID = id;
    world->UnlockedAtStart = unlockedAtStart;
    world->SingleTileSize = kTileSize;
    world->LevelTiles = std::move(tiles);
    world->LevelVictoryTime = kVictoryTime;
    world->LevelCoinsReward = reward;
    worlds.push_back(std::move(world));
    return *worlds.back();
  }

  // The controller on its own object, started by one frame.
  LevelController& AddLevelController() {
    LevelController& controller = CreateObject("LevelController").AddComponent<LevelController>();
    controller.LevelCompleted = &levelCompleted;
    controller.LevelRestarted = &levelRestarted;
    controller.PlayerDiedEvent = &playerDied;
    controller.EnemyDiedEvent = &enemyDied;
    for (const auto& world : worlds) controller.gameLevels.push_back(world.get());
    engine.Step();
    return controller;
  }

  static constexpr float kVictoryTime = 1.0f;

  // Records and channels outlive the engine: components leave the channels when the scene goes.
  std::vector<std::unique_ptr<LevelSO>> worlds;
  VoidEventChannelSO levelCompleted{"LevelCompleted"};
  VoidEventChannelSO levelRestarted{"LevelRestarted"};
  VoidEventChannelSO playerDied{"PlayerDied"};
  EnemyEventChannelSO enemyDied{"EnemyDied"};
  Vector3EventChannelSO playerMoved{"PlayerMoved"};
  Engine engine;
};

}  // namespace hb::test
