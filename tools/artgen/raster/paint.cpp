/*
 * Builds paints that are either one flat colour or a function of position. The gradient factories
 * validate their stops, then move them into a closure that maps a point to t and asks SampleStops
 * for the colour. Copies of a Paint share that closure.
 */
#include "raster/paint.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace hb::art {

Paint::Paint(Color flat) : flat_(flat) {}

Paint::Paint(ColorFn fn) : fn_(std::make_shared<const ColorFn>(std::move(fn))) {}

Color SampleStops(const std::vector<ColorStop>& stops, float t) {
  if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
  if (t <= stops.front().t) return stops.front().color;
  if (t >= stops.back().t) return stops.back().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    // Finds the first stop at or beyond t, so two stops with equal t make a hard edge, and a point
    // exactly on it takes the earlier colour.
    if (t > stops[i].t) continue;
    const ColorStop& lo = stops[i - 1];
    const ColorStop& hi = stops[i];
    const float span = hi.t - lo.t;
    const float f = span > 0.0f ? (t - lo.t) / span : 1.0f;
    // Halfway from opaque red to transparent black gives red at alpha 0.5, not a darkened red.
    const Pixel a = Premultiply(lo.color);
    const Pixel b = Premultiply(hi.color);
    const Pixel mixed = a * (1.0f - f) + b * f;
    // Unpremultiply would return black at zero alpha, so the hue is mixed directly.
    if (mixed.a <= 0.0f) return Mix(lo.color, hi.color, f).WithAlpha(0.0f);
    return Unpremultiply(mixed);
  }
  return stops.back().color;
}

namespace {

void CheckSorted(const std::vector<ColorStop>& stops) {
  if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
  if (!std::is_sorted(stops.begin(), stops.end(), [](const ColorStop& a, const ColorStop& b) { return a.t < b.t; })) {
    throw std::invalid_argument("gradient stops must be in increasing order");
  }
}

}  // namespace

Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
  CheckSorted(stops);
  const Vec2 axis = to - from;
  // The floor avoids dividing by zero when both ends coincide; t is then 0 and the first stop
  // fills everything.
  const float len2 = std::max(Dot(axis, axis), 1e-6f);
  return Paint([from, axis, len2, s = std::move(stops)](Vec2 p) { return SampleStops(s, Dot(p - from, axis) / len2); });
}

Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops, Vec2 squash) {
  CheckSorted(stops);
  if (radius <= 0.0f || squash.x <= 0.0f || squash.y <= 0.0f) {
    throw std::invalid_argument("a radial gradient needs a positive radius and squash");
  }
  return Paint([centre, radius, squash, s = std::move(stops)](Vec2 p) {
    const Vec2 q = p - centre;
    // Dividing by squash stretches the gradient: radius 10 with squash.x = 2 reaches t = 1 at 20
    // pixels sideways.
    return SampleStops(s, Length({q.x / squash.x, q.y / squash.y}) / radius);
  });
}

}  // namespace hb::art
