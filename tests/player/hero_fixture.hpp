#pragma once
// A small run for the hero's tests: the hero's channels, two heroes built in code, and the player, movement and
// spawn controllers wired to them as the scene wires them. Every test starts from a clean process.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "enemies/enemy_controller.hpp"
#include "frame/event_channels.hpp"
#include "level/level_controller.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "player/character.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb::test {

// What the hero's channels carried, in order.
struct ChannelLog {
  std::vector<std::pair<int, int>> hp;
  std::vector<std::pair<int, int>> exp;
  std::vector<int> levelUps;
  std::vector<int> gold;
  std::vector<Vector3> moved;
  int died = 0;

  void OnHP(int current, int max) { hp.emplace_back(current, max); }
  void OnExp(int current, int needed) { exp.emplace_back(current, needed); }
  void OnLevelUp(int level) { levelUps.push_back(level); }
  void OnGold(int total) { gold.push_back(total); }
  void OnMoved(Vector3 position) { moved.push_back(position); }
  void OnDied() { ++died; }
};

// Where the hero's projectiles start, relative to the hero.
inline constexpr Vector3 kSpawnPointOffset{0.3f, 0.2f, 0.0f};
// The template's pickup zone, deliberately unlike the base "AttractionRange" of 0.3.
inline constexpr float kTemplateAttractionRadius = 1.5f;

class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ListenToChannels();
    for (Character* character : {&knight, &rogue}) {
      character->CharacterTemplate = HeroTemplate(character->name);
      character->NameLocalizationKey = character->name;
    }
  }

  // The controllers of the scene, started by one frame. The movement controller sits below the player
  // controller and is there first, as in a loaded scene, so the player controller finds it at creation.
  void StartControllers() {
    GameObject& playerObject = CreateObject("PlayerController");
    GameObject& movementObject = CreateObject("PlayerMovementController", &playerObject.transform());
    movement = &movementObject.AddComponent<PlayerMovementController>();
    movement->LevelCompleted = &levelCompleted;
    movement->LevelMovementChannel = &levelMovement;
    movement->PlayerMovedChannel = &playerMoved;
    movement->LevelRestarted = &levelRestarted;
    movement->PlayerDiedEvent = &playerDied;
    movement->DirectionIndicator = &CreateObject("DirectionIndicator");
    spawner = &CreateObject("PlayerSpawnController").AddComponent<PlayerSpawnController>();
    spawner->characters = {&knight, &rogue};
    player = &AddPlayerController(playerObject);
    engine.Step();
  }

  PlayerController& AddPlayerController(GameObject& object) {
    PlayerController& controller = object.AddComponent<PlayerController>();
    controller.PlayerDamagedEvent = &playerDamaged;
    controller.PlayerHPChangedEvent = &playerHPChanged;
    controller.PlayerDiedEvent = &playerDied;
    controller.LevelVictoryEvent = &levelCompleted;
    controller.LevelRestartedEvent = &levelRestarted;
    controller.PlayerExpGainedEvent = &playerExpGained;
    controller.PlayerLevelUpEvent = &playerLevelUp;
    controller.ExperienceCollectedEvent = &experienceCollected;
    controller.PlayerGoldChangedEvent = &playerGoldChanged;
    return controller;
  }

  // Controllers started, the first hero spawned and started, and the log of the start-up forgotten.
  void StartRunWithHero() {
    StartControllers();
    PlayerSpawnController::Spawn(&knight);
    engine.Step();
    log = {};
  }

  CharacterGO& Hero() const { return *PlayerSpawnController::SpawnedCharacter; }
  Vector3 HeroPosition() const { return Hero().transform().position(); }
  AnimationController& HeroAnimator() const { return *Hero().MyAnimator(); }
  bool Playing(const std::string& key) const { return !HeroAnimator().IsAnimationNotPlaying(key); }

  // A Base modifier: the statistic's base value plus `value`.
  static void RaiseStatistic(const std::string& statistic, float value) {
    PlayerController::AddStatisticModifier(statistic, Modifier(statistic + " test", "Test", ModifierType::Base, value));
  }

  // Channels first, so that they outlive the scene objects listening to them.
  VoidEventChannelSO levelCompleted{"LevelCompleted"};
  VoidEventChannelSO levelRestarted{"LevelRestarted"};
  VoidEventChannelSO playerDied{"PlayerDied"};
  IntEventChannelSO playerDamaged{"PlayerDamaged"};
  TwoIntEventChannelSO playerHPChanged{"PlayerHPChanged"};
  TwoIntEventChannelSO playerExpGained{"PlayerExpGained"};
  IntEventChannelSO playerLevelUp{"PlayerLevelUp"};
  IntEventChannelSO experienceCollected{"ExperienceCollected"};
  IntEventChannelSO playerGoldChanged{"PlayerGoldChanged"};
  Vector3EventChannelSO levelMovement{"LevelMovement"};
  Vector3EventChannelSO playerMoved{"PlayerMoved"};
  ChannelLog log;

  // The hero's animations: at 60 engine frames a second, each sprite of an 8-per-second sequence shows for
  // 8 frames, so "Attack" and "Death" last about half a second.
  std::array<Sprite, 4> sprites{};
  const FrameAnimationSO idle{"Idle", {&sprites[0], &sprites[1]}, 8.0f, true};
  const FrameAnimationSO walk{"Movement", {&sprites[1], &sprites[2]}, 8.0f, true};
  const FrameAnimationSO swing{"Attack", {&sprites[0], &sprites[1], &sprites[2], &sprites[3]}, 8.0f, false};
  const FrameAnimationSO hurt{"Damaged", {&sprites[3], &sprites[0]}, 8.0f, false};
  const FrameAnimationSO death{"Death", {&sprites[3], &sprites[2], &sprites[1], &sprites[0]}, 8.0f, false};

  Character knight{"Knight"};
  Character rogue{"Rogue"};

  Engine engine;
  PlayerController* player = nullptr;
  PlayerMovementController* movement = nullptr;
  PlayerSpawnController* spawner = nullptr;

 private:
  void ListenToChannels() {
    playerHPChanged.OnEventRaised.Add(&log, &ChannelLog::OnHP);
    playerExpGained.OnEventRaised.Add(&log, &ChannelLog::OnExp);
    playerLevelUp.OnEventRaised.Add(&log, &ChannelLog::OnLevelUp);
    playerGoldChanged.OnEventRaised.Add(&log, &ChannelLog::OnGold);
    playerMoved.OnEventRaised.Add(&log, &ChannelLog::OnMoved);
    playerDied.OnEventRaised.Add(&log, &ChannelLog::OnDied);
  }

  // Root: CharacterGO, a dynamic body and its circle. Children: the mirrored picture with the animator, the
  // pickup attraction zone and the projectile spawn point.
  ObjectTemplate HeroTemplate(const std::string& name) {
    return {name, [this](GameObject& root) {
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
              root.AddComponent<CircleCollider2D>(0.25f);

              GameObject& rotatable = root.scene().CreateObject("Rotatable", &root.transform());
              SpriteRenderer& picture = rotatable.AddComponent<SpriteRenderer>();
              AnimationController& animator = rotatable.AddComponent<AnimationController>();
              for (const FrameAnimationSO* animation : {&idle, &walk, &swing, &hurt, &death}) {
                AnimationSetup setup;
                setup._animationSetups.push_back({&picture, animation});
                animator._animations[animation->name] = setup;
              }

              GameObject& zone = root.scene().CreateObject("AttractionZone", &root.transform());
              CircleCollider2D& zoneCollider = zone.AddComponent<CircleCollider2D>(kTemplateAttractionRadius);
              zoneCollider.SetTrigger(true);

              GameObject& spawnPoint = root.scene().CreateObject("ProjectileSpawnPont", &root.transform());
              spawnPoint.transform().SetLocalPosition(kSpawnPointOffset);

              CharacterGO& hero = root.AddComponent<CharacterGO>();
              hero.Rotatable = &rotatable;
              hero.AttractionZoneCollider = &zoneCollider;
              hero.ProjectileSpawnPont = &spawnPoint;
            }};
  }
};

}  // namespace hb::test
