// One call puts the class-wide state of every class back as a fresh process has it: the classes register their
// resets beside their statics, and ClassState::ResetAll runs them all.
#include "frame/class_state.hpp"
#include "presentation/damage_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "enemies/enemy_controller.hpp"
#include "frame/game_controller.hpp"
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/text_renderer.hpp"
#include "player/character.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "services/ads_controller.hpp"
#include "skills/skill_manager.hpp"
#include "skills/weapons_controller.hpp"
#include "ui/level_on_screen_text_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

// One class's class-wide state: how a run changes it, and whether it holds its first values.
struct ClassWide {
  std::string className;
  std::function<void()> change;
  std::function<bool()> atFirstValues;
};

bool ReportsMissingArt(const std::string& name) {
  Debug::Clear();
  ui::UISprite(name);
  return Debug::Entries().size() == 1;
}

TEST(ClassState, ResetAllPutsEveryClassWideValueBackToItsFirstValue) {
  Engine engine;
  Character knight("Knight");
  LevelController looseLevel;  // stands in for the controller in use

  // Controllers that keep the one in use take it when they wake, the floating texts' when it starts.
  const std::vector<ClassWide> classes = {
      {"GameController", [] { GameController::AllLevelsUnlockedDebugOption = true; },
       [] { return !GameController::AllLevelsUnlockedDebugOption; }},
      {"LevelController",
       [&looseLevel] {
         LevelController::bestTimes["World01"] = 42.0f;
         LevelController::LevelTimer = 12.0f;
         LevelController::LevelEnemiesKilled = 3;
         LevelController::LevelRunning = true;
         LevelController::LastLevelWon = true;
         LevelController::Instance = &looseLevel;
       },
       [] {
         return LevelController::bestTimes.empty() && LevelController::LevelTimer == 0.0f &&
                LevelController::LevelEnemiesKilled == 0 && !LevelController::LevelRunning &&
                !LevelController::LastLevelWon && LevelController::Instance == nullptr;
       }},
      {"PlayerController",
       [] {
         PlayerController::Attack.AddModifier(Modifier("Sword", "Skill", ModifierType::Base, 3.0f));
         PlayerController::playerStatistics = PlayerController::AllStatistics();
         PlayerController::currentLevel = 4;
         PlayerController::currentLevelExp = 7;
         PlayerController::currentRankProgress = 9;
         PlayerController::currentGold = 55;
         PlayerController::SetCurrentRank(3);
       },
       [] {
         return PlayerController::Attack.Modifiers().empty() && PlayerController::Attack.GetValue() == 5.0f &&
                PlayerController::playerStatistics[0] == nullptr && PlayerController::CurrentLevel() == 1 &&
                PlayerController::CurrentExp() == 0 && PlayerController::currentRankProgress == 0 &&
                PlayerController::CurrentGold() == 0 && PlayerController::CurrentRank() == 1;
       }},
      {"PlayerMovementController",
       [] {
         PlayerMovementController::PlayerPosition = {1.0f, 2.0f, 0.0f};
         PlayerMovementController::PlayerProjectileSpawnPosition = {1.5f, 2.0f, 0.0f};
         PlayerMovementController::MovementAllowed = false;
       },
       [] {
         return PlayerMovementController::PlayerPosition == Vector3{} &&
                PlayerMovementController::PlayerProjectileSpawnPosition == Vector3{} &&
                PlayerMovementController::MovementAllowed;
       }},
      {"PlayerSpawnController", [&knight] { PlayerSpawnController::SelectedCharacter = &knight; },
       [] { return PlayerSpawnController::SelectedCharacter == nullptr; }},
      {"EnemyController",
       [] {
         EnemyController::enemies.emplace();
         EnemyController::EnemyMovementAllowed = false;
       },
       [] { return !EnemyController::enemies && EnemyController::EnemyMovementAllowed; }},
      {"SkillManager", [] { CreateObject("SkillManager").AddComponent<SkillManager>(); },
       [] { return SkillManager::instance == nullptr; }},
      {"WeaponsController",
       [] {
         WeaponsController::isWeaponShown = false;
         WeaponsController::newlyAcquiredSkills.emplace();
       },
       [] { return WeaponsController::isWeaponShown && !WeaponsController::newlyAcquiredSkills; }},
      {"AdsController", [] { CreateObject("AdsController").AddComponent<AdsController>(); },
       [] { return AdsController::instance.Get() == nullptr; }},
      {"AudioController", [] { CreateObject("AudioController").AddComponent<AudioController>(); },
       [] { return AudioController::instance == nullptr; }},
      {"CameraController", [] { CreateObject("CameraController").AddComponent<CameraController>(); },
       [] { return CameraController::cameraControllerReference == nullptr; }},
      {"DamageNumbers",
       [&engine] {
         CreateObject("Texts").AddComponent<LevelOnScreenTextController>().textElementTemplate = {
             "Text", [](GameObject& root) { root.AddComponent<TextRenderer>(); }};
         engine.Step();
       },
       [] { return DamageNumbers::Current() == nullptr; }},
      {"UIController", [] { CreateObject("UIController").AddComponent<UIController>(); },
       [] { return UIController::Instance() == nullptr; }},
      // Missing interface art is reported once: after the reset, once again.
      {"ui::MissingArt", [] { ui::UISprite("art_not_drawn_yet"); },
       [] { return ReportsMissingArt("art_not_drawn_yet"); }},
  };

  const std::vector<std::string> registered = ClassState::Classes();
  EXPECT_TRUE(std::is_sorted(registered.begin(), registered.end()));
  for (const ClassWide& c : classes) {
    c.change();
    ASSERT_FALSE(c.atFirstValues()) << c.className << " did not change";
    EXPECT_NE(std::find(registered.begin(), registered.end(), c.className), registered.end())
        << c.className << " is not registered";
  }

  ClassState::ResetAll();

  for (const ClassWide& c : classes) EXPECT_TRUE(c.atFirstValues()) << c.className;
}

}  // namespace
}  // namespace hb
