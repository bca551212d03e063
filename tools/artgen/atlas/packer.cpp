/*
 * Packs sprite cells into one texture. Pack adds the gutter to the sizes, orders the cells, and
 * has PackIntoWidth lay them out for one power-of-two width after another, keeping the layout of
 * least area. Positions are cell corners until Pack finally shifts them past the gutter.
 */
#include "atlas/packer.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace hb::art {

namespace {

// Skyline bottom-left packing: the used area's top edge is kept as a list of horizontal segments,
// and each rectangle goes where it rests highest up (then furthest left).
struct Segment {
  int x = 0;
  int y = 0;
  int width = 0;
};

// Greedy: a placed cell never moves, and the first one that fits nowhere ends the attempt with
// nullopt. The segments in sky stay sorted by x and cover the full width without gaps.
std::optional<Packing> PackIntoWidth(const std::vector<Size>& cells, const std::vector<std::size_t>& order,
                                     int width, int maxHeight) {
  std::vector<Segment> sky{{0, 0, width}};
  Packing packing{width, 0, std::vector<Placement>(cells.size())};
  for (std::size_t index : order) {
    const Size cell = cells[index];
    std::size_t bestSegment = sky.size();
    int bestX = 0;
    int bestY = 0;
    for (std::size_t i = 0; i < sky.size(); ++i) {
      const int x = sky[i].x;
      // Segments further right start even later, so none of them can fit either.
      if (x + cell.width > width) break;
      int y = 0;
      int remaining = cell.width;
      // The cell rests on the deepest segment it spans: over depths 3 and 5 it starts at 5. The
      // width check above keeps j inside sky.
      for (std::size_t j = i; remaining > 0; ++j) {
        y = std::max(y, sky[j].y);
        remaining -= sky[j].width;
      }
      // The strict comparison keeps the leftmost spot on a tie.
      if (bestSegment == sky.size() || y < bestY) {
        bestSegment = i;
        bestX = x;
        bestY = y;
      }
    }
    if (bestSegment == sky.size() || bestY + cell.height > maxHeight) return std::nullopt;

    packing.placements[index] = {bestX, bestY};
    packing.height = std::max(packing.height, bestY + cell.height);

    // The new rectangle's top replaces the segments it covers.
    sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(bestSegment), Segment{bestX, bestY + cell.height, cell.width});
    const int right = bestX + cell.width;
    for (std::size_t i = bestSegment + 1; i < sky.size();) {
      if (sky[i].x >= right) break;
      const int overlap = right - sky[i].x;
      if (overlap >= sky[i].width) {
        sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // Only partly covered, so its right end survives: with right = 6, a segment at x 4 of width
      // 6 becomes x 6, width 4.
      sky[i].x += overlap;
      sky[i].width -= overlap;
      break;
    }
    for (std::size_t i = 0; i + 1 < sky.size();) {
      // The index stays put after a merge, so a run of three equal segments collapses into one.
      if (sky[i].y == sky[i + 1].y) {
        sky[i].width += sky[i + 1].width;
        sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(i + 1));
      } else {
        ++i;
      }
    }
  }
  return packing;
}

}  // namespace

Packing Pack(const std::vector<Size>& sizes, int padding, int maxSize) {
  if (padding < 0) throw std::invalid_argument("atlas padding must not be negative");
  std::vector<Size> cells;
  int widest = 1;
  for (const Size& s : sizes) {
    if (s.width <= 0 || s.height <= 0) throw std::invalid_argument("every sprite needs a positive size");
    cells.push_back({s.width + padding * 2, s.height + padding * 2});
    widest = std::max(widest, cells.back().width);
  }
  // Tall rectangles first leaves the fewest holes; ties keep the caller's order.
  std::vector<std::size_t> order(cells.size());
  // Indices are sorted, not cells, so placements can be stored in the caller's order.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (cells[a].height != cells[b].height) return cells[a].height > cells[b].height;
    return cells[a].width > cells[b].width;
  });

  std::optional<Packing> best;
  // A maxSize of 1000 tries widths up to 512. On equal area the narrower layout stays.
  for (int width = 1; width <= maxSize; width *= 2) {
    if (width < widest) continue;
    std::optional<Packing> attempt = PackIntoWidth(cells, order, width, maxSize);
    if (!attempt) continue;
    const long area = static_cast<long>(attempt->width) * attempt->height;
    if (!best || area < static_cast<long>(best->width) * best->height) best = std::move(attempt);
  }
  if (!best) {
    throw std::runtime_error("the sprites do not fit into a " + std::to_string(maxSize) + "x" +
                             std::to_string(maxSize) + " atlas");
  }
  for (Placement& p : best->placements) {
    p.x += padding;
    p.y += padding;
  }
  // Without sizes the height would be 0; the texture needs at least one row.
  best->height = std::max(best->height, 1);
  return *best;
}

}  // namespace hb::art
