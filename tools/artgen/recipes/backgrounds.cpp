#include "recipes/backgrounds.hpp"

#include <cmath>

#include "raster/noise.hpp"
#include "recipes/palette.hpp"

namespace hb::art {
namespace {

// The two squares of the checker and the motifs' tone: close violets, so the pattern whispers.
constexpr Color kDeepSquare = Color::Hex(0x2a2350);
constexpr Color kRaisedSquare = Color::Hex(0x30295b);
constexpr Color kMotif = Color::Hex(0x8d7fd0);

// A gem: a rhombus a little taller than wide.
Shape Gem(Vec2 c, float size) {
  return Polygon({{c.x, c.y - size}, {c.x + size * 0.72f, c.y}, {c.x, c.y + size}, {c.x - size * 0.72f, c.y}});
}

// One motif, in the tone of the pattern, with a soft shadow towards the lower right (light from the upper
// left, as in every sprite).
void Motif(Canvas& canvas, const Shape& shape) {
  canvas.Fill(shape.Moved({2.0f, 3.0f}), palette::kInk, {.opacity = 0.35f, .feather = 2.5f});
  canvas.Fill(shape, kMotif, {.opacity = 0.26f, .feather = 1.2f});
}

}  // namespace

Canvas DrawMenuPattern() {
  constexpr int n = kMenuPatternSize;
  constexpr int cells = n / kMenuPatternCell;
  Canvas canvas(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool raised = (x / kMenuPatternCell + y / kMenuPatternCell) % 2 == 1;
      // A faint mottle, repeating with the tile, so the squares do not look printed.
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float grain = TileableFractalNoise(p / 32.0f, n / 32, 3, 5821u) - 0.5f;
      const Color square = raised ? kRaisedSquare : kDeepSquare;
      canvas.At(x, y) = Premultiply(grain > 0 ? Lighten(square, grain * 0.05f) : Darken(square, -grain * 0.12f));
    }
  }
  // A star on the deep squares and a gem on the raised ones: the squares of one kind lie along diagonals, so
  // the motifs line up in diagonal rows. Each is drawn one tile over too, so the ones near an edge wrap round.
  const float cell = static_cast<float>(kMenuPatternCell);
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const bool raised = (row + column) % 2 == 1;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Vec2 c{cell * (static_cast<float>(column) + 0.5f) + static_cast<float>(dx * n),
                       cell * (static_cast<float>(row) + 0.5f) + static_cast<float>(dy * n)};
          Motif(canvas, raised ? Gem(c, 12.0f) : Star(c, 14.0f, 6.5f, 5));
        }
      }
    }
  }
  return canvas;
}

}  // namespace hb::art
