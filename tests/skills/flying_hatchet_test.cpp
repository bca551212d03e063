#include "skills/flying_hatchet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/time.hpp"
#include "skills/flying_hatchets_controller.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class FlyingHatchetTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    hatchetSkill = &AddSkillRecord("FlyingHatchet", SkillType::Red, "FlyingHatchets", {1.0f, 2.0f, 3.0f});
  }

  // The skill taken up to `level`, with the first volley due `untilVolley` seconds later; with 0 the first
  // hatchet is out when this returns.
  void TakeHatchets(int level, float untilVolley) {
    for (int i = 0; i < level; ++i) SkillManager::AddSkill(hatchetSkill);
    engine.Step();
    hatchets->hatchetDelay = hatchetWeapon.AttackDelay - untilVolley;
    if (untilVolley <= 0.0f) engine.Step();
  }

  std::vector<FlyingHatchet*> Flying() {
    std::vector<FlyingHatchet*> flying;
    for (FlyingHatchet* hatchet : engine.scene().FindComponents<FlyingHatchet>()) {
      if (hatchet->gameObject().activeInHierarchy() && !hatchet->Spent()) flying.push_back(hatchet);
    }
    return flying;
  }

  // The frames (counted from now) in which a hatchet left, over `frames` frames.
  std::vector<int> ThrowFrames(int frames, const std::function<void(int)>& eachFrame = {}) {
    std::vector<int> thrown;
    int before = hatchets->InFlight();
    for (int frame = 1; frame <= frames; ++frame) {
      engine.Step();
      if (eachFrame) eachFrame(frame);
      const int now = hatchets->InFlight();
      for (int i = before; i < now; ++i) thrown.push_back(frame);
      before = now;
    }
    return thrown;
  }

  SkillSO* hatchetSkill = nullptr;
};

TEST_F(FlyingHatchetTest, AVolleyThrowsTheStatisticsCountOfHatchetsAFifthOfASecondApart) {
  struct Case {
    int level;
    float extra;  // added to the statistic on top of the skill
    std::size_t thrown;
  };
  hatchetWeapon.AttackDelay = 2.0f;  // the whole volley is in the air at once
  StartRun();
  for (const Case c : {Case{1, 0.0f, 1}, Case{3, 0.0f, 3}, Case{2, 0.5f, 3}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " +" << c.extra);
    levelRestarted.RaiseEvent();
    RunSeconds(2.5);  // the last volley's hatchets are all back
    ASSERT_EQ(hatchets->InFlight(), 0);
    RaiseStatistic("FlyingHatchets", c.extra);
    TakeHatchets(c.level, 0.5f);
    const std::vector<int> thrown = ThrowFrames(90);
    ASSERT_EQ(thrown.size(), c.thrown);
    EXPECT_NEAR(thrown.front(), 30, 1);
    for (std::size_t i = 1; i < thrown.size(); ++i) EXPECT_NEAR(thrown[i] - thrown[i - 1], 12, 1);
  }
}

TEST_F(FlyingHatchetTest, ALevelTakenDuringAVolleyAlreadyCountsInIt) {
  hatchetWeapon.AttackDelay = 2.0f;
  StartRun();
  TakeHatchets(2, 0.0f);
  const std::vector<int> thrown = ThrowFrames(60, [this](int frame) {
    if (frame == 5) SkillManager::AddSkill(hatchetSkill);
  });
  EXPECT_EQ(thrown.size(), 2u);  // the first one left before the level, the other two after it
}

TEST_F(FlyingHatchetTest, AHatchetFliesThroughAlliesAndTheDyingToHitTheNearestEnemy) {
  hatchetWeapon.AttackDelay = 2.0f;
  StartRun();
  const Vector3 from = PlayerMovementController::PlayerProjectileSpawnPosition;
  Enemy& target = SpawnEnemy(grunt, from + Vector3{3.0f, 0.0f, 0.0f});
  Enemy& ally = SpawnEnemy(dog, from + Vector3{1.0f, 0.0f, 0.0f});
  Enemy& dying = SpawnEnemy(grunt, from + Vector3{2.0f, 0.0f, 0.0f});
  dying.KillEnemy();
  TakeHatchets(1, 0.0f);
  ASSERT_EQ(Flying().size(), 1u);
  FlyingHatchet& hatchet = *Flying().front();

  RunSeconds(0.5);
  EXPECT_NEAR(hatchet.transform().position().x, from.x + 0.5f * FlyingHatchet::HatchetLinerVelocity, 0.05f);
  EXPECT_NEAR(hatchet.transform().position().y, from.y, 1e-3f);
  EXPECT_EQ(hatchet.transform().localEulerAngles().y, 0.0f);  // thrown rightward: not mirrored
  EXPECT_LT(hatchet.transform().localEulerAngles().z, -300.0f);  // clockwise, 800 degrees a second
  RunSeconds(0.8);

  EXPECT_EQ(target.CurrentHP(), grunt.MaxHP - 5);
  EXPECT_EQ(ally.CurrentHP(), dog.MaxHP);
  EXPECT_EQ(dying.CurrentHP(), grunt.MaxHP);
  EXPECT_TRUE(hatchet.Spent());
  EXPECT_FALSE(hatchet.gameObject().activeSelf());
  EXPECT_EQ(numbers->ActiveCount(), 1);
}

TEST_F(FlyingHatchetTest, ThrownLeftwardAHatchetIsMirrored) {
  StartRun();
  SpawnEnemy(grunt, {-3.0f, 0.0f, 0.0f});
  TakeHatchets(1, 0.0f);
  ASSERT_EQ(Flying().size(), 1u);
  FlyingHatchet& hatchet = *Flying().front();
  EXPECT_EQ(hatchet.transform().localEulerAngles().y, 180.0f);
  const float startX = hatchet.transform().position().x;
  RunSeconds(0.25);
  EXPECT_LT(hatchet.transform().position().x, startX - 0.5f);
}

TEST_F(FlyingHatchetTest, WithNoEnemyHatchetsFlyAwayInRandomDirectionsAndComeBackAfterTheirFlightTime) {
  StartRun();
  TakeHatchets(2, 0.0f);
  const double thrownAt = Time::time();
  engine.StepFrames(13);
  const std::vector<FlyingHatchet*> flying = Flying();
  ASSERT_EQ(flying.size(), 2u);
  const Vector3 from = PlayerMovementController::PlayerProjectileSpawnPosition;
  const Vector3 first = flying[0]->targetDirection;
  const Vector3 second = flying[1]->targetDirection;
  EXPECT_NEAR(first.Magnitude(), 1.0f, 1e-4f);
  EXPECT_GT((first - second).Magnitude(), 1e-3f);
  EXPECT_NEAR(Vector3::Distance(flying[0]->transform().position(), from), 0.2f * FlyingHatchet::HatchetLinerVelocity, 0.1f);

  // The first one is back after one second of flight, give or take a frame.
  while (!flying[0]->Spent() && Time::time() < thrownAt + 2.0) engine.Step();
  EXPECT_NEAR(Time::time() - thrownAt, hatchetWeapon.AttackDelay, 1.5 / 60.0);
  EXPECT_FALSE(flying[0]->gameObject().activeSelf());
}

TEST_F(FlyingHatchetTest, TwoEnemiesMetInTheSameStepCostTheHatchetOnlyOneHit) {
  StartRun();
  const Vector3 from{0.3f, 3.2f, 0.0f};
  // Above and below the hatchet's path, each reaching into it, equally far ahead.
  Enemy& upper = SpawnEnemy(grunt, from + Vector3{1.0f, 0.275f, 0.0f});
  Enemy& lower = SpawnEnemy(grunt, from + Vector3{1.0f, -0.275f, 0.0f});
  GameObject& object = Instantiate(hatchets->flyingHatchetTemplate, from);
  int givenBack = 0;
  object.GetComponent<FlyingHatchet>()->SetUp({1.0f, 0.0f, 0.0f}, 2.0f, [&givenBack](GameObject&) { ++givenBack; });

  RunSeconds(1.0);

  const int hits = (upper.CurrentHP() < grunt.MaxHP ? 1 : 0) + (lower.CurrentHP() < grunt.MaxHP ? 1 : 0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(givenBack, 1);
}

TEST_F(FlyingHatchetTest, HatchetsOfAReplacedPoolGoBackToItAndItGoesWhenTheyAreAllBack) {
  StartRun();
  TakeHatchets(1, 0.0f);
  ASSERT_EQ(Flying().size(), 1u);
  const Ref<GameObject> old(&Flying().front()->gameObject());
  const std::weak_ptr<FlyingHatchetsController::HatchetPool> oldPool = hatchets->flyingHatchetPool;

  hatchets->SetUp(0.0f);  // a further level replaces the pool
  EXPECT_FALSE(oldPool.expired());  // the hatchet in the air holds on to it
  RunSeconds(1.1);

  EXPECT_TRUE(oldPool.expired());
  EXPECT_FALSE(old);  // destroyed with the pool it was idle in
  EXPECT_EQ(hatchets->InFlight(), 1);  // the new pool's first volley, with a hatchet of its own
}

}  // namespace
}  // namespace hb::test
