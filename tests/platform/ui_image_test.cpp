// Interface images through the headless screen: stretched and aspect-kept sprites, nine-slicing, the three
// fills, tiling and scrolling textures, tint and material, and turned rectangles.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/material.hpp"
#include "platform/screen.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "ui_test_support.hpp"

namespace hb {
namespace {

using uitest::kBlack;
using uitest::MakeSprite;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Adds nothing to the shared fixture; the tests place an image, draw a frame and read single
// pixels back. Positions given to At count y upwards from the bottom of the screen.
class UIImageDrawing : public uitest::UIFixture {};

// The callback that paints a sprite counts y down from the top, while At counts up. The image
// spans 100 to 500 both ways, so the pixel at (150, 450) lies in its upper left quarter and must
// show the texels with x and y below 4, which are red. A flipped texture would give blue there.
TEST_F(UIImageDrawing, SimpleImageStretchesTheSpriteTheRightWayUp) {
  // Quadrants of the texture, from its top-left: red, green / blue, yellow.
  const Sprite sprite = MakeSprite(8, 8, [](int x, int y) {
    if (y < 4) return x < 4 ? kRed : kGreen;
    return x < 4 ? kBlue : kYellow;
  });
  UIImage& image = Solid("Image", {100, 100, 400, 400}, Color::White());
  // The image is handed the sprite's address, so the sprite has to stay alive for as long as the
  // image may be drawn.
  image.sprite = &sprite;
  Draw();
  EXPECT_EQ(At(150, 450), kRed);
  EXPECT_EQ(At(450, 450), kGreen);
  EXPECT_EQ(At(150, 150), kBlue);
  EXPECT_EQ(At(450, 150), kYellow);
  EXPECT_EQ(At(550, 300), kBlack);
}

TEST_F(UIImageDrawing, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  const Sprite wide = MakeSprite(16, 8, [](int, int) { return kWhite; });
  UIImage& image = Solid("Image", {100, 100, 400, 400}, Color::White());
  image.sprite = &wide;
  image.preserveAspect = true;
  Draw();
  // 400x200, centred: from y 200 to 400.
  EXPECT_EQ(At(300, 300), kWhite);
  // These samples lie ten pixels either side of the fitted top edge at 400, and the last one ten
  // below the bottom edge at 200, so a picture that is stretched or off centre fails.
  EXPECT_EQ(At(300, 390), kWhite);
  EXPECT_EQ(At(300, 410), kBlack);
  EXPECT_EQ(At(300, 190), kBlack);
}

// The panel is drawn twice at the same size, sliced and stretched, and the pixels in between tell
// the two apart. Its left edge is at x 100 and its top at y 300, so (115, 295) is 15 in and 5
// down. Sliced, that is texel (15, 5), past the mark and on the green rim. Stretched, it is 15 *
// 60 / 400 = 2.25 across and 5 * 60 / 200 = 1.5 down, still inside the red mark.
TEST_F(UIImageDrawing, SlicedCornersKeepTheirPixelSizeWhileTheEdgesStretch) {
  // 60x60: a 20-texel green rim round a blue middle, with a red 10x10 mark in the top-left corner.
  const Sprite panel = MakeSprite(60, 60, [](int x, int y) {
    if (x < 10 && y < 10) return kRed;
    const bool rim = x < 20 || y < 20 || x >= 40 || y >= 40;
    return rim ? kGreen : kBlue;
  });
  struct Case {
    UIImage::Type type;
    Pixel justRightOfTheMark;  // 15 pixels in from the left edge, 5 down from the top
    Pixel belowTheTopEdge;     // 25 pixels down from the top in the middle
  };
  const Case cases[] = {
      // Unscaled corner: the mark is 10 pixels wide, the rim 20 high, the middle blue below it.
      {UIImage::Type::Sliced, kGreen, kBlue},
      // Stretched 400/60 wide and 200/60 high, the mark and the rim grow with it.
      {UIImage::Type::Simple, kRed, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UIImage& image = Solid("Panel", {100, 100, 400, 200}, Color::White());
    image.sprite = &panel;
    image.type = c.type;
    // Set for both types on purpose of the comparison: the simple image has to stretch as a whole
    // although a border is given.
    image.sliceBorder = 20;
    Draw();
    EXPECT_EQ(At(105, 295), kRed);
    EXPECT_EQ(At(115, 295), c.justRightOfTheMark);
    // 25 pixels down is past the 20-pixel border when sliced, hence blue. Stretched, it is 25 * 60
    // / 200 = 7.5 texels down, which is still rim.
    EXPECT_EQ(At(300, 275), c.belowTheTopEdge);
    EXPECT_EQ(At(300, 200), kBlue);
    // The panel has to be gone before the next case puts its own in the same rectangle, or the
    // pixels read could belong to the wrong one.
    engine.scene().Destroy(image.gameObject());
    engine.Step();
  }
}

// Two borders of 20 use up all 40 texels, which leaves a middle of zero width to stretch. The blue
// patch covers texels 18 to 21, so there are two blue texels on either side of the seam at 20. The
// middle of the image must take its colour from there and not stay empty.
TEST_F(UIImageDrawing, BordersThatMeetInTheTextureStretchTheMiddleTexelAcrossTheMiddle) {
  // 40x40 with 20-texel borders: the texture has no middle of its own; its centre texels are blue.
  const Sprite trough = MakeSprite(40, 40, [](int x, int y) {
    const bool centre = x >= 18 && x < 22 && y >= 18 && y < 22;
    return centre ? kBlue : kGreen;
  });
  UIImage& image = Solid("Trough", {100, 100, 400, 200}, Color::White());
  image.sprite = &trough;
  image.type = UIImage::Type::Sliced;
  image.sliceBorder = 20;
  Draw();
  // Compared with a tolerance, unlike the corner, because the middle is stretched from a spot
  // where the texture has no area of its own.
  EXPECT_TRUE(uitest::Near(At(300, 200), kBlue, 40)) << "the middle, far from every border";
  EXPECT_EQ(At(105, 105), kGreen) << "a corner";
}

// Half of 400 pixels is filled, so the bar runs from x 100 to 300 and its right end takes up 290
// to 300. The pixel at 295 is what matters: if the fill just cut off a bar sliced at full width,
// it would be blue middle instead of red end.
TEST_F(UIImageDrawing, AFilledBarWithABorderKeepsItsEndsAtTheEdgeOfTheFill) {
  // 40x20: 10-texel red ends round a blue middle.
  const Sprite bar = MakeSprite(40, 20, [](int x, int) { return x < 10 || x >= 30 ? kRed : kBlue; });
  UIImage& image = Solid("Bar", {100, 100, 400, 20}, Color::White());
  image.sprite = &bar;
  image.type = UIImage::Type::Filled;
  image.fillAmount = 0.5f;
  image.sliceBorder = 10;
  Draw();
  EXPECT_EQ(At(105, 110), kRed) << "the start";
  EXPECT_EQ(At(200, 110), kBlue) << "the stretched middle";
  EXPECT_EQ(At(295, 110), kRed) << "the end comes with the fill";
  EXPECT_EQ(At(305, 110), kBlack) << "nothing past the fill";
}

TEST_F(UIImageDrawing, FillsShowTheirFractionFromTheirOrigin) {
  using Method = UIImage::FillMethod;
  struct Case {
    const char* name;
    Method method;
    // Its meaning depends on the method. Horizontal: 0 is left, 1 is right. Vertical: 0 is bottom,
    // 1 is top. Radial: 0 is bottom, 1 right, 2 top, 3 left, and the fill turns clockwise from
    // there, so a quarter from the bottom covers the lower left.
    int origin;
    float amount;
    // Measured from the lower-left corner: (0.25, 0.75) in the 400-pixel box at 100 is the screen
    // point (200, 400).
    std::vector<Vector2> filled;  // fractions of the image
    std::vector<Vector2> empty;
  };
  const Case cases[] = {
      {"horizontal from the left", Method::Horizontal, 0, 0.25f, {{0.1f, 0.5f}}, {{0.4f, 0.5f}, {0.9f, 0.5f}}},
      {"horizontal from the right", Method::Horizontal, 1, 0.25f, {{0.9f, 0.5f}}, {{0.6f, 0.5f}, {0.1f, 0.5f}}},
      {"vertical from the bottom", Method::Vertical, 0, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
      {"vertical from the top", Method::Vertical, 1, 0.3f, {{0.5f, 0.85f}}, {{0.5f, 0.6f}, {0.5f, 0.1f}}},
      {"radial quarter from the bottom", Method::Radial360, 0, 0.25f, {{0.25f, 0.25f}},
       {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
      {"radial half from the bottom", Method::Radial360, 0, 0.5f, {{0.25f, 0.25f}, {0.25f, 0.75f}},
       {{0.75f, 0.5f}, {0.75f, 0.25f}}},
      {"radial quarter from the top", Method::Radial360, 2, 0.25f, {{0.75f, 0.75f}},
       {{0.25f, 0.75f}, {0.75f, 0.25f}}},
      {"radial eighth from the right", Method::Radial360, 1, 0.125f, {{0.9f, 0.4f}},
       {{0.6f, 0.15f}, {0.9f, 0.6f}}},
      {"radial three quarters from the left", Method::Radial360, 3, 0.75f,
       {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}}, {{0.25f, 0.25f}}},
      {"nothing", Method::Horizontal, 0, 0.0f, {}, {{0.01f, 0.5f}, {0.5f, 0.5f}}},
  };
  const Sprite white = MakeSprite(8, 8, [](int, int) { return kWhite; });
  const Rect box{100, 100, 400, 400};
  // An image without a sprite must fill in the same shape as a textured one, so the whole table
  // runs for both.
  for (const bool withSprite : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withSprite ? " (sprite)" : " (plain)"));
      UIImage& image = Solid("Fill", box, Color::White());
      image.sprite = withSprite ? &white : nullptr;
      image.type = UIImage::Type::Filled;
      image.fillMethod = c.method;
      image.fillOrigin = c.origin;
      image.fillAmount = c.amount;
      Draw();
      for (const Vector2& f : c.filled) EXPECT_EQ(At(box.x + f.x * box.width, box.y + f.y * box.height), kWhite);
      for (const Vector2& f : c.empty) EXPECT_EQ(At(box.x + f.x * box.width, box.y + f.y * box.height), kBlack);
      engine.scene().Destroy(image.gameObject());
      engine.Step();
    }
  }
}

// The pixels are what is left over a black background, so half alpha and half tint both turn red
// into 255 / 2, about 128. The tolerance of 2 absorbs the rounding.
TEST_F(UIImageDrawing, TintAndMaterialChangeTheColourAsInTheWorld) {
  struct Case {
    const char* name;
    Color tint;
    float flash;
    float alpha;
    Pixel expected;
  };
  const Case cases[] = {
      {"as it is", Color::White(), 0, 1, kRed},
      {"tinted darker", {0.5f, 0.5f, 0.5f, 1}, 0, 1, {128, 0, 0, 255}},
      {"flashing", Color::White(), 1, 1, kWhite},
      {"half faded", Color::White(), 0, 0.5f, {128, 0, 0, 255}},
      {"faded out", Color::White(), 0, 0, kBlack},
  };
  const Sprite red = MakeSprite(4, 4, [](int, int) { return kRed; });
  for (const bool withSprite : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withSprite ? " (sprite)" : " (plain)"));
      // The red comes from the sprite in one run and from the image's own colour in the other.
      // Both start from the same red, which lets them share the expected pixels.
      UIImage& image = Solid("Tinted", {100, 100, 100, 100}, withSprite ? Color::White() : Color{1, 0, 0, 1});
      image.sprite = withSprite ? &red : nullptr;
      image.tint = c.tint;
      image.material = std::make_shared<Material>();
      image.material->SetFloat(Material::kFlash, c.flash);
      image.material->SetFloat(Material::kAlpha, c.alpha);
      Draw();
      EXPECT_TRUE(uitest::Near(At(150, 150), c.expected, 2)) << ::testing::PrintToString(At(150, 150));
      engine.scene().Destroy(image.gameObject());
      engine.Step();
    }
  }
}

// 40x40 texels in a 4x4 grid of 10-texel cells; the cell in column c (from the left) and row r (from the bottom)
// is coloured (50 + 60 c, 50 + 60 r, 0), so a pixel tells which part of the texture it shows.
Sprite GridSprite() {
  return MakeSprite(40, 40, [](int x, int y) {
    // The row is turned over because y runs down the texture: texel (35, 5) is in column 3 and row
    // 3 - 0 = 3, giving (230, 230, 0). Neighbouring cells differ by 60 in a channel, far more than
    // the tolerance used below, so a wrong cell cannot pass for the right one.
    return Pixel{static_cast<uint8_t>(50 + 60 * (x / 10)), static_cast<uint8_t>(50 + 60 * (3 - y / 10)), 0, 255};
  });
}

// The colour GridSprite paints into a cell, with the row already counted from the bottom. The two
// formulas have to be changed together.
Pixel GridCell(int column, int row) {
  return {static_cast<uint8_t>(50 + 60 * column), static_cast<uint8_t>(50 + 60 * row), 0, 255};
}

TEST_F(UIImageDrawing, ATiledImageRepeatsTheSpriteAtItsTextureSize) {
  const Sprite grid = GridSprite();
  UIImage& image = Solid("Pattern", {100, 100, 100, 60}, Color::White());
  image.sprite = &grid;
  image.type = UIImage::Type::Tiled;
  // If it did count, the square sprite would be fitted to 60x60 in the centre, and the first
  // sample at (105, 105) would be black.
  image.preserveAspect = true;  // means nothing to a tiled image
  Draw();
  EXPECT_EQ(At(105, 105), GridCell(0, 0));
  EXPECT_EQ(At(135, 135), GridCell(3, 3)) << "one texel to one pixel";
  EXPECT_EQ(At(145, 105), GridCell(0, 0)) << "the second repeat across";
  // 85 pixels across is two repeats of 40 and 5 more, so column 0; 55 up is one repeat and 15
  // more, so row 1.
  EXPECT_EQ(At(185, 155), GridCell(0, 1)) << "the third across, the second up, cut at the image's edge";
  EXPECT_EQ(At(205, 105), kBlack);
  EXPECT_EQ(At(105, 165), kBlack);
}

// Speed times time gives the shift in repeats, and its whole part drops out. At 0.25 for one
// second the 40-texel sprite shifts by 10 texels, so the point 5 shows texel 15, in column 1, and
// the point 35 shows 45, which wraps to 5. After 150 seconds the shift is 37.5 repeats; the half
// left over is 20 texels, which takes 15 to 35, in column 3.
TEST_F(UIImageDrawing, TheScrollingOffsetFollowsTheMaterialsTimeAndWraps) {
  struct Case {
    const char* name;
    UIImage::Type type;
    Vector2 speed;  // texture repeats per second
    float time;
    Vector2 local;  // a point of the image, from its lower-left corner
    Pixel expected;
  };
  // An infinite time has no fraction of a repeat to shift by; the picture is expected to stay
  // unshifted.
  constexpr float kForever = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"at rest", UIImage::Type::Tiled, {0.25f, 0}, 0, {5, 5}, GridCell(0, 0)},
      {"a quarter across after a second", UIImage::Type::Tiled, {0.25f, 0}, 1, {5, 5}, GridCell(1, 0)},
      {"the next repeat comes in at the right", UIImage::Type::Tiled, {0.25f, 0}, 1, {35, 5}, GridCell(0, 0)},
      {"three quarters", UIImage::Type::Tiled, {0.25f, 0}, 3, {5, 5}, GridCell(3, 0)},
      {"a whole repeat looks like the start", UIImage::Type::Tiled, {0.25f, 0}, 4, {5, 5}, GridCell(0, 0)},
      {"backwards wraps the other way", UIImage::Type::Tiled, {-0.25f, 0}, 1, {5, 5}, GridCell(3, 0)},
      {"upwards", UIImage::Type::Tiled, {0, 0.5f}, 1, {5, 5}, GridCell(0, 2)},
      {"diagonally", UIImage::Type::Tiled, {0.25f, 0.25f}, 1, {5, 5}, GridCell(1, 1)},
      {"diagonally, two and a half minutes on", UIImage::Type::Tiled, {0.25f, 0.25f}, 150, {15, 15},
       GridCell(3, 3)},
      {"a clock gone wrong shows the start", UIImage::Type::Tiled, {0.25f, 0}, kForever, {5, 5}, GridCell(0, 0)},
      // Stretched four times over 160 pixels: a texture cell is 40 pixels wide.
      {"a simple image slides too", UIImage::Type::Simple, {0.25f, 0}, 1, {20, 20}, GridCell(1, 0)},
      {"and wraps inside itself", UIImage::Type::Simple, {0.25f, 0}, 1, {140, 20}, GridCell(0, 0)},
  };
  const Sprite grid = GridSprite();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIImage& image = Solid("Pattern", {100, 100, 160, 160}, Color::White());
    image.sprite = &grid;
    image.type = c.type;
    image.material = std::make_shared<Material>("Scrolling");
    image.material->SetScrollSpeed(c.speed);
    // The time is written straight into the material, so a case minutes on needs no stepping of
    // the engine.
    image.material->SetFloat(Material::kUnscaledTime, c.time);
    Draw();
    const Pixel got = At(100 + c.local.x, 100 + c.local.y);
    EXPECT_TRUE(uitest::Near(got, c.expected, 3)) << ::testing::PrintToString(got);
    engine.scene().Destroy(image.gameObject());
    engine.Step();
  }
}

TEST_F(UIImageDrawing, ATurnedImageIsDrawnTurned) {
  // 100x100 centred at (500, 500), turned 45 degrees: a diamond reaching 70 pixels out.
  UIImage& image = Solid("Diamond", {450, 450, 100, 100}, Color::White());
  // The turn goes round the pivot, so it is moved to the middle, and the position then has to name
  // the centre instead of the lower-left corner.
  RectOf(image.gameObject()).pivot = {0.5f, 0.5f};
  RectOf(image.gameObject()).anchoredPosition = {500, 500};
  image.transform().SetLocalEulerAngles({0, 0, 45});
  Draw();
  EXPECT_EQ(At(500, 500), kWhite);
  // 65 pixels out is inside the diamond but outside the unturned square, which ends at 550. The
  // last sample is the reverse: (545, 545) is inside the square, but 45 + 45 = 90 is beyond the
  // diamond's reach of about 70.7.
  EXPECT_EQ(At(565, 500), kWhite);
  EXPECT_EQ(At(500, 435), kWhite);
  EXPECT_EQ(At(545, 545), kBlack);
}

// The world need not be drawn under an image that hides the whole screen: a solid rectangle or a sprite said to
// be opaque, stretched over the screen at full alpha. Anything see-through, smaller, clipped or switched off hides
// nothing.
TEST_F(UIImageDrawing, OnlyASolidImageOverTheWholeScreenCoversIt) {
  const Sprite tile = MakeSprite(8, 8, [](int, int) { return kBlue; });
  const Rect whole{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  // None stands for the plain white rectangle that covers; the other changes each start from it.
  // The enum is scoped, so its Sprite does not clash with the type of that name.
  enum class Change { None, Sprite, OpaqueSprite, OpaqueAspectKept, HalfAlpha, MaterialFade, HalfFilled, Smaller,
                      Turned, Clipped, Inactive, Disabled };
  struct Case {
    const char* name;
    Change change;
    bool covers;
  };
  const Case cases[] = {
      {"a plain rectangle", Change::None, true},
      {"a sprite nobody called opaque", Change::Sprite, false},
      {"an opaque tiled sprite", Change::OpaqueSprite, true},
      {"an opaque sprite that keeps its aspect", Change::OpaqueAspectKept, false},
      {"half alpha", Change::HalfAlpha, false},
      {"faded by its material", Change::MaterialFade, false},
      {"half filled", Change::HalfFilled, false},
      {"a pixel short of the top", Change::Smaller, false},
      {"turned a little", Change::Turned, false},
      {"inside a scroll view", Change::Clipped, false},
      {"its object switched off", Change::Inactive, false},
      {"the image switched off", Change::Disabled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& holder = Box("Holder", whole);
    // The viewport is as large as the screen and cuts nothing off here, yet being inside one is
    // enough for the image not to count.
    if (c.change == Change::Clipped) holder.AddComponent<UIScrollRect>();
    Rect rect = whole;
    if (c.change == Change::Smaller) rect.height -= 1.0f;
    UIImage& image = Solid("Backdrop", rect, Color::White(), &holder.transform());
    switch (c.change) {
      case Change::Sprite: image.sprite = &tile; break;
      case Change::OpaqueSprite:
        image.sprite = &tile;
        image.type = UIImage::Type::Tiled;
        image.opaque = true;
        break;
      // Differs from the case above in keeping its aspect: a square tile fitted into a screen that
      // is not square leaves part of it open.
      case Change::OpaqueAspectKept:
        image.sprite = &tile;
        image.opaque = true;
        image.preserveAspect = true;
        break;
      case Change::HalfAlpha: image.color.a = 0.5f; break;
      case Change::MaterialFade:
        image.material = std::make_shared<Material>("Fade");
        image.material->SetFloat(Material::kAlpha, 0.5f);
        break;
      case Change::HalfFilled:
        image.type = UIImage::Type::Filled;
        image.fillAmount = 0.5f;
        break;
      case Change::Turned: image.transform().SetLocalEulerAngles({0, 0, 2}); break;
      case Change::Inactive: image.gameObject().SetActive(false); break;
      case Change::Disabled: image.SetEnabled(false); break;
      // Takes None, and also Smaller and Clipped, which were dealt with before the image was made.
      // A new change without a case of its own would land here and test the plain rectangle.
      default: break;
    }
    // Asked without drawing first, so the answer has to come from the scene as it stands.
    EXPECT_EQ(UISystem::CoversScreen(engine.scene()), c.covers);
    // The backdrop is a child of the holder and goes with it; one left behind could cover the
    // screen for the next case.
    engine.scene().Destroy(holder);
    engine.Step();
  }
  EXPECT_FALSE(UISystem::CoversScreen(engine.scene())) << "with nothing on the canvas the screen is open";
}

}  // namespace
}  // namespace hb
