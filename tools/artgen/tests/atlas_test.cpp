/*
 * Follows sprites from an Atlas through Bake to files on disk. Canvases are added by name, Bake
 * packs them into one RGBA buffer, and Find returns the rectangle through which the tests reach a
 * sprite's pixels. Expected values come from passing the source canvas through ToRgba8, so the
 * comparison is exact, byte for byte. The remaining tests cover the input that Add and the
 * constructor refuse, the JSON description, and a write and read back in a scratch directory.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "atlas/atlas.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

// A sprite whose every pixel is different, so misplaced copies show up.
Canvas Gradient(int w, int h, float blue) {
  Canvas canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Red grows across and green grows down, so a colour tells its position: in a sprite 20
      // wide, x = 19 gives red 19/19 = 1. Both sides must be at least 2, because a side of 1 would
      // divide by zero.
      canvas.At(x, y) = Premultiply({static_cast<float>(x) / static_cast<float>(w - 1),
                                     static_cast<float>(y) / static_cast<float>(h - 1), blue, 1.0f});
    }
  }
  return canvas;
}

std::array<std::uint8_t, 4> PixelAt(const BakedAtlas& atlas, int x, int y) {
  // Rows lie one after another with four bytes a pixel: at width 64, pixel (3, 2) starts at (2 *
  // 64 + 3) * 4 = 524. Coordinates are not checked, so the caller must stay inside the buffer.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) + static_cast<std::size_t>(x)) * 4;
  return {atlas.rgba[i], atlas.rgba[i + 1], atlas.rgba[i + 2], atlas.rgba[i + 3]};
}

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST(Atlas, BakedPixelsMatchEachSpriteAndItsGutter) {
  Atlas atlas("test", 100.0f);
  const Canvas tile = Gradient(20, 12, 0.2f);
  const Canvas block = Gradient(9, 30, 0.9f);
  atlas.Add("tile", tile, kPivotCentre, Gutter::Wrap);
  atlas.Add("block", block, {0.5f, 0.1f});
  // The gutter checks below look up to two pixels outside a sprite, so they need this padding of
  // 2.
  const BakedAtlas baked = Bake(atlas, {.padding = 2, .maxSize = 256});

  const SpriteRect* t = baked.Find("tile");
  const SpriteRect* b = baked.Find("block");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(t->width, 20);
  EXPECT_EQ(b->height, 30);

  const std::vector<std::uint8_t> tileBytes = ToRgba8(tile);
  const std::vector<std::uint8_t> blockBytes = ToRgba8(block);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) EXPECT_EQ(PixelAt(baked, t->x + x, t->y + y), PixelAt(tileBytes, 20, x, y));
  }
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(PixelAt(baked, b->x + x, b->y + y), PixelAt(blockBytes, 9, x, y));
  }
  // A tile's gutter continues from the opposite edge; other sprites repeat their own edge.
  EXPECT_EQ(PixelAt(baked, t->x - 1, t->y + 3), PixelAt(tileBytes, 20, 19, 3));
  // Second row below a tile 12 high: wrapping takes row 13 - 12 = 1. The block's row 31 is also
  // the second one below, but clamps to its last row, 29.
  EXPECT_EQ(PixelAt(baked, t->x + 3, t->y + 12 + 1), PixelAt(tileBytes, 20, 3, 1));
  EXPECT_EQ(PixelAt(baked, b->x - 2, b->y + 5), PixelAt(blockBytes, 9, 0, 5));
  EXPECT_EQ(PixelAt(baked, b->x + 4, b->y + 31), PixelAt(blockBytes, 9, 4, 29));
}

TEST(Atlas, TransparentEdgesTakeTheNeighbouringColour) {
  Atlas atlas("test", 100.0f);
  // The circle spans 2 to 6 on both axes, so row 1, read below, lies just above it and still
  // inside the sprite.
  Canvas dot(8, 8);
  dot.Fill(Circle({4.0f, 4.0f}, 2.0f), Color{1.0f, 0.5f, 0.0f, 1.0f});
  atlas.Add("dot", dot);
  const BakedAtlas baked = Bake(atlas);
  const SpriteRect* r = baked.Find("dot");
  ASSERT_NE(r, nullptr);
  // Just outside the dot: invisible, but orange rather than black, so filtering leaves no dark fringe.
  const auto beside = PixelAt(baked, r->x + 4, r->y + 1);
  // Colour under zero alpha can only survive if the baked bytes are not premultiplied, since
  // premultiplying would turn them black. Green is 0.5 in the dot, about 128 as a byte, so 80 is a
  // loose lower limit.
  EXPECT_EQ(beside[3], 0);
  EXPECT_GT(beside[0], 200);
  EXPECT_GT(beside[1], 80);
}

TEST(Atlas, RejectsBadNamesRepeatsAndPivots) {
  Atlas atlas("test", 100.0f);
  const Canvas one(4, 4);
  for (const char* bad : {"Hero", "hero-idle", "hero idle", "_hero", "hero_", "hero__idle", "3d", ""}) {
    EXPECT_THROW(atlas.Add(bad, one), std::invalid_argument) << bad;
  }
  atlas.Add("hero_idle_0", one);
  EXPECT_THROW(atlas.Add("hero_idle_0", one), std::invalid_argument);
  EXPECT_THROW(atlas.Add("empty", Canvas{}), std::invalid_argument);
  EXPECT_THROW(atlas.Add("off", one, {0.5f, 1.5f}), std::invalid_argument);
  EXPECT_THROW(Atlas("Demo", 100.0f), std::invalid_argument);
  EXPECT_THROW(Atlas("demo", 0.0f), std::invalid_argument);

  // The count of 4 below is hero_idle_0 plus three coins, which also shows that the refused calls
  // above left nothing in the list.
  atlas.AddFrames("coin", 3, [&](int) { return one; });
  ASSERT_EQ(atlas.Sprites().size(), 4u);
  EXPECT_EQ(atlas.Sprites()[1].name, "coin_0");
  EXPECT_EQ(atlas.Sprites()[3].name, "coin_2");
}

TEST(Atlas, DescriptionIsTheLoaderFormat) {
  Atlas atlas("props", 64.0f);
  atlas.Add("crate", Gradient(10, 12, 0.0f), {0.5f, 0.1f});
  atlas.Add("barrel", Gradient(7, 9, 0.0f));
  const BakedAtlas baked = Bake(atlas);

  const nlohmann::json json = nlohmann::json::parse(baked.DescriptionJson());
  EXPECT_EQ(json.at("texture"), "props.png");
  EXPECT_EQ(json.at("pixelsPerUnit"), 64);
  ASSERT_EQ(json.at("sprites").size(), 2u);
  const nlohmann::json& crate = json.at("sprites").at("crate");
  const SpriteRect* r = baked.Find("crate");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(crate.at("rect"), nlohmann::json::array({r->x, r->y, 10, 12}));
  EXPECT_FLOAT_EQ(crate.at("pivot")[0].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(crate.at("pivot")[1].get<float>(), 0.1f);
  // Parsing hides how a number was written, so this looks at the text itself: 0.1f widened to
  // double would print as 0.10000000149011612.
  EXPECT_NE(baked.DescriptionJson().find("\"pivot\": [0.5, 0.1]"), std::string::npos);
}

TEST(Atlas, WrittenFilesReadBackExactly) {
  const testing::ScratchDir dir;
  Atlas atlas("roundtrip", 100.0f);
  Canvas soft = Gradient(16, 16, 0.5f);
  // Erasing a disc puts transparent pixels in the sprite, so the byte comparison below also covers
  // the colour stored under them.
  soft.Fill(Circle({8.0f, 8.0f}, 5.0f), Color{1.0f, 1.0f, 1.0f, 1.0f}, {.blend = Blend::Erase});
  atlas.Add("soft", soft);
  const BakedAtlas baked = Bake(atlas);
  WriteAtlas(baked, dir.Path());

  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> read = ReadPng(dir.Path() / "roundtrip.png", width, height);
  EXPECT_EQ(width, baked.width);
  EXPECT_EQ(height, baked.height);
  EXPECT_EQ(read, baked.rgba);
  EXPECT_EQ(testing::ReadFile(dir.Path() / "roundtrip.atlas.json"), baked.DescriptionJson());

  // Writing into a directory that does not exist must throw, not fail silently.
  EXPECT_THROW(WriteAtlas(baked, dir.Path() / "missing" / "deeper"), std::runtime_error);
}

}  // namespace
}  // namespace hb::art
