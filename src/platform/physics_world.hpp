#pragma once
// The 2D physics world: one Box2D world with zero gravity, 1 unit = 1 metre.
//
// Each frame, Simulate turns the frame's scaled time into fixed steps of Time::fixedDeltaTime (at most
// kMaxStepsPerFrame; time beyond that is dropped so a slow frame cannot snowball). No step runs while the
// time scale is 0. Every step:
//   1. the scene is pushed into Box2D: colliders that were added or changed are (re)built, transforms moved
//      by code since the last step teleport their bodies, MovePosition targets become velocities;
//   2. Box2D steps;
//   3. body poses are written back to the transforms (rotation only for bodies free to turn);
//   4. the contacts of that step are delivered: OnTriggerEnter2D / Stay2D (every later step while they
//      overlap) / Exit2D for pairs where either collider is a trigger, OnCollisionEnter2D / Exit2D for solid
//      pairs. Each side hears it on every active, enabled component of its collider's object and, when the
//      collider is a shape of a body on another object, of that object too.
// Callbacks run from a copy of the step's events, so they may destroy, disable or create objects; a
// component destroyed or deactivated in the meantime is skipped, and so is an enter or stay whose collider
// left the world or whose object was marked for destruction (it leaves at the end of the frame, with exits
// for the contacts it had; see collider_2d.hpp).
//
// Box2D only makes a contact when at least one of the two bodies is Dynamic: Kinematic-Kinematic,
// Kinematic-Static and Static-Static pairs never touch, triggers included. The game arranges every pairing
// it relies on: the hero and the enemies are Dynamic bodies, so weapon triggers on the hero (or on
// kinematic projectiles) meet enemies and chests, and pickups, as trigger colliders, meet the hero's zones.
// Overlap queries (Physics2D) do not depend on body types.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/math.hpp"

class b2World;

namespace hb {

class Collider2D;
class Rigidbody2D;
class Physics2D;
struct ContactFilter2D;

class PhysicsWorld {
 public:
  static constexpr int kMaxStepsPerFrame = 4;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Runs the fixed steps that `scaledDelta` seconds of game time add up to.
  void Simulate(float scaledDelta);
  // Fixed steps run since this world was made.
  int64_t stepCount() const;
  // Bodies in the world, the static ones of lone colliders included.
  int bodyCount() const;
  // What the world holds as of the last step: bodies, shapes in the broad phase, contacts (pairs whose bounds
  // overlap) and those of them touching.
  struct Census {
    int bodies = 0;
    int shapes = 0;
    int contacts = 0;
    int touching = 0;
    int sensorContacts = 0;  // pairs with a trigger on one side
    int points = 0;          // contact points of the touching pairs
  };
  Census census() const;
  // The same counts for any Box2D world (a benchmark's bare one beside the game's).
  static Census CensusOf(const b2World& world);
  // How long Box2D's own step took, the last one run, in milliseconds (its profile; the wrapper's work aside).
  float lastBox2DStepMilliseconds() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Physics2D;
  struct Impl;

  void Add(Rigidbody2D& rigidbody);
  void Remove(Rigidbody2D& rigidbody);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // The collider's size, offset or trigger flag changed: it is looked at again at the next sync.
  void Recheck(Collider2D& collider);
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results);
  int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter, std::span<Collider2D*> results);

  std::unique_ptr<Impl> impl_;
};

}  // namespace hb
