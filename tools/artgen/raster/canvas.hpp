#pragma once
// A premultiplied RGBA float image that recipes draw shapes into.
#include <cstdint>
#include <vector>

#include "raster/color.hpp"
#include "raster/geometry.hpp"
#include "raster/paint.hpp"
#include "raster/shape.hpp"

namespace hb::art {

enum class Blend {
  Over,    // normal painting
  Behind,  // paints only where the canvas is still see-through, as if slid underneath
  Add,     // light: sparkles, glints, glows
  Erase,   // punches the shape out of what is there
};

struct Brush {
  float opacity = 1.0f;
  // Width in pixels of a soft edge centred on the outline; 0 gives a crisp anti-aliased edge.
  float feather = 0.0f;
  Blend blend = Blend::Over;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Vec2 Centre() const { return {static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f}; }

  Pixel& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Pixel& At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Transparent outside the canvas.
  Pixel Get(int x, int y) const;
  void Clear(Pixel value = {});

  // Paints the shape; partially covered edge pixels get partial coverage, so edges are smooth.
  void Fill(const Shape& shape, const Paint& paint, Brush brush = {});
  // A darker, slightly larger copy behind the fill: the cartoon ink line of one piece.
  void FillOutlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth);
  // Composites another canvas with its top-left at (x, y).
  void Draw(const Canvas& source, int x, int y, Brush brush = {});
  // Multiplies coverage by the shape, keeping only what lies inside it.
  void ClipTo(const Shape& shape);

  bool operator==(const Canvas&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Put(int x, int y, Pixel src, Blend blend);

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// 8-bit straight-alpha RGBA, row by row, for writing image files.
std::vector<std::uint8_t> ToRgba8(const Canvas& canvas);
// The inverse, for reading images back.
Canvas FromRgba8(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace hb::art
