#include "platform/collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/physics_internal.hpp"
#include "platform/physics_world.hpp"

namespace hb {
namespace detail {

void ColliderGeometry::AddCircle(Vector2 center, float radius) {
  ShapePiece& piece = pieces.at(static_cast<std::size_t>(count++));
  piece = {ShapePiece::Kind::Circle, center, radius, {}, {}};
}

void ColliderGeometry::AddBox(Vector2 center, Vector2 halfAxisU, Vector2 halfAxisV) {
  ShapePiece& piece = pieces.at(static_cast<std::size_t>(count++));
  piece = {ShapePiece::Kind::Box, center, 0.0f, halfAxisU, halfAxisV};
}

namespace {

constexpr float kShapeTolerance = 1e-3f;

bool Near(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance;
}

// A box is the same box with a half-axis reversed or the two swapped: a mirrored or half-turned box covers what
// it covered, and so does a quarter-turned square. A crowd's walkers mirror whenever they turn round, and their
// bodies keep their fixtures, and with them their contacts' warm start, through it.
bool SameAxes(const ShapePiece& a, const ShapePiece& b) {
  const auto parallel = [](Vector2 p, Vector2 q) { return Near(p, q) || Near(p, -q); };
  return (parallel(a.halfAxisU, b.halfAxisU) && parallel(a.halfAxisV, b.halfAxisV)) ||
         (parallel(a.halfAxisU, b.halfAxisV) && parallel(a.halfAxisV, b.halfAxisU));
}

bool NearlyEqual(const ShapePiece& a, const ShapePiece& b) {
  return a.kind == b.kind && Near(a.center, b.center) && std::fabs(a.radius - b.radius) <= kShapeTolerance &&
         SameAxes(a, b);
}

}  // namespace

bool NearlyEqual(const ColliderGeometry& a, const ColliderGeometry& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!NearlyEqual(a.pieces[k], b.pieces[k])) return false;
  }
  return true;
}

Affine2D ToBodyFrame(const Transform& body, const Transform& object) {
  const Affine2D& world = object.localToWorld();
  const Vector3 origin = body.position();
  const float angle = body.eulerZ() * Mathf::Deg2Rad;
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);
  // Rotate by -angle about the body's origin.
  const Affine2D inverseFrame{cosA, -sinA, sinA, cosA, -(cosA * origin.x + sinA * origin.y),
                              -(-sinA * origin.x + cosA * origin.y)};
  Affine2D toBody = inverseFrame * world;
  if (&body == &object) {
    // A collider on the body's own object sits exactly at its origin; keep rounding out of it.
    toBody.tx = 0.0f;
    toBody.ty = 0.0f;
  }
  return toBody;
}

Rigidbody2D* NearestBody(const Collider2D& collider) {
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get());
      if (rigidbody && PhysicsAccess::Link(*rigidbody)) return rigidbody;
    }
  }
  return nullptr;
}

}  // namespace detail

// Marks the collider's link, so the next step rebuilds its shape without looking at every collider's.
void Collider2D::ShapeChanged() {
  if (!link_) return;
  link_->shapeChanged = true;
  link_->world->Recheck(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (link_ && link_->owner) return link_->owner->rigidbody;
  return detail::NearestBody(*this);
}

void Collider2D::OnEnable() { Engine::Current().physics().Add(*this); }

void Collider2D::OnDisable() {
  if (link_) link_->world->Remove(*this);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const {
  // A circle stays a circle: under uneven scale it takes the larger one.
  const float scale = std::max(toBody.ApplyVector({1, 0}).Magnitude(), toBody.ApplyVector({0, 1}).Magnitude());
  out.AddCircle(toBody.Apply(offset()), std::fabs(radius_) * scale);
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const {
  out.AddBox(toBody.Apply(offset()), toBody.ApplyVector({size_.x * 0.5f, 0}), toBody.ApplyVector({0, size_.y * 0.5f}));
}

void CapsuleCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::AppendGeometry(const Affine2D& toBody, detail::ColliderGeometry& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float radius = 0.5f * std::fabs(vertical ? size_.x : size_.y);
  const float halfLength = 0.5f * std::fabs(vertical ? size_.y : size_.x);
  const float halfSegment = std::max(0.0f, halfLength - radius);
  const Vector2 across = toBody.ApplyVector(vertical ? Vector2{radius, 0} : Vector2{0, radius});
  const Vector2 center = toBody.Apply(offset());
  if (halfSegment <= 0.0f) {
    out.AddCircle(center, across.Magnitude());
    return;
  }
  const Vector2 along = toBody.ApplyVector(vertical ? Vector2{0, halfSegment} : Vector2{halfSegment, 0});
  out.AddCircle(center + along, across.Magnitude());
  out.AddCircle(center - along, across.Magnitude());
  out.AddBox(center, along, across);
}

}  // namespace hb
