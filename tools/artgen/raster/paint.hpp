#pragma once
// What fills a shape: a flat colour or a colour that varies over the canvas (gradients, patterns).
#include <functional>
#include <memory>
#include <vector>

#include "raster/color.hpp"
#include "raster/geometry.hpp"

namespace hb::art {

class Paint {
 public:
  using ColorFn = std::function<Color(Vec2)>;

  // A flat colour converts implicitly, so `canvas.Fill(shape, palette.base)` reads naturally.
  Paint(Color flat);
  explicit Paint(ColorFn fn);

  Color At(Vec2 p) const { return fn_ ? (*fn_)(p) : flat_; }

 private:
  Color flat_{};
  std::shared_ptr<const ColorFn> fn_;
};

struct ColorStop {
  float t = 0.0f;
  Color color{};
};

// Colour at t along sorted stops, interpolated with premultiplied alpha so fades to transparent stay clean.
Color SampleStops(const std::vector<ColorStop>& stops, float t);

// Stops run from `from` (t = 0) to `to` (t = 1), clamped beyond.
Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// Stops run from the centre (t = 0) out to `radius` (t = 1); `squash` makes elliptical gradients.
Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops, Vec2 squash = {1.0f, 1.0f});

}  // namespace hb::art
