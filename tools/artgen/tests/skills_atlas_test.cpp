/*
 * Checks the skill badges in two ways. The first test bakes the atlas through the generator's
 * recipe list, cuts each badge back out of the packed texture and compares its frame with the
 * expected hue. The second draws the icons directly and compares the symbols of skills that share
 * a colour, since the frame cannot tell those apart. Both helpers use fixed pixel positions that
 * assume a 128 x 128 badge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/skill_icons.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::HueDistance;

// The colour the badge's frame reads as: the middle of its top and bottom edges.
Color FrameColour(const Canvas& icon) {
  double r = 0.0, g = 0.0, b = 0.0;
  int n = 0;
  // Samples two rows at the top and two at the bottom over the middle columns, which keeps the
  // corners and the symbol's window out of the average.
  for (const int y : {10, 11, 117, 118}) {
    for (int x = 50; x < 84; ++x) {
      const Color c = Unpremultiply(icon.At(x, y));
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

// Mean colour difference over the badge's window, where the symbol is.
float SymbolDifference(const Canvas& a, const Canvas& b) {
  float sum = 0.0f;
  int n = 0;
  for (int y = 20; y < 108; ++y) {
    for (int x = 20; x < 108; ++x) {
      const Pixel p = a.At(x, y);
      const Pixel q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++n;
    }
  }
  return sum / static_cast<float>(n);
}

struct Expected {
  std::string name;
  float frameHue;  // degrees
};

constexpr float kRed = 0.0f;
constexpr float kBlue = 215.0f;
constexpr float kGreen = 100.0f;

const std::vector<Expected> kExpected{
    {"flying_hatchet", kRed}, {"flying_pizza", kRed}, {"might", kRed},       {"shiba_inu", kRed},       {"good_light", kBlue},
    {"vitality", kBlue},      {"armor", kBlue},       {"regeneration", kBlue}, {"healing", kBlue},     {"swiftness", kGreen},
    {"magnet", kGreen},       {"wisdom", kGreen},     {"greed", kGreen},
};

TEST(SkillsAtlas, HoldsABadgeForEverySkillFramedInItsColour) {
  BakedAtlas baked;
  for (const AtlasRecipe& recipe : AllAtlases()) {
    if (recipe.name == "skills") baked = Bake(recipe.build(), {.maxSize = recipe.maxSize});
  }
  ASSERT_FALSE(baked.rects.empty()) << "the generator writes no skills atlas";
  // Equal counts, together with finding each name below, rule out extra sprites.
  EXPECT_EQ(baked.rects.size(), kExpected.size());
  const Canvas texture = FromRgba8(baked.rgba, baked.width, baked.height);
  for (const Expected& e : kExpected) {
    const SpriteRect* r = baked.Find(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->width, 128) << e.name;
    EXPECT_EQ(r->height, 128) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.x, 0.5f) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.y, 0.5f) << e.name;
    Canvas icon(r->width, r->height);
    // Copied out because FrameColour counts from the badge's own corner, not from the atlas
    // origin.
    for (int y = 0; y < r->height; ++y) {
      for (int x = 0; x < r->width; ++x) icon.At(x, y) = texture.At(r->x + x, r->y + y);
    }
    const Color frame = FrameColour(icon);
    EXPECT_LT(HueDistance(testing::Hue(frame), e.frameHue), 25.0f) << e.name << " is framed in the wrong colour";
    // Hue returns 0 for greys, so without this check a grey frame would pass as red.
    EXPECT_GT(std::max({frame.r, frame.g, frame.b}) - std::min({frame.r, frame.g, frame.b}), 0.3f) << e.name << "'s frame is washed out";
  }
  EXPECT_EQ(Bake(BuildSkillsAtlas()).rgba, baked.rgba);
}

TEST(SkillsAtlas, EverySymbolLooksUnlikeTheOthersOfItsColour) {
  std::vector<Canvas> icons;
  for (const Skill skill : kSkills) icons.push_back(DrawSkillIcon(skill));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Only pairs within one colour are held to the threshold.
      if (ColourOf(kSkills[i]) != ColourOf(kSkills[j])) continue;
      EXPECT_GT(SymbolDifference(icons[i], icons[j]), 0.3f) << SkillName(kSkills[j]) << " and " << SkillName(kSkills[i]);
    }
  }
}

}  // namespace
}  // namespace hb::art
