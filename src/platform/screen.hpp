#pragma once
// The reference screen: the game is laid out for a 1080x1920 portrait screen, and every window is
// letterboxed to it, so screen positions are always in these pixels (origin bottom-left).
namespace hb {

struct Screen {
  static constexpr int width = 1080;
  static constexpr int height = 1920;
  static constexpr float aspect = static_cast<float>(width) / static_cast<float>(height);
};

}  // namespace hb
