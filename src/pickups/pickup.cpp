#include "pickups/pickup.hpp"

#include "frame/event_channels.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "presentation/animation_controller.hpp"

namespace hb {

void Pickup::MoveInDirection(Vector3 direction, float deltaTime) {
  const Vector3 current = transform().position();
  const float step = PickupBaseSpeed * deltaTime;
  const Vector2 next{current.x + direction.x * step, current.y + direction.y * step};
  if (myRigidbody) {
    myRigidbody->MovePosition(next);
  } else {
    // Without a body of its own there is nothing for the physics to carry: it moves at once.
    transform().SetPosition({next.x, next.y, current.z});
  }
}

void Pickup::EnableDestroyOrRespawnOnLevelRestart() {
  // Loot made from a template has no scene around it to name the channel; the hero's controller hears the
  // same one.
  if (!LevelRestarted && PlayerController::instance) LevelRestarted = PlayerController::instance->LevelRestartedEvent;
  if (LevelRestarted && !listeningToRestart) {
    LevelRestarted->OnEventRaised.Add(this, &Pickup::DestroyOrRespawnPickupOnRestart);
    listeningToRestart = true;
  }
  StoreStartPosition();
}

void Pickup::StoreStartPosition() { startPosition = transform().position(); }

void Pickup::DestroyOrRespawnPickupOnRestart() {
  if (destroyOnLevelRestart) {
    Destroy(gameObject());
    return;
  }
  // A teleport, which also drops a move still waiting for the next physics step.
  transform().SetPosition(startPosition);
  if (myRigidbody) myRigidbody->SetPosition(startPosition.xy());
  followingPlayer = false;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  OnRespawn();
}

void Pickup::Update() {
  if (followingPlayer) {
    const Vector3 direction = (PlayerMovementController::PlayerPosition - transform().position()).Normalized();
    // Game time: a paused game holds the pickup where it is.
    MoveInDirection(direction, Time::deltaTime());
    return;
  }
  if (destroyAt && *destroyAt < Time::realtimeSinceStartup()) Destroy(gameObject());
  // Lying still for good (every enemy carries its star so): nothing to do each frame until it is drawn in.
  if (!destroyAt) PauseUpdates();
}

void Pickup::OnTriggerEnter2D(Collider2D& other) { OnContact(other); }

void Pickup::OnTriggerStay2D(Collider2D& other) { OnContact(other); }

void Pickup::OnContact(Collider2D& other) {
  if (!isActive) return;
  const GameObject& touched = other.gameObject();
  if (touched.CompareTag(kPlayerTag)) {
    followingPlayer = false;
    OnPickup();
    return;
  }
  if (touched.CompareTag(kAttractionZoneTag) && !followingPlayer) {
    followingPlayer = true;
    followingSince = Time::time();
    ResumeUpdates();
  }
}

void Pickup::OnDestroy() {
  if (listeningToRestart && LevelRestarted) {
    LevelRestarted->OnEventRaised.Remove(this, &Pickup::DestroyOrRespawnPickupOnRestart);
  }
  listeningToRestart = false;
}

void Pickup::StartPlacedPickup(AnimationController*& animator) {
  isActive = true;
  FindBody();
  if (!animator) animator = gameObject().GetComponentInChildren<AnimationController>(true);
  EnableDestroyOrRespawnOnLevelRestart();
}

void Pickup::FinishPickup() {
  if (destroyOnPickup) {
    Destroy(gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

void Pickup::PlayAlongside(AnimationController* animator, const std::string& key) {
  if (animator) animator->PlayAnimation(key, false, 0);
}

void Pickup::FindBody() { myRigidbody = gameObject().GetComponent<Rigidbody2D>(); }

void IdlePickup::Start() {
  StartPlacedPickup(myAnimator);
  PlayAlongside(myAnimator, kIdleKey);
}

void IdlePickup::OnRespawn() {
  isActive = true;
  PlayAlongside(myAnimator, kIdleKey);
}

}  // namespace hb
