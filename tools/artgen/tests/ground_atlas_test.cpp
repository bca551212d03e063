/*
 * Checks the ground of each world, first as raw tiles from DrawWorldTile, then as the sprites
 * BuildGroundAtlas puts in an atlas. WorldTiles draws one world's set, and Step reduces two pixels
 * to their worst colour channel, leaving alpha out, so opacity has its own assertion. From these
 * the tests measure shared edges, contrast, variety between tiles and the mean colour of each
 * world. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/worlds.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Luma;
using testing::MeanColour;

std::vector<Canvas> WorldTiles(int world) {
  std::vector<Canvas> tiles;
  for (int i = 0; i < kGroundTilesPerWorld; ++i) tiles.push_back(DrawWorldTile(world, i));
  return tiles;
}

// Largest difference in any colour channel.
float Step(Pixel a, Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST(GroundAtlas, EveryTileJoinsEveryOtherWithoutASeam) {
  constexpr int kLast = kGroundTileSize - 1;
  for (int world = 1; world <= kWorldCount; ++world) {
    const std::vector<Canvas> tiles = WorldTiles(world);
    // Any tile can sit next to any other, so all of them must share the same four edge lines.
    const Canvas& first = tiles.front();
    // Comparing with the first tile alone covers all pairs: two tiles that each stay within 0.004
    // of it are within 0.008 of each other.
    for (std::size_t i = 1; i < tiles.size(); ++i) {
      float differ = 0.0f;
      for (int a = 0; a < kGroundTileSize; ++a) {
        for (const int edge : {0, kLast}) {
          // Keeps the maximum, not a mean, so a single stray pixel on one of the four edge lines
          // fails the tile.
          differ = std::max({differ, Step(tiles[i].At(edge, a), first.At(edge, a)), Step(tiles[i].At(a, edge), first.At(a, edge))});
        }
      }
      EXPECT_LT(differ, 0.004f) << WorldAtlasName(world) << " tile " << i << " has its own edge";
    }

    // And across those edges the ground runs on: stepping from the last column (row) to the first
    // changes the pixels no more than stepping along the band just inside the edge does.
    double bandStep = 0.0;
    double seamStep = 0.0;
    float bandWorst = 0.0f;
    float seamWorst = 0.0f;
    for (int a = 0; a < kGroundTileSize; ++a) {
      // Steps from 1 to 2 and from kLast - 2 to kLast - 1, so the edge lines themselves stay out
      // of the reference.
      for (const int inside : {1, kLast - 2}) {
        const float along = Step(first.At(inside, a), first.At(inside + 1, a)) + Step(first.At(a, inside), first.At(a, inside + 1));
        bandStep += along;
        bandWorst = std::max(bandWorst, along);
      }
      const float across = Step(first.At(kLast, a), first.At(0, a)) + Step(first.At(a, kLast), first.At(a, 0));
      seamStep += across;
      seamWorst = std::max(seamWorst, across);
    }
    // The band adds four pixel steps for each a and the seam two, so equally smooth ground gives a
    // ratio of 0.5. The limit of 0.75 therefore lets the mean seam step be 1.5 times the band's,
    // and the 0.5 keeps nearly flat ground from failing on tiny differences.
    EXPECT_LT(seamStep, 0.75 * bandStep + 0.5) << WorldAtlasName(world);
    // Both worst values are sums of one column step and one row step, so they compare directly
    // without a factor.
    EXPECT_LT(seamWorst, bandWorst + 0.02f) << WorldAtlasName(world);
  }
}

TEST(GroundAtlas, TilesAreOpaqueQuietAndEachOneDifferent) {
  for (int world = 1; world <= kWorldCount; ++world) {
    const std::vector<Canvas> tiles = WorldTiles(world);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const Canvas& t = tiles[i];
      // The size is asserted first because the loops below index pixels up to kGroundTileSize.
      ASSERT_EQ(t.Width(), kGroundTileSize);
      ASSERT_EQ(t.Height(), kGroundTileSize);
      double sum = 0.0;
      double squares = 0.0;
      for (int y = 0; y < kGroundTileSize; ++y) {
        for (int x = 0; x < kGroundTileSize; ++x) {
          ASSERT_FLOAT_EQ(t.At(x, y).a, 1.0f) << WorldAtlasName(world) << " tile " << i;
          const double l = Luma(t.At(x, y));
          sum += l;
          squares += l * l;
        }
      }
      const double n = static_cast<double>(kGroundTileSize) * kGroundTileSize;
      // Standard deviation as the mean of squares less the square of the mean. Half the pixels at
      // 0.4 and half at 0.5 give 0.205 - 0.2025 = 0.0025, a spread of 0.05, which passes. Rounding
      // can push a flat tile slightly below zero, and the max keeps that from becoming a NaN.
      const double spread = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
      // Low contrast, so characters read on top.
      EXPECT_LT(spread, 0.06) << WorldAtlasName(world) << " tile " << i;
      for (std::size_t j = 0; j < i; ++j) {
        double differ = 0.0;
        // Leaves out 48 pixels on each side, since the edges are alike by design and would dilute
        // the difference.
        for (int y = 48; y < kGroundTileSize - 48; ++y) {
          for (int x = 48; x < kGroundTileSize - 48; ++x) differ += Step(t.At(x, y), tiles[j].At(x, y));
        }
        EXPECT_GT(differ / ((kGroundTileSize - 96.0) * (kGroundTileSize - 96.0)), 0.01)
            << WorldAtlasName(world) << " tiles " << j << " and " << i << " look the same";
      }
    }
  }
}

TEST(GroundAtlas, EachWorldHasItsOwnLook) {
  std::vector<Color> looks;
  for (int world = 1; world <= kWorldCount; ++world) looks.push_back(MeanColour(DrawWorldTile(world, 0)));
  const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  // Worlds count from 1 but looks from 0, so world 1 is looks[0]; reordering the worlds breaks the
  // expectations below.
  const Color& meadow = looks[0];
  const Color& autumn = looks[1];
  const Color& desert = looks[2];
  const Color& snow = looks[3];
  const Color& ash = looks[4];
  EXPECT_GT(meadow.g, meadow.r + 0.1f);
  EXPECT_GT(meadow.g, meadow.b + 0.1f);
  EXPECT_GT(autumn.r, autumn.g + 0.1f);
  EXPECT_GT(autumn.g, autumn.b);
  EXPECT_LT(luma(autumn), luma(desert) - 0.2f);
  EXPECT_GT(desert.r, desert.b + 0.3f);
  EXPECT_GT(luma(snow), 0.85f);
  EXPECT_GT(snow.b, snow.r);
  EXPECT_LT(luma(ash), 0.35f);
  // Lava's glow is kept to thin cracks: the ash world stays grey overall.
  EXPECT_LT(std::abs(ash.r - ash.b), 0.08f);
}

TEST(GroundAtlas, HoldsTheTilesAndARoundBadge) {
  for (int world = 1; world <= kWorldCount; ++world) {
    const Atlas atlas = BuildGroundAtlas(world);
    EXPECT_EQ(atlas.Name(), WorldAtlasName(world));
    // One more than the tiles, for the icon, which must come last. Asserted because the indexing
    // below relies on it.
    ASSERT_EQ(atlas.Sprites().size(), static_cast<std::size_t>(kGroundTilesPerWorld + 1));
    for (int i = 0; i < kGroundTilesPerWorld; ++i) {
      const SpriteImage& tile = atlas.Sprites()[static_cast<std::size_t>(i)];
      EXPECT_EQ(tile.name, "tile_" + std::to_string(i));
      EXPECT_EQ(tile.gutter, Gutter::Wrap);
    }
    const SpriteImage& icon = atlas.Sprites().back();
    ASSERT_EQ(icon.name, "icon");
    ASSERT_EQ(icon.image.Width(), 256);
    ASSERT_EQ(icon.image.Height(), 256);
    // Round: solid in the middle and along the middle of each side, clear in the corners.
    EXPECT_FLOAT_EQ(icon.image.At(128, 128).a, 1.0f);
    // Each point lies 104 pixels from the centre at (128, 128), while the corner points below lie
    // about 151 to 153 away, so the badge's outline must pass between the two.
    for (const auto& [x, y] : {std::pair{128, 24}, std::pair{24, 128}, std::pair{232, 128}, std::pair{128, 232}}) {
      EXPECT_GT(icon.image.At(x, y).a, 0.99f) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{235, 20}, std::pair{20, 235}, std::pair{235, 235}}) {
      EXPECT_FLOAT_EQ(icon.image.At(x, y).a, 0.0f) << x << "," << y;
    }
  }
  // Worlds run from 1 to kWorldCount and tiles from 0 to kGroundTilesPerWorld - 1, so each call is
  // one past the upper end.
  EXPECT_THROW(DrawWorldTile(kWorldCount + 1, 0), std::invalid_argument);
  EXPECT_THROW(DrawWorldTile(1, kGroundTilesPerWorld), std::invalid_argument);
}

}  // namespace
}  // namespace hb::art
