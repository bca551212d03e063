#pragma once
// 2D colliders: the shapes of the physics world.
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or an ancestor, and becomes one of
// that body's shapes, placed by the collider's offset and by its object's transform relative to the
// body's (a child's local position, rotation and scale, the body object's own scale). When any of those
// change, the shape is rebuilt before the next step or query. A collider with no body above it gets a
// static body of its own at its object's transform.
//
// Colliders join the world when enabled and leave it when disabled or destroyed. Leaving ends the
// contacts it had: the colliders it was touching get OnTriggerExit2D / OnCollisionExit2D right away, with
// the departing collider as the other one. So does its own side when it is still there to hear it (a
// collider disabled on a live, active object); a destroyed or deactivated object hears nothing more.
#include <cstdint>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/transform.hpp"

namespace hb {

class Rigidbody2D;

namespace detail {
struct ColliderLink;
struct ColliderGeometry;
struct PhysicsAccess;
}  // namespace detail

class Collider2D : public Component {
 public:
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // A trigger reports overlaps (OnTrigger*) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body this collider is a shape of; null when it has a static body of its own.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this whenever their size changes, so the shape is rebuilt.
  void ShapeChanged();

 private:
  friend struct detail::PhysicsAccess;

  // The collider's shape in its local space (offset applied), taken through `toBody` into the body's frame.
  virtual void AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const = 0;

  Vector2 offset_;
  bool isTrigger_ = false;
  detail::ColliderLink* link_ = nullptr;
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  void AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const override;
  float radius_;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 private:
  void AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const override;
  Vector2 size_;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: `size` is the whole extent, the ends' diameter is the narrow side (x when
// vertical, y when horizontal). A capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  explicit CapsuleCollider2D(Vector2 size = {0.5f, 1.0f}, CapsuleDirection2D direction = CapsuleDirection2D::Vertical)
      : size_(size), direction_(direction) {}
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 private:
  void AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const override;
  Vector2 size_;
  CapsuleDirection2D direction_;
};

}  // namespace hb
