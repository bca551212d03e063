#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "recipes/atlases.hpp"
#include "recipes/sprites.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Extent;
using testing::MaxBorderAlpha;
using testing::VisibleExtent;

TEST(DemoAtlas, HoldsEverySpriteTheDemoSceneUsesWithinOneTexture) {
  const Atlas atlas = BuildDemoAtlas();
  std::set<std::string> names;
  for (const SpriteImage& s : atlas.Sprites()) names.insert(s.name);
  std::set<std::string> wanted{"crate", "barrel", "zone", "ground_tile", "button", "panel", "shadow", "spark"};
  for (int i = 0; i < 4; ++i) wanted.insert("hero_idle_" + std::to_string(i));
  for (int i = 0; i < 6; ++i) wanted.insert("hero_walk_" + std::to_string(i));
  for (int i = 0; i < 8; ++i) wanted.insert("coin_" + std::to_string(i));
  for (const std::string& name : wanted) EXPECT_TRUE(names.count(name)) << name;

  for (const SpriteImage& s : atlas.Sprites()) {
    // Nothing is cut off by its canvas, except tiles, which are meant to run edge to edge.
    if (s.gutter == Gutter::Wrap) continue;
    EXPECT_LT(MaxBorderAlpha(s.image), 0.03f) << s.name << " touches its border";
  }

  const BakedAtlas baked = Bake(atlas);
  EXPECT_LE(baked.width, 1024);
  EXPECT_LE(baked.height, 1024);
  for (const SpriteRect& r : baked.rects) {
    EXPECT_GE(r.x, 2);
    EXPECT_GE(r.y, 2);
    EXPECT_LE(r.x + r.width + 2, baked.width) << r.name;
    EXPECT_LE(r.y + r.height + 2, baked.height) << r.name;
  }
  // Baking is a pure function of the recipes.
  EXPECT_EQ(Bake(BuildDemoAtlas()).rgba, baked.rgba);
}

TEST(DemoAtlas, HeroStandsOnItsPivotAndEveryFrameMoves) {
  std::vector<Canvas> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(DrawHero(HeroIdlePose(i, 4)));
  for (int i = 0; i < 6; ++i) frames.push_back(DrawHero(HeroWalkPose(i, 6)));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Extent e = VisibleExtent(frames[i]);
    // The soles' ink ends at the feet pivot line, give or take two pixels.
    EXPECT_NEAR(static_cast<float>(e.bottom), kHeroGroundY, 2.5f) << "frame " << i;
    EXPECT_GT(e.bottom - e.top, 95) << "frame " << i;
    // Centred on the pivot's x so the hero does not slide sideways between frames.
    EXPECT_NEAR((e.left + e.right) * 0.5f, kHeroSize * 0.5f, 8.0f) << "frame " << i;
    if (i > 0) {
      EXPECT_NE(frames[i], frames[i - 1]) << "frame " << i << " repeats the previous one";
    }
  }
  // Idle breathing settles the head lower mid-cycle.
  EXPECT_GT(VisibleExtent(frames[2]).top, VisibleExtent(frames[0]).top);
}

TEST(DemoAtlas, CoinNarrowsToItsEdgeAndWidensAgain) {
  std::vector<int> widths;
  for (int i = 0; i < 8; ++i) widths.push_back(VisibleExtent(DrawCoin(static_cast<float>(i) / 16.0f)).Width());
  EXPECT_GT(widths[0], 45);
  for (int i = 1; i <= 4; ++i) EXPECT_LE(widths[i], widths[i - 1]) << "frame " << i;
  for (int i = 5; i < 8; ++i) EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i;
  EXPECT_LT(widths[2], widths[0] - 8);
  EXPECT_LT(widths[4], 16);
  EXPECT_GT(widths[6], widths[4] + 16);
  // The turn is even: frames either side of edge-on match in width.
  EXPECT_NEAR(widths[3], widths[5], 2);
}

TEST(DemoAtlas, GroundTileIsOpaqueQuietAndSeamless) {
  const Canvas tile = DrawGroundTile();
  ASSERT_EQ(tile.Width(), 256);
  ASSERT_EQ(tile.Height(), 256);
  const auto luma = [&](int x, int y) {
    const Pixel p = tile.At(x, y);
    return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
  };
  float sum = 0.0f;
  float sumSquares = 0.0f;
  float interior = 0.0f;
  float seam = 0.0f;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      ASSERT_FLOAT_EQ(tile.At(a, b).a, 1.0f);
      sum += luma(a, b);
      sumSquares += luma(a, b) * luma(a, b);
      if (b + 1 < 256) interior += std::abs(luma(b + 1, a) - luma(b, a)) + std::abs(luma(a, b + 1) - luma(a, b));
    }
    // Across the wrap: last column to first, last row to first.
    seam += std::abs(luma(0, a) - luma(255, a)) + std::abs(luma(a, 0) - luma(a, 255));
  }
  // Low contrast, so sprites read on top of it.
  const float mean = sum / (256.0f * 256.0f);
  const float spread = std::sqrt(std::max(0.0f, sumSquares / (256.0f * 256.0f) - mean * mean));
  EXPECT_LT(spread, 0.05f);
  // Stepping over an edge changes the pixels no more than stepping anywhere else does.
  const float seamMean = seam / (2.0f * 256.0f);
  const float interiorMean = interior / (2.0f * 255.0f * 256.0f);
  EXPECT_LT(seamMean, 1.5f * interiorMean);
}

}  // namespace
}  // namespace hb::art
