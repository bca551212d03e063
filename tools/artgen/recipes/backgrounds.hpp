#pragma once
// Backdrops of the menu screens: seamless tiles that the screens repeat across the whole screen and slide
// slowly, so a menu never stands on a flat colour.
#include "raster/canvas.hpp"

namespace hb::art {

inline constexpr int kMenuPatternSize = 256;
// The checker's squares; the tile holds an even number of them, so it repeats without a seam.
inline constexpr int kMenuPatternCell = 64;

// Diagonal rows of small stars and gems, one on each square of a deep violet checker, all of it soft and
// dark enough for light text and cream panels on top. kMenuPatternSize square, seamless.
Canvas DrawMenuPattern();

}  // namespace hb::art
