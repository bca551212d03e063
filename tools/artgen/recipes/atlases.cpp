#include "recipes/atlases.hpp"

#include "recipes/sprites.hpp"

namespace hb::art {

namespace {

// 100 px per world unit: the camera shows about 10.7 units across a 1080 px wide phone screen.
constexpr float kPixelsPerUnit = 100.0f;
// Characters and props stand on their feet: the pivot is where they touch the ground.
constexpr Vec2 kHeroFeet{0.5f, kHeroFeetPivot};
constexpr Vec2 kCrateFeet{0.5f, 0.08f};
constexpr Vec2 kBarrelFeet{0.5f, 0.07f};

}  // namespace

Atlas BuildDemoAtlas() {
  Atlas atlas("demo", kPixelsPerUnit);
  atlas.AddFrames("hero_idle", 4, [](int i) { return DrawHero(HeroIdlePose(i, 4)); }, kHeroFeet);
  atlas.AddFrames("hero_walk", 6, [](int i) { return DrawHero(HeroWalkPose(i, 6)); }, kHeroFeet);
  atlas.Add("crate", DrawCrate(), kCrateFeet);
  atlas.Add("barrel", DrawBarrel(), kBarrelFeet);
  // Half a turn per loop: both faces look alike.
  atlas.AddFrames("coin", 8, [](int i) { return DrawCoin(static_cast<float>(i) / 16.0f); });
  atlas.Add("zone", DrawZone());
  atlas.Add("ground_tile", DrawGroundTile(), kPivotCentre, Gutter::Wrap);
  atlas.Add("button", DrawButton(false));
  atlas.Add("button_orange", DrawButton(true));
  atlas.Add("panel", DrawPanel());
  atlas.Add("shadow", DrawShadow());
  atlas.Add("spark", DrawSpark());
  return atlas;
}

const std::vector<AtlasRecipe>& AllAtlases() {
  static const std::vector<AtlasRecipe> atlases{{"demo", BuildDemoAtlas}};
  return atlases;
}

}  // namespace hb::art
