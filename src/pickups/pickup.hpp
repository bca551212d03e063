#pragma once
// What every pickup on the ground shares: once the hero's attraction zone reaches it, it flies to the hero,
// and when it touches the hero's body it gives its reward and vanishes. A placed pickup also hears the start
// of a new run, when it either goes away or returns to where it was placed.
#include <optional>
#include <string>

#include "frame/layers.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class AnimationController;
class Collider2D;
class Rigidbody2D;
class VoidEventChannelSO;

class Pickup : public Component {
 public:
  // Units per second while flying to the hero.
  static constexpr float PickupBaseSpeed = 4.0f;

  VoidEventChannelSO* LevelRestarted = nullptr;
  bool destroyOnLevelRestart = true;
  bool destroyOnPickup = true;
  // Reacts to contact only while set.
  bool isActive = false;
  // Once attracted, it flies until collected, wherever the hero goes.
  bool followingPlayer = false;
  // Game time at which it began to follow the hero (meaningful while followingPlayer).
  double followingSince = 0.0;
  Rigidbody2D* myRigidbody = nullptr;
  Vector3 startPosition;
  // Real time (seconds since start) after which a pickup left alone disappears; unset: it stays.
  std::optional<double> destroyAt;

  // Moves the body by `direction` at the base speed for `deltaTime` seconds, in the ground plane.
  void MoveInDirection(Vector3 direction, float deltaTime);
  // From now on every new run destroys or respawns this pickup; the start position is the current one.
  void EnableDestroyOrRespawnOnLevelRestart();
  void StoreStartPosition();
  void DestroyOrRespawnPickupOnRestart();

  // The reward; called when the hero's body touches the active pickup.
  virtual void OnPickup() = 0;
  // Called when a new run brings the pickup back to its start position.
  virtual void OnRespawn() = 0;

  void Update() override;
  // The engine reports the first step of an overlap as an enter and every later one as a stay.
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  // A pickup listens to the restart channel only while it exists.
  void OnDestroy() override;

 protected:
  // The start shared by the pickups placed in a level or dropped by a chest: active, its body found, its
  // animator found on itself or a child when the scene left it empty, and on the restart channel.
  void StartPlacedPickup(AnimationController*& animator);
  // The last step of every collection: gone, or only switched off when it is meant to come back.
  void FinishPickup();
  // Plays `key` on `animator`, if there is one, next to whatever else it plays.
  static void PlayAlongside(AnimationController* animator, const std::string& key);
  void FindBody();

 private:
  void OnContact(Collider2D& other);

  bool listeningToRestart = false;
};

// The pickups that rest on the ground showing their "Idle" animation: coins, hearts and bombs.
class IdlePickup : public Pickup {
 public:
  inline static const std::string kIdleKey = "Idle";

  // On a child object; found at start when the scene leaves it empty.
  AnimationController* myAnimator = nullptr;

  void Start() override;
  void OnRespawn() override;
};

}  // namespace hb
