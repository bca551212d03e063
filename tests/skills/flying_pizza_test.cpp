#include "skills/flying_pizza_controller.hpp"

#include <gtest/gtest.h>

#include "platform/time.hpp"
#include "skills/flying_pizza.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class FlyingPizzaTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    pizzaSkill = &AddSkillRecord("FlyingPizza", SkillType::Green, "FlyingPizza", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
  }

  float HolderScale() const { return PizzaHolder().transform().localScale().x; }
  float HolderTurn() const { return PizzaHolder().transform().localEulerAngles().z; }

  // Runs until `seconds` after the frame the skill was taken in.
  void RunUntil(double seconds) {
    while (Time::time() < takenAt + seconds) engine.Step();
  }

  // Takes the skill `levels` times with the axe just swung, so the first cycle step is one delay away.
  void TakePizzas(int levels) {
    axe->SetUp(0.0f, weapons->DamageInsideColliderFunction());
    for (int i = 0; i < levels; ++i) SkillManager::AddSkill(pizzaSkill);
    engine.Step();
    takenAt = Time::time() - Time::deltaTime();
  }

  SkillSO* pizzaSkill = nullptr;
  double takenAt = 0.0;
};

TEST_F(FlyingPizzaTest, TheSkillsLevelIsTheNumberOfPizzasAndTheyStartUnseen) {
  StartRun();
  TakePizzas(1);
  EXPECT_TRUE(PizzaHolder().activeSelf());
  EXPECT_EQ(HolderScale(), 0.0f);
  Pizza(0).transform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});

  SkillManager::AddSkill(pizzaSkill);
  SkillManager::AddSkill(pizzaSkill);
  engine.Step();

  for (int i = 0; i < kPizzaCount; ++i) EXPECT_EQ(Pizza(static_cast<std::size_t>(i)).activeSelf(), i < 3) << i;
  EXPECT_EQ(Pizza(0).transform().localEulerAngles().z, 0.0f);
}

TEST_F(FlyingPizzaTest, ThePizzasGrowInAfterOneStepCircleUntilTheFifthAndComeBackAtTheSeventh) {
  StartRun();
  TakePizzas(2);
  struct Sample {
    double at;
    float scale;
    int step;  // the next cycle step
  };
  // Each step ends on the first frame its summed frame times reach the delay, so the cycle slips by up to a
  // frame a step; the samples sit clear of that.
  for (const Sample s : {Sample{0.9, 0.0f, 0}, Sample{1.4, 1.0f, 1}, Sample{4.9, 1.0f, 4}, Sample{5.45, 0.0f, 5},
                         Sample{6.9, 0.0f, 0}, Sample{7.45, 1.0f, 1}}) {
    RunUntil(s.at);
    EXPECT_EQ(HolderScale(), s.scale) << "at " << s.at;
    EXPECT_EQ(pizzas->CycleStep(), s.step) << "at " << s.at;
  }
}

TEST_F(FlyingPizzaTest, TheHolderTurnsAtItsSpeedAndEachPizzaHalfAsFastAgainOnlyWhileShownAndUnpaused) {
  StartRun();
  TakePizzas(2);
  RunUntil(1.5);
  const float holderBefore = HolderTurn();
  const float pizzaBefore = Pizza(0).transform().localEulerAngles().z;
  const float unseenBefore = Pizza(4).transform().localEulerAngles().z;
  engine.StepFrames(60);
  EXPECT_NEAR(HolderTurn() - holderBefore, pizzas->spinningSpeed, 0.5f);
  EXPECT_NEAR(Pizza(0).transform().localEulerAngles().z - pizzaBefore, 1.5f * pizzas->spinningSpeed, 0.5f);
  EXPECT_EQ(Pizza(4).transform().localEulerAngles().z, unseenBefore);

  Time::SetTimeScale(0.0f);
  const float pausedAt = HolderTurn();
  engine.StepFrames(30);
  EXPECT_EQ(HolderTurn(), pausedAt);
  Time::SetTimeScale(1.0f);

  // Shrinking away at the fifth step stops the turning.
  RunUntil(5.45);
  const float stoppedAt = HolderTurn();
  engine.StepFrames(30);
  EXPECT_EQ(HolderTurn(), stoppedAt);
}

TEST_F(FlyingPizzaTest, APausedGameFreezesTheGrowth) {
  StartRun();
  TakePizzas(1);
  RunUntil(1.1);
  const float grown = HolderScale();
  ASSERT_GT(grown, 0.0f);
  ASSERT_LT(grown, 1.0f);
  Time::SetTimeScale(0.0f);
  engine.StepFrames(30);
  EXPECT_EQ(HolderScale(), grown);
}

TEST_F(FlyingPizzaTest, AFallHidesThePizzasAndTheyComeBackOnANewCycleAfterContinuing) {
  StartRun();
  TakePizzas(1);
  RunUntil(2.5);
  WeaponsController::HideWeapon();
  RunUntil(4.0);
  WeaponsController::ShowWeapon();
  EXPECT_FALSE(PizzaHolder().activeSelf());
  engine.StepFrames(65);  // half a step was left at the fall: a new cycle starts within a second
  EXPECT_TRUE(PizzaHolder().activeSelf());
  EXPECT_EQ(HolderScale(), 1.0f);
  EXPECT_EQ(pizzas->CycleStep(), 1);
}

TEST_F(FlyingPizzaTest, AnEnemyStayingInsideAPizzaIsHurtOnceAndAgainWhenItComesBack) {
  axeWeapon.AttackDelay = 1000.0f;  // no swing into the way
  StartRun();
  RaiseStatistic("Attack", 1.5f);
  PizzaHolder().SetActive(true);
  for (int i = 1; i < kPizzaCount; ++i) Pizza(static_cast<std::size_t>(i)).SetActive(false);
  const Vector3 onPizza = Pizza(0).transform().position();
  Enemy& enemy = SpawnEnemy(grunt, onPizza);

  RunSeconds(0.5);
  EXPECT_EQ(enemy.CurrentHP(), grunt.MaxHP - 6);
  EXPECT_EQ(numbers->ActiveCount(), 1);

  enemy.transform().SetPosition(onPizza + Vector3{0.0f, 3.0f, 0.0f});
  RunSeconds(0.1);
  enemy.transform().SetPosition(onPizza);
  RunSeconds(0.1);
  EXPECT_EQ(enemy.CurrentHP(), grunt.MaxHP - 12);
}

}  // namespace
}  // namespace hb::test
