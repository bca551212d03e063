#include "preview.hpp"

#include <stdexcept>

namespace hb::art {

namespace {

class Stage {
 public:
  explicit Stage(const BakedAtlas& atlas) : atlas_(atlas), texture_(FromRgba8(atlas.rgba, atlas.width, atlas.height)) {}

  const SpriteRect& Rect(const std::string& name) const {
    const SpriteRect* r = atlas_.Find(name);
    if (r == nullptr) throw std::runtime_error("the preview needs sprite '" + name + "'");
    return *r;
  }

  // Draws a sprite with its pivot at `at` (screen pixels, y down).
  void Draw(Canvas& screen, const std::string& name, Vec2 at, float opacity = 1.0f) const {
    const SpriteRect& r = Rect(name);
    Canvas sprite(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) sprite.At(x, y) = texture_.At(r.x + x, r.y + y);
    }
    const int left = static_cast<int>(at.x - r.pivot.x * static_cast<float>(r.width));
    const int top = static_cast<int>(at.y - (1.0f - r.pivot.y) * static_cast<float>(r.height));
    screen.Draw(sprite, left, top, {.opacity = opacity});
  }

  void Character(Canvas& screen, const std::string& name, Vec2 feet) const {
    Draw(screen, "shadow", feet + Vec2{0.0f, -2.0f}, 0.9f);
    Draw(screen, name, feet);
  }

 private:
  const BakedAtlas& atlas_;
  Canvas texture_;
};

}  // namespace

Canvas RenderDemoPreview(const BakedAtlas& demo) {
  const Stage stage(demo);
  Canvas screen(1080, 1920);

  const SpriteRect& tile = stage.Rect("ground_tile");
  for (int y = 0; y < screen.Height(); y += tile.height) {
    for (int x = 0; x < screen.Width(); x += tile.width) {
      stage.Draw(screen, "ground_tile", {static_cast<float>(x + tile.width / 2), static_cast<float>(y + tile.height / 2)});
    }
  }

  stage.Draw(screen, "zone", {540.0f, 1060.0f});
  for (int i = 0; i < 4; ++i) stage.Character(screen, "hero_idle_" + std::to_string(i), {200.0f + 140.0f * static_cast<float>(i), 330.0f});
  for (int i = 0; i < 6; ++i) stage.Character(screen, "hero_walk_" + std::to_string(i), {130.0f + 150.0f * static_cast<float>(i), 520.0f});
  for (int i = 0; i < 8; ++i) stage.Draw(screen, "coin_" + std::to_string(i), {120.0f + 120.0f * static_cast<float>(i), 660.0f});

  stage.Character(screen, "crate", {180.0f, 900.0f});
  stage.Character(screen, "crate", {290.0f, 930.0f});
  stage.Character(screen, "barrel", {860.0f, 900.0f});
  stage.Character(screen, "barrel", {940.0f, 960.0f});
  stage.Character(screen, "hero_walk_1", {540.0f, 1080.0f});
  for (int i = 0; i < 5; ++i) {
    stage.Draw(screen, "spark", {470.0f - 28.0f * static_cast<float>(i), 1050.0f + 4.0f * static_cast<float>(i)}, 1.0f - 0.18f * static_cast<float>(i));
  }
  stage.Draw(screen, "coin_2", {700.0f, 1200.0f});
  stage.Draw(screen, "coin_5", {380.0f, 1230.0f});

  stage.Draw(screen, "panel", {540.0f, 1600.0f});
  stage.Draw(screen, "button", {540.0f, 1600.0f});
  stage.Draw(screen, "button_orange", {540.0f, 1790.0f});
  return screen;
}

}  // namespace hb::art
