#pragma once
// The transform hierarchy of scene objects. Positions are 3D (z only orders the camera), rotations are
// Euler angles in degrees applied z, then x, then y: z turns an object in the screen plane and 180 degrees
// about y mirrors it horizontally. The world matrix is the flat (x-y) projection of the 3D transform.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace hb {

class GameObject;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  float Determinant() const { return a * d - b * c; }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Moves this object under `newParent` (or to the top level for null). With worldPositionStays the
  // object keeps its world position; otherwise it keeps its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  bool IsChildOf(const Transform& ancestor) const;
  // A "/"-separated path of direct child names ("Body/Weapon").
  Transform* Find(std::string_view path) const;
  // The first descendant with that name at any depth, breadth first.
  Transform* FindDeep(std::string_view name) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  // Accumulated in-plane rotation in degrees (sum of z angles up the hierarchy).
  float eulerZ() const;
  // Size of the world axes, with a negative x when the object is mirrored.
  Vector2 lossyScale() const;

  Vector2 TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return localToWorld().Inverse().Apply(world); }
  Vector2 TransformDirection(Vector2 local) const;
  Vector2 right() const { return TransformDirection({1, 0}); }
  Vector2 up() const { return TransformDirection({0, 1}); }

  const Affine2D& localToWorld() const;
  Affine2D LocalMatrix() const;
  // Changes whenever this object's world transform may have changed: the sum of its own and its ancestors'
  // change counts, so a move touches one object however many lie below it, and never the same value twice.
  uint64_t version() const;
  // The same for changes to more than its world position (a rotation, a scale or a mirror, its own or an
  // ancestor's, or a new parent): what stays the same while the object only moves.
  uint64_t shapeVersion() const;

 private:
  friend class Scene;
  // `moved`: only positions changed, here and so below.
  void MarkDirty(bool moved = false);
  void MarkMoved();
  // After a new parent: both versions one past what they were under the old one, for this object and below.
  void ContinueVersionsAfter(uint64_t oldVersion, uint64_t oldShapeVersion);
  void DetachFromParent();

  // What working out a place reads, together at the front: the versions, the cached world matrix, the move.
  Transform* parent_ = nullptr;
  uint64_t ownVersion_ = 0;  // changes of this object's own values (counts wrap, sums too)
  uint64_t ownShapeVersion_ = 0;
  mutable uint64_t worldVersion_ = ~uint64_t{0};  // the version world_ and worldZ_ were worked out at
  mutable Affine2D world_;
  mutable float worldZ_ = 0;
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};
  GameObject* owner_;
  std::vector<Transform*> children_;
};

}  // namespace hb
