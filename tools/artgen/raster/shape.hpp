#pragma once
// Shapes as signed distance fields in pixels (negative inside). Distances give free anti-aliasing,
// outlines (grow the shape) and boolean combinations, so recipes stay a few lines each.
#include <functional>
#include <memory>
#include <vector>

#include "raster/geometry.hpp"

namespace hb::art {

class Shape {
 public:
  using DistanceFn = std::function<float(Vec2)>;

  Shape(DistanceFn distance, Bounds bounds);

  // Signed distance from p to the outline; exact for primitives, a close estimate after scaling.
  float Distance(Vec2 p) const { return (*distance_)(p); }
  bool Contains(Vec2 p) const { return Distance(p) < 0.0f; }
  // Box outside which the shape is certainly empty.
  const Bounds& Box() const { return bounds_; }

  // Grows the outline outwards by `amount` pixels (shrinks when negative); used for outlines and insets.
  Shape Grown(float amount) const;
  Shape Moved(Vec2 offset) const;
  Shape Rotated(float radians, Vec2 pivot) const;
  // Non-uniform scaling about a pivot: squash and stretch of characters, spinning coins.
  Shape Scaled(Vec2 factor, Vec2 pivot) const;

  friend Shape operator|(const Shape& a, const Shape& b);  // union
  friend Shape operator&(const Shape& a, const Shape& b);  // intersection
  friend Shape operator-(const Shape& a, const Shape& b);  // a with b cut away

 private:
  std::shared_ptr<const DistanceFn> distance_;
  Bounds bounds_;
};

// Union with a fillet of about `radius` pixels where the two meet: soft, organic joins.
Shape SmoothUnion(const Shape& a, const Shape& b, float radius);

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius);
// Same, from the top-left and bottom-right corners.
Shape RoundedBox(Vec2 min, Vec2 max, float cornerRadius);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec2> points);
// Thick line with round caps.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// Capsule whose radius changes from ra at a to rb at b: limbs, blades of grass, flames.
Shape TaperedCapsule(Vec2 a, Vec2 b, float ra, float rb);
// Band of `thickness` pixels centred on a circle.
Shape Ring(Vec2 centre, float radius, float thickness);
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation = 0.0f);
// Everything on the side `outward` points away from; clip with & to cut shapes in half.
Shape HalfPlane(Vec2 point, Vec2 outward);

}  // namespace hb::art
