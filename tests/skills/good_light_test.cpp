/*
 * Follows the aura from the pick of its skill to its hiding and return: how its scale tracks the
 * skill's statistic, whom its pulses hurt and by how much, and when its glow animates. The tests
 * start a run, take the skill and let game time pass, because damage lands once per one-second
 * delay. The expected damage rests on the hero's starting attack of 5.
 */
#include "skills/good_light_controller.hpp"

#include <gtest/gtest.h>

#include "skills/player_good_light_animation.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class GoodLightTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    lightSkill = &AddSkillRecord("GoodLight", SkillType::Blue, "GoodLight", {1.0f, 1.5f});
  }

  AnimationController& AuraAnimator() const { return *Aura().GetComponent<AnimationController>(); }

  SkillSO* lightSkill = nullptr;
};

// The dog stands 0.6 below the hero, inside the aura's radius of 1 from the first level on, so its
// full health shows that allies are spared and not merely out of reach.
TEST_F(GoodLightTest, TheAuraIsDrawnAtTheStatisticsScaleAndItsAreaGrowsWithIt) {
  StartRun();
  // Just beyond the aura at scale 1 (left of the hero, away from the axe), well inside at 1.5.
  Enemy& nearby = SpawnEnemy(grunt, {-(kAuraRadius + 0.3f), 0.0f, 0.0f});
  Enemy& ally = SpawnEnemy(dog, {0.0f, -0.6f, 0.0f});

  TakeSkill(*lightSkill);
  EXPECT_TRUE(Aura().activeSelf());
  EXPECT_EQ(Aura().transform().localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
  RunSeconds(1.1);
  EXPECT_EQ(nearby.CurrentHP(), grunt.MaxHP);

  TakeSkill(*lightSkill);
  EXPECT_EQ(Aura().transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  RunSeconds(1.0);
  EXPECT_EQ(nearby.CurrentHP(), grunt.MaxHP - 2);
  EXPECT_EQ(ally.CurrentHP(), dog.MaxHP);
}

// An attack of 5 gives 5 * 0.4 = 2; raised by 7 it gives 12 * 0.4 = 4.8, and the fraction is
// dropped, leaving 4.
TEST_F(GoodLightTest, APulseDealsFortyPercentOfTheAttackEverySecond) {
  struct Case {
    float attackRaise;
    int perPulse;
  };
  StartRun();
  for (const Case c : {Case{0.0f, 2}, Case{7.0f, 4}}) {
    SCOPED_TRACE(c.perPulse);
    PlayerController::AddStatisticModifier("Attack", Modifier("raise", "Test", ModifierType::Base, c.attackRaise));
    TestChest& chest = PlaceChest({-0.5f, 0.0f, 0.0f});
    TakeSkill(*lightSkill);
    RunSeconds(3.3);
    EXPECT_EQ(chest.hits, (std::vector<int>{c.perPulse, c.perPulse, c.perPulse}));
    Destroy(chest.gameObject());
    // The restart takes the skill back to level 0, so the next case starts from its first level
    // again.
    levelRestarted.RaiseEvent();
  }
}

TEST_F(GoodLightTest, APulseWithNothingInsideHurtsNothingAndShowsNoNumber) {
  StartRun();
  TestChest& farAway = PlaceChest({-3.0f, 0.0f, 0.0f});
  TakeSkill(*lightSkill);
  RunSeconds(2.1);
  EXPECT_TRUE(farAway.hits.empty());
  EXPECT_EQ(numbers->ActiveCount(), 0);
}

TEST_F(GoodLightTest, TheGlowPlaysWhileTheAuraIsShownAndStartsAgainWhenItReturns) {
  StartRun();
  EXPECT_FALSE(GoodLightController::AuraShown());
  TakeSkill(*lightSkill);
  EXPECT_TRUE(GoodLightController::AuraShown());
  EXPECT_FALSE(AuraAnimator().IsAnimationNotPlaying("Idle"));

  WeaponsController::HideWeapon();
  EXPECT_FALSE(GoodLightController::AuraShown());
  EXPECT_TRUE(AuraAnimator().IsAnimationNotPlaying("Idle"));

  WeaponsController::ShowWeapon();
  EXPECT_TRUE(Aura().activeSelf());
  engine.StepFrames(20);  // past the first frames of the loop
  EXPECT_FALSE(AuraAnimator().IsAnimationNotPlaying("Idle"));
}

}  // namespace
}  // namespace hb::test
