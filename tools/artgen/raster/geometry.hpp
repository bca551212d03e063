#pragma once
// Points and boxes in canvas pixels: origin top-left, y grows downwards, pixel centres at +0.5.
#include <algorithm>
#include <cmath>

namespace hb::art {

inline constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// z of the 3D cross product; positive when b is clockwise from a on screen.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline Vec2 Normalized(Vec2 v) {
  const float l = Length(v);
  return l > 1e-6f ? v / l : Vec2{};
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// Rotates clockwise on screen for positive angles (y points down).
inline Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Axis-aligned box, used to limit which pixels a shape can touch.
struct Bounds {
  static constexpr float kFar = 1.0e7f;

  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;

  static constexpr Bounds Everywhere() { return {-kFar, -kFar, kFar, kFar}; }
  static constexpr Bounds Around(Vec2 c, Vec2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }

  constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr Bounds Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  constexpr Bounds Moved(Vec2 o) const { return {x0 + o.x, y0 + o.y, x1 + o.x, y1 + o.y}; }
  static constexpr Bounds Union(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  }
  static constexpr Bounds Intersection(Bounds a, Bounds b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  }
};

}  // namespace hb::art
