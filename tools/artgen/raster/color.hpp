#pragma once
// Colours for sprite recipes (straight alpha, sRGB, 0..1) and the premultiplied pixels canvases store.
#include <algorithm>
#include <cstdint>

namespace hb::art {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // 0xRRGGBB as art tools write it.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
            static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

// Straight-alpha blend of two colours (t = 0 gives a).
constexpr Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr Color Lighten(Color c, float amount) { return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, amount); }
// Darkens towards a cool deep tone rather than grey, which keeps cartoon shadows lively.
constexpr Color Darken(Color c, float amount) {
  return Mix(c, Color{c.r * 0.35f, c.g * 0.3f, c.b * 0.45f + 0.05f, c.a}, amount);
}

// Premultiplied RGBA, the working format of every canvas: compositing and blurring are plain sums.
struct Pixel {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Pixel operator+(Pixel o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Pixel operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Pixel&) const = default;
};

constexpr Pixel Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
constexpr Color Unpremultiply(Pixel p) {
  if (p.a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Porter-Duff "over": top drawn onto bottom.
constexpr Pixel Over(Pixel top, Pixel bottom) { return top + bottom * (1.0f - top.a); }

}  // namespace hb::art
