/*
 * Builds signed distance functions for primitives and combines them into new shapes. A Shape pairs
 * a shared, unchanging function with a box; transforms and boolean operators capture their inputs
 * in a new closure, so one Distance call runs through the whole chain. Each operation must also
 * produce a box that still encloses the result, since the box limits which pixels a shape can
 * touch.
 */
#include "raster/shape.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace hb::art {

Shape::Shape(DistanceFn distance, Bounds bounds)
    : distance_(std::make_shared<const DistanceFn>(std::move(distance))), bounds_(bounds) {}

// Subtracting moves the zero line: a point 1 pixel outside is at -1 after growing by 2. When
// shrinking, the box stays as it was, which is larger than needed but still valid.
Shape Shape::Grown(float amount) const {
  auto d = distance_;
  return Shape([d, amount](Vec2 p) { return (*d)(p)-amount; }, bounds_.Grown(std::max(amount, 0.0f)));
}

Shape Shape::Moved(Vec2 offset) const {
  auto d = distance_;
  return Shape([d, offset](Vec2 p) { return (*d)(p - offset); }, bounds_.Moved(offset));
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
  auto d = distance_;
  // Starts inside out so that the first corner replaces it entirely.
  Bounds box{Bounds::kFar, Bounds::kFar, -Bounds::kFar, -Bounds::kFar};
  const Vec2 corners[] = {{bounds_.x0, bounds_.y0}, {bounds_.x1, bounds_.y0}, {bounds_.x0, bounds_.y1}, {bounds_.x1, bounds_.y1}};
  for (Vec2 c : corners) {
    const Vec2 r = pivot + Rotate(c - pivot, radians);
    box = Bounds::Union(box, {r.x, r.y, r.x, r.y});
  }
  // The query point turns backwards while the box corners turn forwards; both are needed for the
  // shape to appear rotated by `radians`.
  return Shape([d, radians, pivot](Vec2 p) { return (*d)(pivot + Rotate(p - pivot, -radians)); }, box);
}

Shape Shape::Scaled(Vec2 factor, Vec2 pivot) const {
  if (factor.x <= 0.0f || factor.y <= 0.0f) throw std::invalid_argument("shape scale factors must be positive");
  auto d = distance_;
  // Stretching distorts distances, so the smaller factor is used to avoid overstating them. A
  // circle of radius 5 scaled by (2, 1) reports 1 at (12, 0) from its centre, where the real gap
  // is 2; the zero outline itself stays exact.
  const float shrink = std::min(factor.x, factor.y);
  const Bounds box{pivot.x + (bounds_.x0 - pivot.x) * factor.x, pivot.y + (bounds_.y0 - pivot.y) * factor.y,
                   pivot.x + (bounds_.x1 - pivot.x) * factor.x, pivot.y + (bounds_.y1 - pivot.y) * factor.y};
  return Shape(
      [d, factor, pivot, shrink](Vec2 p) {
        const Vec2 q{(p.x - pivot.x) / factor.x + pivot.x, (p.y - pivot.y) / factor.y + pivot.y};
        return (*d)(q)*shrink;
      },
      box);
}

Shape operator|(const Shape& a, const Shape& b) {
  return Shape([a, b](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); }, Bounds::Union(a.Box(), b.Box()));
}

// Inside means inside both, so the larger distance decides. Boxes that don't meet give an inverted
// box, which Bounds::Empty reports as empty.
Shape operator&(const Shape& a, const Shape& b) {
  return Shape([a, b](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); },
               Bounds::Intersection(a.Box(), b.Box()));
}

// Negating b swaps its inside and outside. Cutting can't add area, so a's box is enough.
Shape operator-(const Shape& a, const Shape& b) {
  return Shape([a, b](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, a.Box());
}

Shape SmoothUnion(const Shape& a, const Shape& b, float radius) {
  const float k = std::max(radius, 1e-3f);
  return Shape(
      [a, b, k](Vec2 p) {
        const float da = a.Distance(p);
        const float db = b.Distance(p);
        // h is 1 when a is nearer by k or more, 0 when b is, and in between the last term pulls
        // the distance down by at most k / 4. With k = 4 and both distances 1, the result is 0, so
        // the outline bulges out to that point.
        const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return db + (da - db) * h - k * h * (1.0f - h);
      },
      Bounds::Union(a.Box(), b.Box()).Grown(k));
}

Shape Circle(Vec2 centre, float radius) {
  return Shape([centre, radius](Vec2 p) { return Length(p - centre) - radius; },
               Bounds::Around(centre, {radius, radius}));
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
  if (radii.x <= 0.0f || radii.y <= 0.0f) throw std::invalid_argument("ellipse radii must be positive");
  // Nearly equal radii use the exact circle distance instead of the estimate.
  if (std::abs(radii.x - radii.y) < 1e-4f) return Circle(centre, radii.x);
  return Shape(
      [centre, radii](Vec2 p) {
        // Distance estimate that stays within a fraction of a pixel near the outline, which is
        // all that anti-aliasing and thin outlines need.
        const Vec2 q = p - centre;
        const float k0 = Length({q.x / radii.x, q.y / radii.y});
        const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        // At the centre the gradient term vanishes and the division below would fail; the outline
        // is the smaller radius away.
        if (k1 < 1e-8f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
      },
      Bounds::Around(centre, radii));
}

Shape RoundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  // A corner can't exceed half the shorter side. Half sizes must not be negative, or the clamp
  // range is invalid.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
  return Shape(
      [centre, halfSize, r](Vec2 p) {
        // Symmetry folds the point into one quadrant, measured from the corner arc's centre. For
        // half size (5, 3), r = 1 and a point 7 to the right, q is (3, -2) and the distance is 3 -
        // 1 = 2.
        const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + r, std::abs(p.y - centre.y) - halfSize.y + r};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
      },
      Bounds::Around(centre, halfSize));
}

Shape RoundedBox(Vec2 min, Vec2 max, float cornerRadius) {
  return RoundedRect((min + max) * 0.5f, (max - min) * 0.5f, cornerRadius);
}

// Keeps the squared distance to the nearest edge and a sign that flips at each crossing, so every
// query visits all the points.
Shape Polygon(std::vector<Vec2> points) {
  if (points.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
  Bounds box{Bounds::kFar, Bounds::kFar, -Bounds::kFar, -Bounds::kFar};
  for (Vec2 v : points) box = Bounds::Union(box, {v.x, v.y, v.x, v.y});
  return Shape(
      [pts = std::move(points)](Vec2 p) {
        float nearest = Dot(p - pts[0], p - pts[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Vec2 e = pts[j] - pts[i];
          const Vec2 w = p - pts[i];
          // Clamping keeps the nearest point on the segment rather than on its endless line.
          const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
          nearest = std::min(nearest, Dot(b, b));
          // Crossing test: flips once per edge crossed by a ray from p.
          const bool up = p.y >= pts[i].y;
          // One comparison includes equality and the other doesn't, so a ray through a shared
          // vertex isn't counted twice. Rising and falling edges are both handled, which is why
          // either winding works.
          const bool down = p.y < pts[j].y;
          const bool left = e.x * w.y > e.y * w.x;
          if ((up && down && left) || (!up && !down && !left)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
      },
      box);
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  const Bounds box = Bounds::Union({a.x, a.y, a.x, a.y}, {b.x, b.y, b.x, b.y}).Grown(radius);
  return Shape(
      [a, b, radius](Vec2 p) {
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        const float len2 = Dot(ba, ba);
        // Coinciding ends give h = 0, leaving a plain circle.
        const float h = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
        return Length(pa - ba * h) - radius;
      },
      box);
}

Shape TaperedCapsule(Vec2 a, Vec2 b, float ra, float rb) {
  const float len = Length(b - a);
  // When one end swallows the other the shape is just the bigger circle.
  if (len <= std::abs(ra - rb) + 1e-4f) return ra >= rb ? Circle(a, ra) : Circle(b, rb);
  const Bounds box = Bounds::Union(Bounds::Around(a, {ra, ra}), Bounds::Around(b, {rb, rb}));
  return Shape(
      [a, b, ra, rb](Vec2 point) {
        const Vec2 p = point - a;
        const Vec2 pb = b - a;
        const float h = Dot(pb, pb);
        // Moves into the axis's frame, in units of its length: q.y is 0 at a and 1 at b, and q.x
        // is the sideways distance, mirrored to one side.
        Vec2 q = Vec2{Dot(p, Vec2{pb.y, -pb.x}), Dot(p, pb)} / h;
        q.x = std::abs(q.x);
        const float diff = ra - rb;
        // The early return above guarantees the length exceeds the radius difference, so the root
        // is real.
        const Vec2 c{std::sqrt(h - diff * diff), diff};
        const float k = Cross(c, q);
        const float m = Dot(c, q);
        const float n = Dot(q, q);
        // Picks the cap at a, the cap at b, or the slanted side. For equal radii of 2, length 10
        // and a point 3 pixels beside the middle, q.x is 0.3, m is 3 and the distance is 1.
        if (k < 0.0f) return std::sqrt(h * n) - ra;
        if (k > c.x) return std::sqrt(h * (n + 1.0f - 2.0f * q.y)) - rb;
        return m - ra;
      },
      box);
}

Shape Ring(Vec2 centre, float radius, float thickness) {
  const float half = thickness * 0.5f;
  // Measures from the centre line both ways: radius 10 and thickness 4 fill from 8 to 12.
  return Shape([centre, radius, half](Vec2 p) { return std::abs(Length(p - centre) - radius) - half; },
               Bounds::Around(centre, {radius + half, radius + half}));
}

Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation) {
  if (points < 2) throw std::invalid_argument("a star needs at least two points");
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back puts the first tip at the top, since y points down. Five points give
    // ten vertices 36 degrees apart, alternating outer and inner radius.
    const float angle = rotation - kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return Polygon(std::move(outline));
}

Shape HalfPlane(Vec2 point, Vec2 outward) {
  // A unit normal makes the dot product a distance in pixels. Normalized returns zero for a tiny
  // vector, which is rejected.
  const Vec2 n = Normalized(outward);
  if (n == Vec2{}) throw std::invalid_argument("a half plane needs a direction");
  return Shape([point, n](Vec2 p) { return Dot(p - point, n); }, Bounds::Everywhere());
}

}  // namespace hb::art
