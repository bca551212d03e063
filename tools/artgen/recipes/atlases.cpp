/*
 * Gathers the drawings of the recipes into named atlases. Each build function creates an Atlas,
 * adds its sprites one after another and hands it back by value; the builders share only the
 * constants below. Sprite names are put together from fixed words and the name functions of the
 * enums, so a renamed enum word renames its sprites too. AllAtlases lists the builders with a name
 * and a size limit, and calls none of them itself.
 */
#include "recipes/atlases.hpp"

#include "recipes/backgrounds.hpp"
#include "recipes/characters.hpp"
#include "recipes/combat.hpp"
#include "recipes/items.hpp"
#include "recipes/shop.hpp"
#include "recipes/skill_icons.hpp"
#include "recipes/sprites.hpp"
#include "recipes/ui_kit.hpp"
#include "recipes/worlds.hpp"

namespace hb::art {

namespace {

// 100 px per world unit: the camera shows about 10.7 units across a 1080 px wide phone screen.
constexpr float kPixelsPerUnit = 100.0f;
// Characters and props stand on their feet: the pivot is where they touch the ground.
constexpr Vec2 kHeroFeet{0.5f, kHeroFeetPivot};
// Pivots are fractions counted from the bottom-left, so 0.08 puts the ground contact 8 px above
// the lower edge of a sprite 100 px tall.
constexpr Vec2 kCrateFeet{0.5f, 0.08f};
constexpr Vec2 kBarrelFeet{0.5f, 0.07f};

}  // namespace

Atlas BuildDemoAtlas() {
  Atlas atlas("demo", kPixelsPerUnit);
  // The frame count appears twice, for AddFrames and for the pose function; change both together.
  atlas.AddFrames("hero_idle", 4, [](int i) { return DrawHero(HeroIdlePose(i, 4)); }, kHeroFeet);
  atlas.AddFrames("hero_walk", 6, [](int i) { return DrawHero(HeroWalkPose(i, 6)); }, kHeroFeet);
  atlas.Add("crate", DrawCrate(), kCrateFeet);
  atlas.Add("barrel", DrawBarrel(), kBarrelFeet);
  // Half a turn per loop: both faces look alike.
  atlas.AddFrames("coin", 8, [](int i) { return DrawCoin(static_cast<float>(i) / 16.0f); });
  atlas.Add("zone", DrawZone());
  // The gutter comes after the pivot in the argument list, so the pivot has to be written out to
  // reach it. Gutter::Wrap goes with the art that is repeated as a tile.
  atlas.Add("ground_tile", DrawGroundTile(), kPivotCentre, Gutter::Wrap);
  atlas.Add("button", DrawButton(false));
  atlas.Add("button_orange", DrawButton(true));
  atlas.Add("panel", DrawPanel());
  atlas.Add("shadow", DrawShadow());
  atlas.Add("spark", DrawSpark());
  return atlas;
}

// Each hero gives 4 + 6 + 6 + 3 + 6 = 25 action frames and one portrait, so the three heroes make
// 78 sprites.
Atlas BuildHeroesAtlas() {
  Atlas atlas("heroes", kPixelsPerUnit);
  for (const Hero hero : kHeroes) {
    for (const Action action : {Action::Idle, Action::Movement, Action::Attack, Action::Damaged, Action::Death}) {
      // The layout depends on the action and not on the hero, so all heroes share one canvas size
      // and pivot per action.
      const FrameLayout layout = HeroLayout(action);
      // The lambda holds references to the loop variables, so it must not be called after this
      // pass of the loop has ended.
      atlas.AddFrames(HeroName(hero) + "_" + ActionName(action), FrameCount(action),
                      [&](int i) { return DrawHeroFrame(hero, action, i); }, {layout.pivotX, layout.pivotY});
    }
    atlas.Add(HeroName(hero) + "_portrait", DrawHeroPortrait(hero));
  }
  return atlas;
}

// Attack is left out because DrawCreatureFrame throws for it. The other four actions give 6 + 4 +
// 3 + 6 = 19 frames per creature, 152 for the eight.
Atlas BuildEnemiesAtlas() {
  Atlas atlas("enemies", kPixelsPerUnit);
  for (const Creature creature : kCreatures) {
    // Unlike the heroes, a creature has one layout for all its actions, so it is fetched once,
    // outside the inner loop.
    const FrameLayout layout = CreatureLayout(creature);
    for (const Action action : {Action::Movement, Action::Idle, Action::Damaged, Action::Death}) {
      atlas.AddFrames(CreatureName(creature) + "_" + ActionName(action), FrameCount(action),
                      [&](int i) { return DrawCreatureFrame(creature, action, i); }, {layout.pivotX, layout.pivotY});
    }
  }
  return atlas;
}

// Worlds count from 1 but tiles from 0. The atlas name comes from WorldAtlasName, as it does in
// AllAtlases, so the two agree.
Atlas BuildGroundAtlas(int world) {
  Atlas atlas(WorldAtlasName(world), kPixelsPerUnit);
  for (int i = 0; i < kGroundTilesPerWorld; ++i) {
    atlas.Add("tile_" + std::to_string(i), DrawWorldTile(world, i), kPivotCentre, Gutter::Wrap);
  }
  atlas.Add("icon", DrawWorldIcon(world));
  return atlas;
}

// Drawing functions that need just a frame index are passed as they are; stars and chests also
// need a colour or a state, which a lambda binds.
Atlas BuildCombatAtlas() {
  Atlas atlas("combat", kPixelsPerUnit);
  atlas.AddFrames("axe_aoe_idle", kAxeSweepFrames, DrawAxeSweep);
  atlas.Add("axe", DrawHandAxe());
  atlas.Add("hatchet", DrawHatchet());
  atlas.Add("pizza", DrawPizza());
  atlas.AddFrames("light_idle", kGoodLightFrames, DrawGoodLight);
  for (const StarColour colour : kStarColours) {
    atlas.AddFrames("star_" + StarColourName(colour) + "_idle", kStarFrames, [colour](int i) { return DrawStar(colour, i); });
  }
  atlas.AddFrames("coin_idle", kCoinFrames, DrawSpinningCoin);
  atlas.AddFrames("heart_idle", kHeartFrames, DrawHeart);
  atlas.AddFrames("bomb_idle", kBombFrames, DrawBomb);
  const FrameLayout chest = ChestLayout();
  for (const ChestState state : kChestStates) {
    // The count must come from ChestFrameCount, since DrawChest throws for a frame outside it. One
    // pivot serves every state, so the chest stays in place when its state changes.
    atlas.AddFrames("chest_" + ChestStateName(state), ChestFrameCount(state), [state](int i) { return DrawChest(state, i); },
                    {chest.pivotX, chest.pivotY});
  }
  return atlas;
}

Atlas BuildSkillsAtlas() {
  Atlas atlas("skills", kPixelsPerUnit);
  for (const Skill skill : kSkills) atlas.Add(SkillName(skill), DrawSkillIcon(skill));
  return atlas;
}

Atlas BuildUiAtlas() {
  Atlas atlas("ui", kPixelsPerUnit);
  atlas.Add("panel", DrawUiPanel());
  atlas.Add("panel_dark", DrawUiPanelDark());
  for (const ButtonColour colour : kButtonColours) atlas.Add("button_" + ButtonColourName(colour), DrawUiButton(colour));
  atlas.Add("bar_back", DrawBarBack());
  for (const BarFill fill : kBarFills) atlas.Add("bar_fill_" + BarFillName(fill), DrawBarFill(fill));
  atlas.Add("joystick_base", DrawJoystickBase());
  atlas.Add("joystick_knob", DrawJoystickKnob());
  atlas.Add("star_on", DrawStarBadge(true));
  atlas.Add("star_off", DrawStarBadge(false));
  // The plates are written out one by one, so a new SkillColour gets no plate until a line is
  // added here.
  atlas.Add("plate_red", DrawSkillPlate(SkillColour::Red));
  atlas.Add("plate_blue", DrawSkillPlate(SkillColour::Blue));
  atlas.Add("plate_green", DrawSkillPlate(SkillColour::Green));
  atlas.Add("light_rays", DrawLightRays());
  atlas.Add("new_label", DrawNewLabel());
  // Icon names go in without a prefix and share the atlas with names such as "panel" and "logo",
  // so a new icon must not reuse one of those.
  for (const UiIcon icon : kUiIcons) atlas.Add(UiIconName(icon), DrawUiIcon(icon));
  atlas.Add("arrow_left", DrawArrow(false));
  atlas.Add("arrow_right", DrawArrow(true));
  atlas.AddFrames("confetti", kConfettiPieces, DrawConfetti);
  atlas.Add("background_menu", DrawMenuBackground(), kPivotCentre, Gutter::Wrap);
  atlas.Add("frame_title", DrawTitleFrame());
  atlas.Add("logo", DrawLogo());
  atlas.Add("danger_edge", DrawDangerEdge());
  return atlas;
}

Atlas BuildBackgroundsAtlas() {
  Atlas atlas("backgrounds", kPixelsPerUnit);
  atlas.Add("menu_pattern", DrawMenuPattern(), kPivotCentre, Gutter::Wrap);
  return atlas;
}

Atlas BuildItemsAtlas() {
  Atlas atlas("items", kPixelsPerUnit);
  // Items use their bare names, while rarities and slots carry a prefix that keeps them apart from
  // the items.
  for (const Item item : kItems) atlas.Add(ItemName(item), DrawItemIcon(item));
  for (const Rarity rarity : kRarities) atlas.Add("rarity_" + RarityName(rarity), DrawRarityTile(rarity));
  for (const Slot slot : kSlots) atlas.Add("slot_" + SlotName(slot), DrawSlotIcon(slot));
  atlas.Add("slot_empty", DrawEmptySlot());
  atlas.Add("equipped_frame", DrawEquippedFrame());
  atlas.Add("new_dot", DrawNewDot());
  return atlas;
}

Atlas BuildShopAtlas() {
  Atlas atlas("shop", kPixelsPerUnit);
  for (const Treasure treasure : kTreasures) {
    const std::string name = TreasureName(treasure);
    atlas.AddFrames(name + "_idle", kTreasureIdleFrames, [treasure](int i) { return DrawTreasureIdle(treasure, i); });
    atlas.AddFrames(name + "_opening", kTreasureOpeningFrames, [treasure](int i) { return DrawTreasureOpening(treasure, i); });
  }
  for (int pack = 0; pack < kCoinPacks; ++pack) atlas.Add("coins_pack_" + std::to_string(pack), DrawCoinPack(pack));
  atlas.Add("shop_banner", DrawShopBanner());
  atlas.Add("treasure_panel", DrawTreasurePanel());
  atlas.Add("price_tag", DrawPriceTag());
  atlas.Add("remove_ads", DrawRemoveAds());
  return atlas;
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. The names given here repeat those the builders pass to their Atlas; keep each pair
// the same. Entries without a number take the default limit of 1024.
const std::vector<AtlasRecipe>& AllAtlases() {
  static const std::vector<AtlasRecipe> atlases = [] {
    std::vector<AtlasRecipe> list{{"demo", BuildDemoAtlas},
                                  {"heroes", BuildHeroesAtlas, 2048},
                                  {"enemies", BuildEnemiesAtlas, 2048},
                                  {"combat", BuildCombatAtlas, 2048},
                                  {"skills", BuildSkillsAtlas},
                                  {"ui", BuildUiAtlas, 2048},
                                  {"backgrounds", BuildBackgroundsAtlas},
                                  {"items", BuildItemsAtlas, 2048},
                                  {"shop", BuildShopAtlas, 2048}};
    // The world is captured by value because the stored function outlives the loop variable; a
    // reference would dangle.
    for (int world = 1; world <= kWorldCount; ++world) {
      list.push_back({WorldAtlasName(world), [world] { return BuildGroundAtlas(world); }, 2048});
    }
    return list;
  }();
  return atlases;
}

}  // namespace hb::art
