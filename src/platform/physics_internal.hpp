#pragma once
// Private to the physics module: the records that tie components to Box2D bodies and fixtures, the plain
// geometry colliders are built from, and the module's access to the components' physics state.
// Box2D types appear here only by name; the module's .cpp files include Box2D.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/collider_2d.hpp"
#include "platform/math.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/transform.hpp"

class b2Body;
class b2Fixture;

namespace hb {

class GameObject;
class PhysicsWorld;

namespace detail {

// One convex piece of a collider, in its body's frame: a circle, or a parallelogram given by its centre and
// two half-axes (a box under any rotation and scale).
struct ShapePiece {
  enum class Kind : uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0.0f;
  Vector2 halfAxisU;
  Vector2 halfAxisV;
};

// Up to three pieces: a capsule is two end circles and the box between them.
struct ColliderGeometry {
  std::array<ShapePiece, 3> pieces{};
  int count = 0;

  void AddCircle(Vector2 center, float radius);
  void AddBox(Vector2 center, Vector2 halfAxisU, Vector2 halfAxisV);
};

// Differences below a millimetre are float noise from moving far from the origin, not a changed shape.
bool NearlyEqual(const ColliderGeometry& a, const ColliderGeometry& b);

// Takes points local to `object` into the rigid frame of a body that follows `body` (its position and
// in-plane rotation; scale and mirroring stay in the shape, since bodies cannot carry them).
Affine2D ToBodyFrame(const Transform& body, const Transform& object);

// A body's pose as the transform it follows gives it.
struct BodyPose {
  Vector2 position;
  float angle = 0.0f;  // radians
};
BodyPose PoseOf(const Transform& transform);

// The nearest Rigidbody2D in the world (enabled, on an active object) on the collider's object or an
// ancestor: the body the collider belongs to.
Rigidbody2D* NearestBody(const Collider2D& collider);

struct ColliderLink;

// One Box2D body: a Rigidbody2D's, or the static body of a collider with no Rigidbody2D above it.
// What every step reads sits in its first cache line (a crowd's links are walked several times a step).
struct alignas(64) BodyLink {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a lone collider's static body
  Transform* transform = nullptr;    // the transform the body follows and writes back to
  uint64_t syncedVersion = 0;        // transform version the body last agreed with
  // The rigidbody's wishes, kept here so that a step never reads the component: its MovePosition, and what
  // its settings make of one (a dynamic body's damping is asked for on top), and whether it is frozen.
  std::optional<Vector2> moveTarget;
  // Step scratch: the velocity to give back after a MovePosition step.
  std::optional<Vector2> velocityAfterMove;
  float moveDamping = 0.0f;  // the linear damping of a dynamic body, 0 for the other kinds
  bool frozen = false;

  // What the pass before a step reads to notice that its own object's colliders need a look (a new layer, a
  // turn, a scale, a mirror or a new parent), in the second cache line: the object and what it was last seen as.
  const GameObject* object = nullptr;  // the transform's
  static constexpr uint64_t kUnseen = ~uint64_t{0};
  uint64_t seenShapeVersion = kUnseen;
  int seenLayer = 0;
  std::vector<ColliderLink*> colliders;

  BodyPose frozenPose;  // the pose a frozen body keeps through the step
  PhysicsWorld* world = nullptr;
  std::size_t index = 0;  // in the world's list
};

// One collider in the world; its fixtures live on its owner's body once attached.
struct alignas(64) ColliderLink {
  // What a look at the collider reads, in the first cache line: with the collider's object, nothing else.
  Collider2D* collider = nullptr;
  const GameObject* object = nullptr;  // the collider's, for its layer and its transform
  BodyLink* owner = nullptr;           // null until the next sync attaches it
  static constexpr uint64_t kUnchecked = ~uint64_t{0};
  uint64_t checkedVersion = kUnchecked;  // collider transform version of the last check
  int layer = 0;
  bool onOwnersObject = false;  // on the object its body follows: only a turn, a scale or a mirror reshapes it
  bool shapeChanged = false;    // its size, offset or trigger flag changed since the shape was built
  bool builtTrigger = false;

  PhysicsWorld* world = nullptr;
  std::vector<b2Fixture*> fixtures;
  ColliderGeometry built;
  uint64_t serial = 0;  // registration order: orders pairs and callbacks the same way every run
  std::size_t index = 0;
  static constexpr std::size_t kNotPolled = ~std::size_t{0};
  std::size_t pollSlot = kNotPolled;  // in the world's list of colliders looked at every step
};

// The module's door into the components' private physics state.
struct PhysicsAccess {
  static BodyLink*& Link(Rigidbody2D& rigidbody) { return rigidbody.link_; }
  static BodyLink* Link(const Rigidbody2D& rigidbody) { return rigidbody.link_; }
  static ColliderLink*& Link(Collider2D& collider) { return collider.link_; }
  static ColliderLink* Link(const Collider2D& collider) { return collider.link_; }
  static void AppendGeometry(const Collider2D& collider, const Affine2D& toBody, ColliderGeometry& out) {
    collider.AppendGeometry(toBody, out);
  }
  static Vector2& StoredVelocity(Rigidbody2D& rigidbody) { return rigidbody.velocity_; }
  // A MovePosition asked for while the body is out of the world, taken over when it comes in.
  static std::optional<Vector2>& PendingMove(Rigidbody2D& rigidbody) { return rigidbody.moveTarget_; }
};

// The layer matrix (kept by Physics2D). Layers outside 0..31 count as layer 0.
int ClampLayer(int layer);
bool LayersCollide(int a, int b);
// Increases with every change, so each world refilters once before its next step.
uint64_t LayerMatrixVersion();

// Type, damping, rotation lock and mass of `rigidbody` onto its body. Called after fixtures change too,
// since Box2D recomputes mass from the shapes.
void ApplyBodySettings(b2Body& body, const Rigidbody2D& rigidbody);
void ApplyMass(b2Body& body, const Rigidbody2D& rigidbody);

}  // namespace detail
}  // namespace hb
