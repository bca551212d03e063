#include "player/player_movement_controller.hpp"

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"
#include "platform/ui_focus.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"

namespace hb {
namespace {

constexpr float kFacingRight = 0.0f;
constexpr float kFacingLeft = 180.0f;  // the right-facing art turned half about the vertical axis

// A direction is held by its letter or by its arrow key; holding both is still one step.
struct KeyStep {
  KeyCode key;
  KeyCode arrow;
  Vector2 direction;

  bool Held() const { return Input::GetKey(key) || Input::GetKey(arrow); }
  bool Released() const { return Input::GetKeyUp(key) || Input::GetKeyUp(arrow); }
};

// In this order, one step per held direction: two directions together cover both axes at full speed each.
constexpr KeyStep kKeySteps[] = {
    {KeyCode::W, KeyCode::Up, {0.0f, 1.0f}},
    {KeyCode::S, KeyCode::Down, {0.0f, -1.0f}},
    {KeyCode::A, KeyCode::Left, {-1.0f, 0.0f}},
    {KeyCode::D, KeyCode::Right, {1.0f, 0.0f}},
};

void PlayHeroAnimation(CharacterGO& hero, const char* key) {
  if (AnimationController* animator = hero.MyAnimator()) animator->PlayAnimation(key, true, 0);
}

bool HeroAttacking(CharacterGO& hero) {
  const AnimationController* animator = hero.MyAnimator();
  return animator && !animator->IsAnimationNotPlaying("Attack");
}

}  // namespace

CharacterGO* PlayerMovementController::Hero() { return PlayerSpawnController::SpawnedCharacter; }

Vector3 PlayerMovementController::ProjectileSpawnPosition(const CharacterGO& hero) {
  return hero.ProjectileSpawnPont ? hero.ProjectileSpawnPont->transform().position() : hero.transform().position();
}

void PlayerMovementController::Start() {
  MovementAllowed = false;
  LevelCompleted->OnEventRaised.Add(this, &PlayerMovementController::OnPlayerDied);
  LevelRestarted->OnEventRaised.Add(this, &PlayerMovementController::OnLevelStart);
  LevelMovementChannel->OnEventRaised.Add(
      this, static_cast<void (PlayerMovementController::*)(Vector3)>(&PlayerMovementController::MoveInDirection));
  PlayerDiedEvent->OnEventRaised.Add(this, &PlayerMovementController::OnPlayerDied);
}

void PlayerMovementController::OnDestroy() {
  LevelCompleted->OnEventRaised.Remove(this, &PlayerMovementController::OnPlayerDied);
  LevelRestarted->OnEventRaised.Remove(this, &PlayerMovementController::OnLevelStart);
  LevelMovementChannel->OnEventRaised.Remove(
      this, static_cast<void (PlayerMovementController::*)(Vector3)>(&PlayerMovementController::MoveInDirection));
  PlayerDiedEvent->OnEventRaised.Remove(this, &PlayerMovementController::OnPlayerDied);
}

void PlayerMovementController::Update() {
  if (!MovementAllowed) return;
  FollowPush();
  ReadKeys();
  if (!moving) PlayerNotMoving();
}

// The horde may push the hero about between steps. What goes by the hero's place (enemies, stars flying to it,
// hatchets, the camera and the ground) must see where it really is: a star flying to where the hero stood before
// the push would hover there for ever.
void PlayerMovementController::FollowPush() {
  CharacterGO* hero = Hero();
  if (!hero) return;
  const Vector3 at = hero->transform().position();
  if (at == PlayerPosition) return;
  PlayerPosition = at;
  PlayerProjectileSpawnPosition = ProjectileSpawnPosition(*hero);
  PlayerMovedChannel->RaiseEvent(at);
}

void PlayerMovementController::ReadKeys() {
  // Letting go of a key or of the joystick ends the walk, unless a step below starts it again.
  bool released = Input::GetPointerUp() || Input::GetGamepadDirectionEnded();
  for (const KeyStep& step : kKeySteps) released = released || step.Released();
  if (released) moving = false;
  for (const KeyStep& step : kKeySteps) {
    if (step.Held()) MoveInDirection(step.direction);
  }
  // The pad's stick or d-pad, as the joystick steers; while a screen takes the pad's focus the d-pad is its.
  const Vector2 pad = Input::GetGamepadDirection();
  if (pad.SqrMagnitude() > 0.0f && !UIFocusGroup::Current()) MoveInDirection(pad);
}

void PlayerMovementController::MoveInDirection(Vector3 direction) { MoveInDirection(Vector2{direction.x, direction.y}); }

void PlayerMovementController::MoveInDirection(Vector2 direction) {
  if (!MovementAllowed) return;
  CharacterGO* hero = Hero();
  if (!hero) return;
  PlayHeroAnimation(*hero, "Movement");
  AudioController::Play("PlayerWalk01", false);  // a walk already sounding goes on
  moving = true;

  // A zero direction still counts as walking: it plays the walk and keeps the facing.
  const Vector2 step = direction.Normalized() * (static_cast<float>(PlayerController::MovementSpeed) * Time::deltaTime());
  Transform& body = hero->transform();
  const Vector3 old = body.position();
  const Vector3 next{old.x + step.x, old.y + step.y, old.z};
  body.SetPosition(next);
  if (Rigidbody2D* rigidbody = hero->MyRigidbody()) rigidbody->MovePosition(next.xy());
  PlayerMovedChannel->RaiseEvent(body.position());

  // The facing stays while the axe swing is shown, and a purely vertical move keeps it too.
  if (direction.x != 0.0f && !HeroAttacking(*hero)) Turn(direction.x > 0.0f ? kFacingRight : kFacingLeft);

  PlayerPosition = body.position();
  PlayerProjectileSpawnPosition = ProjectileSpawnPosition(*hero);
}

void PlayerMovementController::SetUpCharacter() {
  if (CharacterGO* hero = Hero()) {
    PlayerProjectileSpawnPosition = ProjectileSpawnPosition(*hero);
    PlayerPosition = hero->transform().position();
  }
  MovementAllowed = true;
}

void PlayerMovementController::FreezePlayerMovement() {
  if (CharacterGO* hero = Hero()) PlayHeroAnimation(*hero, "Idle");
  Turn(kFacingRight);
  MovementAllowed = false;
}

void PlayerMovementController::Turn(float yAngle) {
  if (yAngle == lastYAngle) return;
  lastYAngle = yAngle;
  const Vector3 facing{0.0f, yAngle, 0.0f};
  CharacterGO* hero = Hero();
  if (hero && hero->Rotatable) hero->Rotatable->transform().SetLocalEulerAngles(facing);
  if (DirectionIndicator) DirectionIndicator->transform().SetLocalEulerAngles(facing);
}

void PlayerMovementController::PlayerNotMoving() {
  if (CharacterGO* hero = Hero()) PlayHeroAnimation(*hero, "Idle");
  if (AudioController::instance) AudioController::instance->StopSFX("PlayerWalk01");
}

void PlayerMovementController::OnLevelStart() {
  MovementAllowed = true;
  CharacterGO* hero = Hero();
  if (hero) {
    if (Rigidbody2D* rigidbody = hero->MyRigidbody()) {
      // Enemies may push the hero around, but never spin it.
      rigidbody->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
      rigidbody->SetPosition({0.0f, 0.0f});
    }
  }
  PlayerMovedChannel->RaiseEvent({0.0f, 0.0f, 0.0f});
  PlayerPosition = {0.0f, 0.0f, 0.0f};
  if (hero) PlayerProjectileSpawnPosition = ProjectileSpawnPosition(*hero);
}

void PlayerMovementController::OnPlayerDied() {
  FreezePlayerMovement();
  // A dead or victorious hero can no longer be pushed by the horde.
  CharacterGO* hero = Hero();
  Rigidbody2D* rigidbody = hero ? hero->MyRigidbody() : nullptr;
  if (rigidbody) rigidbody->SetConstraints(RigidbodyConstraints2D::FreezeAll);
}

void PlayerMovementController::ResetStatics() {
  PlayerPosition = {};
  PlayerProjectileSpawnPosition = {};
  MovementAllowed = true;
}

void PlayerMovementController::BindChannels(GameChannels& channels) {
  LevelCompleted = &channels.levelCompleted;
  LevelMovementChannel = &channels.levelMovement;
  PlayerMovedChannel = &channels.playerMoved;
  LevelRestarted = &channels.levelRestarted;
  PlayerDiedEvent = &channels.playerDied;
}

}  // namespace hb
