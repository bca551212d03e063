#include "platform/transform.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/game_object.hpp"

namespace hb {

Affine2D Affine2D::operator*(const Affine2D& o) const {
  const Vector2 t = Apply({o.tx, o.ty});  // the same sums a move works out on its own (MarkMoved)
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, t.x, t.y};
}

Affine2D Affine2D::Inverse() const {
  const float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
  const float inv = 1.0f / det;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: an object cannot become the child of its own descendant.
  for (Transform* t = newParent; t != nullptr; t = t->parent_) {
    if (t == this) return;
  }
  const Vector3 worldPos = position();
  const float worldRot = eulerZ();
  const Vector2 oldParentScale = parent_ ? parent_->lossyScale() : Vector2{1, 1};
  const uint64_t oldVersion = version(), oldShapeVersion = shapeVersion();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  ContinueVersionsAfter(oldVersion, oldShapeVersion);
  if (worldPositionStays) {
    // Keep the world position, the in-plane rotation and the size on screen; mirrors stay local.
    const Vector2 newParentScale = parent_ ? parent_->lossyScale() : Vector2{1, 1};
    localEuler_.z = worldRot - (parent_ ? parent_->eulerZ() : 0.0f);
    if (std::fabs(newParentScale.x) > 1e-6f) localScale_.x *= std::fabs(oldParentScale.x / newParentScale.x);
    if (std::fabs(newParentScale.y) > 1e-6f) localScale_.y *= std::fabs(oldParentScale.y / newParentScale.y);
    MarkDirty();
    SetPosition(worldPos);
  } else {
    MarkDirty();
  }
  owner_->RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->owner_->name == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  std::deque<const Transform*> open(children_.begin(), children_.end());
  while (!open.empty()) {
    const Transform* t = open.front();
    open.pop_front();
    if (t->owner_->name == name) return const_cast<Transform*>(t);
    open.insert(open.end(), t->children_.begin(), t->children_.end());
  }
  return nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkMoved();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localEuler_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Affine2D& m = localToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 p) {
  if (parent_) {
    const Affine2D& world = parent_->localToWorld();  // brings the parent's z up to date too
    // Under a parent that only moves things (a holder of a crowd), the inverse is a subtraction, to the bit.
    const bool onlyMoves = world.a == 1.0f && world.b == 0.0f && world.c == 0.0f && world.d == 1.0f;
    const Vector2 local = onlyMoves ? Vector2{p.x - world.tx, p.y - world.ty} : world.Inverse().Apply({p.x, p.y});
    localPosition_ = {local.x, local.y, p.z - parent_->worldZ_};
  } else {
    localPosition_ = p;
  }
  MarkMoved();
}

float Transform::eulerZ() const {
  float z = 0;
  for (const Transform* t = this; t != nullptr; t = t->parent_) z += t->localEuler_.z;
  return z;
}

Vector2 Transform::lossyScale() const {
  const Affine2D& m = localToWorld();
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  return {m.Determinant() < 0 ? -sx : sx, sy};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
  const Vector2 v = localToWorld().ApplyVector(local);
  return v.Normalized();
}

namespace {

struct CosSin {
  float c, s;
};

// Most objects stand unturned or mirrored: those angles need no trigonometry.
CosSin Turn(float degrees) {
  if (degrees == 0.0f) return {1.0f, 0.0f};
  if (degrees == 180.0f) return {-1.0f, 0.0f};
  const float radians = degrees * Mathf::Deg2Rad;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

Affine2D Transform::LocalMatrix() const {
  const auto [cx, sx] = Turn(localEuler_.x);
  const auto [cy, sy] = Turn(localEuler_.y);
  const auto [cz, sz] = Turn(localEuler_.z);
  // Upper-left 2x2 of Ry * Rx * Rz, then the scale.
  const float r00 = cy * cz + sy * sx * sz;
  const float r01 = -cy * sz + sy * sx * cz;
  const float r10 = cx * sz;
  const float r11 = cx * cz;
  return {r00 * localScale_.x, r10 * localScale_.x, r01 * localScale_.y, r11 * localScale_.y, localPosition_.x,
          localPosition_.y};
}

const Affine2D& Transform::localToWorld() const {
  const uint64_t now = version();
  if (now != worldVersion_) {
    if (parent_) {
      world_ = parent_->localToWorld() * LocalMatrix();
      worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
      world_ = LocalMatrix();
      worldZ_ = localPosition_.z;
    }
    worldVersion_ = now;
  }
  return world_;
}

uint64_t Transform::version() const {
  uint64_t sum = ownVersion_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) sum += t->ownVersion_;
  return sum;
}

uint64_t Transform::shapeVersion() const {
  uint64_t sum = ownShapeVersion_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) sum += t->ownShapeVersion_;
  return sum;
}

void Transform::MarkMoved() {
  // A move leaves the turn and the scale as they were: a world matrix that was up to date only needs its new
  // translation, worked out as a full recompute would (to the bit), so reading the position back costs nothing.
  const uint64_t before = version();
  const bool cached = worldVersion_ == before;
  MarkDirty(true);
  if (!cached) return;
  if (parent_) {
    const Affine2D& parentWorld = parent_->localToWorld();
    const Vector2 t = parentWorld.Apply({localPosition_.x, localPosition_.y});
    world_.tx = t.x;
    world_.ty = t.y;
    worldZ_ = parent_->worldZ_ + localPosition_.z;
  } else {
    world_.tx = localPosition_.x;
    world_.ty = localPosition_.y;
    worldZ_ = localPosition_.z;
  }
  worldVersion_ = before + 1;  // the ancestors' counts are as they were; this object's own went up by one
}

void Transform::MarkDirty(bool moved) {
  ++ownVersion_;
  if (!moved) ++ownShapeVersion_;
}

void Transform::ContinueVersionsAfter(uint64_t oldVersion, uint64_t oldShapeVersion) {
  // The ancestors' part of the sums changed with the parent; this object's own count makes up for it, so the
  // sums here and below go on one past where they were (unsigned sums wrap, which keeps them exact).
  ownVersion_ += oldVersion + 1 - version();
  ownShapeVersion_ += oldShapeVersion + 1 - shapeVersion();
}

}  // namespace hb
