#pragma once
// A frame the game saved with the harness's `screenshot`, read back: its colours at reference pixels, counted from
// the bottom-left as every screen position is.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/offscreen.hpp"

namespace hb::test {

class Screenshot {
 public:
  explicit Screenshot(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
      const auto* line = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
      for (int x = 0; x < width_; ++x) {
        pixels_[Index(x, height_ - 1 - row)] = {line[x * 4], line[x * 4 + 1], line[x * 4 + 2], line[x * 4 + 3]};
      }
    }
    SDL_FreeSurface(rgba);
  }

  bool ok() const { return !pixels_.empty(); }
  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Over the rectangle from (x0, y0) up to but not including (x1, y1): how many pixels pass `test`, and the mean of
  // `value`.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
    }
    return count;
  }
  double Mean(int x0, int y0, int x1, int y1, const std::function<double(Pixel)>& value) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) sum += value(At(x, y));
    }
    const int n = (x1 - x0) * (y1 - y0);
    return n > 0 ? sum / n : 0.0;
  }

  // How much redder than its other channels a pixel is: 0 for greys, up to 255.
  static double Redness(Pixel p) { return p.r - (p.g + p.b) / 2.0; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace hb::test
