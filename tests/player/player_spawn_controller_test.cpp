/*
 * Checks how a hero is chosen, spawned, kept and replaced, and how its attraction zone follows the
 * range statistic. Selecting only sets SelectedCharacter; Spawn or CheckIfCharacterSpawned puts
 * the hero in the scene. The spawned hero is shared static state, so the tests read it from
 * PlayerSpawnController and count the scene's heroes to catch leftovers.
 */
#include "player/player_spawn_controller.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.hpp"
#include "player/hero_fixture.hpp"

namespace hb {
namespace {

using test::HeroTest;
using test::kSpawnPointOffset;
using test::kTemplateAttractionRadius;

class PlayerSpawnTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    StartControllers();
  }

  std::size_t HeroesInScene() { return engine.scene().FindComponents<CharacterGO>().size(); }
};

// The match is exact, letter case included: "Rogue" selects the rogue, but "rogue" falls back to
// the knight. No hero is spawned by any of these selections.
TEST_F(PlayerSpawnTest, ASavedNameSelectsThatHeroAndAnythingElseTheFirst) {
  const std::pair<std::string, Character*> cases[] = {
      {"", &knight}, {"Rogue", &rogue}, {"Knight", &knight}, {"rogue", &knight}, {"Nobody", &knight}};
  for (const auto& [saved, selected] : cases) {
    spawner->SetSelectedCharacter(saved);
    EXPECT_EQ(PlayerSpawnController::SelectedCharacter, selected) << "saved name '" << saved << "'";
  }
  EXPECT_EQ(PlayerSpawnController::SpawnedCharacter, nullptr);
}

TEST_F(PlayerSpawnTest, ANewPlayerGetsTheFirstHeroOnTheFirstPlay) {
  spawner->SetSelectedCharacter("");
  PlayerSpawnController::CheckIfCharacterSpawned();
  ASSERT_NE(PlayerSpawnController::SpawnedCharacter, nullptr);
  EXPECT_EQ(Hero().gameObject().name, "Knight");
  EXPECT_EQ(HeroPosition(), Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(PlayerMovementController::MovementAllowed);
  EXPECT_EQ(PlayerMovementController::PlayerPosition, Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(PlayerMovementController::PlayerProjectileSpawnPosition, kSpawnPointOffset);
}

// The check spawns only when no hero is there. The same pointer shows that the rogue was not
// replaced, and the count shows that no second hero was added.
TEST_F(PlayerSpawnTest, AHeroAlreadyInTheSceneIsKeptForTheNextPlay) {
  PlayerSpawnController::Spawn(&rogue);
  CharacterGO* const spawned = PlayerSpawnController::SpawnedCharacter;
  engine.Step();
  PlayerSpawnController::CheckIfCharacterSpawned();
  engine.Step();
  EXPECT_EQ(PlayerSpawnController::SpawnedCharacter, spawned);
  EXPECT_EQ(HeroesInScene(), 1u);
}

TEST_F(PlayerSpawnTest, SpawningAgainReplacesTheHeroWithAFreshOneAtTheOrigin) {
  PlayerSpawnController::Spawn(&knight);
  engine.Step();
  // The Ref can tell afterwards whether the first hero is still alive, which a plain pointer to a
  // destroyed object could not.
  const Ref<CharacterGO> first(PlayerSpawnController::SpawnedCharacter);
  Hero().transform().SetPosition({2.0f, -1.0f, 0.0f});

  PlayerSpawnController::Spawn(&knight);
  engine.Step();
  EXPECT_FALSE(first.IsAlive());
  ASSERT_NE(PlayerSpawnController::SpawnedCharacter, first.Raw());
  EXPECT_EQ(HeroesInScene(), 1u);
  EXPECT_EQ(HeroPosition(), Vector3(0.0f, 0.0f, 0.0f));

  PlayerSpawnController::Spawn(&rogue);
  engine.Step();
  EXPECT_EQ(PlayerSpawnController::SelectedCharacter, &rogue);
  EXPECT_EQ(Hero().gameObject().name, "Rogue");
  EXPECT_EQ(HeroesInScene(), 1u);
}

// Turning rotates Rotatable, which carries the animator, while the body sits on the root and so is
// not mirrored with the picture.
TEST_F(PlayerSpawnTest, TheHeroFindsItsAnimatorBelowTheRootAndItsBodyOnTheRoot) {
  PlayerSpawnController::Spawn(&knight);
  CharacterGO& hero = Hero();
  EXPECT_EQ(hero.MyAnimator(), hero.Rotatable->GetComponent<AnimationController>());
  EXPECT_EQ(hero.MyRigidbody(), hero.gameObject().GetComponent<Rigidbody2D>());
  EXPECT_EQ(hero.MyRigidbody()->bodyType(), RigidbodyType2D::Dynamic);
}

// A range of 0.2 gives a radius of 0.5, and 0.7 gives 1.0 in the test below, which fits 0.3 plus
// the range. A newly spawned hero starts from the template radius again, even though the range was
// raised before.
TEST_F(PlayerSpawnTest, TheAttractionZoneKeepsTheTemplateRadiusUntilTheRangeChanges) {
  PlayerSpawnController::Spawn(&knight);
  engine.StepFrames(5);
  EXPECT_EQ(Hero().AttractionZoneCollider->radius(), kTemplateAttractionRadius);
  RaiseStatistic("AttractionRange", 0.2f);
  EXPECT_FLOAT_EQ(Hero().AttractionZoneCollider->radius(), 0.5f);

  PlayerSpawnController::Spawn(&rogue);
  EXPECT_EQ(Hero().AttractionZoneCollider->radius(), kTemplateAttractionRadius);
}

// The radius callback joins whatever already watched the range, unlike the health refill, which replaces.
class PlayerSpawnBeforeStartTest : public HeroTest {};

TEST_F(PlayerSpawnBeforeStartTest, TheAttractionRadiusCallbackKeepsAnEarlierOne) {
  int earlierCalls = 0;
  // Set before the controllers start and a hero spawns, so it is already in place when the radius
  // callback is added.
  PlayerController::AttractionRange.onStatisticModified = [&earlierCalls] { ++earlierCalls; };
  StartControllers();
  PlayerSpawnController::Spawn(&knight);
  RaiseStatistic("AttractionRange", 0.7f);
  EXPECT_EQ(earlierCalls, 1);
  EXPECT_FLOAT_EQ(Hero().AttractionZoneCollider->radius(), 1.0f);
}

}  // namespace
}  // namespace hb
