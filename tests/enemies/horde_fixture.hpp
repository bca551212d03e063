#pragma once
// A small run for the horde's tests: one world with its waves, the level camera, the enemy holder, the
// channels, and enemy kinds built in code (Enemy, a dynamic body, a box collider, an animator with the four
// animations, a visuals child). The controller starts on the first frame after StartRun().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/event_channels.hpp"
#include "frame/layers.hpp"
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/camera.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/localization.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb::test {

// An enemy kind's object as an editor template carries it: tag, body, box, pictures and the four animations.
inline ObjectTemplate EnemyTestBody(const std::string& name, const FrameAnimationSO& movement,
                                    const FrameAnimationSO& idle, const FrameAnimationSO& damaged,
                                    const FrameAnimationSO& death) {
  return {name, [&movement, &idle, &damaged, &death](GameObject& root) {
            root.tag = kEnemyTag;
            Enemy& enemy = root.AddComponent<Enemy>();
            root.AddComponent<Rigidbody2D>();
            root.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
            GameObject& visuals = CreateObject("Visuals", &root.transform());
            SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
            AnimationController& animator = root.AddComponent<AnimationController>();
            const std::pair<const char*, const FrameAnimationSO*> keyed[] = {
                {"Movement", &movement}, {"Idle", &idle}, {"Damaged", &damaged}, {"Death", &death}};
            for (const auto& [key, sequence] : keyed) animator._animations[key]._animationSetups.push_back({&renderer, sequence});
            enemy.myAnimator = &animator;
            enemy.enemyVisualsObject = &visuals;
          }};
}

// Hears a channel and keeps what it carried.
template <class T>
struct Heard {
  std::vector<T> values;
  void On(T value) { values.push_back(value); }
};

class HordeTest : public ::testing::Test {
 protected:
  // 8 sprites per second: each shows for 8 engine frames, so the death (4 sprites) takes 32.
  static constexpr float kAnimationSpeed = 8.0f;
  static constexpr int kDeathFrames = 32;

  void SetUp() override {
    world.LevelSpawnPatterns = {&firstWave};
    firstWave.Enemies = {&grunt};
    firstWave.SpawnEndTime = 1000.0f;
    firstWave.EnemiesPerSecond = 0.0f;
    levelController.gameLevels = {&world};
    LevelController::Instance = &levelController;

    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraController.levelCamera = &camera;
    CameraController::cameraControllerReference = &cameraController;

    grunt.EnemyBody = Body("Grunt");
    grunt.MaxHP = 10;
    grunt.Speed = 2.0f;
  }

  // An enemy kind's object: what an editor template would carry.
  ObjectTemplate Body(const std::string& name) { return EnemyTestBody(name, movement, idle, damaged, death); }

  // The controller, wired as the scene assembly wires it; it runs its run start on the next frame.
  EnemyController& StartRun() {
    GameObject& object = CreateObject("EnemyController");
    EnemyController& created = object.AddComponent<EnemyController>();
    created.LevelCompleted = &levelCompleted;
    created.LevelRestarted = &levelRestarted;
    created.PlayerDamagedEvent = &playerDamaged;
    created.EnemyDiedEvent = &enemyDied;
    created.enemyHolder = &holder.transform();
    LevelController::LevelRunning = true;
    engine.Step();
    return created;
  }

  // One frame of the run: the clock moves on by the frame, as the level controller moves it.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      LevelController::LevelTimer += 1.0f / 60.0f;
      engine.Step();
    }
  }

  void RunUntilClock(float clock) {
    while (LevelController::LevelTimer < clock) RunFrames(1);
  }

  std::size_t HordeSize() const { return EnemyController::enemies ? EnemyController::enemies->size() : 0; }

  static bool Playing(const Enemy& enemy, const std::string& key) {
    return !enemy.myAnimator->IsAnimationNotPlaying(key);
  }

  // Data records outlive the engine, as assets outlive the scene.
  VoidEventChannelSO levelCompleted{"LevelCompleted"};
  VoidEventChannelSO levelRestarted{"LevelRestarted"};
  IntEventChannelSO playerDamaged{"PlayerDamaged"};
  EnemyEventChannelSO enemyDied{"EnemyDied"};
  Sprite sprite;
  const FrameAnimationSO movement{"movement", {&sprite, &sprite}, kAnimationSpeed, true};
  const FrameAnimationSO idle{"idle", {&sprite, &sprite}, kAnimationSpeed, true};
  const FrameAnimationSO damaged{"damaged", {&sprite, &sprite}, kAnimationSpeed, false};
  const FrameAnimationSO death{"death", {&sprite, &sprite, &sprite, &sprite}, kAnimationSpeed, false};
  EnemyTemplateSO grunt{"Grunt"};
  EnemyConstantSpawnPatternSO firstWave{"FirstWave"};
  LevelSO world{"World01"};
  LevelController levelController;
  CameraController cameraController;

  Engine engine;
  GameObject& cameraObject = CreateObject("LevelCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& holder = CreateObject("EnemyHolder");
};

}  // namespace hb::test
