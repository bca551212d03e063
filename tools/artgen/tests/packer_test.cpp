/*
 * Checks the rectangle packer on one repeatable set of sizes: bounds and spacing first, then
 * density and determinism, then the sizes it must refuse. Placements are matched to sizes by
 * index, so results have to come back in input order. Padding counts on both sides of a rect, so
 * it takes up its size plus twice the padding.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "atlas/packer.hpp"
#include "raster/noise.hpp"

namespace hb::art {
namespace {

// Three large rects plus 40 of 8 to 130 pixels a side. The fixed seed makes both tests pack the
// same list.
std::vector<Size> MixedSizes() {
  std::vector<Size> sizes{{256, 256}, {400, 200}, {360, 120}};
  Rng rng(7u);
  for (int i = 0; i < 40; ++i) sizes.push_back({rng.Between(8, 130), rng.Between(8, 130)});
  return sizes;
}

TEST(Packer, KeepsEveryRectInsideWithPaddingAndApart) {
  const int padding = 2;
  const std::vector<Size> sizes = MixedSizes();
  const Packing packing = Pack(sizes, padding, 1024);
  // Fatal on mismatch, because the loop indexes placements by the positions in sizes.
  ASSERT_EQ(packing.placements.size(), sizes.size());
  EXPECT_LE(packing.width, 1024);
  EXPECT_LE(packing.height, 1024);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Placement a = packing.placements[i];
    EXPECT_GE(a.x, padding);
    EXPECT_GE(a.y, padding);
    EXPECT_LE(a.x + sizes[i].width + padding, packing.width);
    EXPECT_LE(a.y + sizes[i].height + padding, packing.height);
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const Placement b = packing.placements[j];
      // Each rect owns a gutter of `padding` on every side, so neighbours are 2 * padding apart.
      const bool apart = a.x + sizes[i].width + 2 * padding <= b.x || b.x + sizes[j].width + 2 * padding <= a.x ||
                         a.y + sizes[i].height + 2 * padding <= b.y || b.y + sizes[j].height + 2 * padding <= a.y;
      EXPECT_TRUE(apart) << "rects " << i << " and " << j << " are too close";
    }
  }
}

TEST(Packer, UsesSpaceWellAndGivesTheSameLayoutEveryTime) {
  const std::vector<Size> sizes = MixedSizes();
  const Packing first = Pack(sizes, 2, 1024);
  long used = 0;
  // Counts each rect with its gutters, 2 pixels per side, so 256 x 256 counts as 260 x 260.
  for (const Size& s : sizes) used += static_cast<long>(s.width + 4) * (s.height + 4);
  EXPECT_GT(static_cast<double>(used) / (static_cast<double>(first.width) * first.height), 0.7);

  const Packing second = Pack(sizes, 2, 1024);
  EXPECT_EQ(first.width, second.width);
  EXPECT_EQ(first.height, second.height);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(first.placements[i].x, second.placements[i].x);
    EXPECT_EQ(first.placements[i].y, second.placements[i].y);
  }
}

TEST(Packer, RefusesWhatCannotFit) {
  // Two of these need 604 pixels each, 1208 in a row or column, over the limit of 1024.
  EXPECT_THROW(Pack({{600, 600}, {600, 600}}, 2, 1024), std::runtime_error);
  EXPECT_THROW(Pack({{1030, 10}}, 2, 1024), std::runtime_error);
  EXPECT_THROW(Pack({{0, 10}}, 2, 1024), std::invalid_argument);
  // The largest square that fits: 1020 + 2 * 2 is exactly 1024.
  const Packing exact = Pack({{1020, 1020}}, 2, 1024);
  EXPECT_EQ(exact.width, 1024);
  EXPECT_EQ(exact.height, 1024);
}

}  // namespace
}  // namespace hb::art
