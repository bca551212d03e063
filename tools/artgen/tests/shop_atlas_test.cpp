#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/shop.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Hue;
using testing::HueDistance;
using testing::LookDifference;
using testing::Luma;
using testing::Saturation;

// Drawn once for the whole file: every test looks at the same sprites.
const Atlas& Shop() {
  static const Atlas atlas = BuildShopAtlas();
  return atlas;
}

const Canvas& Image(const std::string& name) { return testing::SpriteNamed(Shop(), name).image; }

std::string Frame(Treasure treasure, const std::string& action, int i) { return TreasureName(treasure) + "_" + action + "_" + std::to_string(i); }

struct Animation {
  std::string action;
  int frames;
};
const std::vector<Animation> kAnimations{{"idle", kTreasureIdleFrames}, {"opening", kTreasureOpeningFrames}};

// Where a chest stands: the lowest solid row and the middle of what is solid on it.
struct Base {
  int row = -1;
  float middle = 0.0f;
};
Base BaseOf(const Canvas& c) {
  Base base;
  base.row = testing::VisibleExtent(c).bottom;
  int left = -1;
  int right = -1;
  for (int x = 0; x < c.Width(); ++x) {
    if (c.At(x, base.row).a < 0.5f) continue;
    if (left < 0) left = x;
    right = x;
  }
  base.middle = 0.5f * static_cast<float>(left + right);
  return base;
}

// Share of the solid pixels that are clearly of a hue.
float ShareOfHue(const Canvas& c, float hue, float within, float saturation) {
  int solid = 0;
  int of = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.At(x, y).a < 0.9f) continue;
      ++solid;
      const Color colour = Unpremultiply(c.At(x, y));
      of += Saturation(colour) > saturation && std::max({colour.r, colour.g, colour.b}) > 0.35f && HueDistance(Hue(colour), hue) < within ? 1 : 0;
    }
  }
  return solid > 0 ? static_cast<float>(of) / static_cast<float>(solid) : 0.0f;
}

int Solid(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) n += c.At(x, y).a > 0.5f ? 1 : 0;
  }
  return n;
}

TEST(ShopAtlas, HoldsEverySpriteTheShopNamesAtItsSize) {
  std::vector<testing::ExpectedSprite> expected;
  for (const Treasure treasure : kTreasures) {
    const int size = treasure == Treasure::Small ? 256 : 288;
    EXPECT_EQ(TreasureSize(treasure), size);
    for (const Animation& a : kAnimations) {
      for (int i = 0; i < a.frames; ++i) expected.push_back({Frame(treasure, a.action, i), size, size});
    }
  }
  for (int pack = 0; pack < 4; ++pack) expected.push_back({"coins_pack_" + std::to_string(pack), 220, 220});
  expected.push_back({"shop_banner", 900, 180});
  expected.push_back({"treasure_panel", 460, 720});
  expected.push_back({"price_tag", 220, 90});
  expected.push_back({"remove_ads", 220, 220});

  const BakedAtlas baked = testing::ExpectCentredSprites("shop", expected);
  // Drawn again, it comes out the same to the byte.
  EXPECT_EQ(Bake(BuildShopAtlas(), {.maxSize = 2048}).rgba, baked.rgba);
}

TEST(ShopAtlas, NothingIsClippedAtTheEdgeOfItsSprite) {
  for (const SpriteImage& s : Shop().Sprites()) EXPECT_LT(testing::MaxBorderAlpha(s.image), 0.02f) << s.name << " touches its edge";
}

TEST(ShopAtlas, AChestStandsOnTheSameSpotInEveryFrame) {
  for (const Treasure treasure : kTreasures) {
    const Base first = BaseOf(Image(Frame(treasure, "idle", 0)));
    // The base is low in the canvas, in the middle, leaving the room above for the lid, the rays and the sparkles.
    EXPECT_GT(first.row, TreasureSize(treasure) * 3 / 4) << TreasureName(treasure);
    EXPECT_NEAR(first.middle, 0.5f * static_cast<float>(TreasureSize(treasure)), 1.5f) << TreasureName(treasure);
    for (const Animation& a : kAnimations) {
      for (int i = 0; i < a.frames; ++i) {
        const Base base = BaseOf(Image(Frame(treasure, a.action, i)));
        EXPECT_EQ(base.row, first.row) << Frame(treasure, a.action, i);
        EXPECT_NEAR(base.middle, first.middle, 1.0f) << Frame(treasure, a.action, i);
      }
    }
  }
}

TEST(ShopAtlas, EveryFrameOfAnAnimationDiffersFromTheNext) {
  for (const Treasure treasure : kTreasures) {
    for (const Animation& a : kAnimations) {
      // The idle loops, so its last frame leads back into its first.
      const int pairs = a.action == "idle" ? a.frames : a.frames - 1;
      for (int i = 0; i < pairs; ++i) {
        const std::string from = Frame(treasure, a.action, i);
        const std::string to = Frame(treasure, a.action, (i + 1) % a.frames);
        EXPECT_GT(LookDifference(Image(from), Image(to)), 0.005f) << from << " and " << to << " look the same";
      }
    }
  }
}

TEST(ShopAtlas, AnOpeningEndsWithTheLidUpAndTheTreasureGlowing) {
  for (const Treasure treasure : kTreasures) {
    const Canvas& shut = Image(Frame(treasure, "idle", 0));
    const Canvas& open = Image(Frame(treasure, "opening", kTreasureOpeningFrames - 1));
    // The lid stands up behind the box, higher than the closed one's top.
    EXPECT_LT(testing::VisibleExtent(open).top, testing::VisibleExtent(shut).top - 10) << TreasureName(treasure);
    // Light fills the space over the chest, where there is next to nothing while it is shut.
    const int above = testing::VisibleExtent(shut).top - 2;
    const auto lightAbove = [above](const Canvas& c) {
      float sum = 0.0f;
      for (int y = 0; y < above; ++y) {
        for (int x = 0; x < c.Width(); ++x) sum += Luma(c.At(x, y));
      }
      return sum / static_cast<float>(above * c.Width());
    };
    EXPECT_GT(lightAbove(open), 0.025f) << TreasureName(treasure);
    EXPECT_LT(lightAbove(shut), 0.004f) << TreasureName(treasure);
  }
}

TEST(ShopAtlas, TheBigChestIsTrimmedInGoldAndLinedInPurple) {
  const float smallGold = ShareOfHue(Image(Frame(Treasure::Small, "idle", 0)), 45.0f, 12.0f, 0.55f);
  const float bigGold = ShareOfHue(Image(Frame(Treasure::Big, "idle", 0)), 45.0f, 12.0f, 0.55f);
  EXPECT_GT(bigGold, 2.0f * smallGold) << "gold: big " << bigGold << ", small " << smallGold;
  const float smallPurple = ShareOfHue(Image(Frame(Treasure::Small, "opening", kTreasureOpeningFrames - 1)), 280.0f, 25.0f, 0.3f);
  const float bigPurple = ShareOfHue(Image(Frame(Treasure::Big, "opening", kTreasureOpeningFrames - 1)), 280.0f, 25.0f, 0.3f);
  EXPECT_GT(bigPurple, 0.08f);
  EXPECT_LT(smallPurple, 0.01f);
}

TEST(ShopAtlas, CoinPacksGrowFromAStackToAChest) {
  for (int pack = 0; pack < kCoinPacks; ++pack) {
    const Canvas& c = Image("coins_pack_" + std::to_string(pack));
    EXPECT_GT(ShareOfHue(c, 45.0f, 15.0f, 0.5f), 0.15f) << "coins_pack_" << pack << " is not gold";
    if (pack > 0) {
      EXPECT_GT(Solid(c), Solid(Image("coins_pack_" + std::to_string(pack - 1))) * 11 / 10) << "coins_pack_" << pack;
    }
  }
  EXPECT_THROW(DrawCoinPack(kCoinPacks), std::invalid_argument);
  EXPECT_THROW(DrawTreasureOpening(Treasure::Big, kTreasureOpeningFrames), std::invalid_argument);
}

TEST(ShopAtlas, TheGameWritesOnPlainFields) {
  // The banner's middle, where the title goes, is one bright colour along each row.
  const Canvas& banner = Image("shop_banner");
  for (int y = 76; y < 118; y += 6) {
    const Pixel first = banner.At(250, y);
    EXPECT_GT(first.a, 0.99f);
    EXPECT_GT(Saturation(Unpremultiply(first)), 0.5f) << "row " << y;
    for (int x = 250; x < 650; x += 10) EXPECT_LT(std::abs(Luma(banner.At(x, y)) - Luma(first)), 0.03f) << x << "," << y;
  }
  // Light text on the price plate and on the card's bottom plate: both are dark.
  EXPECT_LT(Luma(Image("price_tag").At(110, 55)), 0.3f);
  EXPECT_GT(Luma(Image("price_tag").At(110, 12)), 0.5f) << "no gold rim";
  EXPECT_LT(Luma(Image("treasure_panel").At(230, 600)), 0.2f);
  // The "no ads" badge is crossed out in red.
  const Color bar = Unpremultiply(Image("remove_ads").At(110 - 42, 110 + 42));
  EXPECT_LT(HueDistance(Hue(bar), 0.0f), 20.0f) << "the bar is hue " << Hue(bar);
}

}  // namespace
}  // namespace hb::art
