#include "enemies/enemy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "enemies/horde_fixture.hpp"
#include "presentation/audio_controller.hpp"

namespace hb::test {
namespace {

// Notes the engine frames in which its object began and ended touching something with `tag`.
class TouchFrames : public Component {
 public:
  explicit TouchFrames(std::string otherTag) : tag(std::move(otherTag)) {}
  std::string tag;
  std::vector<int64_t> began;
  std::vector<int64_t> ended;

  void OnCollisionEnter2D(const Collision2D& collision) override {
    if (collision.gameObject->CompareTag(tag)) began.push_back(Time::frameCount());
  }
  void OnCollisionExit2D(const Collision2D& collision) override {
    if (collision.gameObject->CompareTag(tag)) ended.push_back(Time::frameCount());
  }
};

class EnemyTest : public HordeTest {
 protected:
  Enemy& SpawnGrunt(Vector3 position, int level = 1) { return *controller().SpawnEnemy(&grunt, position, level); }

  EnemyController& controller() {
    if (!running) running = &StartRun();
    return *running;
  }

  // The hero's object as the spawn controller makes it: a dynamic body with a box, tagged "Player".
  GameObject& SpawnHero(Vector3 position) {
    GameObject& hero = CreateObject("Hero");
    hero.tag = kPlayerTag;
    hero.transform().SetPosition(position);
    hero.AddComponent<Rigidbody2D>().SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    hero.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
    PlayerMovementController::PlayerPosition = position;
    return hero;
  }

  EnemyController* running = nullptr;
};

TEST_F(EnemyTest, DefenceTakesItsShareOfEveryHitButAtLeastOnePointLands) {
  struct Case {
    int defense;
    int hit;
    int dealt;
  };
  for (const Case c : {Case{12, 10, 1}, Case{12, 13, 1}, Case{12, 14, 2}, Case{0, 5, 5}, Case{3, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.hit << " against " << c.defense);
    grunt.Defense = c.defense;
    grunt.MaxHP = 100;
    Enemy& enemy = SpawnGrunt({2.0f, 0.0f, 0.0f});
    std::optional<int> heard;
    enemy.ReceiveDamage(c.hit, [&heard](int dealt) { heard = dealt; });
    EXPECT_EQ(heard, c.dealt);
    EXPECT_EQ(enemy.CurrentHP(), 100 - c.dealt);
    Destroy(enemy.gameObject());
  }
}

TEST_F(EnemyTest, AHitThatEmptiesHealthKillsWithoutKnockBackWhileALesserOneKnocksBack) {
  grunt.MaxHP = 5;
  Enemy& killed = SpawnGrunt({2.0f, 0.0f, 0.0f});
  grunt.MaxHP = 6;
  Enemy& survivor = SpawnGrunt({-2.0f, 0.0f, 0.0f});

  killed.ReceiveDamage(5, {});
  survivor.ReceiveDamage(5, {});

  EXPECT_EQ(killed.CurrentHP(), 0);
  EXPECT_TRUE(killed.IsDead());
  EXPECT_FALSE(killed.PlayerCanDamage());
  EXPECT_TRUE(Playing(killed, "Death"));
  EXPECT_FALSE(Playing(killed, "Damaged"));
  EXPECT_EQ(killed.gameObject().GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(killed.gameObject().GetComponent<BoxCollider2D>()->isTrigger());

  EXPECT_FALSE(survivor.IsDead());
  EXPECT_TRUE(survivor.PlayerCanDamage());
  EXPECT_TRUE(Playing(survivor, "Damaged"));

  // For the next 0.2 s the survivor is carried away from the hero at four times its pace; the dead one stays.
  RunFrames(10);
  EXPECT_EQ(killed.transform().position().x, 2.0f);
  const float pace = grunt.Speed * controller().enemyBaseSpeed / 60.0f;
  EXPECT_NEAR(survivor.transform().position().x, -2.0f - 10 * 4 * pace, 1e-4f);
}

TEST_F(EnemyTest, ADeadEnemyIgnoresFurtherHits) {
  Enemy& enemy = SpawnGrunt({2.0f, 0.0f, 0.0f});
  enemy.KillEnemy();
  bool heard = false;
  enemy.ReceiveDamage(50, [&heard](int) { heard = true; });
  EXPECT_FALSE(heard);
  EXPECT_EQ(enemy.CurrentHP(), grunt.MaxHP);
}

TEST_F(EnemyTest, EveryHitTakenPlaysOneOfTheFourHitSoundsAtRandomInterrupting) {
  AudioController& audio = CreateObject("Audio").AddComponent<AudioController>();
  grunt.MaxHP = 100;
  Enemy& enemy = SpawnGrunt({2.0f, 0.0f, 0.0f});
  constexpr int kHits = 20;
  for (int hit = 0; hit < kHits; ++hit) enemy.ReceiveDamage(1, {});
  enemy.KillEnemy();
  enemy.ReceiveDamage(1, {});  // a dead enemy takes no hit, so it makes no sound

  ASSERT_EQ(audio.requests().size(), static_cast<std::size_t>(kHits));
  std::set<std::string> heard;
  for (const AudioController::Request& request : audio.requests()) {
    EXPECT_TRUE(request.interrupt);
    heard.insert(request.name);
  }
  const std::set<std::string> all = {"EnemyDamaged01", "EnemyDamaged02", "EnemyDamaged03", "EnemyDamaged04"};
  EXPECT_TRUE(std::includes(all.begin(), all.end(), heard.begin(), heard.end()));
  EXPECT_GT(heard.size(), 1u);
}

TEST_F(EnemyTest, FacesRightOnlyWhenHeadingRightAndKeepsFacingItsOrderDuringAKnockBack) {
  Enemy& enemy = SpawnGrunt({2.0f, 0.0f, 0.0f});
  struct Case {
    Vector3 direction;
    float yAngle;
  };
  for (const Case c : {Case{{1, 0, 0}, 0}, Case{{0, 1, 0}, 180}, Case{{-1, 0, 0}, 180}, Case{{0.001f, -1, 0}, 0}}) {
    enemy.MoveInDirection(c.direction, 0.5f, 0.0f);
    EXPECT_EQ(enemy.transform().localEulerAngles().y, c.yAngle) << c.direction.x << "," << c.direction.y;
  }

  // Hit with the hero at the origin: 0.2 s of knock-back to +x at four times the pace.
  enemy.ReceiveDamage(1, {});
  const float dt = 0.15f;
  const float pace = grunt.Speed * 0.5f * dt;
  const std::vector<float> expectedX = {2.0f + 4 * pace, 2.0f + 8 * pace, 2.0f + 7 * pace};
  for (const float x : expectedX) {
    enemy.MoveInDirection({-1, 0, 0}, 0.5f, dt);
    EXPECT_NEAR(enemy.transform().position().x, x, 1e-5f);
    EXPECT_EQ(enemy.transform().localEulerAngles().y, 180.0f);
  }
}

TEST_F(EnemyTest, TouchingTheHeroCostsAttackTimesLevelAndBouncesOffUnlessItIsAnAlly) {
  struct Case {
    float attack;
    int level;
    bool ally;
    std::optional<int> firstHit;
    bool bounces;
  };
  const std::vector<Case> cases = {
      {0.0f, 1, false, std::nullopt, true},
      {2.7f, 1, false, 2, true},
      {2.7f, 2, false, 5, true},
      {3.0f, 1, true, std::nullopt, false},
  };
  grunt.Speed = 4.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attack " << c.attack << " level " << c.level << (c.ally ? " ally" : ""));
    grunt.Attack = c.attack;
    grunt.IsAlly = c.ally;
    Heard<int> damage;
    playerDamaged.OnEventRaised.Add(&damage, &Heard<int>::On);
    GameObject& hero = SpawnHero({0.0f, 0.0f, 0.0f});
    Enemy& enemy = SpawnGrunt({1.5f, 0.0f, 0.0f}, c.level);
    TouchFrames& touches = enemy.gameObject().AddComponent<TouchFrames>(kPlayerTag);

    for (int frame = 0; frame < 60 && touches.began.empty(); ++frame) RunFrames(1);
    ASSERT_FALSE(touches.began.empty());
    const float atTouch = enemy.transform().position().x;
    float farthest = atTouch;
    for (int frame = 0; frame < 6; ++frame) {
      RunFrames(1);
      farthest = std::max(farthest, enemy.transform().position().x);
    }

    EXPECT_EQ(damage.values.empty() ? std::nullopt : std::optional<int>(damage.values.front()), c.firstHit);
    EXPECT_EQ(farthest > atTouch + 0.2f, c.bounces) << "from " << atTouch << " to " << farthest;
    playerDamaged.OnEventRaised.Remove(&damage, &Heard<int>::On);
    Destroy(hero);
    Destroy(enemy.gameObject());
    engine.Step();
  }
}

TEST_F(EnemyTest, AnAllyBitesTheEnemiesItTouchesWithTheHerosAttack) {
  struct Case {
    bool biterIsAlly;
    int victimDefense;
    int dealt;
  };
  EnemyTemplateSO dog("Dog");
  dog.EnemyBody = Body("Dog");
  dog.Attack = 1.5f;  // with the hero's attack of 5: 7.5, cut to 7
  EnemyController::EnemyMovementAllowed = false;
  for (const Case c : {Case{true, 0, 7}, Case{true, 3, 4}, Case{true, 10, 1}, Case{false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << (c.biterIsAlly ? "ally" : "enemy") << " against defence " << c.victimDefense);
    dog.IsAlly = c.biterIsAlly;
    grunt.Defense = c.victimDefense;
    grunt.MaxHP = 100;
    // Overlapping from the start, so they touch in the first physics step.
    Enemy& biter = *controller().SpawnEnemy(&dog, {0.2f, 3.0f, 0.0f}, 1);
    Enemy& victim = SpawnGrunt({0.6f, 3.0f, 0.0f});
    RunFrames(3);
    EXPECT_EQ(victim.CurrentHP(), 100 - c.dealt);
    EXPECT_EQ(biter.CurrentHP(), dog.MaxHP);
    Destroy(biter.gameObject());
    Destroy(victim.gameObject());
    engine.Step();
  }
}

class ObstacleTest : public EnemyTest {
 protected:
  // A wall across the way, centred on the origin; the hero waits behind it on the x axis.
  void BuildWall(float height) {
    GameObject& wall = CreateObject("Wall");
    wall.tag = kObstacleTag;
    wall.AddComponent<BoxCollider2D>(Vector2{0.2f, height});
    PlayerMovementController::PlayerPosition = {-3.0f, 0.0f, 0.0f};
  }

  Vector3 PositionOf(const Enemy& enemy) const { return enemy.transform().position(); }
};

TEST_F(ObstacleTest, AnEnemyThatMeetsAWallSlidesAlongItForFiveSecondsAtMost) {
  BuildWall(40.0f);
  Enemy& enemy = SpawnGrunt({1.0f, 0.0f, 0.0f});
  TouchFrames& touches = enemy.gameObject().AddComponent<TouchFrames>(kObstacleTag);
  for (int frame = 0; frame < 120 && touches.began.empty(); ++frame) RunFrames(1);
  ASSERT_FALSE(touches.began.empty());
  const Vector3 atTouch = PositionOf(enemy);

  // Sideways along the face, one way or the other, at the enemy's own pace.
  const float pace = grunt.Speed * controller().enemyBaseSpeed / 60.0f;
  RunFrames(290);
  const Vector3 sliding = PositionOf(enemy);
  EXPECT_NEAR(std::fabs(sliding.y - atTouch.y), 290 * pace, 0.05f);
  EXPECT_NEAR(sliding.x, atTouch.x, 0.05f);

  // After five seconds it heads for the hero again, along the wall back towards the x axis.
  RunFrames(60);
  EXPECT_LT(std::fabs(PositionOf(enemy).y), std::fabs(sliding.y));
  EXPECT_TRUE(touches.ended.empty());
}

TEST_F(ObstacleTest, ClearingTheWallEndsTheSlideAtOnce) {
  BuildWall(1.0f);
  Enemy& enemy = SpawnGrunt({1.0f, 0.0f, 0.0f});
  TouchFrames& touches = enemy.gameObject().AddComponent<TouchFrames>(kObstacleTag);
  Vector3 before = PositionOf(enemy);
  for (int frame = 0; frame < 300 && touches.ended.empty(); ++frame) {
    before = PositionOf(enemy);
    RunFrames(1);
  }
  ASSERT_FALSE(touches.ended.empty());
  ASSERT_FALSE(touches.began.empty());
  EXPECT_LT(touches.ended.front() - touches.began.front(), 120);  // well inside the five seconds

  // In the very frame it comes clear, it steps straight towards the hero.
  const Vector3 step = (PositionOf(enemy) - before).Normalized();
  const Vector3 towardsHero = (PlayerMovementController::PlayerPosition - before).Normalized();
  EXPECT_GT(step.x * towardsHero.x + step.y * towardsHero.y, 0.999f);
}

}  // namespace
}  // namespace hb::test
