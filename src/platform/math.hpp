/*
 * Plain value types for positions, colours and rectangles, plus scalar helpers, with no state
 * shared between them. Arithmetic operators return new values, while the compound assignments
 * change their left side in place. Equality compares floats exactly, member by member, so a
 * computed value may differ from one that looks the same. A Vector2 turns into a Vector3 by
 * itself, but the way back has to be written out.
 */
#pragma once
// Small value types of the engine: vectors, colours and rectangles.
#include <cmath>
#include <cstdint>

namespace hb {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked; Normalized() tests the length before it divides.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared. The limit must then be squared too: 25
  // for a length of 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Unit vector in the same direction; the zero vector for very short vectors.
  Vector2 Normalized() const {
    // (3, 4) has length 5 and gives (0.6, 0.8). At a length of 1e-5 or less the result is zero, so
    // callers cannot count on getting length 1.
    const float m = Magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped here, unlike in Mathf::Lerp: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected; it lands on z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening like the engine's

  // Explicit because z is lost; xy() gives the same result without a cast.
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // The same cut-off as in Vector2, with z counted in the length.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Colour with float channels in [0, 1].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha in [0, 1].
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    // Each channel is one byte, shifted down and divided by 255: 0xFF8000 gives r = 1, g = 128/255
    // (about 0.502) and b = 0. Bits above the low 24 are ignored, and alpha is taken as given,
    // without clamping.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
};

// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // All four edges count as inside, so a point on the border shared by two touching rectangles
  // lies in both. A negative width or height contains no point.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

// The smallest axis-aligned rectangle holding `count` (at least one) points.
constexpr Rect BoundsOf(const Vector2* points, int count) {
  // Starting from the first point instead of zero keeps the origin out of the box. (1, 5) and (4,
  // 2) give x 1, y 2, width 3, height 3; a single point gives a size of zero.
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = points[i].x < minX ? points[i].x : minX;
    maxX = points[i].x > maxX ? points[i].x : maxX;
    minY = points[i].y < minY ? points[i].y : minY;
    maxY = points[i].y > maxY ? points[i].y : maxY;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself once it is within reach keeps repeated steps from swinging past
  // it: from 2 toward 10 by 3 goes 5, 8, 10. A negative maxDelta would move away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace hb
