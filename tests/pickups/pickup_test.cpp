/*
 * Runs real pickups through a stepped engine and checks what the hero gains from them: gold,
 * health, experience, sounds and killed enemies. A test places a pickup on the hero or in the
 * attraction zone, lets one frame start it and the next physics step detect it, then reads the
 * results. The hero, the recorded audio requests and the restart channel come from the fixture and
 * are shared by the pickups of a test. A collected pickup's object may be destroyed, so tests take
 * a Ref before stepping and ask that, not the component, whether it is gone.
 */
#include "pickups/pickup.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_template_so.hpp"
#include "enemies/horde_fixture.hpp"
#include "pickups/bomb_pickup.hpp"
#include "pickups/coin_pickup.hpp"
#include "pickups/health_pickup.hpp"
#include "pickups/in_level_star_pickup.hpp"
#include "pickups/pickup_fixture.hpp"
#include "platform/time.hpp"

namespace hb::test {
namespace {

bool Gone(const Ref<GameObject>& object) { return !object; }

// Every request for `name`, and whether each one interrupts.
std::vector<bool> Interrupts(const AudioController& audio, const std::string& name) {
  // Matches are kept in request order, so comparing the result with {true} checks two things at
  // once: there was exactly one request, and it interrupts.
  std::vector<bool> found;
  for (const AudioController::Request& r : audio.requests()) {
    if (r.name == name) found.push_back(r.interrupt);
  }
  return found;
}

TEST_F(PickupTest, TheHerosBodyCollectsAPickupItTouchesEvenWithoutTheZone) {
  // With the zone off, only the hero's own body is left to meet the coin.
  Hero().AttractionZoneCollider->SetEnabled(false);
  // An untouched coin gives 1 gold, so a result of 5 shows that cointAmount was used.
  CoinPickup& coin = Place<CoinPickup>(kOnTheHero, [](CoinPickup& c) { c.cointAmount = 5; });
  const Ref<GameObject> object(&coin.gameObject());

  // The first frame starts it, the second physics step finds it on the hero.
  engine.StepFrames(2);
  EXPECT_TRUE(Gone(object));
  EXPECT_EQ(PlayerController::CurrentGold(), 5);
  EXPECT_EQ(Interrupts(audio, "PickupCoin01"), std::vector<bool>{true});
}

TEST_F(PickupTest, APickupInTheZoneFliesToTheHeroAtItsBaseSpeedAndKeepsFlyingWhenTheHeroRunsOff) {
  CoinPickup& coin = Place<CoinPickup>(InTheZone());
  const Ref<GameObject> object(&coin.gameObject());
  engine.StepFrames(2);
  ASSERT_TRUE(coin.followingPlayer);
  // Measured only once the coin is following, so the next step is a full step of flight.
  const float before = coin.transform().position().x;
  engine.Step();
  // Only x is compared, so this holds for a coin flying level towards smaller x. One physics step
  // lasts 1/60 s and covers a sixtieth of the base speed.
  EXPECT_NEAR(before - coin.transform().position().x, Pickup::PickupBaseSpeed / 60.0f, 1e-4f);

  // Far out of the zone's reach: it goes on after the hero and is collected there.
  MoveHeroTo({0.0f, 6.0f, 0.0f});
  // The limit of 180 turns a coin that gave up the chase into a failure instead of an endless
  // wait.
  ASSERT_TRUE(StepUntil([&] { return Gone(object); }, 180));
  EXPECT_EQ(PlayerController::CurrentGold(), 1);
}

TEST_F(PickupTest, APickupThatTheSceneLeftWithoutBodyAnimatorOrChannelStillFliesAndIsCollected) {
  // Built by hand instead of with Place, so the object has nothing but a trigger collider and the
  // pickup itself. The missing references must be filled in or done without when it starts.
  GameObject& bare = CreateObject("BareCoin");
  bare.transform().SetPosition(InTheZone());
  bare.AddComponent<CircleCollider2D>(kPickupRadius).SetTrigger(true);
  CoinPickup& coin = bare.AddComponent<CoinPickup>();
  const Ref<GameObject> object(&bare);
  engine.StepFrames(2);
  ASSERT_TRUE(coin.followingPlayer);
  EXPECT_EQ(coin.myAnimator, nullptr);
  EXPECT_EQ(coin.LevelRestarted, &levelRestarted) << "the hero controller's channel stands in";
  ASSERT_TRUE(StepUntil([&] { return Gone(object); }, 60));
  EXPECT_EQ(PlayerController::CurrentGold(), 1);
}

TEST_F(PickupTest, AFlyingPickupHoldsStillWhileTheGameIsPaused) {
  CoinPickup& coin = Place<CoinPickup>(InTheZone());
  engine.StepFrames(2);
  ASSERT_TRUE(coin.followingPlayer);
  const Vector3 held = coin.transform().position();

  Time::SetTimeScale(0.0f);
  engine.StepFrames(30);
  // Exact equality is intended: even a tiny move during the 30 paused frames would fail.
  EXPECT_EQ(coin.transform().position(), held);

  // Back in motion once the game goes on: the move asked in one frame is made in the next physics step.
  Time::SetTimeScale(1.0f);
  engine.StepFrames(2);
  EXPECT_LT(coin.transform().position().x, held.x);
}

TEST_F(PickupTest, EachCoinGivesItsAmountTimesTheGoldMultiplierCutToWholeGold) {
  // Raising the statistic by 0.5 makes the multiplier 1.5. The cut is made per coin: adding up
  // first would give 7 * 1.5 = 10.5, cut to 10, where the expected total is 9.
  RaiseStatistic("GoldGainedMultiplier", 0.5f);
  for (const Vector3 at : {Vector3{0.3f, 0.0f, 0.0f}, Vector3{-0.3f, 0.0f, 0.0f}, Vector3{0.0f, 0.3f, 0.0f}}) {
    Place<CoinPickup>(at);
  }
  Place<CoinPickup>({0.0f, -0.3f, 0.0f}, [](CoinPickup& c) { c.cointAmount = 4; });
  engine.StepFrames(3);
  // 1.5 of each single coin counts as 1; the coin of 4 gives 6.
  EXPECT_EQ(PlayerController::CurrentGold(), 3 + 6);
  EXPECT_EQ(audio.CountOf("PickupCoin01"), 4);
  EXPECT_TRUE(engine.scene().FindComponents<CoinPickup>().empty());
}

TEST_F(PickupTest, AHeartHealsAShareOfMaximumHealthWithTheHealingBonusOrAFixedAmountUpToTheMaximum) {
  // The bonus is added to the share, not multiplied with it: 20 * (0.25 + 0.1) = 7 takes 5 to 12,
  // while 20 * 0.25 * 1.1 would give only 10.5. A flat amount ignores the bonus, so 5 + 6 = 11.
  // From 18 the same 7 stops at the maximum of 20.
  struct Case {
    HealthPickupType type;
    float share;
    int amount;
    float bonus;
    float hpBefore;
    float hpAfter;
  };
  // Maximum health 20 throughout.
  const std::vector<Case> cases = {
      {HealthPickupType::Percentage, 0.25f, 0, 0.1f, 5.0f, 12.0f},
      {HealthPickupType::Percentage, 0.2f, 0, 0.0f, 5.0f, 9.0f},
      {HealthPickupType::FlatAmount, 0.25f, 6, 0.1f, 5.0f, 11.0f},
      {HealthPickupType::Percentage, 0.25f, 0, 0.1f, 18.0f, 20.0f},
      {HealthPickupType::FlatAmount, 0.0f, 6, 0.0f, 20.0f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "share " << c.share << " amount " << c.amount << " bonus " << c.bonus
                                    << " from " << c.hpBefore);
    // Takes off the previous row's bonus, which would otherwise add to this one.
    PlayerController::RemoveModiersFromAllStatistics("Test");
    if (c.bonus != 0.0f) RaiseStatistic("HealingReceivedEffectiveness", c.bonus);
    player->SetCurrentHP(c.hpBefore);
    // The audio record runs on across the rows, so only the difference tells whether this heart
    // sounded.
    const int soundsBefore = audio.CountOf("PickupHeart01");
    HealthPickup& heart = Place<HealthPickup>(kOnTheHero, [&c](HealthPickup& h) {
      h.healthPickupType = c.type;
      h.healthRestoredPercentage = c.share;
      h.healthRestoredAmount = c.amount;
    });
    const Ref<GameObject> object(&heart.gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(player->CurrentHP(), c.hpAfter);
    EXPECT_EQ(audio.CountOf("PickupHeart01"), soundsBefore + 1);
    // This holds for the hero at full health too: the heart is used up although it heals nothing.
    EXPECT_TRUE(Gone(object));
  }
}

TEST_F(PickupTest, ABombKillsTheEnemiesOnScreenAndSparesTheOthers) {
  EnemyTemplateSO grunt("Grunt");
  grunt.MaxHP = 10;
  grunt.EnemyBody = {"Grunt", [](GameObject& root) {
                       root.AddComponent<Rigidbody2D>();
                       root.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
                       root.AddComponent<Enemy>();
                     }};
  EnemyController& horde = CreateObject("EnemyController").AddComponent<EnemyController>();
  // Enemies stay where they are spawned, so the one at y = 8 cannot walk into view before the bomb
  // goes off.
  EnemyController::EnemyMovementAllowed = false;
  engine.Step();
  Enemy& onScreen = *horde.SpawnEnemy(&grunt, {1.0f, 3.0f, 0.0f}, 1);
  Enemy& offScreen = *horde.SpawnEnemy(&grunt, {0.0f, 8.0f, 0.0f}, 1);

  Place<BombPickup>(kOnTheHero);
  engine.StepFrames(2);
  EXPECT_TRUE(onScreen.IsDead());
  EXPECT_FALSE(offScreen.IsDead());
  EXPECT_EQ(audio.CountOf("PickupBomb01"), 1);
}

TEST_F(PickupTest, APlacedStarShowsItsKindAndGivesItsKindsExperience) {
  struct Case {
    StarType type;
    int experience;
  };
  // The last one names no kind, as bad data might: it gives nothing and breaks nothing.
  for (const Case c : {Case{StarType::Common, 1}, Case{StarType::Rare, 2}, Case{StarType::Epic, 4},
                       Case{StarType::Legendary, 8}, Case{static_cast<StarType>(9), 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A fresh listener per kind, so its list holds only this star's events.
    Heard<int> heard;
    experienceCollected.OnEventRaised.Add(&heard, &Heard<int>::On);
    // Keeps the star in place while its animation and its hop are checked; otherwise it would fly
    // to the hero at once.
    Hero().AttractionZoneCollider->SetEnabled(false);
    InLevelStarPickup& star = Place<InLevelStarPickup>(InTheZone(), [&c](InLevelStarPickup& s) { s.myType = c.type; });
    const Ref<GameObject> object(&star.gameObject());
    engine.StepFrames(2);
    const std::string& key = ExperienceData::AnimationKey(c.type);
    if (!key.empty()) {
      EXPECT_FALSE(star.myAnimator->IsAnimationNotPlaying(key));
    }
    EXPECT_GT(star.transform().position().y, 0.0f) << "hops up as it appears";

    // With the zone back on, the same star is drawn in and collected.
    Hero().AttractionZoneCollider->SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return Gone(object); }, 60));
    // Exactly one event is expected, even for the unknown kind, which raises it with 0.
    EXPECT_EQ(heard.values, std::vector<int>{c.experience});
    // The channel holds the address of heard, which dies at the end of this pass, so it has to be
    // removed first.
    experienceCollected.OnEventRaised.Remove(&heard, &Heard<int>::On);
  }
  EXPECT_EQ(audio.CountOf("PickupStar01"), 5);
}

TEST_F(PickupTest, AtANewRunAPlacedPickupGoesAwayByDefault) {
  const Ref<GameObject> coin(&Place<CoinPickup>({2.5f, 2.5f, 0.0f}).gameObject());
  // The coin must have started before the restart is raised, because it joins the channel only
  // then.
  engine.Step();
  levelRestarted.RaiseEvent();
  engine.Step();
  EXPECT_TRUE(Gone(coin));
  // No gold shows that the coin was removed and not collected.
  EXPECT_EQ(PlayerController::CurrentGold(), 0);
}

TEST_F(PickupTest, APickupMeantToComeBackReturnsToItsStartAtEveryRunAndIsCollectedAgain) {
  const Vector3 start = InTheZone();
  CoinPickup& coin = Place<CoinPickup>(start, [](CoinPickup& c) {
    // With both flags off, collecting only switches the object off, and a restart can bring the
    // same object back.
    c.destroyOnLevelRestart = false;
    c.destroyOnPickup = false;
  });
  const SpriteRenderer& picture = *coin.gameObject().GetComponentInChildren<SpriteRenderer>(true);
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(StepUntil([&] { return !coin.gameObject().activeSelf(); }, 120));
    // The coin gives 1 gold per run and gold is not reset here, so the total equals the run
    // number.
    EXPECT_EQ(PlayerController::CurrentGold(), run);
    engine.StepFrames(10);
    EXPECT_FALSE(coin.gameObject().activeSelf()) << "switched off until the next run";

    levelRestarted.RaiseEvent();
    // Checked without a step in between: the coin is restored inside RaiseEvent itself.
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_EQ(coin.transform().position(), start);
    EXPECT_FALSE(coin.followingPlayer);
    // Its idle animation runs again rather than standing on one picture.
    const Sprite* first = picture.sprite;
    engine.StepFrames(8);
    EXPECT_NE(picture.sprite, first);
  }
}

TEST_F(PickupTest, APickupLeavesTheRestartChannelWhenItGoes) {
  // Other listeners may already be on the channel, so the counts are compared with this start
  // value.
  const std::size_t before = levelRestarted.OnEventRaised.Count();
  Place<CoinPickup>(kOnTheHero);
  Place<CoinPickup>({2.5f, 2.5f, 0.0f});
  // After one step both coins have started and listen, and the one on the hero is not collected
  // until the next.
  engine.Step();
  EXPECT_EQ(levelRestarted.OnEventRaised.Count(), before + 2);

  // One collected, then the other taken by a new run: neither is still listening.
  engine.Step();
  levelRestarted.RaiseEvent();
  engine.Step();
  EXPECT_TRUE(engine.scene().FindComponents<CoinPickup>().empty());
  EXPECT_EQ(levelRestarted.OnEventRaised.Count(), before);
}

}  // namespace
}  // namespace hb::test
