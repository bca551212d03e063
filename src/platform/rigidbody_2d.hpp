#pragma once
// A body the 2D physics moves: its object's transform follows the body after every step, and a transform
// moved by code moves the body with it (a teleport). Colliders on the object and on its descendants (down to
// the next Rigidbody2D) become the body's shapes.
//
// Contacts and trigger callbacks only happen between two bodies when at least one of them is Dynamic;
// Kinematic and Static bodies pass through each other unnoticed. See physics_world.hpp.
#include <optional>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

namespace detail {
struct BodyLink;
struct PhysicsAccess;
}  // namespace detail

enum class RigidbodyType2D {
  Dynamic,    // moved by velocity and pushed by contacts
  Kinematic,  // moved by velocity only, never pushed
  Static,     // does not move by itself
};

enum class RigidbodyConstraints2D {
  None,
  FreezeRotation,  // contacts never turn the body
  // The physics never moves the body, not even MovePosition; it still touches others and gets callbacks.
  // Only a teleport (SetPosition, or moving the transform) moves it.
  FreezeAll,
};

class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic) : bodyType_(type) {}

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  // In kilograms, whatever the size of the colliders.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);

  Vector2 position() const;
  // In-plane rotation in degrees.
  float rotation() const;
  // Teleports the body and its transform now: nothing is touched on the way.
  void SetPosition(Vector2 position);
  // Moves the body to `position` during the next step, with the velocity that takes it there in that
  // one step, so it touches and pushes what lies on the way; afterwards its own velocity is back. The
  // solver caps a single step at 2 m; farther moves arrive over several steps, or use SetPosition.
  void MovePosition(Vector2 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsAccess;

  RigidbodyType2D bodyType_;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  Vector2 velocity_;  // kept while there is no body (disabled), given to the next one
  std::optional<Vector2> moveTarget_;
  detail::BodyLink* link_ = nullptr;
};

}  // namespace hb
