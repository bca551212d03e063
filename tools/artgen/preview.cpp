/*
 * Paints five mock phone screens of 1080x1920, taking sprites by name from baked atlases and
 * blending them onto one canvas. A stage wraps an atlas: it decodes the bytes once, looks up the
 * sprite's rectangle and places it by its pivot, either pixel for pixel or resampled with a scale,
 * a stretch or 9-slicing. Nothing keeps depth, so the order of the draw calls decides what covers
 * what: backgrounds come first, then plates, then the art on them. The world scene also serves as
 * the backdrop of the level-up and menu scenes. A name missing from its atlas ends the render with
 * an exception.
 */
#include "preview.hpp"

#include <algorithm>
#include <functional>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/noise.hpp"
#include "recipes/items.hpp"
#include "recipes/shop.hpp"
#include "recipes/ui_kit.hpp"

namespace hb::art {

namespace {

// Places sprites at one screen pixel per atlas pixel, without resampling. It keeps a reference to
// the atlas beside its own decoded copy of the pixels, so the atlas must outlive the stage.
class Stage {
 public:
  explicit Stage(const BakedAtlas& atlas) : atlas_(atlas), texture_(FromRgba8(atlas.rgba, atlas.width, atlas.height)) {}

  // The returned reference points into the atlas. Throwing here stops the render at the first
  // missing name, so a picture never comes back with a sprite silently left out.
  const SpriteRect& Rect(const std::string& name) const {
    const SpriteRect* r = atlas_.Find(name);
    if (r == nullptr) throw std::runtime_error("the preview needs sprite '" + name + "'");
    return *r;
  }

  // Draws a sprite with its pivot at `at` (screen pixels, y down).
  void Draw(Canvas& screen, const std::string& name, Vec2 at, float opacity = 1.0f) const {
    const SpriteRect& r = Rect(name);
    // The sprite is cut out into a canvas of its own because Canvas::Draw blends a whole canvas;
    // passing the texture itself would paint the entire atlas.
    Canvas sprite(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) sprite.At(x, y) = texture_.At(r.x + x, r.y + y);
    }
    const int left = static_cast<int>(at.x - r.pivot.x * static_cast<float>(r.width));
    // The pivot's y counts from the sprite's bottom while the screen's y runs down, hence the
    // flip. A sprite 100 high with pivot y 0 gets top = at.y - 100, so its bottom edge rests on
    // the point; with pivot y 1 it hangs below it.
    const int top = static_cast<int>(at.y - (1.0f - r.pivot.y) * static_cast<float>(r.height));
    screen.Draw(sprite, left, top, {.opacity = opacity});
  }

  // The shadow has to go first, or it would darken the character's feet instead of lying under
  // them.
  void Character(Canvas& screen, const std::string& name, Vec2 feet) const {
    Draw(screen, "shadow", feet + Vec2{0.0f, -2.0f}, 0.9f);
    Draw(screen, name, feet);
  }

 private:
  const BakedAtlas& atlas_;
  Canvas texture_;
};

// Bilinear sample of premultiplied pixels, transparent outside.
Pixel Sample(const Canvas& c, float x, float y) {
  // Pixel centres lie at half coordinates, so half a pixel comes off before splitting into index
  // and weight. An x of 3.5 gives index 3 and weight 0, exactly pixel 3; an x of 4.0 gives index 3
  // and weight 0.5, an even mix of pixels 3 and 4.
  const float fx = x - 0.5f;
  const float fy = y - 0.5f;
  // Flooring rather than casting keeps the weight between 0 and 1 for negative positions too:
  // -0.25 becomes index -1 with weight 0.75, where a cast would give index 0 and weight -0.25.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const Pixel top = c.Get(x0, y0) * (1.0f - tx) + c.Get(x0 + 1, y0) * tx;
  const Pixel bottom = c.Get(x0, y0 + 1) * (1.0f - tx) + c.Get(x0 + 1, y0 + 1) * tx;
  return top * (1.0f - ty) + bottom * ty;
}

// Sprites drawn at the camera's zoom: `scale` screen pixels per atlas pixel.
class ScaledStage {
 public:
  // Decodes the whole atlas into a canvas, so build one stage per atlas and reuse it for all the
  // draws of a scene. The atlas is held by reference and must outlive the stage.
  ScaledStage(const BakedAtlas& atlas, float scale)
      : atlas_(atlas), texture_(FromRgba8(atlas.rgba, atlas.width, atlas.height)), scale_(scale) {}

  const SpriteRect& Rect(const std::string& name) const {
    const SpriteRect* r = atlas_.Find(name);
    if (r == nullptr) throw std::runtime_error("the preview needs sprite '" + atlas_.name + "/" + name + "'");
    return *r;
  }

  // Draws a sprite with its pivot at `at` (screen pixels, y down), optionally stretched.
  void Draw(Canvas& screen, const std::string& name, Vec2 at, float opacity = 1.0f, Vec2 stretch = {1.0f, 1.0f}) const {
    const SpriteRect& r = Rect(name);
    // The drawn size in screen pixels, the stage's scale and the call's stretch multiplied
    // together. A sprite 100 wide at scale 1.3 and stretch 0.5 covers 65 pixels. Neither factor
    // may be zero, since the loop below divides by this size.
    const Vec2 size{static_cast<float>(r.width) * scale_ * stretch.x, static_cast<float>(r.height) * scale_ * stretch.y};
    const float left = at.x - r.pivot.x * size.x;
    const float top = at.y - (1.0f - r.pivot.y) * size.y;
    // The box is rounded outwards to take in partly touched pixels, then cut to the screen, so a
    // sprite may hang over any edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(screen.Width(), static_cast<int>(std::ceil(left + size.x)));
    const int y1 = std::min(screen.Height(), static_cast<int>(std::ceil(top + size.y)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Works backwards from each screen pixel's centre to a place in the sprite, which leaves
        // no holes when enlarging. With 100 atlas pixels drawn over 130, a centre 65 pixels from
        // the left edge reads u = 65 / 130 * 100 = 50.
        const float u = (static_cast<float>(x) + 0.5f - left) / size.x * static_cast<float>(r.width);
        const float v = (static_cast<float>(y) + 0.5f - top) / size.y * static_cast<float>(r.height);
        // Rounding the box outwards lets in pixels whose centre is just outside the sprite. With
        // left at 10.7 the loop starts at 10, whose centre 10.5 gives a negative u and is skipped.
        if (u < 0.0f || v < 0.0f || u > static_cast<float>(r.width) || v > static_cast<float>(r.height)) continue;
        // Clamp inside the sprite so neighbours in the atlas never bleed in.
        const float su = std::clamp(u, 0.5f, static_cast<float>(r.width) - 0.5f) + static_cast<float>(r.x);
        // The rectangle's offset is added after the clamp, so the limits are those of this sprite
        // and not of the atlas. The clamp needs a sprite at least one pixel wide and high, or its
        // lower limit would exceed the upper.
        const float sv = std::clamp(v, 0.5f, static_cast<float>(r.height) - 0.5f) + static_cast<float>(r.y);
        const Pixel p = Sample(texture_, su, sv) * opacity;
        if (p.a <= 0.0f) continue;
        screen.At(x, y) = Over(p, screen.At(x, y));
      }
    }
  }

  // Draws a sprite 9-sliced into a `size` box centred on `at`: the `border` pixels of each edge
  // keep their size, the middle stretches, as the game's sliced images do.
  void DrawSliced(Canvas& screen, const std::string& name, Vec2 at, Vec2 size, float border, float opacity = 1.0f) const {
    // The stage's scale plays no part here: the size is given in screen pixels, and the border is
    // the same number of pixels on the screen and in the texture.
    const SpriteRect& r = Rect(name);
    const float left = at.x - size.x * 0.5f;
    const float top = at.y - size.y * 0.5f;
    // Turns a distance along the drawn box into one along the texture, for either axis. With
    // border 20, a box of 200 and a texture of 60, 10 stays 10, 190 becomes 60 - 10 = 50, and 100
    // becomes 20 + 80 / 160 * 20 = 30.
    const auto source = [border](float along, float length, float texture) {
      if (along < border) return along;
      if (length - along < border) return texture - (length - along);
      // The floor of 1 on the divisor avoids dividing by zero when the two borders fill the whole
      // length and no middle is left.
      return border + (along - border) / std::max(length - 2.0f * border, 1.0f) * (texture - 2.0f * border);
    };
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(screen.Width(), static_cast<int>(std::ceil(left + size.x)));
    const int y1 = std::min(screen.Height(), static_cast<int>(std::ceil(top + size.y)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float u = source(static_cast<float>(x) + 0.5f - left, size.x, static_cast<float>(r.width));
        const float v = source(static_cast<float>(y) + 0.5f - top, size.y, static_cast<float>(r.height));
        if (u < 0.0f || v < 0.0f || u > static_cast<float>(r.width) || v > static_cast<float>(r.height)) continue;
        const float su = std::clamp(u, 0.5f, static_cast<float>(r.width) - 0.5f) + static_cast<float>(r.x);
        const float sv = std::clamp(v, 0.5f, static_cast<float>(r.height) - 0.5f) + static_cast<float>(r.y);
        const Pixel p = Sample(texture_, su, sv) * opacity;
        if (p.a <= 0.0f) continue;
        screen.At(x, y) = Over(p, screen.At(x, y));
      }
    }
  }

  float Scale() const { return scale_; }

 private:
  const BakedAtlas& atlas_;
  Canvas texture_;
  float scale_;
};

}  // namespace

Canvas RenderDemoPreview(const BakedAtlas& demo) {
  const Stage stage(demo);
  Canvas screen(1080, 1920);

  // The loops step by the tile's own size, so the cells touch. The last column and row may run
  // past the screen, where Canvas::Draw cuts them off.
  const SpriteRect& tile = stage.Rect("ground_tile");
  for (int y = 0; y < screen.Height(); y += tile.height) {
    for (int x = 0; x < screen.Width(); x += tile.width) {
      // The point handed over is the middle of the cell, which suits a tile whose pivot is its
      // centre; another pivot would shift the whole floor.
      stage.Draw(screen, "ground_tile", {static_cast<float>(x + tile.width / 2), static_cast<float>(y + tile.height / 2)});
    }
  }

  stage.Draw(screen, "zone", {540.0f, 1060.0f});
  for (int i = 0; i < 4; ++i) stage.Character(screen, "hero_idle_" + std::to_string(i), {200.0f + 140.0f * static_cast<float>(i), 330.0f});
  for (int i = 0; i < 6; ++i) stage.Character(screen, "hero_walk_" + std::to_string(i), {130.0f + 150.0f * static_cast<float>(i), 520.0f});
  for (int i = 0; i < 8; ++i) stage.Draw(screen, "coin_" + std::to_string(i), {120.0f + 120.0f * static_cast<float>(i), 660.0f});

  // Props and hero are painted from the top of the screen down, so whoever stands lower covers
  // those behind. The hero at y 1080 comes after the barrel at 960.
  stage.Character(screen, "crate", {180.0f, 900.0f});
  stage.Character(screen, "crate", {290.0f, 930.0f});
  stage.Character(screen, "barrel", {860.0f, 900.0f});
  stage.Character(screen, "barrel", {940.0f, 960.0f});
  stage.Character(screen, "hero_walk_1", {540.0f, 1080.0f});
  for (int i = 0; i < 5; ++i) {
    // A trail fading to the left: each spark sits 28 pixels further left and 4 lower, and opacity
    // falls by 0.18 a step, from 1.0 for the first to 0.28 for the fifth.
    stage.Draw(screen, "spark", {470.0f - 28.0f * static_cast<float>(i), 1050.0f + 4.0f * static_cast<float>(i)}, 1.0f - 0.18f * static_cast<float>(i));
  }
  stage.Draw(screen, "coin_2", {700.0f, 1200.0f});
  stage.Draw(screen, "coin_5", {380.0f, 1230.0f});

  // The button shares the panel's position and must follow it, or the panel would be painted over
  // it.
  stage.Draw(screen, "panel", {540.0f, 1600.0f});
  stage.Draw(screen, "button", {540.0f, 1600.0f});
  stage.Draw(screen, "button_orange", {540.0f, 1790.0f});
  return screen;
}

Canvas RenderWorldPreview(const BakedAtlas& ground, const RunAtlases& run, int world) {
  // About 7.4 world units of half-height, inside the run camera's range.
  constexpr float kZoom = 1.3f;
  // One stage per atlas, all at the same zoom, so sprites from different atlases keep their
  // relative sizes.
  const ScaledStage floor(ground, kZoom);
  const ScaledStage heroStage(run.heroes, kZoom);
  const ScaledStage crowd(run.enemies, kZoom);
  const ScaledStage props(run.demo, kZoom);
  const ScaledStage combat(run.combat, kZoom);
  Canvas screen(1080, 1920);

  // The ground: tiles picked at random, as the game recycles them around the hero.
  std::vector<std::string> tiles;
  // Counts tiles up from 0 and stops at the first missing number: with tile_0, tile_1 and tile_3
  // in the atlas, only the first two are used.
  for (int i = 0; ground.Find("tile_" + std::to_string(i)) != nullptr; ++i) tiles.push_back("tile_" + std::to_string(i));
  if (tiles.empty()) throw std::runtime_error("the preview needs tiles in '" + ground.name + "'");
  // One step serves both axes and comes from the first tile's width, so the tiles must be square
  // and of equal size. A tile of 256 pixels gives a step of 332.8 on screen.
  const float tile = static_cast<float>(floor.Rect(tiles.front()).width) * kZoom;
  // The seed depends on the world number alone, not on the clock, so previews of one world can be
  // compared from one bake to the next.
  Rng rng(static_cast<std::uint64_t>(world) * 977u);
  // Starting a fraction of a tile outside the screen shows cut tiles at the top and left edges,
  // and with them seams that don't line up with the screen's border.
  for (float y = -tile * 0.3f; y < 1920.0f; y += tile) {
    for (float x = -tile * 0.2f; x < 1080.0f; x += tile) {
      floor.Draw(screen, tiles[static_cast<std::size_t>(rng.Between(0, static_cast<int>(tiles.size()) - 1))], {x + tile * 0.5f, y + tile * 0.5f});
    }
  }

  // A character: shadow sized to it, then the sprite.
  const auto place = [&](const ScaledStage& stage, const std::string& name, Vec2 feet, float shadowWidth, float lift = 0.0f) {
    props.Draw(screen, "shadow", feet + Vec2{0.0f, 2.0f}, 0.8f, {shadowWidth / 96.0f, shadowWidth / 96.0f});
    stage.Draw(screen, name, feet + Vec2{0.0f, -lift});
  };

  static const char* const kHeroes[] = {"knight", "ranger", "berserker"};
  // Worlds count from 1, and a 0 would index before the array. World 1 gives the knight with the
  // ranger as the other hero, world 2 the ranger with the berserker, and world 3 the berserker
  // with the knight.
  const std::string hero = kHeroes[(world - 1) % 3];
  const std::string other = kHeroes[world % 3];

  struct Guest {
    const char* name;
    float shadow;
  };
  // Spot::who indexes this table, so its order must be kept in step with the numbers in the spots.
  // The shadow widths are given before the zoom, which is multiplied in when the creature is
  // queued.
  static const Guest kCrowd[] = {{"slime", 70.0f}, {"bat", 44.0f}, {"skeleton", 62.0f}, {"golem", 130.0f},
                                 {"armored_beetle", 110.0f}, {"spitter", 60.0f}, {"ogre", 170.0f}};
  // One creature to place. Its sprite name is joined from the table's name, the action and the
  // frame: who 6, "movement" and 1 become "ogre_movement_1", which must exist in the enemies
  // atlas.
  struct Spot {
    Vec2 feet;
    int who;
    const char* action;
    int frame;
  };
  // A ring of creatures closing in, the big ones further out; sorted by height on screen below.
  std::vector<Spot> spots{
      {{180.0f, 520.0f}, 6, "movement", 1}, {{880.0f, 640.0f}, 3, "movement", 3}, {{300.0f, 760.0f}, 2, "movement", 0},
      {{760.0f, 820.0f}, 5, "idle", 2},     {{140.0f, 980.0f}, 4, "movement", 4}, {{930.0f, 1010.0f}, 0, "movement", 2},
      {{340.0f, 1200.0f}, 1, "movement", 1}, {{780.0f, 1190.0f}, 0, "damaged", 0}, {{250.0f, 1400.0f}, 2, "movement", 3},
      {{880.0f, 1380.0f}, 4, "movement", 1}, {{560.0f, 1560.0f}, 0, "death", 2}, {{620.0f, 700.0f}, 1, "idle", 0},
      {{160.0f, 1650.0f}, 5, "movement", 4}, {{900.0f, 1700.0f}, 2, "damaged", 1}, {{480.0f, 520.0f}, 0, "movement", 4},
      {{640.0f, 1420.0f}, 1, "movement", 3},
  };
  // A postponed draw and the screen height of the feet it belongs to. Everything that stands on
  // the ground is queued this way, so that creatures, chests and heroes from different atlases can
  // be sorted together.
  struct Drawn {
    float y;
    std::function<void()> draw;
  };
  // Skill effects and pickups lie on the ground, under everyone's feet.
  const Vec2 heroFeet{540.0f, 1040.0f};
  // The remainder picks one of eight frames numbered 0 to 7, so different worlds can show
  // different moments of the light.
  combat.Draw(screen, "light_idle_" + std::to_string(world % 8), heroFeet);
  combat.Draw(screen, "axe_aoe_idle_2", heroFeet);
  struct Pickup {
    const char* name;
    Vec2 at;
  };
  static const Pickup kPickups[] = {
      {"star_green_idle_0", {630.0f, 900.0f}},  {"star_green_idle_3", {780.0f, 880.0f}},  {"star_blue_idle_1", {440.0f, 1270.0f}},
      {"star_purple_idle_2", {560.0f, 1300.0f}}, {"star_gold_idle_4", {830.0f, 1540.0f}}, {"star_green_idle_5", {300.0f, 1560.0f}},
      {"star_blue_idle_4", {470.0f, 880.0f}},   {"coin_idle_0", {690.0f, 1280.0f}},      {"coin_idle_2", {260.0f, 880.0f}},
      {"coin_idle_4", {960.0f, 1220.0f}},       {"heart_idle_1", {540.0f, 1440.0f}},     {"bomb_idle_0", {120.0f, 1180.0f}},
  };
  // Pickups skip the queue and get no shadow; painted now, they end up beneath whatever stands on
  // them.
  for (const Pickup& p : kPickups) combat.Draw(screen, p.name, p.at);

  std::vector<Drawn> order;
  // The height is written twice, once as the sort key and once in the position. Change both
  // together, or the chest will be painted at the wrong depth.
  order.push_back({1650.0f, [&] { place(combat, "chest_idle_1", {680.0f, 1650.0f}, 100.0f * kZoom); }});
  order.push_back({1300.0f, [&] { place(combat, "chest_emptydestroyed_0", {120.0f, 1300.0f}, 100.0f * kZoom); }});
  for (const Spot& s : spots) {
    const Guest& g = kCrowd[s.who];
    const std::string name = std::string(g.name) + "_" + s.action + "_" + std::to_string(s.frame);
    // The name, spot and guest are captured by value because they belong to this turn of the loop,
    // while the draw runs only after the sort. Stage and helper are captured by reference, as they
    // live until the function returns.
    order.push_back({s.feet.y, [&, name, s, g] { place(crowd, name, s.feet, g.shadow * kZoom); }});
  }
  order.push_back({1040.0f, [&] { place(heroStage, hero + "_attack_3", {540.0f, 1040.0f}, 80.0f * kZoom); }});
  order.push_back({1100.0f, [&] { place(crowd, "dog_movement_2", {420.0f, 1100.0f}, 60.0f * kZoom); }});
  order.push_back({1760.0f, [&] { place(heroStage, other + "_movement_1", {420.0f, 1760.0f}, 70.0f * kZoom); }});
  // Painting from the smallest y to the largest puts nearer figures over farther ones. The stable
  // sort keeps queue order on a tie: the ogre and a slime both stand at y 520, and the slime,
  // listed later, is painted second.
  std::stable_sort(order.begin(), order.end(), [](const Drawn& a, const Drawn& b) { return a.y < b.y; });
  for (const Drawn& d : order) d.draw();

  // What the hero throws, in the air round him.
  combat.Draw(screen, "hatchet", {720.0f, 940.0f});
  combat.Draw(screen, "hatchet", {380.0f, 930.0f});
  combat.Draw(screen, "pizza", {680.0f, 1150.0f});
  combat.Draw(screen, "pizza", {330.0f, 1080.0f});

  // Menu art along the top: the world badge and the heroes' portraits.
  floor.Draw(screen, "icon", {130.0f, 140.0f}, 1.0f, {0.66f, 0.66f});
  for (int i = 0; i < 3; ++i) heroStage.Draw(screen, std::string(kHeroes[i]) + "_portrait", {360.0f + 140.0f * static_cast<float>(i), 150.0f}, 1.0f, {0.62f, 0.62f});
  return screen;
}

Canvas RenderLevelUpPreview(const BakedAtlas& skills, const BakedAtlas& ground, const RunAtlases& run) {
  Canvas screen = RenderWorldPreview(ground, run, 1);
  // The run dims behind the choice.
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      Pixel& p = screen.At(x, y);
      // The canvas holds premultiplied pixels, so the dark tint is premultiplied before blending.
      // At an opacity of 0.62 it leaves 38 percent of the run's colour showing.
      p = Over(Premultiply(Color::Hex(0x0d0a1a, 0.62f)), p);
    }
  }
  // Interface art is drawn at scale 1, unlike the zoomed run behind it, so the stretch factors
  // below are the full screen scale.
  const ScaledStage ui(run.demo, 1.0f);
  const ScaledStage icons(skills, 1.0f);
  // Three cards to pick from, an icon on each.
  static const char* const kOffered[] = {"flying_hatchet", "vitality", "magnet"};
  for (int i = 0; i < 3; ++i) {
    // The cards' centres come out at y 560, 860 and 1160; the icon and button are offset from them
    // and so move along with their card.
    const Vec2 at{540.0f, 560.0f + 300.0f * static_cast<float>(i)};
    ui.Draw(screen, "panel", at, 1.0f, {2.2f, 1.3f});
    icons.Draw(screen, kOffered[i], at + Vec2{-300.0f, 0.0f}, 1.0f, {1.4f, 1.4f});
    ui.Draw(screen, "button", at + Vec2{130.0f, 0.0f}, 1.0f, {1.1f, 1.1f});
  }
  // Every skill's icon, as the screen lists the ones taken.
  std::vector<std::string> names;
  // Takes each rectangle in atlas order, so the skills atlas should hold nothing but icons:
  // anything else baked into it would show up in this list.
  for (const SpriteRect& r : skills.rects) names.push_back(r.name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const float col = static_cast<float>(i % 7);
    const float row = static_cast<float>(i / 7);
    // Seven icons to a row: index 9 is column 2 of row 1, at (400, 1630). Rows are centred at y
    // 1480, 1630 and 1780; a fourth at 1930 would be centred below the screen, so 21 icons fit.
    icons.Draw(screen, names[i], {120.0f + 140.0f * col, 1480.0f + 150.0f * row});
  }
  return screen;
}

Canvas RenderMenuPreview(const BakedAtlas& ui, const BakedAtlas& skills, const BakedAtlas& ground, const RunAtlases& run) {
  const ScaledStage kit(ui, 1.0f);
  const ScaledStage icons(skills, 1.0f);
  const float panel = static_cast<float>(kPanelBorder);
  const float button = static_cast<float>(kButtonBorder);
  const float bar = static_cast<float>(kBarBorder);
  const float title = static_cast<float>(kTitleBorder);

  // The top half: a run with its HUD. The run's picture, then the plates and bars over it.
  Canvas screen = RenderWorldPreview(ground, run, 2);
  kit.DrawSliced(screen, "panel_dark", {540.0f, 92.0f}, {1040.0f, 150.0f}, panel);
  kit.DrawSliced(screen, "bar_back", {380.0f, 60.0f}, {600.0f, 44.0f}, bar);
  // A fill has to start where its back starts, so a change of length also moves its centre. The
  // back spans 80 to 680 and the fill 80 to 500, a bar 70 percent full.
  kit.DrawSliced(screen, "bar_fill_blue", {290.0f, 60.0f}, {420.0f, 44.0f}, bar);
  kit.Draw(screen, "icon_exp", {72.0f, 60.0f}, 1.0f, {0.8f, 0.8f});
  kit.Draw(screen, "icon_skull", {90.0f, 128.0f}, 1.0f, {0.55f, 0.55f});
  kit.Draw(screen, "icon_clock", {380.0f, 128.0f}, 1.0f, {0.55f, 0.55f});
  kit.Draw(screen, "icon_coin", {700.0f, 128.0f}, 1.0f, {0.55f, 0.55f});
  // A smaller border keeps fewer texture pixels unstretched at each edge; it does not shrink the
  // corner art itself.
  kit.DrawSliced(screen, "button_blue", {960.0f, 92.0f}, {120.0f, 110.0f}, button * 0.8f);
  kit.Draw(screen, "icon_pause", {960.0f, 86.0f}, 1.0f, {0.7f, 0.7f});
  // The hero's health under his feet, the joystick under the thumb.
  kit.DrawSliced(screen, "bar_back", {540.0f, 1090.0f}, {120.0f, 26.0f}, bar * 0.55f);
  kit.DrawSliced(screen, "bar_fill_red", {525.0f, 1090.0f}, {90.0f, 26.0f}, bar * 0.55f);
  kit.Draw(screen, "joystick_base", {540.0f, 1640.0f}, 1.0f, {1.3f, 1.3f});
  kit.Draw(screen, "joystick_knob", {585.0f, 1610.0f}, 1.0f, {1.1f, 1.1f});
  kit.Draw(screen, "wifi_off", {1010.0f, 220.0f}, 1.0f, {0.6f, 0.6f});

  // The bottom half: a result dialog over the menu background.
  const SpriteRect& tile = kit.Rect("background_menu");
  // The backdrop is laid over the finished run from y 1000 down, so the dialog's pieces have to be
  // drawn after this loop.
  for (int y = 1000; y < screen.Height(); y += tile.height) {
    for (int x = 0; x < screen.Width(); x += tile.width) {
      kit.Draw(screen, "background_menu", {static_cast<float>(x + tile.width / 2), static_cast<float>(y + tile.height / 2)});
    }
  }
  kit.DrawSliced(screen, "panel", {540.0f, 1470.0f}, {900.0f, 760.0f}, panel);
  kit.Draw(screen, "light_rays", {540.0f, 1280.0f}, 0.9f, {1.5f, 1.5f});
  kit.DrawSliced(screen, "frame_title", {540.0f, 1110.0f}, {760.0f, 140.0f}, title);
  for (int i = 0; i < 3; ++i) {
    const float x = 400.0f + 140.0f * static_cast<float>(i);
    // The first two stars are lit and the third is not; the middle one sits 20 pixels higher,
    // which makes an arc of the row.
    kit.Draw(screen, i < 2 ? "star_on" : "star_off", {x, i == 1 ? 1240.0f : 1260.0f}, 1.0f, {1.6f, 1.6f});
  }
  static const char* const kPlates[] = {"plate_red", "plate_blue", "plate_green"};
  static const char* const kOnPlates[] = {"flying_pizza", "armor", "magnet"};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{300.0f + 240.0f * static_cast<float>(i), 1420.0f};
    kit.Draw(screen, kPlates[i], at);
    // Plates and icons are paired by index, so both lists need the same length. The icon comes
    // from the skills atlas, the plate from the interface one.
    icons.Draw(screen, kOnPlates[i], at + Vec2{0.0f, -2.0f});
  }
  kit.Draw(screen, "new_label", {840.0f, 1340.0f}, 1.0f, {1.2f, 1.2f});
  kit.DrawSliced(screen, "button_green", {400.0f, 1620.0f}, {420.0f, 150.0f}, button);
  kit.Draw(screen, "icon_play", {400.0f, 1612.0f});
  kit.DrawSliced(screen, "button_orange", {780.0f, 1620.0f}, {260.0f, 150.0f}, button);
  kit.Draw(screen, "icon_video", {780.0f, 1612.0f});
  kit.DrawSliced(screen, "button_red", {260.0f, 1760.0f}, {300.0f, 110.0f}, button);
  kit.DrawSliced(screen, "button_blue", {540.0f, 1760.0f}, {200.0f, 110.0f}, button);
  kit.Draw(screen, "icon_plus", {540.0f, 1754.0f}, 1.0f, {0.8f, 0.8f});
  kit.DrawSliced(screen, "button_grey", {820.0f, 1760.0f}, {300.0f, 110.0f}, button);
  kit.Draw(screen, "icon_lock", {820.0f, 1754.0f}, 1.0f, {0.8f, 0.8f});
  kit.Draw(screen, "icon_heart", {230.0f, 1760.0f}, 1.0f, {0.8f, 0.8f});
  kit.Draw(screen, "arrow_left", {50.0f, 1420.0f});
  kit.Draw(screen, "arrow_right", {1030.0f, 1420.0f});
  Rng rng(2718u);
  for (int i = 0; i < 30; ++i) {
    // Cycles through the confetti sprites and scatters them over the top of the dialog. Values in
    // braces are evaluated left to right, so each piece takes its x from the generator before its
    // y, and the fixed seed's sequence is used in a set order.
    kit.Draw(screen, "confetti_" + std::to_string(i % kConfettiPieces), {rng.Range(40.0f, 1040.0f), rng.Range(1020.0f, 1300.0f)});
  }
  return screen;
}

namespace {

// One inventory tile as the hero screen stacks it: the rarity, the piece, its slot mark in the top-left
// corner, then the equipped frame and the new dot when they apply. `scale` is the tile's size on screen.
struct TileLook {
  // This is a complete sprite name, whereas the rarity and slot below are only endings, joined to
  // "rarity_" and "slot_" when the tile is drawn.
  std::string item;
  std::string rarity;
  std::string slot;
  bool equipped = false;
  bool fresh = false;
};

// The menu screens' backdrop repeated over the whole screen.
void TileMenuBackground(const ScaledStage& kit, Canvas& screen) {
  // The step is the tile's size in the atlas, so the stage must have scale 1; a larger scale would
  // overlap the tiles and a smaller one would leave gaps.
  const SpriteRect& tile = kit.Rect("background_menu");
  for (int y = 0; y < screen.Height(); y += tile.height) {
    for (int x = 0; x < screen.Width(); x += tile.width) {
      kit.Draw(screen, "background_menu", {static_cast<float>(x + tile.width / 2), static_cast<float>(y + tile.height / 2)});
    }
  }
}

// Layers run from back to front. Offsets are multiplied by the scale so that the marks keep their
// place on the tile: at 0.88 the slot mark sits 52.8 pixels left of and above the centre instead
// of 60.
void DrawItemTile(const ScaledStage& items, Canvas& screen, const TileLook& look, Vec2 at, float scale) {
  const Vec2 size{scale, scale};
  items.Draw(screen, "rarity_" + look.rarity, at, 1.0f, size);
  items.Draw(screen, look.item, at + Vec2{0.0f, -2.0f} * scale, 1.0f, size);
  items.Draw(screen, "slot_" + look.slot, at + Vec2{-60.0f, -60.0f} * scale, 1.0f, size * 0.85f);
  if (look.equipped) items.Draw(screen, "equipped_frame", at, 1.0f, size);
  if (look.fresh) items.Draw(screen, "new_dot", at + Vec2{70.0f, -70.0f} * scale, 1.0f, size);
}

void DrawEmptyTile(const ScaledStage& items, Canvas& screen, const std::string& slot, Vec2 at, float scale, bool fresh) {
  items.Draw(screen, "slot_empty", at, 1.0f, {scale, scale});
  // A faint, enlarged slot mark in the middle hints at what belongs here. Without a slot name the
  // tile stays plain, which is what the bag's free places need.
  if (!slot.empty()) items.Draw(screen, "slot_" + slot, at, 0.55f, Vec2{1.5f, 1.5f} * scale);
  if (fresh) items.Draw(screen, "new_dot", at + Vec2{70.0f, -70.0f} * scale, 1.0f, {scale, scale});
}

}  // namespace

Canvas RenderItemsPreview(const BakedAtlas& items, const BakedAtlas& ui, const BakedAtlas& heroes) {
  const ScaledStage kit(ui, 1.0f);
  const ScaledStage gear(items, 1.0f);
  const ScaledStage portraits(heroes, 1.0f);
  Canvas screen(1080, 1920);
  TileMenuBackground(kit, screen);
  kit.DrawSliced(screen, "frame_title", {540.0f, 110.0f}, {720.0f, 140.0f}, static_cast<float>(kTitleBorder));

  // What every piece looks like in the grid: rarities by turns, the worn ones framed, a few new.
  std::vector<TileLook> looks;
  for (std::size_t i = 0; i < std::size(kItems); ++i) {
    const Item item = kItems[i];
    // Steps two rarities per piece, and i / 5 adds one more at each new row of five, which varies
    // the pattern between rows. Before the remainder, index 4 gives 8 and index 5 gives 11; the
    // remainder keeps the result inside the list.
    const Rarity rarity = kRarities[(i * 2 + i / 5) % std::size(kRarities)];
    // No piece is worn yet; the slots loop sets that later. The new mark goes to indexes 4, 10, 16
    // and so on, plus 9.
    looks.push_back({ItemName(item), RarityName(rarity), SlotName(SlotOf(item)), false, i % 6 == 4 || i == 9});
  }
  // Returns a reference into the list, not a copy, so that a mark set through it is still there
  // when the bag is drawn. The list must not grow while such a reference is in use.
  const auto find = [&looks](const std::string& name) -> TileLook& {
    for (TileLook& look : looks) {
      if (look.item == name) return look;
    }
    throw std::runtime_error("the preview needs item '" + name + "'");
  };

  // The hero between his slots: head, torso and legs on the left, weapon, accessory and feet on the right.
  kit.DrawSliced(screen, "panel_dark", {540.0f, 530.0f}, {1020.0f, 640.0f}, static_cast<float>(kPanelBorder));
  kit.Draw(screen, "light_rays", {540.0f, 520.0f}, 0.6f, {1.6f, 1.6f});
  portraits.Draw(screen, "knight_portrait", {540.0f, 500.0f}, 1.0f, {2.2f, 2.2f});
  // His health and might under the portrait, as the screen shows them with what he wears.
  const float bar = static_cast<float>(kBarBorder);
  kit.DrawSliced(screen, "bar_back", {560.0f, 720.0f}, {300.0f, 40.0f}, bar);
  // Both fills share their back's left edge at x 410. This one ends at 650 of 710, 80 percent
  // full; the yellow one below ends at 600, about 63 percent.
  kit.DrawSliced(screen, "bar_fill_red", {530.0f, 720.0f}, {240.0f, 40.0f}, bar);
  kit.Draw(screen, "icon_heart", {390.0f, 720.0f}, 1.0f, {0.6f, 0.6f});
  kit.DrawSliced(screen, "bar_back", {560.0f, 780.0f}, {300.0f, 40.0f}, bar);
  kit.DrawSliced(screen, "bar_fill_yellow", {505.0f, 780.0f}, {190.0f, 40.0f}, bar);
  kit.Draw(screen, "icon_exp", {390.0f, 780.0f}, 1.0f, {0.6f, 0.6f});
  struct Worn {
    const char* slot;
    const char* item;  // nothing worn when empty
    Vec2 at;
  };
  static const Worn kWorn[] = {{"head", "iron_helmet", {170.0f, 330.0f}},  {"torso", "holy_tunic", {170.0f, 530.0f}},
                               {"legs", "", {170.0f, 730.0f}},              {"weapon", "great_axe", {910.0f, 330.0f}},
                               {"accessory", "", {910.0f, 530.0f}},         {"feet", "winged_sandals", {910.0f, 730.0f}}};
  // Has to run before the bag is drawn, because it also marks the worn pieces that the bag then
  // frames.
  for (const Worn& w : kWorn) {
    if (*w.item == '\0') {
      DrawEmptyTile(gear, screen, w.slot, w.at, 0.95f, std::string(w.slot) == "legs");
      continue;
    }
    TileLook& look = find(w.item);
    look.equipped = true;
    // The copy drops the frame and the dot for the tile beside the hero, while the entry in the
    // list keeps them for the bag.
    TileLook worn = look;
    worn.equipped = false;
    worn.fresh = false;
    DrawItemTile(gear, screen, worn, w.at, 0.95f);
  }

  // The bag: five to a row, the free places left empty.
  kit.DrawSliced(screen, "panel", {540.0f, 1300.0f}, {1040.0f, 840.0f}, static_cast<float>(kPanelBorder));
  constexpr int kColumns = 5;
  constexpr int kRows = 4;
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Subtracting 2 centres the five columns on x 540, from 156 to 924. Place 7 is column 2 of row
    // 1, at (540, 1202).
    const Vec2 at{540.0f + 192.0f * static_cast<float>(i % kColumns - 2), 1006.0f + 196.0f * static_cast<float>(i / kColumns)};
    // The grid has 20 places: fewer pieces leave plain tiles at the end, and pieces past the
    // twentieth are not drawn.
    if (i < static_cast<int>(looks.size())) {
      DrawItemTile(gear, screen, looks[static_cast<std::size_t>(i)], at, 0.88f);
    } else {
      DrawEmptyTile(gear, screen, "", at, 0.88f, false);
    }
  }
  kit.DrawSliced(screen, "button_orange", {290.0f, 1850.0f}, {400.0f, 120.0f}, static_cast<float>(kButtonBorder));
  kit.DrawSliced(screen, "button_green", {790.0f, 1850.0f}, {400.0f, 120.0f}, static_cast<float>(kButtonBorder));
  kit.Draw(screen, "arrow_left", {60.0f, 530.0f}, 1.0f, {0.7f, 0.7f});
  kit.Draw(screen, "arrow_right", {1020.0f, 530.0f}, 1.0f, {0.7f, 0.7f});
  return screen;
}

Canvas RenderShopPreview(const BakedAtlas& shop, const BakedAtlas& ui) {
  const ScaledStage kit(ui, 1.0f);
  const ScaledStage art(shop, 1.0f);
  Canvas screen(1080, 1920);
  TileMenuBackground(kit, screen);
  art.Draw(screen, "shop_banner", {540.0f, 130.0f}, 1.0f, {1.1f, 1.1f});

  // The two treasure offers, the chest on the glow of its card and the price on the plate below.
  const Vec2 cards[] = {{282.0f, 610.0f}, {798.0f, 610.0f}};
  for (const Treasure treasure : kTreasures) {
    // The small treasure takes the left card and any other the right one, so a third kind would
    // need a card of its own.
    const Vec2 at = cards[treasure == Treasure::Small ? 0 : 1];
    art.Draw(screen, "treasure_panel", at, 1.0f, {1.08f, 1.0f});
    kit.Draw(screen, "light_rays", at + Vec2{0.0f, -90.0f}, 0.5f, {1.6f, 1.6f});
    // Brings chests of different sizes to the same 420 pixels on screen: a size of 300 is enlarged
    // 1.4 times, a size of 600 shrunk to 0.7.
    const float grow = 420.0f / static_cast<float>(TreasureSize(treasure));
    art.Draw(screen, TreasureName(treasure) + "_idle_0", at + Vec2{0.0f, -70.0f}, 1.0f, {grow, grow});
    art.Draw(screen, "price_tag", at + Vec2{0.0f, 215.0f}, 1.0f, {1.5f, 1.5f});
    kit.Draw(screen, "icon_coin", at + Vec2{-105.0f, 215.0f}, 1.0f, {0.8f, 0.8f});
  }

  // The coin packs, each on a dark plate with its price tag, and the "no ads" badge on its own plate.
  kit.DrawSliced(screen, "panel_dark", {540.0f, 1160.0f}, {1040.0f, 300.0f}, static_cast<float>(kPanelBorder));
  for (int pack = 0; pack < kCoinPacks; ++pack) {
    // Packs stand 202 pixels apart from x 135, so four of them reach 741 and the badge at 945
    // takes the next place. A fifth pack would land on the badge.
    const Vec2 at{135.0f + 202.0f * static_cast<float>(pack), 1130.0f};
    kit.Draw(screen, "light_rays", at, 0.35f);
    art.Draw(screen, "coins_pack_" + std::to_string(pack), at, 1.0f, {0.85f, 0.85f});
    art.Draw(screen, "price_tag", at + Vec2{0.0f, 112.0f}, 1.0f, {0.8f, 0.8f});
  }
  art.Draw(screen, "remove_ads", {945.0f, 1130.0f}, 1.0f, {0.8f, 0.8f});
  art.Draw(screen, "price_tag", {945.0f, 1242.0f}, 1.0f, {0.8f, 0.8f});

  // Both openings frame by frame, as they play when a chest is bought.
  for (const Treasure treasure : kTreasures) {
    const float y = treasure == Treasure::Small ? 1480.0f : 1730.0f;
    kit.DrawSliced(screen, "panel_dark", {540.0f, y}, {1060.0f, 230.0f}, static_cast<float>(kPanelBorder), 0.8f);
    const float scale = 160.0f / static_cast<float>(TreasureSize(treasure));
    for (int i = 0; i < kTreasureOpeningFrames; ++i) {
      // Frames are 133 pixels apart: the eighth is centred at x 1005, and a ninth at 1138 would
      // fall off the screen. The 160-pixel scale makes neighbours overlap a little, the later
      // frame on top.
      art.Draw(screen, TreasureName(treasure) + "_opening_" + std::to_string(i), {74.0f + 133.0f * static_cast<float>(i), y + 4.0f}, 1.0f, {scale * 1.0f, scale * 1.0f});
    }
  }
  return screen;
}

}  // namespace hb::art
