#pragma once
// Walks the spawned hero by the joystick channel and the W A S D (or arrow) keys, turns it to face its way and
// publishes where it is: after each step, and when the horde has pushed it.
#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

struct GameChannels;

class CharacterGO;
class GameObject;
class Vector3EventChannelSO;
class VoidEventChannelSO;

class PlayerMovementController : public Component {
 public:
  inline static Vector3 PlayerPosition;
  inline static Vector3 PlayerProjectileSpawnPosition;
  inline static bool MovementAllowed = true;

  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* LevelCompleted = nullptr;
  Vector3EventChannelSO* LevelMovementChannel = nullptr;
  Vector3EventChannelSO* PlayerMovedChannel = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  VoidEventChannelSO* PlayerDiedEvent = nullptr;
  GameObject* DirectionIndicator = nullptr;

  void MoveInDirection(Vector3 direction);
  void MoveInDirection(Vector2 direction);
  static void SetUpCharacter();
  void FreezePlayerMovement();
  void Turn(float yAngle);
  void PlayerNotMoving();
  void OnLevelStart();
  void OnPlayerDied();
  float LastYAngle() const { return lastYAngle; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Back to a fresh process: the hero at the origin, free to move. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"PlayerMovementController", &ResetStatics};

 private:
  // The spawned hero; none before the first spawn.
  static CharacterGO* Hero();
  static Vector3 ProjectileSpawnPosition(const CharacterGO& hero);
  void ReadKeys();
  // The shared positions follow the hero when the physics pushed it since the last frame.
  void FollowPush();

  bool moving = false;
  float lastYAngle = 0.0f;
};

}  // namespace hb
