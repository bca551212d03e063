/*
 * Resolves rectangles by walking up the ancestors to the screen and combining sizes and matrices
 * on the way back down. Nothing is cached, so a changed field or transform shows in the next
 * query, at the cost of a walk up the chain. Size and LocalRect use the layout alone; Placed adds
 * scale and rotation, and the corner, pivot and hit-test queries work from its matrix.
 * SetScreenPivot runs the layout backwards.
 */
#include "platform/rect_transform.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/screen.hpp"

namespace hb {
namespace {

constexpr Rect kScreenRect{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

// Below this the rectangle has collapsed to a line or a point (a screen scaled to nothing) and hides it.
constexpr float kSmallestArea = 1e-6f;

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Ancestors without a RectTransform are stepped over, so their scale and rotation do not enter the
// layout.
RectTransform* RectTransform::ParentRect() const {
  for (Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (RectTransform* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

Rect RectTransform::LocalRectIn(Vector2 parentSize) const {
  const Vector2 span = Times(anchorMax - anchorMin, parentSize);
  const Vector2 size = span + sizeDelta;
  // The anchors' reference point is where the pivot would sit with no offset.
  const Vector2 pivotAt = Times(anchorMin, parentSize) + Times(span, pivot) + anchoredPosition;
  // For a 1000-wide parent with anchors and pivot at 0.5, an offset of 10 and a size of 100 put
  // the pivot at 510 and the left edge at 460.
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  const RectTransform* parent = ParentRect();
  return LocalRectIn(parent ? parent->Size() : Vector2{kScreenRect.width, kScreenRect.height});
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->Size() : Vector2{kScreenRect.width, kScreenRect.height};
  return Times(anchorMax - anchorMin, parentSize) + sizeDelta;
}

RectTransform::Placement RectTransform::Placed() const {
  const RectTransform* parent = ParentRect();
  const Placement above =
      parent ? parent->Placed() : Placement{Affine2D{}, {kScreenRect.width, kScreenRect.height}};
  const Rect r = LocalRectIn(above.size);
  const Vector2 ownPivot{pivot.x * r.width, pivot.y * r.height};
  const Vector3 scale = transform().localScale();
  const float radians = transform().localEulerAngles().z * Mathf::Deg2Rad;
  const float cos = std::cos(radians), sin = std::sin(radians);
  const float sx = scale.x * feedbackScale, sy = scale.y * feedbackScale;
  Affine2D local{cos * sx, sin * sx, -sin * sy, cos * sy, 0, 0};
  // The pivot stays put: it lands where the layout places it.
  const Vector2 turned = local.ApplyVector(ownPivot);
  // The matrix turns and scales about the lower-left corner, so the translation makes up for the
  // pivot's drift: with r.x 0, width 100, pivot 0.5 and scale 2, turned.x is 100 and tx is -50.
  local.tx = r.x + ownPivot.x - turned.x;
  local.ty = r.y + ownPivot.y - turned.y;
  return {parent ? above.toScreen * local : local, {r.width, r.height}};
}

Affine2D RectTransform::ScreenMatrix() const { return Placed().toScreen; }

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const auto [m, size] = Placed();
  return {m.Apply({0, 0}), m.Apply({size.x, 0}), m.Apply(size), m.Apply({0, size.y})};
}

Vector2 RectTransform::ScreenPivot() const {
  const auto [m, size] = Placed();
  return m.Apply(Times(pivot, size));
}

bool RectTransform::Contains(Vector2 screenPoint) const {
  const auto [m, size] = Placed();
  if (std::fabs(m.Determinant()) < kSmallestArea) return false;
  const Vector2 local = m.Inverse().Apply(screenPoint);
  return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
}

void RectTransform::SetScreenPivot(Vector2 screenPoint) {
  const RectTransform* parent = ParentRect();
  Vector2 inParent = screenPoint;
  Vector2 parentSize{kScreenRect.width, kScreenRect.height};
  if (parent) {
    const Affine2D m = parent->ScreenMatrix();
    // A collapsed parent has no inverse to map the point through, so the old position stays.
    if (std::fabs(m.Determinant()) < kSmallestArea) return;
    inParent = m.Inverse().Apply(screenPoint);
    parentSize = parent->Size();
  }
  const Vector2 span = Times(anchorMax - anchorMin, parentSize);
  // LocalRectIn's pivot equation solved for anchoredPosition; this object's own scale and rotation
  // drop out because they leave the pivot in place.
  anchoredPosition = inParent - Times(anchorMin, parentSize) - Times(span, pivot);
}

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 ownPivot) {
  anchorMin = anchorMax = anchor;
  pivot = ownPivot;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The centred pivot moves by half the margins' difference: left 30 and right 10 cut the width by
  // 40 and shift the centre 10 to the right.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}

RectTransform& RectOf(GameObject& object) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

}  // namespace hb
