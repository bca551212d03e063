#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/combat.hpp"
#include "recipes/worlds.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::Extent;
using testing::HueDistance;
using testing::TotalAlpha;
using testing::VisibleExtent;

// The atlas as the generator writes it, found by name among all it writes.
BakedAtlas BakeListed(const std::string& name) {
  for (const AtlasRecipe& recipe : AllAtlases()) {
    if (recipe.name == name) return Bake(recipe.build(), {.maxSize = recipe.maxSize});
  }
  ADD_FAILURE() << name << " is not among the atlases the generator writes";
  return {};
}

float MeanAlpha(const Canvas& c) { return TotalAlpha(c) / static_cast<float>(c.Width() * c.Height()); }

// Mean coverage inside a centred box of the given half size: where the hero stands.
float MeanAlphaAround(const Canvas& c, Vec2 centre, Vec2 half) {
  float sum = 0.0f;
  int n = 0;
  for (int y = static_cast<int>(centre.y - half.y); y < static_cast<int>(centre.y + half.y); ++y) {
    for (int x = static_cast<int>(centre.x - half.x); x < static_cast<int>(centre.x + half.x); ++x) {
      sum += c.At(x, y).a;
      ++n;
    }
  }
  return sum / static_cast<float>(n);
}

// Mean change of coverage and colour from one frame to another.
float FrameStep(const Canvas& a, const Canvas& b) {
  float sum = 0.0f;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel p = a.At(x, y);
      const Pixel q = b.At(x, y);
      sum += std::abs(p.a - q.a) + std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return sum / static_cast<float>(a.Width() * a.Height());
}

// Where the coverage of a frame is on average, in canvas pixels.
Vec2 Centroid(const Canvas& c) {
  double x = 0.0, y = 0.0, total = 0.0;
  for (int j = 0; j < c.Height(); ++j) {
    for (int i = 0; i < c.Width(); ++i) {
      const double a = c.At(i, j).a;
      x += a * (i + 0.5);
      y += a * (j + 0.5);
      total += a;
    }
  }
  return {static_cast<float>(x / total), static_cast<float>(y / total)};
}

float Brightness(const Canvas& c) {
  const Color m = testing::MeanColour(c);
  return m.r + m.g + m.b;
}

std::vector<Canvas> Frames(int count, const std::function<Canvas(int)>& draw) {
  std::vector<Canvas> frames;
  for (int i = 0; i < count; ++i) frames.push_back(draw(i));
  return frames;
}

TEST(CombatAtlas, HoldsEverySequenceWithOneSizeAndPivotEach) {
  const BakedAtlas baked = BakeListed("combat");
  constexpr Vec2 kCentre{0.5f, 0.5f};
  constexpr Vec2 kChestFeet{0.5f, 0.12f};
  struct Sequence {
    std::string name;
    int frames;  // 0: a single sprite under the bare name
    int width;   // about
    int height;
    Vec2 pivot;
  };
  const std::vector<Sequence> sequences{
      {"axe_aoe_idle", 6, 200, 140, kCentre},     {"axe", 0, 48, 56, kCentre},           {"hatchet", 0, 56, 56, kCentre},
      {"pizza", 0, 64, 64, kCentre},              {"light_idle", 8, 256, 200, kCentre},  {"star_green_idle", 6, kStarSize, kStarSize, kCentre},
      {"star_blue_idle", 6, kStarSize, kStarSize, kCentre},     {"star_purple_idle", 6, kStarSize, kStarSize, kCentre},
      {"star_gold_idle", 6, kStarSize, kStarSize, kCentre},
      {"coin_idle", 6, 40, 40, kCentre},          {"heart_idle", 4, 48, 44, kCentre},    {"bomb_idle", 4, 52, 56, kCentre},
      {"chest_idle", 4, 112, 104, kChestFeet},    {"chest_damage", 3, 112, 104, kChestFeet}, {"chest_death", 6, 112, 104, kChestFeet},
      {"chest_emptydestroyed", 2, 112, 104, kChestFeet}, {"chest_emptied", 6, 112, 104, kChestFeet},
  };
  std::size_t sprites = 0;
  for (const Sequence& s : sequences) {
    std::vector<std::string> names;
    if (s.frames == 0) names.push_back(s.name);
    for (int i = 0; i < s.frames; ++i) names.push_back(s.name + "_" + std::to_string(i));
    EXPECT_EQ(baked.Find(s.name + "_" + std::to_string(s.frames)), nullptr) << s.name << " has a frame too many";
    const SpriteRect* first = baked.Find(names.front());
    ASSERT_NE(first, nullptr) << names.front();
    EXPECT_NEAR(first->width, s.width, s.width / 8) << s.name;
    EXPECT_NEAR(first->height, s.height, s.height / 8) << s.name;
    for (const std::string& name : names) {
      const SpriteRect* r = baked.Find(name);
      ASSERT_NE(r, nullptr) << name;
      EXPECT_EQ(r->width, first->width) << name;
      EXPECT_EQ(r->height, first->height) << name;
      EXPECT_FLOAT_EQ(r->pivot.x, s.pivot.x) << name;
      EXPECT_FLOAT_EQ(r->pivot.y, s.pivot.y) << name;
      ++sprites;
    }
  }
  EXPECT_EQ(baked.rects.size(), sprites) << "sprites the table does not know";
  // Baking is a pure function of the recipes.
  EXPECT_EQ(BakeListed("combat").rgba, baked.rgba);
}

TEST(CombatAtlas, StarColoursStandApartAndEveryLoopMoves) {
  std::vector<float> hues;
  for (const StarColour colour : kStarColours) {
    const std::vector<Canvas> frames = Frames(kStarFrames, [colour](int i) { return DrawStar(colour, i); });
    hues.push_back(testing::Hue(testing::MeanVividColour(frames[0])));
    // It bobs: its top rises and falls over the loop.
    int highest = 1000;
    int lowest = -1;
    for (const Canvas& f : frames) {
      highest = std::min(highest, VisibleExtent(f).top);
      lowest = std::max(lowest, VisibleExtent(f).top);
    }
    EXPECT_GE(lowest - highest, 3) << StarColourName(colour);
  }
  for (std::size_t i = 0; i < hues.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(HueDistance(hues[i], hues[j]), 40.0f) << StarColourName(kStarColours[j]) << " and " << StarColourName(kStarColours[i]);
    }
  }
  struct Loop {
    const char* name;
    int frames;
    std::function<Canvas(int)> draw;
  };
  const std::vector<Loop> loops{{"star", kStarFrames, [](int i) { return DrawStar(StarColour::Blue, i); }},
                                {"coin", kCoinFrames, DrawSpinningCoin},
                                {"heart", kHeartFrames, DrawHeart},
                                {"bomb", kBombFrames, DrawBomb},
                                {"axe sweep", kAxeSweepFrames, DrawAxeSweep},
                                {"good light", kGoodLightFrames, DrawGoodLight}};
  for (const Loop& loop : loops) {
    for (int i = 1; i < loop.frames; ++i) EXPECT_NE(loop.draw(i), loop.draw(i - 1)) << loop.name << " " << i << " repeats";
  }
}

// The longest run of consecutive samples that stand apart from `ground`, going inwards `depth` pixels from where a
// ray from `centre` at `angle` last crosses the star's silhouette; the star is laid over the ground to compare.
int StandingOutRunAtEdge(const Canvas& star, Vec2 centre, float angle, Color ground, int depth) {
  const Vec2 direction{std::cos(angle), std::sin(angle)};
  auto at = [&](float distance) {
    const Vec2 p = centre + direction * distance;
    return star.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  float edge = 0.0f;
  for (float d = 0.0f; d < static_cast<float>(star.Width()) * 0.5f - 1.0f; d += 0.5f) {
    if (at(d).a >= 0.5f) edge = d;
  }
  int run = 0;
  int longest = 0;
  for (int step = 0; step < depth; ++step) {
    const Color seen = Unpremultiply(Over(at(edge - static_cast<float>(step)), Premultiply(ground)));
    run = testing::ColourDistance(seen, ground) > 0.35f ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(CombatAtlas, EveryStarIsRingedByABandThatStandsApartFromEveryWorldsGround) {
  // All the way round its outline, a green star on the meadow as much as a pale one on the snow.
  for (int world = 1; world <= kWorldCount; ++world) {
    const Color ground = testing::MeanColour(DrawWorldTile(world, 0));
    for (const StarColour colour : kStarColours) {
      const Canvas star = DrawStar(colour, 0);
      const Vec2 centre = Centroid(star);
      int weakest = 1000;
      for (int ray = 0; ray < 72; ++ray) {
        const float angle = 2.0f * kPi * static_cast<float>(ray) / 72.0f;
        weakest = std::min(weakest, StandingOutRunAtEdge(star, centre, angle, ground, 10));
      }
      EXPECT_GE(weakest, 3) << StarColourName(colour) << " star on the ground of world " << world << ": " << weakest;
    }
  }
}

TEST(CombatAtlas, PickupsAndWeaponsTurnAndBeatAboutTheirCentre) {
  // The coin turns edge-on half way through its loop and back.
  const std::vector<Canvas> coin = Frames(kCoinFrames, DrawSpinningCoin);
  EXPECT_GT(VisibleExtent(coin[0]).Width(), 28);
  EXPECT_LT(VisibleExtent(coin[3]).Width(), VisibleExtent(coin[0]).Width() / 3);
  EXPECT_NEAR(VisibleExtent(coin[2]).Width(), VisibleExtent(coin[4]).Width(), 2);
  // The heart swells on the beat and dips before the next.
  const std::vector<Canvas> heart = Frames(kHeartFrames, DrawHeart);
  EXPECT_GT(VisibleExtent(heart[1]).Width(), VisibleExtent(heart[0]).Width() + 2);
  EXPECT_LT(VisibleExtent(heart[3]).Width(), VisibleExtent(heart[0]).Width());
  // Only the fuse's spark fizzes: the ball stays put.
  const Canvas bomb0 = DrawBomb(0);
  const Canvas bomb1 = DrawBomb(1);
  for (int y = 28; y < bomb0.Height(); ++y) {
    for (int x = 0; x < 30; ++x) ASSERT_EQ(bomb0.At(x, y), bomb1.At(x, y)) << x << "," << y;
  }
  // Whatever spins or sits on a centre pivot carries its weight round the middle.
  struct Centred {
    const char* name;
    Canvas image;
  };
  const std::vector<Centred> centred{{"hatchet", DrawHatchet()}, {"pizza", DrawPizza()}, {"axe", DrawHandAxe()},
                                     {"coin", coin[0]},         {"heart", heart[0]},    {"star", DrawStar(StarColour::Gold, 0)}};
  for (const Centred& c : centred) {
    const Vec2 at = Centroid(c.image);
    EXPECT_NEAR(at.x, c.image.Width() * 0.5f, 4.0f) << c.name;
    EXPECT_NEAR(at.y, c.image.Height() * 0.5f, 4.0f) << c.name;
  }
}

TEST(CombatAtlas, GroundEffectsStaySeeThroughAndLoop) {
  // The good light: a faint glow the crowd reads through, brightest at its rim, never thick
  // where the hero stands, and its last frame runs smoothly into its first.
  const std::vector<Canvas> light = Frames(kGoodLightFrames, DrawGoodLight);
  float largestStep = 0.0f;
  for (int i = 0; i < kGoodLightFrames; ++i) {
    const Canvas& f = light[static_cast<std::size_t>(i)];
    EXPECT_LT(MeanAlpha(f), 0.2f) << "light " << i;
    EXPECT_LT(MeanAlphaAround(f, f.Centre(), {40.0f, 40.0f}), 0.3f) << "light " << i;
    EXPECT_GT(VisibleExtent(f, 0.4f).Width(), f.Width() * 3 / 4) << "light " << i << ": its rim should show";
    if (i > 0) largestStep = std::max(largestStep, FrameStep(f, light[static_cast<std::size_t>(i - 1)]));
  }
  EXPECT_LT(FrameStep(light.back(), light.front()), 1.5f * largestStep);

  // The axe's sweep: a light crescent going once round the hero and fading away.
  const std::vector<Canvas> sweep = Frames(kAxeSweepFrames, DrawAxeSweep);
  float turned = 0.0f;
  float previous = 0.0f;
  float brightest = 0.0f;
  for (int i = 0; i < kAxeSweepFrames; ++i) {
    const Canvas& f = sweep[static_cast<std::size_t>(i)];
    EXPECT_LT(MeanAlpha(f), 0.15f) << "sweep " << i;
    EXPECT_LT(MeanAlphaAround(f, f.Centre(), {30.0f, 30.0f}), 0.1f) << "sweep " << i;
    brightest = std::max(brightest, TotalAlpha(f));
    const Vec2 d = Centroid(f) - f.Centre();
    const float angle = std::atan2(d.y / 63.0f, d.x / 93.0f);
    if (i > 0) {
      float step = angle - previous;
      if (step < -kPi) step += 2.0f * kPi;
      EXPECT_GT(step, 0.3f) << "sweep " << i << " should move on round the hero";
      turned += step;
    }
    previous = angle;
  }
  EXPECT_GT(turned, kPi);
  EXPECT_LT(TotalAlpha(sweep.back()), 0.5f * brightest);
}

TEST(CombatAtlas, ChestStandsOnItsFeetShakesAndBreaksOpen) {
  const FrameLayout layout = ChestLayout();
  for (const ChestState state : kChestStates) {
    for (int i = 0; i < ChestFrameCount(state); ++i) {
      const Canvas frame = DrawChest(state, i);
      ASSERT_EQ(frame.Width(), layout.width);
      ASSERT_EQ(frame.Height(), layout.height);
      const std::string what = ChestStateName(state) + " " + std::to_string(i);
      // Its base rests on the ground line either side of the pivot, in every frame...
      const int y = static_cast<int>(layout.GroundY()) - 3;
      for (const float dx : {-25.0f, 0.0f, 25.0f}) EXPECT_GT(frame.At(static_cast<int>(layout.FeetX() + dx), y).a, 0.9f) << what;
      // ...and only its broken pieces, lying in front of it, reach a little lower.
      const float bottom = static_cast<float>(VisibleExtent(frame).bottom);
      if (state == ChestState::Idle || state == ChestState::Damage) {
        EXPECT_NEAR(bottom, layout.GroundY(), 3.0f) << what;
      } else {
        EXPECT_LT(bottom, layout.GroundY() + 6.0f) << what;
      }
    }
  }
  const Canvas idle = DrawChest(ChestState::Idle, 0);
  // A hit knocks it one way then the other, flashing white and fading back.
  const Canvas hit0 = DrawChest(ChestState::Damage, 0);
  const Canvas hit1 = DrawChest(ChestState::Damage, 1);
  const Canvas hit2 = DrawChest(ChestState::Damage, 2);
  EXPECT_GT(Centroid(hit1).x - Centroid(hit0).x, 3.0f);
  EXPECT_GT(Brightness(hit0), Brightness(idle) + 0.3f);
  EXPECT_GT(Brightness(hit0), Brightness(hit1));
  EXPECT_LT(Brightness(hit2), Brightness(idle) + 0.15f);
  // It bursts: the lid flies up off it, and it ends low and broken, as the wreck stays.
  const Canvas burst = DrawChest(ChestState::Death, 1);
  EXPECT_LT(VisibleExtent(burst).top, VisibleExtent(idle).top - 8);
  const Canvas end = DrawChest(ChestState::Death, ChestFrameCount(ChestState::Death) - 1);
  const Canvas wreck0 = DrawChest(ChestState::EmptyDestroyed, 0);
  const Canvas wreck1 = DrawChest(ChestState::EmptyDestroyed, 1);
  EXPECT_GT(VisibleExtent(wreck0).top, VisibleExtent(idle).top + 10);
  EXPECT_GT(VisibleExtent(wreck0).Width(), VisibleExtent(idle).Width()) << "its pieces lie round it";
  EXPECT_LT(FrameStep(end, wreck0), 0.05f);
  EXPECT_NE(wreck0, wreck1);
  EXPECT_LT(FrameStep(wreck0, wreck1), 0.01f);
}

// How colourful the clearly visible pixels are on average: 0 for greys.
float Colourfulness(const Canvas& c) {
  float sum = 0.0f;
  int n = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const Pixel p = c.At(x, y);
      if (p.a < 0.9f) continue;
      const Color s = Unpremultiply(p);
      sum += std::max({s.r, s.g, s.b}) - std::min({s.r, s.g, s.b});
      ++n;
    }
  }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

TEST(CombatAtlas, AChestThatHeldNothingPuffsDustOutOfItsHollowAndIsLeftGreyed) {
  const Canvas wreck = DrawChest(ChestState::EmptyDestroyed, 0);
  const int frames = ChestFrameCount(ChestState::Emptied);
  // The dust rises well above the wreck while it plays...
  int highest = 1000;
  for (int i = 0; i + 1 < frames; ++i) highest = std::min(highest, VisibleExtent(DrawChest(ChestState::Emptied, i)).top);
  EXPECT_LT(highest, VisibleExtent(wreck).top - 15);
  // ...and is gone from the frame that stays, which is the wreck, duller than one that gave its loot.
  const Canvas left = DrawChest(ChestState::Emptied, frames - 1);
  EXPECT_NEAR(VisibleExtent(left).top, VisibleExtent(wreck).top, 2);
  EXPECT_LT(Colourfulness(left), Colourfulness(wreck) * 0.7f);
  for (int i = 1; i < frames; ++i) {
    EXPECT_NE(DrawChest(ChestState::Emptied, i), DrawChest(ChestState::Emptied, i - 1)) << "frame " << i << " repeats";
  }
}

}  // namespace
}  // namespace hb::art
