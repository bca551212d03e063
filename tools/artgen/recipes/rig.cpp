/*
 * Records pose steps as data and replays them in order, on shapes through raster operations and on
 * points through plain arithmetic. The two replays must treat each kind of step alike, or anchor
 * points drift off the pieces they belong to.
 */
#include "recipes/rig.hpp"

#include <algorithm>
#include <stdexcept>

namespace hb::art {

Xform& Xform::Scale(Vec2 factor, Vec2 pivot) {
  steps_.push_back({Kind::Scale, factor, pivot});
  return *this;
}

Xform& Xform::Rotate(float radians, Vec2 pivot) {
  steps_.push_back({Kind::Rotate, {}, pivot, radians});
  return *this;
}

Xform& Xform::Move(Vec2 offset) {
  steps_.push_back({Kind::Move, offset, {}});
  return *this;
}

// Works on a copy, so neither chain changes. Order matters: a lift of 12 followed by a vertical
// scale of 1.06 raises a piece by 12.72.
Xform Xform::Then(const Xform& next) const {
  Xform chained = *this;
  chained.steps_.insert(chained.steps_.end(), next.steps_.begin(), next.steps_.end());
  return chained;
}

Shape Xform::operator()(const Shape& shape) const {
  Shape out = shape;
  for (const Step& s : steps_) {
    switch (s.kind) {
      case Kind::Scale:
        // Neutral steps are skipped, leaving the shape without a needless operation.
        if (s.value.x != 1.0f || s.value.y != 1.0f) out = out.Scaled(s.value, s.pivot);
        break;
      case Kind::Rotate:
        if (s.radians != 0.0f) out = out.Rotated(s.radians, s.pivot);
        break;
      case Kind::Move:
        if (s.value.x != 0.0f || s.value.y != 0.0f) out = out.Moved(s.value);
        break;
    }
  }
  return out;
}

Vec2 Xform::operator()(Vec2 point) const {
  for (const Step& s : steps_) {
    switch (s.kind) {
      case Kind::Scale:
        point = s.pivot + Mul(point - s.pivot, s.value);
        break;
      case Kind::Rotate:
        // Qualified because the member Rotate hides the free function here.
        point = s.pivot + hb::art::Rotate(point - s.pivot, s.radians);
        break;
      case Kind::Move:
        point = point + s.value;
        break;
    }
  }
  return point;
}

// Multiplies the smaller factor of each scale step, so {0.96, 1.06} gives 0.96; an empty chain
// gives 1.
float Xform::Size() const {
  float size = 1.0f;
  for (const Step& s : steps_) {
    if (s.kind == Kind::Scale) size *= std::min(s.value.x, s.value.y);
  }
  return size;
}

Shape Curve(const std::vector<Vec2>& points, float from, float to) {
  // Guards the reads of the first two points and the division by `last`.
  if (points.size() < 2) throw std::invalid_argument("a curve needs at least two points");
  const float last = static_cast<float>(points.size() - 1);
  // Radius follows point index, not distance: three points from 6 to 2 give 6 to 4, then 4 to 2,
  // so joints match.
  Shape curve = TaperedCapsule(points[0], points[1], from, from + (to - from) / last);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const float r0 = from + (to - from) * static_cast<float>(i) / last;
    const float r1 = from + (to - from) * static_cast<float>(i + 1) / last;
    curve = curve | TaperedCapsule(points[i], points[i + 1], r0, r1);
  }
  return curve;
}

}  // namespace hb::art
