#pragma once
// Headless drawing: the render device on a 1080x1920 image in memory, with no window. Works without a
// display, and even when SDL's video cannot start at all, so a headless run can still save frames.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/renderer.hpp"

namespace hb {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Pixel&) const = default;
};

class Offscreen {
 public:
  Offscreen();
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // Makes the image and its renderer: an empty string on success, else what went wrong.
  std::string Open();
  bool isOpen() const;
  RenderDevice& device();

  // Writes the frame as a PNG, encoded in memory and then written as WriteFileAtomic writes every file, so a
  // reader never sees half an image and a failed write (a full disk) leaves the old file as it was. Missing
  // directories are made.
  bool SavePng(const std::string& path, std::string* error = nullptr);
  // The colour at a reference pixel (origin bottom-left); transparent black outside the image.
  Pixel ReadPixel(int x, int y);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hb
