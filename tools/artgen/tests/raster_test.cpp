/*
 * Pins down the drawing layer with small canvases whose results can be worked out by hand: fills,
 * blending, shape distances, transforms, effects, gradients and byte conversion, then noise and
 * the random generator. Canvas pixels hold premultiplied colour, so the tests call Unpremultiply
 * before comparing a straight colour, while coverage is read directly from alpha. Pixel (x, y) is
 * sampled at its centre, (x + 0.5, y + 0.5), which explains most of the chosen coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "raster/canvas.hpp"
#include "raster/effects.hpp"
#include "raster/noise.hpp"

namespace hb::art {
namespace {

// A fully covered pixel adds 1 and an edge pixel its fraction, so the sum is the painted area in
// pixels when the paint is opaque.
float TotalAlpha(const Canvas& canvas) {
  float sum = 0.0f;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) sum += canvas.At(x, y).a;
  }
  return sum;
}

TEST(Raster, FilledCircleCoversItsAreaWithSoftEdges) {
  Canvas canvas(40, 40);
  // Centred on the middle of pixel (20, 20), so the centre of pixel 32 in that row, at 32.5, lies
  // exactly 12 from it. The area is about 452 pixels, with 1% allowed for the edge.
  canvas.Fill(Circle({20.5f, 20.5f}, 12.0f), Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_NEAR(TotalAlpha(canvas), kPi * 144.0f, kPi * 144.0f * 0.01f);
  EXPECT_FLOAT_EQ(canvas.At(20, 20).a, 1.0f);
  EXPECT_FLOAT_EQ(canvas.At(20, 20).r, 1.0f);
  EXPECT_FLOAT_EQ(canvas.At(2, 2).a, 0.0f);
  // The pixel whose centre lies on the outline is half covered: anti-aliased, not stair-stepped.
  EXPECT_NEAR(canvas.At(32, 20).a, 0.5f, 1e-4f);
  EXPECT_GT(canvas.At(31, 20).a, 0.99f);
  EXPECT_FLOAT_EQ(canvas.At(33, 20).a, 0.0f);
}

TEST(Raster, OverCompositesWithPremultipliedAlpha) {
  Canvas canvas(1, 1);
  canvas.Fill(RoundedBox({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f), Color{0.0f, 0.0f, 1.0f, 1.0f});
  // Half red over opaque blue stores (0.5, 0, 0.5) with alpha 0.5 + 1 * 0.5 = 1. The box reaches
  // beyond the pixel, so no soft edge affects the numbers.
  canvas.Fill(RoundedBox({-1.0f, -1.0f}, {2.0f, 2.0f}, 0.0f), Color{1.0f, 0.0f, 0.0f, 0.5f});
  const Color c = Unpremultiply(canvas.At(0, 0));
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 1.0f, 1e-5f);

  // Erase takes coverage away where the shape lies, so the opaque pixel ends with alpha 0.
  canvas.Fill(RoundedBox({-1.0f, -1.0f}, {2.0f, 2.0f}, 0.0f), Color{}, {.blend = Blend::Erase});
  EXPECT_FLOAT_EQ(canvas.At(0, 0).a, 0.0f);
}

TEST(Raster, ShapeDistancesAreSignedAndBooleansCombine) {
  const Shape square = Polygon({{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}});
  // Positive outside, negative inside: (15, 5) is 5 past the right edge, and (5, 3) is 3 in from
  // its nearest edge, y = 0.
  EXPECT_NEAR(square.Distance({15.0f, 5.0f}), 5.0f, 1e-5f);
  EXPECT_NEAR(square.Distance({5.0f, 3.0f}), -3.0f, 1e-5f);
  // Winding does not matter.
  const Shape reversed = Polygon({{0.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 0.0f}, {0.0f, 0.0f}});
  EXPECT_NEAR(reversed.Distance({5.0f, 3.0f}), -3.0f, 1e-5f);

  const Shape donut = Circle({0.0f, 0.0f}, 10.0f) - Circle({0.0f, 0.0f}, 5.0f);
  EXPECT_TRUE(donut.Contains({7.5f, 0.0f}));
  EXPECT_FALSE(donut.Contains({0.0f, 0.0f}));
  EXPECT_FALSE(donut.Contains({11.0f, 0.0f}));
  // Growing by 2 moves the outer outline from 10 to 12, so a point at 12 lies right on it.
  EXPECT_NEAR(donut.Grown(2.0f).Distance({12.0f, 0.0f}), 0.0f, 1e-5f);

  // The circles overlap only for x from -2 to 2 on the axis. (-6, 0) is inside the left one but 9
  // from the centre of the right one.
  const Shape lens = Circle({-3.0f, 0.0f}, 5.0f) & Circle({3.0f, 0.0f}, 5.0f);
  EXPECT_TRUE(lens.Contains({0.0f, 0.0f}));
  EXPECT_FALSE(lens.Contains({-6.0f, 0.0f}));

  // The ellipse estimate is exact on the axes, where outlines are judged by eye.
  const Shape ellipse = Ellipse({0.0f, 0.0f}, {20.0f, 8.0f});
  EXPECT_NEAR(ellipse.Distance({22.0f, 0.0f}), 2.0f, 0.05f);
  EXPECT_NEAR(ellipse.Distance({0.0f, 10.0f}), 2.0f, 0.05f);
  EXPECT_LT(ellipse.Distance({0.0f, 7.0f}), 0.0f);
}

TEST(Raster, TransformsMoveTheShapeNotTheCanvas) {
  const Shape bar = RoundedRect({0.0f, 0.0f}, {10.0f, 2.0f}, 0.0f);
  // A quarter turn carries (8, 0) to (0, 8), so the long side now runs along y and the old spot is
  // empty.
  EXPECT_TRUE(bar.Rotated(kPi * 0.5f, {0.0f, 0.0f}).Contains({0.0f, 8.0f}));
  EXPECT_FALSE(bar.Rotated(kPi * 0.5f, {0.0f, 0.0f}).Contains({8.0f, 0.0f}));
  EXPECT_TRUE(bar.Moved({100.0f, 0.0f}).Contains({108.0f, 0.0f}));
  // Radius 10 becomes 20 across and 5 down, so 18 is inside on x and 6 is outside on y.
  const Shape squashed = Circle({0.0f, 0.0f}, 10.0f).Scaled({2.0f, 0.5f}, {0.0f, 0.0f});
  EXPECT_TRUE(squashed.Contains({18.0f, 0.0f}));
  EXPECT_FALSE(squashed.Contains({0.0f, 6.0f}));
}

TEST(Raster, OutlineRingsTheSilhouetteAndKeepsTheFill) {
  Canvas canvas(40, 40);
  const Color fill{1.0f, 1.0f, 0.0f, 1.0f};
  const Color ink{0.1f, 0.0f, 0.2f, 1.0f};
  canvas.Fill(Circle({20.0f, 20.0f}, 8.0f), fill);
  AddOutline(canvas, 3.0f, ink);

  // Compared exactly: the outline may not tint pixels that were already solid.
  EXPECT_EQ(Unpremultiply(canvas.At(20, 20)), fill);
  // 1.5 px outside the circle: solid ink.
  const Color ring = Unpremultiply(canvas.At(29, 20));
  EXPECT_NEAR(ring.a, 1.0f, 1e-3f);
  EXPECT_NEAR(ring.b, ink.b, 1e-3f);
  // This pixel centre is about 10.5 above the circle's centre, so 2.5 outside the edge and still
  // within the 3 pixel ring.
  EXPECT_NEAR(Unpremultiply(canvas.At(20, 9)).b, ink.b, 1e-3f);
  // Well past the outline width: untouched.
  EXPECT_FLOAT_EQ(canvas.At(33, 20).a, 0.0f);
}

TEST(Raster, DropShadowSitsBehindAndOffset) {
  Canvas canvas(40, 40);
  canvas.Fill(RoundedBox({10.0f, 10.0f}, {20.0f, 20.0f}, 0.0f), Color{1.0f, 1.0f, 1.0f, 1.0f});
  AddDropShadow(canvas, {6.0f, 6.0f}, 1.0f, Color{0.0f, 0.0f, 0.0f, 0.5f});
  EXPECT_EQ(Unpremultiply(canvas.At(15, 15)), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // The shadow square spans 16 to 26, so this pixel is clear of the white box and 2.5 inside the
  // shadow's edge, where the blur barely lowers its 0.5.
  EXPECT_NEAR(canvas.At(23, 23).a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(canvas.At(23, 23).r, 0.0f);
  EXPECT_FLOAT_EQ(canvas.At(5, 5).a, 0.0f);
}

TEST(Raster, BlurSpreadsWithoutLosingCoverage) {
  Canvas canvas(41, 41);
  canvas.At(20, 20) = {1.0f, 1.0f, 1.0f, 1.0f};
  Blur(canvas, 2.0f);
  // Blurring only moves coverage around. The dot is 20 pixels from every border, so its total of 1
  // should stay on the canvas.
  EXPECT_NEAR(TotalAlpha(canvas), 1.0f, 1e-4f);
  EXPECT_LT(canvas.At(20, 20).a, 0.1f);
  EXPECT_GT(canvas.At(22, 20).a, 0.0f);
  EXPECT_FLOAT_EQ(canvas.At(22, 20).a, canvas.At(18, 20).a);
  EXPECT_FLOAT_EQ(canvas.At(22, 20).a, canvas.At(20, 22).a);

  // Wrapping edges carry a dot on the left border over to the right one.
  Canvas tile(16, 16);
  tile.At(0, 8) = {1.0f, 1.0f, 1.0f, 1.0f};
  Blur(tile, 1.5f, Edges::Wrap);
  EXPECT_NEAR(TotalAlpha(tile), 1.0f, 1e-4f);
  // Columns 15 and 1 are both one step from column 0 once the edges wrap, so they must receive
  // equal shares.
  EXPECT_FLOAT_EQ(tile.At(15, 8).a, tile.At(1, 8).a);
}

TEST(Raster, GradientsInterpolateAndFadeWithoutDarkening) {
  const Paint ramp = LinearGradient({0.0f, 0.0f}, {10.0f, 0.0f},
                                    {{0.0f, Color{0.0f, 0.0f, 0.0f, 1.0f}}, {1.0f, Color{1.0f, 1.0f, 1.0f, 1.0f}}});
  // Only the position along the axis counts: x = 5 is halfway, and y = 3 changes nothing. Beyond
  // either end the nearest stop's colour holds.
  EXPECT_NEAR(ramp.At({5.0f, 3.0f}).r, 0.5f, 1e-5f);
  EXPECT_EQ(ramp.At({-4.0f, 0.0f}), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(ramp.At({40.0f, 0.0f}), (Color{1.0f, 1.0f, 1.0f, 1.0f}));

  // Red fading out stays red all the way; it must not pass through a murky dark red.
  const Paint fade = RadialGradient({0.0f, 0.0f}, 10.0f,
                                    {{0.0f, Color{1.0f, 0.0f, 0.0f, 1.0f}}, {1.0f, Color{0.0f, 0.0f, 0.0f, 0.0f}}});
  // Halfway, the premultiplied mix is (0.5, 0, 0) with alpha 0.5, which is full red once divided
  // out. Mixing straight colours would give red 0.5.
  const Color mid = fade.At({0.0f, 5.0f});
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.r, 1.0f, 1e-5f);
}

TEST(Raster, EightBitConversionRoundTrips) {
  Canvas canvas(2, 1);
  canvas.At(0, 0) = Premultiply(Color{0.2f, 0.6f, 1.0f, 0.5f});
  const std::vector<std::uint8_t> bytes = ToRgba8(canvas);
  ASSERT_EQ(bytes.size(), 8u);
  // Bytes hold straight colour: 0.2 * 255 = 51, where the premultiplied 0.1 would give about 26.
  // Alpha 0.5 is 127.5 and rounds up to 128.
  EXPECT_EQ(bytes[0], 51);
  EXPECT_EQ(bytes[1], 153);
  EXPECT_EQ(bytes[2], 255);
  EXPECT_EQ(bytes[3], 128);
  EXPECT_EQ(bytes[7], 0);
  EXPECT_EQ(ToRgba8(FromRgba8(bytes, 2, 1)), bytes);
}

TEST(Raster, TintRecoloursAndFadeThinsWithoutChangingTheShape) {
  Canvas canvas(8, 1);
  // Pixels 0 to 3 are opaque, 4 and 5 half covered, 6 and 7 empty, so each effect is tried on all
  // three kinds.
  canvas.Fill(RoundedBox({0.0f, 0.0f}, {4.0f, 1.0f}, 0.0f), Color{1.0f, 0.0f, 0.0f, 1.0f});
  canvas.Fill(RoundedBox({4.0f, 0.0f}, {6.0f, 1.0f}, 0.0f), Color{1.0f, 0.0f, 0.0f, 0.5f});
  Canvas tinted = canvas;
  Tint(tinted, Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f);
  const Color solid = Unpremultiply(tinted.At(1, 0));
  const Color half = Unpremultiply(tinted.At(5, 0));
  EXPECT_NEAR(solid.g, 0.5f, 1e-5f);
  // The half covered pixel must reach the same straight colour as the solid one; mixing in white
  // without scaling by alpha would overshoot.
  EXPECT_NEAR(half.g, 0.5f, 1e-5f);
  EXPECT_NEAR(half.r, 1.0f, 1e-5f);
  for (int x = 0; x < 8; ++x) EXPECT_FLOAT_EQ(tinted.At(x, 0).a, canvas.At(x, 0).a) << x;

  Canvas faded = canvas;
  Fade(faded, 0.25f);
  EXPECT_NEAR(faded.At(1, 0).a, 0.25f, 1e-5f);
  // Fade multiplies coverage, 0.5 * 0.25 = 0.125, and scales the stored colour with it, so the
  // straight red stays 1.
  EXPECT_NEAR(faded.At(5, 0).a, 0.125f, 1e-5f);
  EXPECT_NEAR(Unpremultiply(faded.At(5, 0)).r, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(faded.At(7, 0).a, 0.0f);
}

TEST(Noise, TileableNoiseRepeatsExactlyEveryPeriod) {
  // Steps of 0.37 and 0.41 sample mostly between whole coordinates. The shift of -8 is two periods
  // and also tests negative input.
  for (float x = 0.0f; x < 4.0f; x += 0.37f) {
    for (float y = 0.0f; y < 4.0f; y += 0.41f) {
      const float v = TileableFractalNoise({x, y}, 4, 3, 5u);
      EXPECT_NEAR(v, TileableFractalNoise({x + 4.0f, y}, 4, 3, 5u), 1e-5f);
      EXPECT_NEAR(v, TileableFractalNoise({x, y - 8.0f}, 4, 3, 5u), 1e-5f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
  EXPECT_NE(TileableNoise({1.5f, 1.5f}, 4, 1u), TileableNoise({1.5f, 1.5f}, 4, 2u));
}

TEST(Noise, SeededGeneratorRepeatsItsSequence) {
  Rng a(42u);
  Rng b(42u);
  Rng c(43u);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const float va = a.Unit();
    EXPECT_EQ(va, b.Unit());
    // One difference in 50 draws is enough, since two seeds may agree by chance on a single value.
    if (va != c.Unit()) differs = true;
    EXPECT_GE(va, 0.0f);
    EXPECT_LT(va, 1.0f);
    const int n = a.Between(-2, 2);
    // Drawn and dropped to keep the three generators in step; without it the next Unit() of a and
    // b would come from different places in the sequence.
    b.Between(-2, 2);
    c.Between(-2, 2);
    EXPECT_GE(n, -2);
    EXPECT_LE(n, 2);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace hb::art
