/*
 * Checks how joystick events, held keys, run events and physics move the hero, and that its
 * transform, the static PlayerPosition and the logged moves agree afterwards. A joystick event
 * acts inside the call, so its effect is read at once, while queued keys need an engine step.
 * PlayerMovementTest starts with a hero in a run; PlayerMovementStartTest leaves that out to see
 * the state before a spawn.
 */
#include "player/player_movement_controller.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/engine.hpp"
#include "platform/time.hpp"
#include "presentation/audio_controller.hpp"
#include "player/hero_fixture.hpp"

namespace hb {
namespace {

using test::HeroTest;
using test::kSpawnPointOffset;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PlayerMovementTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    StartRunWithHero();
  }

  // Raises the channel directly, so the controller's handler has run by the time this returns and
  // no frame has passed.
  void Joystick(Vector3 direction) { levelMovement.RaiseEvent(direction); }

  // 0 is facing right, 180 is mirrored to the left.
  float RotatableYAngle() const { return Hero().Rotatable->transform().localEulerAngles().y; }
  float IndicatorYAngle() const { return movement->DirectionIndicator->transform().localEulerAngles().y; }

  // Only queues the change; a step must follow before the keys count as held or released.
  static void Hold(std::initializer_list<KeyCode> keys, bool down) {
    for (const KeyCode key : keys) Input::QueueKey(key, down);
  }
};

// The z of 7 must not count. Over x and y the length is 5, so (3, 4) becomes (0.6, 0.8), and one
// event moves the hero by about (0.02, 0.0267). With z included the length would be about 8.6 and
// the step too short.
TEST_F(PlayerMovementTest, AJoystickDirectionIsNormalisedAndScaledBySpeedAndFrameTime) {
  RaiseStatistic("MovementSpeed", 1.0f);  // 2 units a second
  Joystick({3.0f, 4.0f, 7.0f});
  const Vector3 expected{0.6f * 2.0f * kFrame, 0.8f * 2.0f * kFrame, 0.0f};
  ExpectNear(HeroPosition(), expected);
  ExpectNear(PlayerMovementController::PlayerPosition, expected);
  ExpectNear(PlayerMovementController::PlayerProjectileSpawnPosition, expected + kSpawnPointOffset);
  ASSERT_EQ(log.moved.size(), 1u);
  ExpectNear(log.moved.back(), expected);
  EXPECT_TRUE(Playing("Movement"));
}

// A zero vector has no length to divide by; a NaN from normalising it would fail the comparisons
// here. The event still counts as walking, so the animation changes and a move is logged, but the
// facing stays.
TEST_F(PlayerMovementTest, AZeroDirectionWalksOnTheSpotAndKeepsTheFacing) {
  movement->Turn(180.0f);
  ASSERT_TRUE(Playing("Idle"));
  Joystick({0.0f, 0.0f, 0.0f});
  ExpectNear(HeroPosition(), {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Playing("Movement"));
  EXPECT_EQ(RotatableYAngle(), 180.0f);
  ASSERT_EQ(log.moved.size(), 1u);
  ExpectNear(log.moved.back(), {0.0f, 0.0f, 0.0f});
}

// The sign of x picks the side: -1 gives 180 and 0.5 gives 0, while a purely vertical direction
// leaves the last side in place.
TEST_F(PlayerMovementTest, MovingLeftMirrorsTheHeroAndTheIndicatorAndMovingUpKeepsIt) {
  Joystick({-1.0f, 0.0f, 0.0f});
  EXPECT_EQ(RotatableYAngle(), 180.0f);
  EXPECT_EQ(IndicatorYAngle(), 180.0f);
  Joystick({0.0f, 1.0f, 0.0f});
  EXPECT_EQ(RotatableYAngle(), 180.0f);
  EXPECT_EQ(IndicatorYAngle(), 180.0f);
  Joystick({0.5f, 1.0f, 0.0f});
  EXPECT_EQ(RotatableYAngle(), 0.0f);
  EXPECT_EQ(IndicatorYAngle(), 0.0f);
}

TEST_F(PlayerMovementTest, TurningToTheFacingAlreadyShownDoesNothing) {
  movement->Turn(180.0f);
  // Something else turned the picture meanwhile; a second turn to the same angle leaves it alone.
  Hero().Rotatable->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  // This call cannot be going by Rotatable's own angle, which is 45 by now and would be put back
  // to 180. The indicator still shows the angle from the first call.
  movement->Turn(180.0f);
  EXPECT_EQ(RotatableYAngle(), 45.0f);
  EXPECT_EQ(IndicatorYAngle(), 180.0f);
}

TEST_F(PlayerMovementTest, TheHeroDoesNotTurnWhileTheAxeSwingIsShown) {
  // Priority 2 lets the swing hold out against the walk animation that the joystick event asks
  // for.
  HeroAnimator().PlayAnimation("Attack", true, 2);
  Joystick({-1.0f, 0.0f, 0.0f});
  EXPECT_EQ(RotatableYAngle(), 0.0f);
  EXPECT_LT(HeroPosition().x, 0.0f);  // it still walks
  EXPECT_TRUE(Playing("Attack"));

  engine.StepSeconds(1.0);  // the swing is over
  Joystick({-1.0f, 0.0f, 0.0f});
  EXPECT_EQ(RotatableYAngle(), 180.0f);
}

TEST_F(PlayerMovementTest, NothingMovesWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  // The step comes before the event because the handler uses the current frame's time, which must
  // already be scaled to zero.
  engine.Step();
  Joystick({1.0f, 0.0f, 0.0f});
  Hold({KeyCode::D}, true);
  engine.StepFrames(30);
  ExpectNear(HeroPosition(), {0.0f, 0.0f, 0.0f});
}

struct KeyCase {
  std::vector<KeyCode> keys;
  double seconds;
  Vector3 reached;
};

// Keys add up per axis without normalising, unlike the joystick: W and D together for a second
// reach (1, 1), not about (0.71, 0.71).
TEST_F(PlayerMovementTest, HeldKeysWalkAtFullSpeedOnEachAxis) {
  const KeyCase cases[] = {
      {{KeyCode::D}, 2.0, {2.0f, 0.0f, 0.0f}},
      {{KeyCode::A}, 1.0, {-1.0f, 0.0f, 0.0f}},
      {{KeyCode::W, KeyCode::D}, 1.0, {1.0f, 1.0f, 0.0f}},  // a diagonal is two steps
      {{KeyCode::S}, 0.5, {0.0f, -0.5f, 0.0f}},
      // The arrow keys walk as the letters do, and a letter with its own arrow is still one step.
      {{KeyCode::Right}, 1.0, {1.0f, 0.0f, 0.0f}},
      {{KeyCode::Up, KeyCode::Left}, 1.0, {-1.0f, 1.0f, 0.0f}},
      {{KeyCode::Down}, 0.5, {0.0f, -0.5f, 0.0f}},
      {{KeyCode::D, KeyCode::Right}, 1.0, {1.0f, 0.0f, 0.0f}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys.size()) + " key(s) for " + std::to_string(c.seconds) + " s");
    // Each case gives its target as an absolute position, so the hero has to start from the origin
    // again.
    levelRestarted.RaiseEvent();
    for (const KeyCode key : c.keys) Input::QueueKey(key, true);
    engine.StepSeconds(c.seconds);
    for (const KeyCode key : c.keys) Input::QueueKey(key, false);
    engine.Step();
    // One step covers about 0.0167 units, so this tolerance allows for one frame more or less but
    // not for two.
    ExpectNear(HeroPosition(), c.reached, 0.02f);
    ExpectNear(PlayerMovementController::PlayerPosition, HeroPosition());
  }
}

TEST_F(PlayerMovementTest, ReleasingTheKeyReturnsTheHeroToIdleAndStopsTheWalkSound) {
  AudioController& audio = CreateObject("AudioController").AddComponent<AudioController>();
  for (const KeyCode key : {KeyCode::D, KeyCode::Left}) {
    SCOPED_TRACE(std::string(Input::KeyName(key)));
    // The counts start again for each key; otherwise the stop from the first pass would make the
    // second count 2.
    audio.ClearRequests();
    Hold({key}, true);
    engine.StepFrames(10);
    EXPECT_TRUE(Playing("Movement"));
    EXPECT_GT(audio.CountOf("PlayerWalk01"), 0);
    EXPECT_EQ(audio.StopsOf("PlayerWalk01"), 0);
    Hold({key}, false);
    engine.Step();
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_FALSE(Playing("Movement"));
    EXPECT_EQ(audio.StopsOf("PlayerWalk01"), 1);
  }
}

TEST_F(PlayerMovementTest, TheJoystickKeepsTheHeroWalkingUntilTheFingerIsLifted) {
  Input::QueuePointer(true, {200.0f, 300.0f});
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step();
    Joystick({0.0f, 1.0f, 0.0f});
  }
  // This frame passes without a joystick event, yet the hero walks on because the pointer is still
  // down.
  engine.Step();
  EXPECT_TRUE(Playing("Movement"));
  Input::QueuePointer(false, {200.0f, 300.0f});
  engine.Step();
  EXPECT_TRUE(Playing("Idle"));
}

TEST_F(PlayerMovementTest, TheFirstFallFreezesTheHeroFacingRight) {
  Joystick({-1.0f, 0.0f, 0.0f});
  movement->FreezePlayerMovement();
  EXPECT_FALSE(PlayerMovementController::MovementAllowed);
  EXPECT_EQ(RotatableYAngle(), 0.0f);
  EXPECT_TRUE(Playing("Idle"));
  const Vector3 frozenAt = HeroPosition();
  Joystick({-1.0f, 0.0f, 0.0f});
  ExpectNear(HeroPosition(), frozenAt);
}

// The two endings that freeze the hero: the final death and victory.
class PlayerMovementEndingTest : public PlayerMovementTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Any name but "PlayerDied" selects levelCompleted, so a further ending needs a branch here as
  // well as a value in the suite.
  VoidEventChannelSO& Ending() { return GetParam() == "PlayerDied" ? playerDied : levelCompleted; }
};

// The freeze has to hold against the joystick and the keys alike, and FreezeAll also stops physics
// from moving the body. The restart goes back to FreezeRotation, which lets the body move without
// spinning.
TEST_P(PlayerMovementEndingTest, TheHeroStaysFrozenUntilTheNextRun) {
  Joystick({-1.0f, 0.0f, 0.0f});
  Ending().RaiseEvent();
  EXPECT_FALSE(PlayerMovementController::MovementAllowed);
  EXPECT_EQ(Hero().MyRigidbody()->constraints(), RigidbodyConstraints2D::FreezeAll);
  EXPECT_EQ(RotatableYAngle(), 0.0f);

  const Vector3 frozenAt = HeroPosition();
  Joystick({1.0f, 0.0f, 0.0f});
  Hold({KeyCode::W}, true);
  engine.StepFrames(20);
  // W is let go before the restart, so that only the joystick event moves the hero in the new run.
  Hold({KeyCode::W}, false);
  engine.Step();
  ExpectNear(HeroPosition(), frozenAt);

  levelRestarted.RaiseEvent();
  EXPECT_TRUE(PlayerMovementController::MovementAllowed);
  EXPECT_EQ(Hero().MyRigidbody()->constraints(), RigidbodyConstraints2D::FreezeRotation);
  Joystick({1.0f, 0.0f, 0.0f});
  EXPECT_GT(HeroPosition().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Endings, PlayerMovementEndingTest, ::testing::Values("PlayerDied", "LevelCompleted"));

TEST_F(PlayerMovementTest, ARunStartsWithTheHeroBackAtTheOrigin) {
  Hold({KeyCode::A, KeyCode::W}, true);
  engine.StepSeconds(1.0);
  Hold({KeyCode::A, KeyCode::W}, false);
  engine.Step();
  ASSERT_LT(HeroPosition().x, -0.5f);
  log.moved.clear();

  levelRestarted.RaiseEvent();
  ExpectNear(HeroPosition(), {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Hero().MyRigidbody()->position(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(log.moved, std::vector<Vector3>{Vector3(0.0f, 0.0f, 0.0f)});
  EXPECT_EQ(PlayerMovementController::PlayerPosition, Vector3(0.0f, 0.0f, 0.0f));
  ExpectNear(PlayerMovementController::PlayerProjectileSpawnPosition, kSpawnPointOffset);
}

// The horde pushes a hero that stands still; the stars flying to it, the enemies and the camera go by the shared
// position, so it must say where the hero really is, not where the last step left it.
TEST_F(PlayerMovementTest, APushByThePhysicsMovesTheSharedPositionWithTheHero) {
  Joystick({1.0f, 0.0f, 0.0f});
  engine.Step();
  const std::size_t movesBefore = log.moved.size();
  // At 3 units a second, 10 frames could carry the hero up 0.5 units; expecting only 0.1 leaves
  // room for the body being slowed down.
  Hero().MyRigidbody()->SetVelocity({0.0f, 3.0f});
  engine.StepFrames(10);
  EXPECT_GT(HeroPosition().y, 0.1f);
  ExpectNear(PlayerMovementController::PlayerPosition, HeroPosition());
  ExpectNear(PlayerMovementController::PlayerProjectileSpawnPosition, HeroPosition() + kSpawnPointOffset);
  ASSERT_GT(log.moved.size(), movesBefore) << "the camera and the ground follow the push";
  ExpectNear(log.moved.back(), HeroPosition());
}

class PlayerMovementStartTest : public HeroTest {};

TEST_F(PlayerMovementStartTest, MovementIsOffAtStartUntilAHeroIsSpawned) {
  StartControllers();
  EXPECT_FALSE(PlayerMovementController::MovementAllowed);
  PlayerSpawnController::Spawn(&knight);
  EXPECT_TRUE(PlayerMovementController::MovementAllowed);
}

// The movement channel must end up empty, but the run channels have other listeners too, so each
// is compared with its count from before and must lose exactly one.
TEST_F(PlayerMovementStartTest, ADestroyedControllerStopsListening) {
  StartControllers();
  const std::size_t restartListeners = levelRestarted.OnEventRaised.Count();
  const std::size_t completedListeners = levelCompleted.OnEventRaised.Count();
  const std::size_t diedListeners = playerDied.OnEventRaised.Count();
  Destroy(movement->gameObject());
  engine.Step();
  EXPECT_TRUE(levelMovement.OnEventRaised.Empty());
  EXPECT_EQ(levelRestarted.OnEventRaised.Count(), restartListeners - 1);
  EXPECT_EQ(levelCompleted.OnEventRaised.Count(), completedListeners - 1);
  EXPECT_EQ(playerDied.OnEventRaised.Count(), diedListeners - 1);
}

}  // namespace
}  // namespace hb
