/*
 * Checks the menu pattern as a stored sprite, as a colour and as a repeating tile. The first test
 * builds the atlas and looks at the sprite's name, gutter and size; the other two measure the
 * pixels of one shared drawing. Those measurements are held to ranges, not exact values, so the
 * artwork can change a little without breaking them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "recipes/atlases.hpp"
#include "recipes/backgrounds.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Luma;

// Drawn on the first call and kept for the rest of the run, so the tests that share it must only
// read it.
const Canvas& Pattern() {
  static const Canvas tile = DrawMenuPattern();
  return tile;
}

// WCAG's relative luminance of an sRGB colour, for contrast ratios.
float Luminance(Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  // Taking the larger and smaller value makes the order of the arguments irrelevant. Equal colours
  // give 1, white on black gives 1.05 / 0.05 = 21, and the added 0.05 keeps black from dividing by
  // zero.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(BackgroundsAtlas, HoldsTheMenuPatternAsAWrappingTile) {
  const Atlas atlas = BuildBackgroundsAtlas();
  ASSERT_EQ(atlas.Sprites().size(), 1u);
  const SpriteImage& pattern = atlas.Sprites().front();
  EXPECT_EQ(pattern.name, "menu_pattern");
  EXPECT_EQ(pattern.gutter, Gutter::Wrap) << "filtering across its edges samples the opposite edge";
  EXPECT_EQ(pattern.image.Width(), kMenuPatternSize);
  EXPECT_EQ(pattern.image.Height(), kMenuPatternSize);
  // A checker repeats after two squares; with an odd number of them, squares of the same shade
  // would meet at the tile's edge.
  EXPECT_EQ(kMenuPatternSize % (2 * kMenuPatternCell), 0) << "a whole number of checker pairs";
  // begin and end come from separate calls, so AllAtlases must return the same container each
  // time.
  const bool listed = std::any_of(AllAtlases().begin(), AllAtlases().end(),
                                  [](const AtlasRecipe& recipe) { return recipe.name == "backgrounds"; });
  EXPECT_TRUE(listed) << "the generator writes it";
}

TEST(BackgroundsAtlas, TheMenuPatternIsADarkSoftVioletThatLightTextReadsOn) {
  const Canvas& tile = Pattern();
  const int n = tile.Width();
  float sum = 0.0f, sumSquares = 0.0f, darkest = 1.0f, lightest = 0.0f;
  Color lightestColour{};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const Pixel p = tile.At(x, y);
      ASSERT_FLOAT_EQ(p.a, 1.0f) << "opaque: the menus hide what lies behind them";
      const float luma = Luma(p);
      sum += luma;
      sumSquares += luma * luma;
      darkest = std::min(darkest, luma);
      if (luma > lightest) {
        lightest = luma;
        lightestColour = Unpremultiply(p);
      }
      EXPECT_GT(p.b, p.r) << "violet";
      EXPECT_GT(p.r, p.g) << "violet, not teal";
      // EXPECT does not stop the test, so without this a wrong colour would be reported again for
      // each pixel.
      if (::testing::Test::HasFailure()) return;
    }
  }
  const float count = static_cast<float>(n * n);
  const float mean = sum / count;
  // Standard deviation as the mean of squares less the square of the mean. Half the pixels at 0.10
  // and half at 0.14 give 0.0148 - 0.0144 = 0.0004, a spread of 0.02. Rounding can push a tiny
  // difference below zero, where sqrt would give NaN, hence the max.
  const float spread = std::sqrt(std::max(0.0f, sumSquares / count - mean * mean));
  EXPECT_LT(mean, 0.25f);
  EXPECT_GT(spread, 0.01f) << "it shows its pattern";
  EXPECT_LT(spread, 0.05f) << "a soft pattern, not a busy one";
  EXPECT_LT(lightest - darkest, 0.2f);
  // The screens' light text (style::kLight in the game) on the lightest spot of the pattern.
  EXPECT_GT(Contrast(Color::Hex(0xFFF6E0), lightestColour), 7.0f);
}

TEST(BackgroundsAtlas, TheMenuPatternRepeatsWithoutASeam) {
  const Canvas& tile = Pattern();
  const int n = tile.Width();
  const auto luma = [&](int x, int y) { return Luma(tile.At(x, y)); };
  // The tile's edge falls on a line between checker squares: stepping over it, from the last column to the
  // first (and the last row to the first), should look like stepping over such a line inside the tile.
  const auto step = [&](int before, int after) {
    float sum = 0.0f;
    for (int a = 0; a < n; ++a) sum += std::abs(luma(after, a) - luma(before, a)) + std::abs(luma(a, after) - luma(a, before));
    return sum / (2.0f * static_cast<float>(n));
  };
  float inside = 0.0f;
  int lines = 0;
  // Averages the steps over the inner lines only; a tile four squares wide has three. The outer
  // edge is left out because it is what gets compared with this average.
  for (int line = kMenuPatternCell; line < n; line += kMenuPatternCell, ++lines) inside += step(line - 1, line);
  inside /= static_cast<float>(lines);
  EXPECT_GT(inside, 0.0f);
  EXPECT_LT(step(n - 1, 0), 1.5f * inside);
  EXPECT_GT(step(n - 1, 0), 0.5f * inside) << "the squares go on alternating across the edge";
}

}  // namespace
}  // namespace hb::art
