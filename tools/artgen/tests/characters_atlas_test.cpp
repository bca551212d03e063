#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recipes/atlases.hpp"
#include "recipes/characters.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

using testing::ColourDistance;
using testing::Extent;
using testing::MeanColour;
using testing::TotalAlpha;
using testing::VisibleExtent;

constexpr Action kHeroActions[] = {Action::Idle, Action::Movement, Action::Attack, Action::Damaged, Action::Death};
constexpr Action kCreatureActions[] = {Action::Movement, Action::Idle, Action::Damaged, Action::Death};

// Solid pixels in the row just above the ground, within `reach` of the feet pivot: the feet.
int FeetPixels(const Canvas& frame, const FrameLayout& layout, float reach) {
  const int y = static_cast<int>(layout.GroundY()) - 3;
  int n = 0;
  for (int x = static_cast<int>(layout.FeetX() - reach); x <= static_cast<int>(layout.FeetX() + reach); ++x) {
    if (frame.At(x, y).a > 0.9f) ++n;
  }
  return n;
}

// Leftmost and rightmost solid pixels of a row, or -1s when it is empty.
std::pair<int, int> RowSpan(const Canvas& frame, int y) {
  std::pair<int, int> span{-1, -1};
  for (int x = 0; x < frame.Width(); ++x) {
    if (frame.At(x, y).a <= 0.9f) continue;
    if (span.first < 0) span.first = x;
    span.second = x;
  }
  return span;
}

// Mean x of the solid pixels just above the ground line: where the feet are.
float FeetCentre(const Canvas& frame, const FrameLayout& layout) {
  const int y = static_cast<int>(layout.GroundY()) - 3;
  float sum = 0.0f;
  int n = 0;
  for (int x = 0; x < frame.Width(); ++x) {
    if (frame.At(x, y).a <= 0.9f) continue;
    sum += static_cast<float>(x);
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : -1.0f;
}

// How much redder than green the clearly visible pixels are on average.
float Redness(const Canvas& frame) {
  const Color c = MeanColour(frame);
  return c.r - c.g;
}

float Brightness(const Canvas& frame) {
  const Color c = MeanColour(frame);
  return c.r + c.g + c.b;
}

TEST(HeroesAtlas, HoldsEveryActionOfEveryHeroUnderItsName) {
  const BakedAtlas baked = Bake(BuildHeroesAtlas(), {.maxSize = 2048});
  EXPECT_LE(baked.width, 2048);
  EXPECT_LE(baked.height, 2048);
  const std::vector<std::pair<std::string, int>> sequences{{"idle", 4}, {"movement", 6}, {"attack", 6}, {"damaged", 3}, {"death", 6}};
  for (const std::string hero : {"knight", "ranger", "berserker"}) {
    for (const auto& [action, count] : sequences) {
      for (int i = 0; i < count; ++i) {
        const std::string name = hero + "_" + action + "_" + std::to_string(i);
        const SpriteRect* r = baked.Find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FLOAT_EQ(r->pivot.x, 0.5f) << name;
        EXPECT_FLOAT_EQ(r->pivot.y, 0.1f) << name;
        if (action == "attack") {
          EXPECT_GT(r->width, 128) << name;  // room for the axe's reach
        } else if (action != "death") {
          EXPECT_EQ(r->width, 128) << name;
          EXPECT_EQ(r->height, 128) << name;
        }
      }
      EXPECT_EQ(baked.Find(hero + "_" + action + "_" + std::to_string(count)), nullptr) << hero << " " << action;
    }
    const SpriteRect* portrait = baked.Find(hero + "_portrait");
    ASSERT_NE(portrait, nullptr) << hero;
    EXPECT_EQ(portrait->width, 160);
    EXPECT_EQ(portrait->height, 160);
  }
  // The shadow stays in the demo atlas.
  EXPECT_EQ(baked.Find("shadow"), nullptr);
}

TEST(HeroesAtlas, FeetStayOnThePivotThroughEveryActionButDeath) {
  for (const Hero hero : kHeroes) {
    for (const Action action : {Action::Idle, Action::Movement, Action::Attack, Action::Damaged}) {
      const FrameLayout layout = HeroLayout(action);
      for (int i = 0; i < FrameCount(action); ++i) {
        const Canvas frame = DrawHeroFrame(hero, action, i);
        ASSERT_EQ(frame.Width(), layout.width);
        ASSERT_EQ(frame.Height(), layout.height);
        const std::string what = HeroName(hero) + " " + ActionName(action) + " " + std::to_string(i);
        // Boots on the ground line, under the pivot, in frames of every size. (The swinging axe
        // and its arc cross that line too, so in attack frames only the boots' presence counts.)
        EXPECT_GE(FeetPixels(frame, layout, 34.0f), 12) << what;
        if (action != Action::Attack) {
          const auto [back, front] = RowSpan(frame, static_cast<int>(layout.GroundY()) - 3);
          EXPECT_GE(static_cast<float>(back), layout.FeetX() - 34.0f) << what << ": feet wander off the pivot";
          EXPECT_LE(static_cast<float>(front), layout.FeetX() + 34.0f) << what << ": feet wander off the pivot";
          EXPECT_NEAR(static_cast<float>(VisibleExtent(frame).bottom), layout.GroundY(), 3.0f) << what;
          EXPECT_GT(VisibleExtent(frame).Height(), 88) << what;
        }
      }
    }
  }
}

TEST(HeroesAtlas, ActionsReadAsWhatTheyAre) {
  for (const Hero hero : kHeroes) {
    const std::string name = HeroName(hero);
    const Canvas idle = DrawHeroFrame(hero, Action::Idle, 0);
    const Extent rest = VisibleExtent(idle);
    // Every frame of a loop moves.
    for (const Action action : kHeroActions) {
      for (int i = 1; i < FrameCount(action); ++i) {
        EXPECT_NE(DrawHeroFrame(hero, action, i), DrawHeroFrame(hero, action, i - 1)) << name << " " << ActionName(action) << " " << i;
      }
    }
    // The swing reaches well beyond the body on both sides over the sequence.
    const FrameLayout swing = HeroLayout(Action::Attack);
    int widest = 0;
    for (int i = 0; i < FrameCount(Action::Attack); ++i) widest = std::max(widest, VisibleExtent(DrawHeroFrame(hero, Action::Attack, i)).right);
    EXPECT_GT(static_cast<float>(widest), swing.FeetX() + 70.0f) << name;
    // A hit flashes red; a death ends lying flat and fading.
    EXPECT_GT(Redness(DrawHeroFrame(hero, Action::Damaged, 1)), Redness(idle) + 0.1f) << name;
    const Canvas down = DrawHeroFrame(hero, Action::Death, FrameCount(Action::Death) - 1);
    EXPECT_LT(VisibleExtent(down, 0.2f).Height(), rest.Height() * 0.8f) << name;
    EXPECT_GT(VisibleExtent(down, 0.2f).Width(), rest.Width()) << name;
    EXPECT_LT(TotalAlpha(down), TotalAlpha(idle) * 0.8f) << name;
  }
  // Three different looks, not one recoloured.
  const Color knight = MeanColour(DrawHeroFrame(Hero::Knight, Action::Idle, 0));
  const Color ranger = MeanColour(DrawHeroFrame(Hero::Ranger, Action::Idle, 0));
  const Color berserker = MeanColour(DrawHeroFrame(Hero::Berserker, Action::Idle, 0));
  EXPECT_GT(ColourDistance(knight, ranger), 0.1f);
  EXPECT_GT(ColourDistance(knight, berserker), 0.1f);
  EXPECT_GT(ColourDistance(ranger, berserker), 0.1f);
  EXPECT_LT(VisibleExtent(DrawHeroFrame(Hero::Ranger, Action::Idle, 0)).Width(),
            VisibleExtent(DrawHeroFrame(Hero::Berserker, Action::Idle, 0)).Width());
}

TEST(EnemiesAtlas, HoldsEveryCreatureWithItsFourSequences) {
  const BakedAtlas baked = Bake(BuildEnemiesAtlas(), {.maxSize = 2048});
  EXPECT_LE(baked.width, 2048);
  EXPECT_LE(baked.height, 2048);
  const std::vector<std::pair<std::string, int>> sequences{{"movement", 6}, {"idle", 4}, {"damaged", 3}, {"death", 6}};
  for (const std::string kind : {"slime", "bat", "skeleton", "golem", "armored_beetle", "spitter", "ogre", "dog"}) {
    for (const auto& [action, count] : sequences) {
      int width = 0;
      int height = 0;
      for (int i = 0; i < count; ++i) {
        const std::string name = kind + "_" + action + "_" + std::to_string(i);
        const SpriteRect* r = baked.Find(name);
        ASSERT_NE(r, nullptr) << name;
        if (i == 0) {
          width = r->width;
          height = r->height;
        }
        // One frame size and one feet pivot per creature, so nothing jumps between frames.
        EXPECT_EQ(r->width, width) << name;
        EXPECT_EQ(r->height, height) << name;
        EXPECT_FLOAT_EQ(r->pivot.x, 0.5f) << name;
        EXPECT_LT(r->pivot.y, 0.15f) << name;
      }
      EXPECT_EQ(baked.Find(kind + "_" + action + "_" + std::to_string(count)), nullptr) << kind << " " << action;
    }
    EXPECT_EQ(baked.Find(kind + "_attack_0"), nullptr) << kind;
  }
  EXPECT_THROW(DrawCreatureFrame(Creature::Slime, Action::Attack, 0), std::invalid_argument);
}

TEST(EnemiesAtlas, CreaturesStandOnTheirPivotAndMatchTheRosterSizes) {
  for (const Creature creature : kCreatures) {
    const FrameLayout layout = CreatureLayout(creature);
    const std::string name = CreatureName(creature);
    for (const Action action : {Action::Idle, Action::Movement}) {
      for (int i = 0; i < FrameCount(action); ++i) {
        const Canvas frame = DrawCreatureFrame(creature, action, i);
        const Extent e = VisibleExtent(frame);
        const std::string what = name + " " + ActionName(action) + " " + std::to_string(i);
        if (creature == Creature::Bat) {
          // A flyer hangs over its pivot, clear of the ground its shadow falls on.
          EXPECT_NEAR((e.left + e.right) * 0.5f, layout.FeetX(), 8.0f) << what;
          EXPECT_LT(static_cast<float>(e.bottom), layout.GroundY() - 15.0f) << what << " should fly";
        } else if (!(creature == Creature::Slime && action == Action::Movement && i >= 1 && i <= 3)) {
          // Feet on the ground line, around the pivot, so nothing slides between frames.
          EXPECT_NEAR(static_cast<float>(e.bottom), layout.GroundY(), 4.0f) << what;
          EXPECT_NEAR(FeetCentre(frame, layout), layout.FeetX(), std::max(24.0f, 0.12f * static_cast<float>(layout.width))) << what;
        }
      }
    }
  }
  const auto height = [](Creature c) { return VisibleExtent(DrawCreatureFrame(c, Action::Idle, 0)).Height(); };
  const auto width = [](Creature c) { return VisibleExtent(DrawCreatureFrame(c, Action::Idle, 0)).Width(); };
  // Small ones under a world unit tall, the brute about two and a half (100 pixels per unit).
  EXPECT_LT(height(Creature::Slime), 90);
  EXPECT_LT(height(Creature::Bat), 90);
  EXPECT_LT(height(Creature::Dog), 90);
  EXPECT_GT(height(Creature::Ogre), 210);
  // The middle of the roster stands taller than the small ones (the beetle is long and low).
  for (const Creature c : {Creature::Skeleton, Creature::Golem, Creature::Spitter}) {
    EXPECT_GT(height(c), height(Creature::Slime) + 15) << CreatureName(c);
    EXPECT_LT(height(c), height(Creature::Ogre) - 60) << CreatureName(c);
  }
  EXPECT_GT(width(Creature::ArmoredBeetle), width(Creature::Slime) + 15);
  EXPECT_GT(height(Creature::Golem), height(Creature::Skeleton) + 20);
}

TEST(EnemiesAtlas, EveryKindHasItsOwnColourAndHitsAndDeathsShow) {
  std::vector<Color> colours;
  for (const Creature creature : kCreatures) {
    const std::string name = CreatureName(creature);
    const Canvas idle = DrawCreatureFrame(creature, Action::Idle, 0);
    colours.push_back(MeanColour(idle));
    for (const Action action : kCreatureActions) {
      for (int i = 1; i < FrameCount(action); ++i) {
        EXPECT_NE(DrawCreatureFrame(creature, action, i), DrawCreatureFrame(creature, action, i - 1)) << name << " " << ActionName(action) << " " << i;
      }
    }
    // A hit: a bright flash, then red; squashed flat in the first frame.
    const Canvas flash = DrawCreatureFrame(creature, Action::Damaged, 0);
    EXPECT_GT(Brightness(flash), Brightness(idle) + 0.3f) << name;
    EXPECT_GT(Redness(DrawCreatureFrame(creature, Action::Damaged, 1)), Redness(idle) + 0.1f) << name;
    EXPECT_GT(VisibleExtent(flash).Width(), VisibleExtent(idle).Width()) << name;
    EXPECT_LT(VisibleExtent(flash).Height(), VisibleExtent(idle).Height()) << name;
    // A death ends in a puff that is all but gone.
    EXPECT_LT(TotalAlpha(DrawCreatureFrame(creature, Action::Death, FrameCount(Action::Death) - 1)), TotalAlpha(idle) * 0.3f) << name;
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(ColourDistance(colours[i], colours[j]), 0.08f) << CreatureName(kCreatures[j]) << " and " << CreatureName(kCreatures[i]);
    }
  }
}

TEST(Atlases, EveryAtlasFitsItsTextureAndNoSpriteIsCutOff) {
  for (const AtlasRecipe& recipe : AllAtlases()) {
    const Atlas atlas = recipe.build();
    EXPECT_EQ(atlas.Name(), recipe.name);
    EXPECT_LE(recipe.maxSize, 2048);
    for (const SpriteImage& s : atlas.Sprites()) {
      // Tiles run edge to edge; everything else keeps a clear border so outlines are whole.
      if (s.gutter == Gutter::Wrap) continue;
      EXPECT_LT(testing::MaxBorderAlpha(s.image), 0.03f) << recipe.name << "/" << s.name << " touches its border";
    }
    const BakedAtlas baked = Bake(atlas, {.maxSize = recipe.maxSize});
    EXPECT_LE(baked.width, recipe.maxSize);
    EXPECT_LE(baked.height, recipe.maxSize);
  }
}

}  // namespace
}  // namespace hb::art
