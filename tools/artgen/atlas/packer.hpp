#pragma once
// Places rectangles into one texture without overlap, keeping a gutter of `padding` pixels around each.
#include <vector>

namespace hb::art {

struct Size {
  int width = 0;
  int height = 0;
};

struct Placement {
  int x = 0;  // top-left of the rectangle itself, inside its gutter
  int y = 0;
};

struct Packing {
  int width = 0;
  int height = 0;
  std::vector<Placement> placements;  // in the order the sizes were given
};

// Tries power-of-two widths up to maxSize and keeps the smallest texture; the height is only as
// tall as needed. The same input always gives the same layout. Throws std::runtime_error when
// the rectangles cannot fit into maxSize x maxSize.
Packing Pack(const std::vector<Size>& sizes, int padding, int maxSize);

}  // namespace hb::art
