#include "pickups/experience.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_template_so.hpp"
#include "enemies/horde_fixture.hpp"
#include "pickups/pickup_fixture.hpp"
#include "platform/time.hpp"

namespace hb::test {
namespace {

// The horde on top of the pickups' run: an enemy controller with its holder, and bats whose object carries an
// inert star on a switched-off child, as the enemies' templates carry it.
class StarTest : public PickupTest {
 protected:
  static constexpr int kDeathFrames = 16;  // two sprites at 8 a second
  // Out of the attraction zone's reach from the hero at the origin.
  static constexpr Vector3 kFarFromTheHero{5.0f, 0.0f, 0.0f};
  // Inside the zone, clear of the hero's body.
  static constexpr Vector3 kNearTheHero{1.2f, 0.0f, 0.0f};

  void SetUp() override {
    PickupTest::SetUp();
    horde = &CreateObject("EnemyController").AddComponent<EnemyController>();
    horde->LevelRestarted = &levelRestarted;
    horde->EnemyDiedEvent = &enemyDied;
    horde->enemyHolder = &holder.transform();
    EnemyController::EnemyMovementAllowed = false;
    bat.EnemyBody = BatBody(true);
    bat.StarSpawnProbability = 1.0f;
    experienceCollected.OnEventRaised.Add(&heard, &Heard<int>::On);
    engine.Step();
  }

  // The death channel belongs to this fixture and goes before the scene would: the scene goes first.
  void TearDown() override { engine.scene().Clear(); }

  ObjectTemplate BatBody(bool carriesStar) {
    return {"Bat", [this, carriesStar](GameObject& root) {
              root.tag = kEnemyTag;
              root.AddComponent<Rigidbody2D>().SetConstraints(RigidbodyConstraints2D::FreezeRotation);
              root.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
              GameObject& visuals = root.scene().CreateObject("Visuals", &root.transform());
              SpriteRenderer& picture = visuals.AddComponent<SpriteRenderer>();
              AnimationController& animator = root.AddComponent<AnimationController>();
              animator._animations["Death"]._animationSetups.push_back({&picture, &batDeath});
              Enemy& enemy = root.AddComponent<Enemy>();
              enemy.myAnimator = &animator;
              enemy.enemyVisualsObject = &visuals;
              if (!carriesStar) return;

              GameObject& starObject = root.scene().CreateObject("Star", &root.transform());
              starObject.SetActive(false);
              SpriteRenderer& starPicture = starObject.AddComponent<SpriteRenderer>();
              AnimationController& starAnimator = starObject.AddComponent<AnimationController>();
              for (const std::string& key : PickupAnimationKeys()) {
                starAnimator._animations[key]._animationSetups.push_back({&starPicture, &pickupLoop});
              }
              Experience& star = root.AddComponent<Experience>();
              star.myAnimator = &starAnimator;
              star.experienceCollectedEvent = &experienceCollected;
              enemy.experience = &star;
            }};
  }

  // Spawns a bat at `position`, kills it and steps until its death is over; its star once it is out, or
  // null when it left none.
  Experience* KillForStar(Vector3 position) {
    Enemy& enemy = *horde->SpawnEnemy(&bat, position, 1);
    Experience* star = enemy.gameObject().GetComponent<Experience>();
    const Ref<GameObject> object(&enemy.gameObject());
    engine.Step();
    enemy.KillEnemy();
    StepUntil([&] { return !object || (star && star->isActive); }, kDeathFrames + 10);
    return object && star && star->isActive ? star : nullptr;
  }

  int ActiveStars() { return Experience::CountActive(engine.scene()); }

  EnemyEventChannelSO enemyDied{"EnemyDied"};
  Heard<int> heard;
  Sprite batSprite;
  const FrameAnimationSO batDeath{"BatDeath", {&batSprite, &batSprite}, 8.0f, false};
  EnemyTemplateSO bat{"Bat"};
  GameObject& holder = CreateObject("EnemyHolder");
  EnemyController* horde = nullptr;
};

TEST_F(StarTest, AKilledEnemyLeavesAStarOfItsKindThatFliesToTheHeroWithItsExperience) {
  struct Case {
    StarType type;
    int experience;
  };
  for (const Case c : {Case{StarType::Common, 1}, Case{StarType::Rare, 2}, Case{StarType::Epic, 4},
                       Case{StarType::Legendary, 8}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    heard.values.clear();
    bat.StarSpawnType = c.type;
    Experience* star = KillForStar(kNearTheHero);
    ASSERT_NE(star, nullptr);

    // The enemy's object stays as the star: the enemy rests, its picture is hidden, the star shows.
    GameObject& object = star->gameObject();
    const Enemy& enemy = *object.GetComponent<Enemy>();
    EXPECT_FALSE(enemy.enabled());
    EXPECT_FALSE(enemy.enemyVisualsObject->activeSelf());
    EXPECT_TRUE(star->myAnimator->gameObject().activeSelf());
    EXPECT_FALSE(star->myAnimator->IsAnimationNotPlaying(ExperienceData::AnimationKey(c.type)));
    EXPECT_EQ(object.layer, 0) << "where the hero's zone meets it";
    EXPECT_EQ(ActiveStars(), 1);

    const Ref<GameObject> alive(&object);
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 60));
    EXPECT_EQ(heard.values, std::vector<int>{c.experience});
    EXPECT_EQ(ActiveStars(), 0);
  }
  EXPECT_EQ(audio.CountOf("PickupStar01"), 4);
}

TEST_F(StarTest, TheHerosExperienceMultiplierAppliesToTheStarsExperience) {
  RaiseStatistic("ExperienceGainedMultiplier", 1.0f);
  bat.StarSpawnType = StarType::Legendary;
  Experience* star = KillForStar(kNearTheHero);
  ASSERT_NE(star, nullptr);
  const Ref<GameObject> alive(&star->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 60));
  // 8 twice over: the 10 of the first level and 6 into the second.
  EXPECT_EQ(PlayerController::CurrentLevel(), 2);
  EXPECT_EQ(PlayerController::CurrentExp(), 6);
}

TEST_F(StarTest, AnEnemyLeavesNothingWhenItsRollFailsOrItCarriesNoStar) {
  struct Case {
    float probability;
    bool carriesStar;
  };
  for (const Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.probability << (c.carriesStar ? " with a star" : " without a star"));
    bat.StarSpawnProbability = c.probability;
    bat.EnemyBody = BatBody(c.carriesStar);
    EXPECT_EQ(KillForStar(kFarFromTheHero), nullptr);
    engine.Step();
    EXPECT_TRUE(holder.transform().children().empty());
    EXPECT_EQ(ActiveStars(), 0);
  }
}

TEST_F(StarTest, AStarLeftAloneGoesAfterAMinuteOfRealTimeEvenWhileTheGameIsPaused) {
  Experience* star = KillForStar(kFarFromTheHero);
  ASSERT_NE(star, nullptr);
  const Ref<GameObject> alive(&star->gameObject());
  const double appeared = Time::realtimeSinceStartup();

  Time::SetTimeScale(0.0f);
  engine.StepSeconds(Experience::ExperienceLongevity - 0.5);
  EXPECT_TRUE(alive);
  engine.StepSeconds(1.0);
  EXPECT_FALSE(alive);
  EXPECT_LT(Time::realtimeSinceStartup() - appeared, Experience::ExperienceLongevity + 1.0);
  EXPECT_TRUE(heard.values.empty());
}

TEST_F(StarTest, AStarFlyingToTheHeroWhenItsMinuteRunsOutIsStillCollected) {
  Experience* star = KillForStar(kFarFromTheHero);
  ASSERT_NE(star, nullptr);
  ASSERT_TRUE(star->destroyAt.has_value());
  const double expiry = *star->destroyAt;
  const Ref<GameObject> alive(&star->gameObject());
  engine.StepSeconds(Experience::ExperienceLongevity - 0.1);
  ASSERT_TRUE(alive);

  // The hero comes close enough for its zone to reach the star just before the minute is over.
  MoveHeroTo({3.4f, 0.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return !alive || Time::realtimeSinceStartup() > expiry + 0.05; }, 60));
  ASSERT_TRUE(alive) << "collected before its minute ran out: the test proves nothing";
  EXPECT_TRUE(star->followingPlayer);
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 60));
  EXPECT_EQ(heard.values, std::vector<int>{1});
}

TEST_F(StarTest, StarsLeftOnTheGroundGoWhenANewRunStarts) {
  ASSERT_NE(KillForStar(kFarFromTheHero), nullptr);
  ASSERT_NE(KillForStar(-kFarFromTheHero), nullptr);
  EXPECT_EQ(ActiveStars(), 2);
  levelRestarted.RaiseEvent();
  engine.Step();
  EXPECT_EQ(ActiveStars(), 0);
  EXPECT_TRUE(holder.transform().children().empty());
  EXPECT_TRUE(heard.values.empty());
}

}  // namespace
}  // namespace hb::test
