#include "skills/axe_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/time.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class AxeTest : public WeaponsTest {
 protected:
  // Steps until the axe swings (its area comes on); the number of frames that took, or -1 after `limit`.
  int FramesUntilSwing(int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Step();
      if (WeaponAoE().activeSelf()) return frame;
    }
    return -1;
  }

  int SwingSounds() const {
    return audio->CountOf("AxeFling01") + audio->CountOf("AxeFling02") + audio->CountOf("AxeFling03");
  }

  // The damage numbers on screen now.
  std::vector<std::string> ShownNumbers() {
    std::vector<std::string> shown;
    for (const TextRenderer* text : engine.scene().FindComponents<TextRenderer>()) {
      if (text->gameObject().activeInHierarchy()) shown.push_back(text->text);
    }
    return shown;
  }
};

TEST_F(AxeTest, TheCooldownClimbsEveryFrameAndTheAxeSwingsOnceTheDelayHasPassed) {
  StartRun();
  cooldowns.values.clear();
  const int frames = FramesUntilSwing();

  // One second at 60 frames: the 60th frame's summed frame times land a hair either side of it.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 61);
  ASSERT_EQ(cooldowns.values.size(), static_cast<std::size_t>(frames));
  EXPECT_EQ(cooldowns.values.front(), 1);
  for (std::size_t i = 1; i < cooldowns.values.size(); ++i) {
    const int step = cooldowns.values[i] - cooldowns.values[i - 1];
    EXPECT_TRUE(step == 1 || step == 2) << "frame " << i << ": " << step;
  }
  EXPECT_GE(cooldowns.values.back(), 100);
  EXPECT_EQ(axe->CurrentTimer(), 0.0f);
  EXPECT_EQ(SwingSounds(), 1);
  EXPECT_TRUE(Playing("Attack"));

  // The area goes again when the swing's animation has played out; the cooldown starts over.
  RunSeconds(0.6);
  EXPECT_FALSE(WeaponAoE().activeSelf());
  EXPECT_FALSE(Playing("Attack"));
  EXPECT_EQ(cooldowns.values[static_cast<std::size_t>(frames)], 1);
}

TEST_F(AxeTest, OnlyWhatIsInsideTheAreaATenthOfASecondAfterTheSwingStartsIsHit) {
  StartRun();
  RaiseStatistic("Attack", 2.9f);  // 7.9: a hit of 7
  const Vector3 center = Hero().transform().position() + kAxeAreaCenter;
  // Apart from each other, so no two bodies push.
  Enemy& stays = SpawnEnemy(grunt, center + Vector3{-0.3f, -0.3f, 0.0f});
  Enemy& leaves = SpawnEnemy(grunt, center + Vector3{0.3f, 0.3f, 0.0f});
  Enemy& arrivesLate = SpawnEnemy(grunt, {center.x, center.y + 3.0f, 0.0f});
  ASSERT_NE(FramesUntilSwing(), -1);

  engine.StepFrames(3);  // 0.05 s
  leaves.transform().SetPosition({center.x, center.y - 3.0f, 0.0f});
  engine.StepFrames(9);  // 0.2 s
  arrivesLate.transform().SetPosition(center + Vector3{-0.3f, 0.3f, 0.0f});
  engine.StepFrames(6);

  EXPECT_EQ(stays.CurrentHP(), grunt.MaxHP - 7);
  EXPECT_EQ(leaves.CurrentHP(), grunt.MaxHP);
  EXPECT_EQ(arrivesLate.CurrentHP(), grunt.MaxHP);
  EXPECT_EQ(ShownNumbers(), std::vector<std::string>{"7"});
}

TEST_F(AxeTest, NoTimerMovesWhileTheWeaponsAreHiddenOrTheLevelIsNotRunning) {
  struct Case {
    const char* what;
    std::function<void()> stop;
  };
  const std::vector<Case> cases = {
      {"the hero's first fall", [] { WeaponsController::HideWeapon(); }},
      {"the hero's death", [this] { playerDied.RaiseEvent(); }},
      {"victory", [this] { levelCompleted.RaiseEvent(); }},
      {"the level stopped", [] { LevelController::LevelRunning = false; }},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WeaponsController::ShowWeapon();
    LevelController::LevelRunning = true;
    axe->SetUp(0.0f, weapons->DamageInsideColliderFunction());
    engine.StepFrames(30);
    const float stored = axe->CurrentTimer();
    c.stop();
    cooldowns.values.clear();
    engine.StepFrames(120);
    EXPECT_EQ(axe->CurrentTimer(), stored);
    EXPECT_TRUE(cooldowns.values.empty());

    // Continuing picks the swing up where it stopped: half a second to go. (The hero's death ends in the
    // game-over pause, which a new run lifts.)
    Time::SetTimeScale(1.0f);
    WeaponsController::ShowWeapon();
    LevelController::LevelRunning = true;
    const int frames = FramesUntilSwing();
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
  }
}

TEST_F(AxeTest, AnAxeAreaLostWithItsHeroIsFoundAgainOnTheNextHero) {
  StartRun();
  ASSERT_NE(FramesUntilSwing(), -1);
  RunSeconds(0.2);
  ASSERT_TRUE(axe->axeCollider);
  rogue.CharacterTemplate = knight.CharacterTemplate;
  PlayerSpawnController::Spawn(&rogue);
  engine.Step();
  WeaponsController::ShowWeapon();
  Enemy& enemy = SpawnEnemy(grunt, Hero().transform().position() + kAxeAreaCenter);

  ASSERT_NE(FramesUntilSwing(), -1);
  RunSeconds(0.2);
  EXPECT_EQ(axe->axeCollider.Get(), Hero().WeaponAoE->GetComponent<BoxCollider2D>());
  EXPECT_EQ(enemy.CurrentHP(), grunt.MaxHP - 5);
}

}  // namespace
}  // namespace hb::test
