/*
 * Steps an engine by hand and checks when waves start and release enemies, how the horde moves,
 * who is killed or found nearest, and what a restart leaves behind. The shared fixture supplies
 * the world, its first wave, an enemy template, the camera and the events; tests set up waves and
 * templates before StartRun and then advance by frames or up to a time on the level's clock. The
 * enemy list, the hero's position, the level timer and the switches for the run and for movement
 * are class-wide, so tests read and write them directly. Enemies whose exact position matters are
 * put down by hand instead of waiting for a burst.
 */
#include "enemies/enemy_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/horde_fixture.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"

namespace hb::test {
namespace {

class EnemyControllerTest : public HordeTest {
 protected:
  // An enemy of `kind` put down by hand; it stays where it is while the run does not move the horde.
  Enemy& Place(EnemyController& controller, EnemyTemplateSO& kind, Vector3 position) {
    // Uses the controller's own SpawnEnemy, so the enemy enters the shared list and counts in
    // HordeSize. The result is dereferenced unchecked, so the call has to succeed.
    return *controller.SpawnEnemy(&kind, position, 1);
  }

  // Frames in which the horde grew, and by how much.
  struct Burst {
    int frame;
    std::size_t added;
  };

  // Frames are numbered from 1 at the call, and the clock is tested before each frame, so the last
  // one may end past `untilClock`. The sizes are unsigned: use this only while no enemy can leave
  // the list, or a shrinking horde would wrap to a huge number.
  std::vector<Burst> RunAndRecordBursts(float untilClock) {
    std::vector<Burst> bursts;
    int frame = 0;
    while (LevelController::LevelTimer < untilClock) {
      const std::size_t before = HordeSize();
      RunFrames(1);
      ++frame;
      if (HordeSize() != before) bursts.push_back({frame, HordeSize() - before});
    }
    return bursts;
  }
};

TEST_F(EnemyControllerTest, RunStartLogsTheWorldAndTheFirstWaveAndTakesItsCameraSize) {
  Localization::LoadTable("English", {{"World01Name", "Grass Plains"}});
  Localization::SetLanguage("English");
  world.LevelNameLocalizationKey = "World01Name";
  firstWave.NewCameraSize = 7.0f;

  const EnemyController& controller = StartRun();

  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Enemy Controller"));
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Grass Plains"));
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "FirstWave"));
  EXPECT_EQ(controller.CurrentWavePattern(), &firstWave);
  EXPECT_EQ(cameraController.TargetCameraSize(), 7.0f);
  // The list is an optional, so its presence is asserted before it is read. It exists from the
  // start of the run but is empty, as the first burst needs more than a second.
  ASSERT_TRUE(EnemyController::enemies.has_value());
  EXPECT_TRUE(EnemyController::enemies->empty());
  EXPECT_GE(EnemyController::enemies->capacity(), EnemyController::kInitialCapacity);
}

TEST_F(EnemyControllerTest, ABurstSpawnsTheCountRoundedUpAndNothingBelowOne) {
  struct Case {
    float enemiesPerSecond;
    std::size_t spawned;
  };
  // A burst above the frame's cap is cut to it.
  for (const Case c : {Case{0.5f, 0}, Case{0.99f, 0}, Case{1.0f, 1}, Case{2.0f, 2}, Case{2.5f, 3},
                       Case{100000.0f, EnemySpawnPatternSO::kMaxSpawnsPerFrame}}) {
    SCOPED_TRACE(c.enemiesPerSecond);
    firstWave.EnemiesPerSecond = c.enemiesPerSecond;
    EnemyController& controller = StartRun();
    RunFrames(62);  // one burst: the timer passes one second on the 61st read
    // The next burst would come 61 frames after this one, so the size is that of a single burst:
    // 0.99 gives 0 and 2.5 gives 3.
    EXPECT_EQ(HordeSize(), c.spawned);
    // Each case needs a controller of its own. The step lets the destruction finish before the
    // next StartRun.
    Destroy(controller.gameObject());
    engine.Step();
  }
}

TEST_F(EnemyControllerTest, SpawnsOnTheCircleAroundTheHeroUnderTheHolderOnTheDamagableLayer) {
  firstWave.EnemiesPerSecond = 20.0f;
  PlayerMovementController::PlayerPosition = {3.0f, -2.0f, 0.0f};
  // Keeps the newcomers from walking off the circle before they are measured.
  EnemyController::EnemyMovementAllowed = false;
  StartRun();
  // Checked in the frame of the burst, before the physics can push overlapping newcomers apart.
  for (int frame = 0; frame < 62 && HordeSize() == 0; ++frame) RunFrames(1);

  ASSERT_EQ(HordeSize(), 20u);
  for (Enemy* enemy : *EnemyController::enemies) {
    const Vector3 position = enemy->transform().position();
    // Measured from the hero at (3, -2), so a circle drawn around the world's origin would fail.
    // The tolerance covers the rounding of a point computed on the circle.
    EXPECT_NEAR(Vector2::Distance(position.xy(), {3.0f, -2.0f}), EnemyController::kSpawnRadius, 1e-4f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(enemy->transform().parent(), &holder.transform());
    EXPECT_EQ(enemy->gameObject().layer, IDamagable::kLayer);
    EXPECT_EQ(enemy->Template(), &grunt);
    EXPECT_EQ(enemy->Level(), 1);
    EXPECT_EQ(enemy->CurrentHP(), grunt.MaxHP);
  }
}

TEST_F(EnemyControllerTest, AWaveSpawnsTwoAboutEverySecondInsideItsWindowAndNoneOutside) {
  firstWave.SpawnBeginTime = 30.0f;
  firstWave.SpawnEndTime = 60.0f;
  firstWave.EnemiesPerSecond = 2.0f;
  EnemyController::EnemyMovementAllowed = false;
  StartRun();

  // Half a frame short of the window, at 60 frames a second, so rounding in the summed frame times
  // cannot decide where the run stops.
  RunUntilClock(30.0f - 1.0f / 120.0f);
  EXPECT_EQ(HordeSize(), 0u);

  const std::vector<Burst> bursts = RunAndRecordBursts(60.0f);
  // The window of 30 seconds has 1800 frames, and a burst comes every 61, which makes about 29.5;
  // one either way is allowed for where the first one falls.
  ASSERT_GE(bursts.size(), 28u);
  ASSERT_LE(bursts.size(), 30u);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    EXPECT_EQ(bursts[i].added, 2u);
    // One second plus the frame that pushes the timer over it.
    if (i > 0) {
      EXPECT_EQ(bursts[i].frame - bursts[i - 1].frame, 61);
    }
  }

  const std::size_t atEnd = HordeSize();
  // Ten seconds past the end of the window are enough for about nine more bursts, had the wave
  // gone on.
  RunUntilClock(70.0f);
  EXPECT_EQ(HordeSize(), atEnd);
}

TEST_F(EnemyControllerTest, NothingSpawnsInTheGapBetweenWavesAndTheCameraWaitsForTheNextOne) {
  EnemyConstantSpawnPatternSO secondWave("SecondWave");
  firstWave.SpawnEndTime = 10.0f;
  firstWave.EnemiesPerSecond = 1.0f;
  firstWave.NewCameraSize = 5.0f;
  secondWave.SpawnBeginTime = 20.0f;
  secondWave.SpawnEndTime = 30.0f;
  secondWave.EnemiesPerSecond = 1.0f;
  secondWave.NewCameraSize = 8.0f;
  secondWave.Enemies = {&grunt};
  world.LevelSpawnPatterns = {&firstWave, &secondWave};
  EnemyController::EnemyMovementAllowed = false;
  const EnemyController& controller = StartRun();

  RunUntilClock(10.5f);
  const std::size_t afterFirst = HordeSize();
  EXPECT_GT(afterFirst, 0u);
  // Stops just short of the second wave, so almost the whole gap has passed without a spawn.
  RunUntilClock(19.9f);
  EXPECT_EQ(HordeSize(), afterFirst);
  EXPECT_EQ(controller.CurrentWavePattern(), nullptr);
  // With no current wave nothing sets a new size, so the camera keeps the one from the wave that
  // ended.
  EXPECT_EQ(cameraController.TargetCameraSize(), 5.0f);

  RunUntilClock(20.05f);
  EXPECT_EQ(controller.CurrentWavePattern(), &secondWave);
  EXPECT_EQ(cameraController.TargetCameraSize(), 8.0f);
  // Two seconds into the second wave, because its first burst needs more than one.
  RunUntilClock(22.0f);
  EXPECT_GT(HordeSize(), afterFirst);
}

TEST_F(EnemyControllerTest, AWaveThatFindsTheCurrentOneStillInItsWindowWaitsForItToEnd) {
  EnemyConstantSpawnPatternSO overlapping("Overlapping");
  firstWave.SpawnEndTime = 10.0f;
  overlapping.SpawnBeginTime = 5.0f;
  overlapping.SpawnEndTime = 30.0f;
  overlapping.Enemies = {&grunt};
  world.LevelSpawnPatterns = {&firstWave, &overlapping};
  const EnemyController& controller = StartRun();

  // From 5 to 10 seconds the clock lies in both windows, yet the running wave is kept; the other
  // one takes over only once that window has closed.
  RunUntilClock(9.9f);
  EXPECT_EQ(controller.CurrentWavePattern(), &firstWave);
  RunUntilClock(10.05f);
  EXPECT_EQ(controller.CurrentWavePattern(), &overlapping);
}

TEST_F(EnemyControllerTest, OffscreenEnemiesDieOnlyWhenTheirWaveIsFoundByTheClock) {
  EnemyConstantSpawnPatternSO clearing("Clearing");
  firstWave.SpawnEndTime = 10.0f;
  firstWave.DestroyAllOffscreenEnemies = true;  // taken at the run's start: kills nothing
  clearing.SpawnBeginTime = 10.5f;
  clearing.SpawnEndTime = 20.0f;
  clearing.DestroyAllOffscreenEnemies = true;
  clearing.Enemies = {&grunt};
  EnemyTemplateSO dog("Dog");
  dog.EnemyBody = Body("Dog");
  dog.IsAlly = true;
  world.LevelSpawnPatterns = {&firstWave, &clearing};
  EnemyController::EnemyMovementAllowed = false;
  EnemyController& controller = StartRun();
  // Placed after StartRun, when the first wave has already been taken, so its flag no longer
  // applies to these three. The first stands out of view, the second in view, and the ally out of
  // view on the other side.
  Enemy& farAway = Place(controller, grunt, {8.0f, 0.0f, 0.0f});
  Enemy& nearby = Place(controller, grunt, {1.0f, 1.0f, 0.0f});
  Enemy& farAlly = Place(controller, dog, {-8.0f, 0.0f, 0.0f});

  // In the gap between the waves, from 10 to 10.5 seconds: the end of a wave kills nobody, only
  // the finding of the next one does.
  RunUntilClock(10.2f);
  EXPECT_FALSE(farAway.IsDead());

  RunUntilClock(10.6f);
  EXPECT_TRUE(farAway.IsDead());
  EXPECT_FALSE(nearby.IsDead());
  EXPECT_FALSE(farAlly.IsDead());
}

TEST_F(EnemyControllerTest, AStragglerBeyondTheLimitReturnsToTheSpawnCircleOnlyOnEvery120thFrame) {
  grunt.Speed = 0.0f;  // stands where it is put, so only the return moves it
  const Vector2 hero{1.0f, 2.0f};
  PlayerMovementController::PlayerPosition = {hero.x, hero.y, 0.0f};
  EnemyController& controller = StartRun();
  // One stands half a unit beyond the limit and the other exactly on it. The sums are exact in
  // float (1 - 10 = -9), so the second distance is exactly 10 and shows that the limit itself
  // still counts as near enough.
  Enemy& beyond = Place(controller, grunt, {hero.x + 10.5f, hero.y, 0.0f});
  Enemy& atLimit = Place(controller, grunt, {hero.x - 10.0f, hero.y, 0.0f});

  while (Time::frameCount() < 119) RunFrames(1);
  // One frame before the check, the straggler is still where it was put.
  EXPECT_FLOAT_EQ(Vector2::Distance(beyond.transform().position().xy(), hero), 10.5f);

  RunFrames(1);
  ASSERT_EQ(Time::frameCount() % EnemyController::kTooFarCheckFrames, 0);
  EXPECT_NEAR(Vector2::Distance(beyond.transform().position().xy(), hero), EnemyController::kSpawnRadius, 1e-4f);
  EXPECT_FLOAT_EQ(Vector2::Distance(atLimit.transform().position().xy(), hero), 10.0f);
}

TEST_F(EnemyControllerTest, AnEnemyThatReachesItsDistanceStandsIdleForTwoSeconds) {
  grunt.MinDistanceToPlayer = 2.0f;
  EnemyController& controller = StartRun();
  Enemy& waiting = Place(controller, grunt, {1.5f, 0.0f, 0.0f});
  RunFrames(1);
  EXPECT_TRUE(Playing(waiting, "Idle"));
  // The wait is set in the frame in which the enemy is found within its distance: 1.5 is below the
  // 2.0 of the template.
  EXPECT_FLOAT_EQ(waiting.currentEnemyWaitTime, 2.0f);

  // Still close after the wait: it waits two more seconds.
  RunFrames(130);
  EXPECT_TRUE(Playing(waiting, "Idle"));
  EXPECT_EQ(waiting.transform().position().x, 1.5f);

  // The hero walks off: the current wait is sat out, then it follows.
  PlayerMovementController::PlayerPosition = {-3.0f, 0.0f, 0.0f};
  // The first wait ended after about 120 frames and a second one began, lasting to about frame
  // 241. This stops near frame 231, still inside it, and the 20 frames below run past its end.
  RunFrames(100);
  EXPECT_EQ(waiting.transform().position().x, 1.5f);
  RunFrames(20);
  EXPECT_LT(waiting.transform().position().x, 1.5f);
  EXPECT_TRUE(Playing(waiting, "Movement"));
}

TEST_F(EnemyControllerTest, EnemiesWalkTowardsTheHeroOnlyWhileTheRunAndTheirMovementAreOn) {
  EnemyController& controller = StartRun();
  Enemy& walker = Place(controller, grunt, {4.0f, 0.0f, 0.0f});
  // The step of one frame at 60 frames a second, with the template's speed scaled by the
  // controller's base speed.
  const float perFrame = grunt.Speed * controller.enemyBaseSpeed / 60.0f;

  RunFrames(1);
  EXPECT_NEAR(walker.transform().position().x, 4.0f - perFrame, 1e-5f);

  EnemyController::EnemyMovementAllowed = false;
  RunFrames(10);
  EXPECT_NEAR(walker.transform().position().x, 4.0f - perFrame, 1e-5f);

  // Movement is allowed again before the run is stopped, so each switch is shown to hold the enemy
  // by itself.
  EnemyController::EnemyMovementAllowed = true;
  LevelController::LevelRunning = false;
  RunFrames(10);
  EXPECT_NEAR(walker.transform().position().x, 4.0f - perFrame, 1e-5f);
}

TEST_F(EnemyControllerTest, NoMoreThanAThousandEnemiesMoveInOneFrame) {
  EnemyController& controller = StartRun();
  // A grid of enemies apart from each other, all within reach of the hero.
  std::vector<Enemy*> placed;
  // The loop includes its bound and so places one enemy more than the limit. The remainder by 30
  // gives the column and the quotient the row, 0.6 apart: number 31 stands at (-8.4, -8.4).
  for (int i = 0; i <= EnemyController::kMaxMovedPerFrame; ++i) {
    const float x = -9.0f + 0.6f * static_cast<float>(i % 30);
    const float y = -9.0f + 0.6f * static_cast<float>(i / 30);
    placed.push_back(&Place(controller, grunt, {x, y, 0.0f}));
  }
  const Vector3 lastBefore = placed.back()->transform().position();
  const Vector3 firstBefore = placed.front()->transform().position();

  RunFrames(1);
  EXPECT_NE(placed.front()->transform().position(), firstBefore);
  // The last one placed is the one over the limit, so it has to be left standing in this frame.
  EXPECT_EQ(placed.back()->transform().position(), lastBefore);
}

TEST_F(EnemyControllerTest, TheClosestEnemyIsTheFirstOfEqualsAndOnlyAStrictlyCloserOneReplacesIt) {
  EnemyController& controller = StartRun();
  LevelController::LevelRunning = false;  // they stay where they are put
  const Enemy& first = Place(controller, grunt, {3.0f, 0.0f, 0.0f});
  Place(controller, grunt, {-3.0f, 0.0f, 0.0f});
  Place(controller, grunt, {0.0f, 3.0f, 0.0f});
  // All three are exactly 3 away, so only the order in which they were placed can decide.
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(false), &first);

  // A lead of 0.1 is enough to replace the earlier find, although this enemy was placed last.
  const Enemy& closer = Place(controller, grunt, {0.0f, -2.9f, 0.0f});
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(false), &closer);
}

TEST_F(EnemyControllerTest, TheClosestEnemyLeavesOutAlliesAndTheDyingUnlessAskedFor) {
  EnemyTemplateSO dog("Dog");
  dog.EnemyBody = Body("Dog");
  dog.IsAlly = true;
  EnemyController& controller = StartRun();
  LevelController::LevelRunning = false;
  // With nobody in the list the answer is null even when the dying are asked for.
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(true), nullptr);

  Place(controller, dog, {1.0f, 0.0f, 0.0f});
  Enemy& dying = Place(controller, grunt, {0.0f, 0.5f, 0.0f});
  dying.KillEnemy();
  // The list still holds a living ally and a dying enemy, and neither is returned.
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(false), nullptr);
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(true), &dying);

  // Farther away than both the ally at 1 and the dying enemy at 0.5, so it is found only because
  // those two are passed over.
  const Enemy& fighter = Place(controller, grunt, {3.0f, 0.0f, 0.0f});
  EXPECT_EQ(EnemyController::GetEnemyClosestToPlayer(false), &fighter);
}

// A world point that the level camera sees exactly on the upper border of its viewport along x (axis 0)
// or y (axis 1), found by stepping the float; NaN coordinates if there is none.
Vector3 PointOnUpperBorder(const Camera& camera, int axis) {
  // Turning a viewport point into a world point and back rounds, so the result may miss the border
  // by a few float steps. The loop moves the chosen coordinate through its reference, one
  // neighbouring float at a time, until the camera sees the border value exactly.
  const float border = 1.0f + EnemyController::kViewportMargin;
  Vector3 point = camera.ViewportToWorldPoint(axis == 0 ? Vector3{border, 0.5f, 0.0f} : Vector3{0.5f, border, 0.0f});
  float& coordinate = axis == 0 ? point.x : point.y;
  for (int i = 0; i < 64; ++i) {
    const Vector3 seen = camera.WorldToViewportPoint(point);
    const float seenOnAxis = axis == 0 ? seen.x : seen.y;
    if (seenOnAxis == border) return point;
    // The targets 100 and -100 only give the direction of the step. This relies on the viewport
    // coordinate growing with the world coordinate.
    coordinate = std::nextafter(coordinate, seenOnAxis < border ? 100.0f : -100.0f);
  }
  return {NAN, NAN, 0.0f};
}

TEST_F(EnemyControllerTest, ViewportKillsSplitTheHordeAtTheMarginAndSpareTheBorderAndAllies) {
  // The two flags tell which of the two kill calls has to hit an enemy at that viewport point.
  // Points at 1.05 and -0.05 are outside the plain view but within the margin, and so count as on
  // screen; 1.2 and -0.2 do not.
  struct Case {
    Vector3 viewport;
    bool onscreen;
    bool offscreen;
  };
  const Vector3 onRight = PointOnUpperBorder(camera, 0);
  const Vector3 onTop = PointOnUpperBorder(camera, 1);
  // The search reports failure as NaN, and an enemy placed there would make the border checks
  // below meaningless.
  ASSERT_FALSE(std::isnan(onRight.x));
  ASSERT_FALSE(std::isnan(onTop.y));
  const std::vector<Case> cases = {
      {{1.05f, 0.5f, 0.0f}, true, false},  {{1.2f, 0.5f, 0.0f}, false, true},
      {{-0.05f, 0.5f, 0.0f}, true, false}, {{-0.2f, 0.5f, 0.0f}, false, true},
      {{0.5f, 1.05f, 0.0f}, true, false},  {{0.5f, -0.2f, 0.0f}, false, true},
      {{0.5f, 0.5f, 0.0f}, true, false},
  };
  EnemyTemplateSO dog("Dog");
  dog.EnemyBody = Body("Dog");
  dog.IsAlly = true;

  // Each call gets a fresh horde, since enemies killed by the first could not show anything about
  // the second.
  for (const bool killOnscreen : {true, false}) {
    SCOPED_TRACE(killOnscreen ? "on screen" : "off screen");
    EnemyController& controller = StartRun();
    // Stops the enemies from walking off the points they were placed on.
    LevelController::LevelRunning = false;
    std::vector<Enemy*> placed;
    for (const Case& c : cases) placed.push_back(&Place(controller, grunt, camera.ViewportToWorldPoint(c.viewport)));
    Enemy& onRightBorder = Place(controller, grunt, onRight);
    Enemy& onTopBorder = Place(controller, grunt, onTop);
    Enemy& allyInView = Place(controller, dog, {0.0f, 1.0f, 0.0f});
    Enemy& allyOutOfView = Place(controller, dog, {0.0f, 20.0f, 0.0f});
    const std::size_t before = HordeSize();

    if (killOnscreen) {
      EnemyController::KillAllEnemiesOnscreen();
    } else {
      EnemyController::KillAllEnemiesOffscreen();
    }

    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(placed[i]->IsDead(), killOnscreen ? cases[i].onscreen : cases[i].offscreen);
    }
    // Checked after both calls: an enemy exactly on the border is neither inside nor outside,
    // which holds only while both comparisons are strict.
    EXPECT_FALSE(onRightBorder.IsDead());
    EXPECT_FALSE(onTopBorder.IsDead());
    EXPECT_FALSE(allyInView.IsDead());
    EXPECT_FALSE(allyOutOfView.IsDead());
    EXPECT_EQ(HordeSize(), before);  // they leave the list when their death is over, not now

    Destroy(controller.gameObject());
    engine.Step();
  }
}

TEST_F(EnemyControllerTest, LevelCompletedKillsTheHordeOnScreen) {
  EnemyController& controller = StartRun();
  Enemy& inView = Place(controller, grunt, {1.0f, 0.0f, 0.0f});
  Enemy& outOfView = Place(controller, grunt, {0.0f, 9.0f, 0.0f});
  // Raised as an event instead of calling the kill directly, so this also shows that the
  // controller listens for it.
  levelCompleted.RaiseEvent();
  EXPECT_TRUE(inView.IsDead());
  EXPECT_FALSE(outOfView.IsDead());
}

TEST_F(EnemyControllerTest, AFinishedDeathLeavesTheListAndIsHeardOnceByTheKillCounter) {
  Heard<Enemy*> killCounter;
  EnemyController& controller = StartRun();
  enemyDied.OnEventRaised.Add(&killCounter, &Heard<Enemy*>::On);
  LevelController::LevelRunning = false;
  Enemy& victim = Place(controller, grunt, {2.0f, 0.0f, 0.0f});
  Place(controller, grunt, {-2.0f, 0.0f, 0.0f});
  // Tells whether the object still exists, which the plain reference to the victim cannot.
  const Ref<GameObject> victimObject(&victim.gameObject());

  victim.KillEnemy();
  // Stops five frames before the death is over: the victim is dying but still in the list, and
  // nobody has been told. The ten frames further down carry it past the end.
  engine.StepFrames(kDeathFrames - 5);
  victim.KillEnemy();  // a second kill while dying does not make a second death
  EXPECT_TRUE(killCounter.values.empty());
  EXPECT_EQ(HordeSize(), 2u);

  engine.StepFrames(10);
  // The address is only compared here; the enemy itself is already gone and must not be read
  // through `victim`.
  EXPECT_EQ(killCounter.values, (std::vector<Enemy*>{&victim}));
  EXPECT_EQ(HordeSize(), 1u);
  EXPECT_FALSE(victimObject.IsAlive());

  // Another full death's length, so that an event caused by the second kill would have had time to
  // arrive.
  engine.StepFrames(kDeathFrames);
  EXPECT_EQ(killCounter.values.size(), 1u);
  // The listener is a local and the event belongs to the fixture, so it has to be taken off before
  // it goes out of scope.
  enemyDied.OnEventRaised.Remove(&killCounter, &Heard<Enemy*>::On);
}

TEST_F(EnemyControllerTest, ARestartDestroysEveryEnemyAndWhatElseTheHolderHolds) {
  EnemyConstantSpawnPatternSO later("Later");
  firstWave.SpawnEndTime = 10.0f;
  later.SpawnBeginTime = 10.0f;
  later.SpawnEndTime = 100.0f;
  later.Enemies = {&grunt};
  world.LevelSpawnPatterns = {&firstWave, &later};
  EnemyController& controller = StartRun();
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 4; ++i) {
    objects.emplace_back(&Place(controller, grunt, {2.0f * static_cast<float>(i) - 3.0f, 3.0f, 0.0f}).gameObject());
  }
  // Not an enemy and in no list, so it can be cleared only by emptying the holder itself.
  objects.emplace_back(&CreateObject("LeftoverStar", &holder.transform()));
  RunUntilClock(11.0f);
  ASSERT_EQ(controller.CurrentWavePattern(), &later);
  // Makes the restart meet an enemy in the middle of its death as well as living ones.
  objects[0]->GetComponent<Enemy>()->KillEnemy();
  // The start of the run logged the same words, so the log is emptied to make sure the match below
  // comes from the restart.
  Debug::Clear();

  levelRestarted.RaiseEvent();
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Enemy Controller"));
  EXPECT_EQ(controller.CurrentWavePattern(), &firstWave);
  ASSERT_TRUE(EnemyController::enemies.has_value());
  // The list is empty at once, while the objects are checked only after the next engine step has
  // carried out their destruction.
  EXPECT_TRUE(EnemyController::enemies->empty());

  engine.Step();
  for (const Ref<GameObject>& object : objects) EXPECT_FALSE(object.IsAlive());
  // Also covers the enemies the waves spawned meanwhile, which `objects` does not track.
  EXPECT_EQ(holder.transform().childCount(), 0u);
}

}  // namespace
}  // namespace hb::test
