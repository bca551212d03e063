#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/palette.hpp"
#include "recipes/ui_kit.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Extent;
using testing::Hue;
using testing::HueDistance;
using testing::Luma;
using testing::Overlap;
using testing::Saturation;
using testing::VisibleExtent;

// Drawn once for the whole file: every test looks at the same sprites.
const Atlas& Ui() {
  static const Atlas atlas = BuildUiAtlas();
  return atlas;
}

const SpriteImage& Sprite(const std::string& name) { return testing::SpriteNamed(Ui(), name); }

const Canvas& Image(const std::string& name) { return Sprite(name).image; }

// The atlas as the generator writes it, found by name among all it writes.
BakedAtlas BakeListed(const std::string& name) {
  for (const AtlasRecipe& recipe : AllAtlases()) {
    if (recipe.name == name) return Bake(recipe.build(), {.maxSize = recipe.maxSize});
  }
  ADD_FAILURE() << name << " is not among the atlases the generator writes";
  return {};
}

float PixelDifference(Pixel a, Pixel b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

Color ColourAt(const Canvas& c, int x, int y) { return Unpremultiply(c.At(x, y)); }

// Mean change of colour and coverage from one image to another of the same size.
float LookDifference(const Canvas& a, const Canvas& b) {
  float sum = 0.0f;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel p = a.At(x, y);
      const Pixel q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
  }
  return sum / static_cast<float>(a.Width() * a.Height());
}

// What stretching a 9-sliced sprite repeats: the most any pixel between the slicing lines differs
// from the first one of its row (across) or of its column (down).
float WidestRowChange(const Canvas& c, int border) {
  float most = 0.0f;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = border; x < c.Width() - border; ++x) most = std::max(most, PixelDifference(c.At(x, y), c.At(border, y)));
  }
  return most;
}
float WidestColumnChange(const Canvas& c, int border) {
  float most = 0.0f;
  for (int x = 0; x < c.Width(); ++x) {
    for (int y = border; y < c.Height() - border; ++y) most = std::max(most, PixelDifference(c.At(x, y), c.At(x, border)));
  }
  return most;
}

TEST(UiAtlas, HoldsEverySpriteAtItsSizeOnACentrePivot) {
  struct Expected {
    std::string name;
    int width;
    int height;
  };
  std::vector<Expected> expected{
      {"panel", 256, 256},         {"panel_dark", 256, 256},   {"bar_back", 128, 48},       {"joystick_base", 256, 256},
      {"joystick_knob", 128, 128}, {"star_on", 64, 64},        {"star_off", 64, 64},        {"plate_red", 180, 180},
      {"plate_blue", 180, 180},    {"plate_green", 180, 180},  {"light_rays", 256, 256},    {"new_label", 128, 56},
      {"icon_coin", 96, 96},       {"icon_clock", 96, 96},     {"icon_skull", 96, 96},      {"icon_pause", 96, 96},
      {"icon_plus", 96, 96},       {"icon_lock", 96, 96},      {"icon_play", 96, 96},       {"icon_video", 96, 96},
      {"icon_heart", 96, 96},      {"icon_exp", 96, 96},       {"wifi_off", 96, 96},        {"icon_sound", 96, 96},
      {"icon_music", 96, 96},      {"icon_language", 96, 96},  {"icon_cross", 96, 96},      {"arrow_left", 96, 128},
      {"arrow_right", 96, 128},    {"background_menu", 256, 256}, {"frame_title", 512, 128},
      {"logo", 384, 384},          {"danger_edge", 384, 384},
  };
  for (const char* colour : {"green", "orange", "blue", "red", "grey"}) expected.push_back({std::string("button_") + colour, 256, 128});
  for (const char* fill : {"red", "blue", "yellow"}) expected.push_back({std::string("bar_fill_") + fill, 128, 48});
  for (int i = 0; i < 6; ++i) expected.push_back({"confetti_" + std::to_string(i), 32, 32});

  const BakedAtlas baked = BakeListed("ui");
  EXPECT_EQ(baked.rects.size(), expected.size()) << "sprites the table does not know";
  for (const Expected& e : expected) {
    const SpriteRect* r = baked.Find(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->width, e.width) << e.name;
    EXPECT_EQ(r->height, e.height) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.x, 0.5f) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.y, 0.5f) << e.name;
  }
  // Only the background repeats; everything else keeps the clear border every atlas is checked for.
  for (const SpriteImage& s : Ui().Sprites()) EXPECT_EQ(s.gutter == Gutter::Wrap, s.name == "background_menu") << s.name;
  // Baking is a pure function of the recipes.
  EXPECT_EQ(BakeListed("ui").rgba, baked.rgba);
}

TEST(UiAtlas, SlicedSpritesStretchWithoutSmearing) {
  struct Sliced {
    std::string name;
    int border;
  };
  std::vector<Sliced> sliced{{"panel", kPanelBorder}, {"panel_dark", kPanelBorder}, {"bar_back", kBarBorder}, {"frame_title", kTitleBorder}};
  for (const char* colour : {"green", "orange", "blue", "red", "grey"}) sliced.push_back({std::string("button_") + colour, kButtonBorder});
  for (const char* fill : {"red", "blue", "yellow"}) sliced.push_back({std::string("bar_fill_") + fill, kBarBorder});
  // Less than half a step of the 8-bit texture: invisible once baked.
  constexpr float kPlain = 0.5f / 255.0f;
  for (const Sliced& s : sliced) {
    const Canvas& image = Image(s.name);
    // Every row is one colour between the left and right slicing lines, every column one colour
    // between the top and bottom ones: the corners, gloss and lip all sit in the border.
    EXPECT_LE(WidestRowChange(image, s.border), kPlain) << s.name;
    EXPECT_LE(WidestColumnChange(image, s.border), kPlain) << s.name;
    // The middle is solid (the dark plate is about 80% opaque) and the shape ends in the border,
    // close to every edge, so a stretched sprite fills the rectangle it is given.
    const Vec2 c = image.Centre();
    EXPECT_GT(image.At(static_cast<int>(c.x), static_cast<int>(c.y)).a, 0.75f) << s.name;
    const Extent e = VisibleExtent(image);
    EXPECT_LE(e.left, 10) << s.name;
    EXPECT_LE(e.top, 14) << s.name;
    EXPECT_GE(e.right, image.Width() - 11) << s.name;
    EXPECT_GE(e.bottom, image.Height() - 14) << s.name;
    EXPECT_LT(s.border * 2, std::min(image.Width(), image.Height())) << s.name << ": no middle left to stretch";
  }
  // The check notices a detail between the slicing lines.
  Canvas smudged = Image("panel");
  smudged.Fill(Circle({128.0f, 128.0f}, 6.0f), palette::kInk);
  EXPECT_GT(WidestRowChange(smudged, kPanelBorder), 0.1f);
  EXPECT_GT(WidestColumnChange(smudged, kPanelBorder), 0.1f);
}

TEST(UiAtlas, TheDangerEdgeIsClearInTheMiddleRedAtTheRimAndStretchesCleanly) {
  const Canvas& edge = Image("danger_edge");
  constexpr float kPlain = 0.5f / 255.0f;
  EXPECT_LE(WidestRowChange(edge, kDangerEdgeBorder), kPlain);
  EXPECT_LE(WidestColumnChange(edge, kDangerEdgeBorder), kPlain);
  const Vec2 c = edge.Centre();
  EXPECT_LT(edge.At(static_cast<int>(c.x), static_cast<int>(c.y)).a, 0.01f) << "the run shows through the middle";
  // Strongest just inside the clear rim, on every side, and red there.
  const float far = static_cast<float>(edge.Width()) - 5.0f;
  for (const Vec2 at : {Vec2{4.0f, c.y}, Vec2{c.x, 4.0f}, Vec2{far, c.y}, Vec2{c.x, far}}) {
    const Pixel p = edge.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(p.a, 0.75f);
    EXPECT_LT(HueDistance(Hue(Unpremultiply(p)), 355.0f), 15.0f);
  }
  // Fading inwards all the way to the slicing line.
  float previous = 1.0f;
  for (int x = 4; x < kDangerEdgeBorder; x += 8) {
    const float a = edge.At(x, static_cast<int>(c.y)).a;
    EXPECT_LT(a, previous) << "column " << x;
    previous = a;
  }
}

TEST(UiAtlas, TheLogoIsABoldEmblemInTheGamesRedAndGold) {
  const Canvas& logo = Image("logo");
  const Extent e = VisibleExtent(logo);
  EXPECT_GT(e.Width(), 300);
  EXPECT_GT(e.Height(), 300);
  // A solid middle: the shield, in red, crossed by steel.
  const Vec2 c = logo.Centre();
  EXPECT_GT(logo.At(static_cast<int>(c.x), static_cast<int>(c.y)).a, 0.99f);
  const Color shield = ColourAt(logo, static_cast<int>(c.x) - 70, static_cast<int>(c.y) + 80);
  EXPECT_LT(HueDistance(Hue(shield), 355.0f), 20.0f);
  EXPECT_GT(Saturation(shield), 0.5f);
  // The gold rim round it.
  const Color rim = ColourAt(logo, static_cast<int>(c.x), static_cast<int>(c.y) - 116);
  EXPECT_LT(HueDistance(Hue(rim), 45.0f), 15.0f);
}

TEST(UiAtlas, ButtonsAreGlossyOnADarkerLipInTheirColour) {
  struct Button {
    std::string colour;
    float hue;  // degrees; negative for the grey one
  };
  const std::vector<Button> buttons{{"green", 104.0f}, {"orange", 32.0f}, {"blue", 206.0f}, {"red", 0.0f}, {"grey", -1.0f}};
  for (const Button& b : buttons) {
    const Canvas& image = Image("button_" + b.colour);
    const Color face = ColourAt(image, 128, 64);
    if (b.hue < 0.0f) {
      EXPECT_LT(Saturation(face), 0.15f) << b.colour;
    } else {
      EXPECT_GT(Saturation(face), 0.5f) << b.colour;
      EXPECT_LT(HueDistance(Hue(face), b.hue), 20.0f) << b.colour;
    }
    const float middle = Luma(image.At(128, 64));
    EXPECT_GT(Luma(image.At(128, 22)), middle + 0.08f) << b.colour << ": the gloss should brighten the top";
    EXPECT_LT(Luma(image.At(128, 114)), middle - 0.1f) << b.colour << ": the lip should be darker than the face";
    EXPECT_GT(image.At(128, 114).a, 0.99f) << b.colour;
    // The ink line runs round the whole button.
    EXPECT_LT(Luma(image.At(4, 64)) / std::max(image.At(4, 64).a, 1e-3f), 0.2f) << b.colour;
  }
}

TEST(UiAtlas, BarsShareOneShapeAndFillInTheirColours) {
  const Canvas& back = Image("bar_back");
  const Color trough = ColourAt(back, 64, 24);
  EXPECT_LT(Luma(Premultiply(trough)), 0.2f);
  struct Fill {
    std::string name;
    float hue;
  };
  const std::vector<Fill> fills{{"bar_fill_red", 359.0f}, {"bar_fill_blue", 205.0f}, {"bar_fill_yellow", 49.0f}};
  for (const Fill& f : fills) {
    const Canvas& fill = Image(f.name);
    ASSERT_EQ(fill.Width(), back.Width());
    ASSERT_EQ(fill.Height(), back.Height());
    // A fill lies exactly in the trough: the same coverage, pixel for pixel.
    float most = 0.0f;
    for (int y = 0; y < back.Height(); ++y) {
      for (int x = 0; x < back.Width(); ++x) most = std::max(most, std::abs(fill.At(x, y).a - back.At(x, y).a));
    }
    EXPECT_LT(most, 0.02f) << f.name;
    const Color middle = ColourAt(fill, 64, 24);
    EXPECT_LT(HueDistance(Hue(middle), f.hue), 20.0f) << f.name;
    EXPECT_GT(Saturation(middle), 0.6f) << f.name;
    EXPECT_GT(Luma(fill.At(64, 12)), Luma(fill.At(64, 24)) + 0.05f) << f.name << ": glossy along the top";
  }
}

TEST(UiAtlas, PanelsAreWarmCreamAndASeeThroughHudPlate) {
  const Canvas& panel = Image("panel");
  const Color cream = ColourAt(panel, 128, 128);
  EXPECT_FLOAT_EQ(panel.At(128, 128).a, 1.0f);
  EXPECT_GT(Luma(Premultiply(cream)), 0.8f);
  EXPECT_GT(cream.r - cream.b, 0.1f) << "cream, not white or grey";
  // The bevel: the rim is lighter than the field and the groove inside it darker.
  EXPECT_GT(Luma(panel.At(128, 12)), Luma(panel.At(128, 128)));
  EXPECT_LT(Luma(panel.At(128, 21)), Luma(panel.At(128, 128)) - 0.05f);

  const Canvas& plate = Image("panel_dark");
  const Pixel middle = plate.At(128, 128);
  EXPECT_GT(middle.a, 0.74f);
  EXPECT_LT(middle.a, 0.86f);
  const Color hud = Unpremultiply(middle);
  EXPECT_LT(Luma(Premultiply(hud)), 0.25f);
  EXPECT_GT(hud.b, hud.r + 0.1f) << "blue-purple";
  EXPECT_GT(hud.b, hud.g + 0.1f) << "blue-purple";
  // Both have a dark ink edge.
  for (const Canvas* c : {&panel, &plate}) EXPECT_LT(Luma(Premultiply(ColourAt(*c, 4, 128))), 0.2f);
}

TEST(UiAtlas, MenuBackgroundIsADarkSeamlessTile) {
  const Canvas& tile = Image("background_menu");
  const int n = tile.Width();
  ASSERT_EQ(tile.Height(), n);
  const auto luma = [&](int x, int y) { return Luma(tile.At(x, y)); };
  float sum = 0.0f;
  float sumSquares = 0.0f;
  float interior = 0.0f;
  float seam = 0.0f;
  float tealest = 0.0f;
  float plummest = 0.0f;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      ASSERT_FLOAT_EQ(tile.At(a, b).a, 1.0f);
      sum += luma(a, b);
      sumSquares += luma(a, b) * luma(a, b);
      if (b + 1 < n) interior += std::abs(luma(b + 1, a) - luma(b, a)) + std::abs(luma(a, b + 1) - luma(a, b));
      const Pixel p = tile.At(a, b);
      tealest = std::max(tealest, p.g - p.r);
      plummest = std::max(plummest, p.r - p.g);
    }
    // Across the wrap: last column to first, last row to first.
    seam += std::abs(luma(0, a) - luma(n - 1, a)) + std::abs(luma(a, 0) - luma(a, n - 1));
  }
  const float count = static_cast<float>(n * n);
  const float mean = sum / count;
  const float spread = std::sqrt(std::max(0.0f, sumSquares / count - mean * mean));
  EXPECT_LT(mean, 0.25f) << "dark, so the menus read on it";
  EXPECT_GT(spread, 0.004f) << "it should show its pattern";
  EXPECT_LT(spread, 0.05f) << "a soft pattern, not a busy one";
  EXPECT_GT(tealest, 0.05f) << "some of it teal";
  EXPECT_GT(plummest, 0.0f) << "some of it purple";
  // Stepping over an edge changes the pixels no more than stepping anywhere else does.
  const float seamMean = seam / (2.0f * static_cast<float>(n));
  const float interiorMean = interior / (2.0f * static_cast<float>((n - 1) * n));
  EXPECT_LT(seamMean, 1.5f * interiorMean);
}

TEST(UiAtlas, IconsAndArrowsAreCentredAndTellApart) {
  std::vector<std::string> icons;
  for (const UiIcon icon : kUiIcons) icons.push_back(UiIconName(icon));
  std::vector<std::string> centred = icons;
  for (const char* name : {"arrow_left", "arrow_right", "star_on", "joystick_knob", "plate_red", "new_label"}) centred.push_back(name);
  for (const std::string& name : centred) {
    const Canvas& image = Image(name);
    const Extent e = VisibleExtent(image);
    EXPECT_NEAR((e.left + e.right) * 0.5f, image.Width() * 0.5f, 5.0f) << name;
    EXPECT_NEAR((e.top + e.bottom) * 0.5f, image.Height() * 0.5f, 5.0f) << name;
    EXPECT_GT(e.Width(), image.Width() / 2) << name << " is too small to read";
  }
  for (std::size_t i = 0; i < icons.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(LookDifference(Image(icons[i]), Image(icons[j])), 0.35f) << icons[j] << " and " << icons[i] << " look alike";
    }
  }
  // The arrows are mirror images in shape, and both shaded from the upper left.
  const Canvas& left = Image("arrow_left");
  const Canvas& right = Image("arrow_right");
  float mismatch = 0.0f;
  for (int y = 0; y < left.Height(); ++y) {
    for (int x = 0; x < left.Width(); ++x) mismatch += std::abs(left.At(x, y).a - right.At(left.Width() - 1 - x, y).a);
  }
  EXPECT_LT(mismatch / static_cast<float>(left.Width() * left.Height()), 0.01f);
  EXPECT_NE(left, right);
  EXPECT_GT(VisibleExtent(right).right - 48, 48 - VisibleExtent(right).left) << "the right arrow's tip is on the right";
  EXPECT_GT(48 - VisibleExtent(left).left, VisibleExtent(left).right - 48) << "the left arrow's tip is on the left";
}

TEST(UiAtlas, SmallPiecesHaveTheirColoursAndSeeThroughParts) {
  // Stars: a gold one and a dark slot of the same shape.
  const Canvas& on = Image("star_on");
  const Canvas& off = Image("star_off");
  EXPECT_GT(Overlap(on, off), 0.9f);
  EXPECT_LT(HueDistance(Hue(testing::MeanVividColour(on)), 45.0f), 15.0f);
  EXPECT_LT(Luma(Premultiply(testing::MeanColour(off))), 0.3f);
  EXPECT_GT(Luma(Premultiply(testing::MeanColour(on))), 0.45f);

  // Plates in the skill colours.
  struct Plate {
    std::string name;
    float hue;
  };
  for (const Plate& p : std::vector<Plate>{{"plate_red", 0.0f}, {"plate_blue", 215.0f}, {"plate_green", 100.0f}}) {
    EXPECT_LT(HueDistance(Hue(testing::MeanVividColour(Image(p.name))), p.hue), 25.0f) << p.name;
  }

  // Confetti: six bright pieces, no two of one colour.
  std::vector<float> hues;
  for (int i = 0; i < kConfettiPieces; ++i) {
    const Color c = testing::MeanVividColour(Image("confetti_" + std::to_string(i)));
    EXPECT_GT(Saturation(c), 0.45f) << "confetti " << i;
    hues.push_back(Hue(c));
  }
  for (std::size_t i = 0; i < hues.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_GT(HueDistance(hues[i], hues[j]), 20.0f) << "confetti " << j << " and " << i;
  }

  // The joystick's base lets the run show through; its knob is solid.
  const auto meanAlphaWithin = [](const Canvas& c, float radius) {
    float sum = 0.0f;
    int n = 0;
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (Length(Vec2{x + 0.5f, y + 0.5f} - c.Centre()) > radius) continue;
        sum += c.At(x, y).a;
        ++n;
      }
    }
    return sum / static_cast<float>(n);
  };
  EXPECT_LT(meanAlphaWithin(Image("joystick_base"), 80.0f), 0.35f);
  EXPECT_GT(meanAlphaWithin(Image("joystick_base"), 80.0f), 0.1f);
  EXPECT_GT(meanAlphaWithin(Image("joystick_knob"), 40.0f), 0.99f);

  // The rays are mostly see-through, brightest in the middle.
  const Canvas& rays = Image("light_rays");
  EXPECT_LT(testing::TotalAlpha(rays) / static_cast<float>(rays.Width() * rays.Height()), 0.2f);
  EXPECT_GT(meanAlphaWithin(rays, 20.0f), 3.0f * meanAlphaWithin(rays, 120.0f));
  EXPECT_LT(HueDistance(Hue(testing::MeanColour(rays)), 45.0f), 15.0f);

  // The ribbon is bright and its middle, where the word goes, plain from side to side.
  const Canvas& label = Image("new_label");
  EXPECT_GT(Saturation(testing::MeanVividColour(label)), 0.5f);
  float most = 0.0f;
  for (int y = 0; y < label.Height(); ++y) {
    for (int x = 40; x < 88; ++x) most = std::max(most, PixelDifference(label.At(x, y), label.At(40, y)));
  }
  EXPECT_LT(most, 0.5f / 255.0f);
}

}  // namespace
}  // namespace hb::art
