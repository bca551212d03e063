#pragma once
// Posing for characters drawn in pieces: every piece is laid out once in rest coordinates, then
// carried through the same chain of squash, lean, tilt and shift, so the whole figure moves as one.
#include <vector>

#include "raster/shape.hpp"

namespace hb::art {

class Xform {
 public:
  // Each call appends a step; steps apply in the order they were added.
  Xform& Scale(Vec2 factor, Vec2 pivot);
  Xform& Rotate(float radians, Vec2 pivot);
  Xform& Move(Vec2 offset);
  // This chain followed by `next`.
  Xform Then(const Xform& next) const;

  Shape operator()(const Shape& shape) const;
  Vec2 operator()(Vec2 point) const;
  // How much the chain enlarges lengths (the smaller scale factor), for line widths.
  float Size() const;

 private:
  enum class Kind { Scale, Rotate, Move };
  struct Step {
    Kind kind;
    Vec2 value;  // factor or offset
    Vec2 pivot;
    float radians = 0.0f;
  };
  std::vector<Step> steps_;
};

// A bent line of tapered capsules through the points, its radius running from `from` to `to`:
// horns, tails, hair locks, swept feathers.
Shape Curve(const std::vector<Vec2>& points, float from, float to);

// Point on a quadratic Bezier, for laying out curves.
inline Vec2 Bezier(Vec2 a, Vec2 control, Vec2 b, float t) {
  return Lerp(Lerp(a, control, t), Lerp(control, b, t), t);
}

}  // namespace hb::art
