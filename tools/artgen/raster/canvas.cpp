/*
 * Holds an image as premultiplied float pixels and provides the painting operations on it. Shapes
 * are rasterised from their signed distance and whole canvases are copied with an offset; both go
 * through one blending routine after clipping to the canvas. Byte images have straight alpha, so
 * the two conversions at the end multiply and divide by it at the border.
 */
#include "raster/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hb::art {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  // Checked before the casts below, which would turn a negative size into a huge one. Zero is
  // allowed and gives an empty canvas.
  if (width < 0 || height < 0) throw std::invalid_argument("canvas size must not be negative");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Pixel{});
}

Pixel Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return At(x, y);
}

void Canvas::Clear(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

// Does no clipping itself: Fill and Draw limit their loops to the canvas first.
void Canvas::Put(int x, int y, Pixel src, Blend blend) {
  Pixel& dst = At(x, y);
  switch (blend) {
    case Blend::Over:
      dst = Over(src, dst);
      break;
    case Blend::Behind:
      dst = Over(dst, src);
      break;
    case Blend::Add:
      dst = {std::min(dst.r + src.r, 1.0f), std::min(dst.g + src.g, 1.0f), std::min(dst.b + src.b, 1.0f),
             std::min(dst.a + src.a, 1.0f)};
      break;
    case Blend::Erase:
      // Colour fades along with alpha, as premultiplied pixels require.
      dst = dst * (1.0f - src.a);
      break;
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, Brush brush) {
  const float soft = std::max(brush.feather, 0.0f);
  // The margin takes in the outer half of the feather and the antialiased rim, which lie outside
  // the shape.
  const Bounds box = Bounds::Intersection(shape.Box().Grown(soft * 0.5f + 1.0f),
                                          {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)});
  if (box.Empty()) return;
  const int x0 = static_cast<int>(std::floor(box.x0));
  const int y0 = static_cast<int>(std::floor(box.y0));
  const int x1 = static_cast<int>(std::ceil(box.x1));
  const int y1 = static_cast<int>(std::ceil(box.y1));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Without feathering, a distance of -0.5 is fully covered and 0.5 not at all; a feather of 8
      // fades from -4 to 4.
      const float d = shape.Distance(p);
      // A pixel whose centre sits on the outline is half covered.
      const float coverage = soft > 1.0f ? 1.0f - Smoothstep(-soft * 0.5f, soft * 0.5f, d) : Clamp01(0.5f - d);
      if (coverage <= 0.0f) continue;
      Color c = paint.At(p);
      c.a *= coverage * brush.opacity;
      if (c.a <= 0.0f) continue;
      Put(x, y, Premultiply(c), brush.blend);
    }
  }
}

void Canvas::FillOutlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth) {
  // The grown shape is filled whole, not as a ring, so translucent paint lets the outline colour
  // show through.
  if (outlineWidth > 0.0f) Fill(shape.Grown(outlineWidth), outline);
  Fill(shape, paint);
}

void Canvas::Draw(const Canvas& source, int x, int y, Brush brush) {
  // Skips source pixels left of the canvas: x = -5 starts at column 5.
  const int sx0 = std::max(0, -x);
  const int sy0 = std::max(0, -y);
  const int sx1 = std::min(source.width_, width_ - x);
  const int sy1 = std::min(source.height_, height_ - y);
  for (int sy = sy0; sy < sy1; ++sy) {
    for (int sx = sx0; sx < sx1; ++sx) {
      const Pixel src = source.At(sx, sy) * brush.opacity;
      // Adding can still brighten colour where alpha is zero, so that mode skips nothing.
      if (src.a <= 0.0f && brush.blend != Blend::Add) continue;
      Put(x + sx, y + sy, src, brush.blend);
    }
  }
}

void Canvas::ClipTo(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float d = shape.Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      At(x, y) = At(x, y) * Clamp01(0.5f - d);
    }
  }
}

std::vector<std::uint8_t> ToRgba8(const Canvas& canvas) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) * 4);
  const auto quantise = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color c = Unpremultiply(canvas.At(x, y));
      const std::uint8_t a = quantise(c.a);
      // Fully transparent pixels are written as plain zeros, whatever colour they held.
      if (a == 0) {
        out.insert(out.end(), {0, 0, 0, 0});
        continue;
      }
      out.insert(out.end(), {quantise(c.r), quantise(c.g), quantise(c.b), a});
    }
  }
  return out;
}

Canvas FromRgba8(const std::vector<std::uint8_t>& rgba, int width, int height) {
  Canvas canvas(width, height);
  // The exact size is required because the loop indexes the bytes unchecked.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::invalid_argument("pixel data does not match the image size");
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      canvas.At(x, y) = Premultiply({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f});
    }
  }
  return canvas;
}

}  // namespace hb::art
