#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/items.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::ColourDistance;
using testing::Hue;
using testing::LookDifference;
using testing::HueDistance;
using testing::Luma;
using testing::Overlap;
using testing::Saturation;

// Drawn once for the whole file: every test looks at the same sprites.
const Atlas& Items() {
  static const Atlas atlas = BuildItemsAtlas();
  return atlas;
}

const Canvas& Image(const std::string& name) { return testing::SpriteNamed(Items(), name).image; }

const std::vector<std::string> kIcons{"iron_axe",      "great_axe",   "hatchet_belt", "lucky_coin",  "dog_whistle",    "ruby_amulet",
                                      "leather_boots", "iron_greaves", "winged_sandals", "leather_cap", "iron_helmet",    "wizard_hat",
                                      "padded_vest",   "chain_mail",  "holy_tunic",   "cloth_trousers", "plate_legs",  "ranger_pants"};
const std::vector<std::string> kSlotMarks{"slot_weapon", "slot_accessory", "slot_feet", "slot_head", "slot_torso", "slot_legs"};

// Average straight colour over a box of the canvas, weighted by coverage.
Color MeanColourIn(const Canvas& c, int x0, int y0, int x1, int y1) {
  Pixel sum;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum = sum + c.At(x, y);
  }
  return Unpremultiply(sum * (1.0f / static_cast<float>((x1 - x0) * (y1 - y0))));
}

TEST(ItemsAtlas, HoldsEverySpriteTheHeroScreenNamesAtItsSize) {
  std::vector<testing::ExpectedSprite> expected;
  for (const std::string& icon : kIcons) expected.push_back({icon, 160, 160});
  for (const char* rarity : {"normal", "good", "best", "rare", "legendary"}) expected.push_back({std::string("rarity_") + rarity, 192, 192});
  for (const std::string& mark : kSlotMarks) expected.push_back({mark, 64, 64});
  expected.push_back({"slot_empty", 192, 192});
  expected.push_back({"equipped_frame", 192, 192});
  expected.push_back({"new_dot", 48, 48});

  const BakedAtlas baked = testing::ExpectCentredSprites("items", expected);
  // Drawn again, it comes out the same to the byte.
  EXPECT_EQ(Bake(BuildItemsAtlas(), {.maxSize = 2048}).rgba, baked.rgba);
}

TEST(ItemsAtlas, NothingIsClippedAtTheEdgeOfItsSprite) {
  for (const SpriteImage& s : Items().Sprites()) {
    EXPECT_LT(testing::MaxBorderAlpha(s.image), 0.02f) << s.name << " touches its edge";
    // Icons fill most of their canvas, so they read large in a tile.
    if (s.image.Width() == kItemIconSize) {
      const testing::Extent e = testing::VisibleExtent(s.image);
      EXPECT_GT(std::max(e.Width(), e.Height()), 120) << s.name << " is drawn too small";
    }
  }
}

TEST(ItemsAtlas, EveryIconDiffersFromEveryOtherInShapeOrColour) {
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const Canvas& a = Image(kIcons[i]);
      const Canvas& b = Image(kIcons[j]);
      const float difference = LookDifference(a, b);
      EXPECT_GT(difference, 0.2f) << kIcons[j] << " and " << kIcons[i] << " look alike";
    }
  }
}

TEST(ItemsAtlas, IconsReadInTheColourOfWhatTheyAreMadeOf) {
  struct Material {
    std::string icon;
    float hue;  // degrees, of the clearly coloured pixels
  };
  const std::vector<Material> coloured{{"lucky_coin", 45.0f},   {"dog_whistle", 35.0f},    {"leather_boots", 20.0f}, {"wizard_hat", 255.0f},
                                       {"padded_vest", 25.0f},  {"cloth_trousers", 218.0f}, {"ranger_pants", 110.0f}, {"leather_cap", 28.0f}};
  for (const Material& m : coloured) {
    const Color vivid = testing::MeanVividColour(Image(m.icon));
    EXPECT_LT(HueDistance(Hue(vivid), m.hue), 22.0f) << m.icon << " reads as hue " << Hue(vivid);
  }
  // Iron and steel read grey; the holy tunic white.
  for (const char* metal : {"iron_greaves", "iron_helmet", "chain_mail", "plate_legs"}) {
    const Color mean = testing::MeanColour(Image(metal));
    EXPECT_LT(Saturation(mean), 0.25f) << metal << " is not grey";
  }
  const Color tunic = MeanColourIn(Image("holy_tunic"), 50, 104, 110, 124);
  EXPECT_GT(std::min({tunic.r, tunic.g, tunic.b}), 0.75f) << "the holy tunic is not white";
  // The amulet's gem is red, set in gold.
  const Color gem = MeanColourIn(Image("ruby_amulet"), 72, 96, 88, 112);
  EXPECT_LT(HueDistance(Hue(gem), 355.0f), 15.0f) << "the amulet's gem reads as hue " << Hue(gem);
}

TEST(ItemsAtlas, RarityTilesAreTheirColourInsideABrighterBorder) {
  struct Tile {
    std::string name;
    Color colour;
  };
  const std::vector<Tile> tiles{{"rarity_normal", Color::Hex(0xd0d0d0)}, {"rarity_good", Color::Hex(0x72ffd5)},
                                {"rarity_best", Color::Hex(0x7ef1ff)},   {"rarity_rare", Color::Hex(0xedb9ff)},
                                {"rarity_legendary", Color::Hex(0xffd632)}};
  for (const Tile& t : tiles) {
    const Canvas& tile = Image(t.name);
    const Color middle = MeanColourIn(tile, 60, 60, 132, 132);
    EXPECT_GT(middle.a, 0.99f) << t.name << " is see-through where the icon sits";
    // Nearer its own colour than any other rarity's, though some are close (mint and cyan).
    for (const Tile& other : tiles) {
      if (other.name == t.name) continue;
      EXPECT_LT(ColourDistance(middle, t.colour), ColourDistance(middle, other.colour)) << t.name << " looks like " << other.name;
    }
    // A gradient: lighter at the top of the window than at its bottom.
    EXPECT_GT(Luma(tile.At(96, 30)), Luma(tile.At(96, 165)) + 0.05f) << t.name;
    // The border at the sides is brighter than the window beside it.
    EXPECT_GT(Luma(tile.At(12, 120)), Luma(tile.At(26, 120)) + 0.05f) << t.name;
  }
}

TEST(ItemsAtlas, SlotMarksAreWhiteSilhouettesInADarkLine) {
  for (const std::string& name : kSlotMarks) {
    const Canvas& mark = Image(name);
    int solid = 0;
    int white = 0;
    int dark = 0;
    int vivid = 0;
    for (int y = 0; y < mark.Height(); ++y) {
      for (int x = 0; x < mark.Width(); ++x) {
        if (mark.At(x, y).a < 0.95f) continue;
        const Color c = Unpremultiply(mark.At(x, y));
        ++solid;
        white += std::min({c.r, c.g, c.b}) > 0.8f ? 1 : 0;
        dark += Luma(mark.At(x, y)) < 0.25f ? 1 : 0;
        vivid += Saturation(c) > 0.5f && std::max({c.r, c.g, c.b}) > 0.5f ? 1 : 0;
      }
    }
    ASSERT_GT(solid, 300) << name << " is nearly empty";
    EXPECT_GT(white, solid / 3) << name << " is not white";
    EXPECT_GT(dark, solid / 8) << name << " has no dark line";
    EXPECT_EQ(vivid, 0) << name << " is coloured";
  }
  for (std::size_t i = 0; i < kSlotMarks.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_LT(Overlap(Image(kSlotMarks[i]), Image(kSlotMarks[j])), 0.8f) << kSlotMarks[j] << " and " << kSlotMarks[i];
    }
  }
}

TEST(ItemsAtlas, MarkersLeaveWhatTheyAreDrawnOverReadable) {
  // The equipped frame: a green border, clear in the middle so the tile shows through, a check badge in a corner.
  const Canvas& frame = Image("equipped_frame");
  EXPECT_LT(MeanColourIn(frame, 40, 40, 140, 140).a, 0.01f) << "the equipped frame covers the icon";
  const Color border = Unpremultiply(frame.At(14, 96));
  EXPECT_GT(frame.At(14, 96).a, 0.99f);
  EXPECT_LT(HueDistance(Hue(border), 105.0f), 25.0f) << "the equipped frame is hue " << Hue(border);
  EXPECT_GT(Saturation(border), 0.5f);
  EXPECT_GT(MeanColourIn(frame, 150, 150, 176, 176).a, 0.95f) << "no badge in the lower-right corner";

  // The empty slot: dark, and see-through enough for the screen behind.
  const Color empty = MeanColourIn(Image("slot_empty"), 60, 60, 132, 132);
  EXPECT_GT(empty.a, 0.3f);
  EXPECT_LT(empty.a, 0.85f);
  EXPECT_LT(std::max({empty.r, empty.g, empty.b}), 0.25f);

  // The new dot: red round a white mark.
  const Canvas& dot = Image("new_dot");
  const Color rim = Unpremultiply(dot.At(12, 24));
  EXPECT_LT(HueDistance(Hue(rim), 0.0f), 20.0f) << "the new dot is hue " << Hue(rim);
  EXPECT_GT(Saturation(rim), 0.5f);
  const Color mark = Unpremultiply(dot.At(24, 18));
  EXPECT_GT(std::min({mark.r, mark.g, mark.b}), 0.9f) << "no white mark on the new dot";
}

}  // namespace
}  // namespace hb::art
