/*
 * Covers the dog that the ShibaInu skill summons: the first level brings it, later levels only
 * change the attack on its shared template, and a new run clears it so it can be summoned again.
 * Picks go through the selection channel, which both the skill manager and the summons listen to.
 */
#include "skills/summons_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class SummonsTest : public WeaponsTest {
 protected:
  // The picks arrive through the level-up screen's channel, a little apart, as a player makes them.
  void Pick(SkillSO& skill) {
    // Longer than the 0.2 s within which the skill manager drops a second pick.
    RunSeconds(0.3);
    skillSelected.RaiseEvent(&skill);
  }

  static std::vector<Enemy*> Allies() {
    std::vector<Enemy*> allies;
    if (!EnemyController::enemies) return allies;
    for (Enemy* enemy : *EnemyController::enemies) {
      if (enemy->IsAlly()) allies.push_back(enemy);
    }
    return allies;
  }
};

TEST_F(SummonsTest, TheFirstLevelBringsOneDogAndEveryLevelSetsItsBite) {
  SkillSO& shiba = AddSkillRecord("ShibaInu", SkillType::Green, "ShibaInu", {1.0f, 1.5f, 2.0f});
  StartRun();
  // Away from the origin, so a dog left at a default position would be noticed.
  Hero().transform().SetPosition({2.0f, 1.0f, 0.0f});
  PlayerMovementController::PlayerPosition = {2.0f, 1.0f, 0.0f};

  Pick(shiba);
  ASSERT_EQ(Allies().size(), 1u);
  EXPECT_EQ(Allies()[0]->transform().position(), (Vector3{2.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(dog.Attack, 1.0f);

  Pick(shiba);
  Pick(shiba);
  EXPECT_EQ(Allies().size(), 1u);
  EXPECT_FLOAT_EQ(dog.Attack, 2.0f);
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Gained Shiba Inu at level (summon)1"));
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Gained Shiba Inu at level (summon)3"));
}

// The summons hear the second tap too, and find the skill still at level 1. Level 1 alone
// therefore can't be the signal to spawn, or two dogs would appear.
TEST_F(SummonsTest, ADoubleTapOnTheDogBringsOneDogAndANewRunMayBringAnother) {
  SkillSO& shiba = AddSkillRecord("ShibaInu", SkillType::Green, "ShibaInu", {1.0f, 1.5f});
  StartRun();
  RunSeconds(0.3);
  skillSelected.RaiseEvent(&shiba);
  skillSelected.RaiseEvent(&shiba);  // the same frame: the skill manager drops it, the level stays 1
  EXPECT_EQ(shiba.SkillLevel, 1);
  EXPECT_EQ(Allies().size(), 1u);

  levelRestarted.RaiseEvent();
  // Gives the horde some frames to remove the old dog before the count.
  RunSeconds(0.1);
  EXPECT_TRUE(Allies().empty()) << "the old dog goes with the horde";
  Pick(shiba);
  EXPECT_EQ(Allies().size(), 1u);
}

TEST_F(SummonsTest, OtherSkillsBringNoDog) {
  SkillSO& might = AddSkillRecord("Might", SkillType::Red, "Attack", {1.0f});
  StartRun();
  const float biteBefore = dog.Attack;
  Pick(might);
  EXPECT_TRUE(Allies().empty());
  EXPECT_EQ(dog.Attack, biteBefore);
  EXPECT_FALSE(Debug::Contains(LogLevel::Info, "Gained Shiba Inu"));
}

}  // namespace
}  // namespace hb::test
