// Drawing a full menu screen on the headless renderer: the cost of walking the interface trees, laying out
// and submitting sliced buttons, bars and outlined rich texts per frame; and of a menu's drifting backdrop, a
// tile repeated over the whole screen and cut at every repeat.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/material.hpp"
#include "platform/offscreen.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"

namespace hb {
namespace {

Sprite MakePanelSprite(int side = 128) {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 90, 170, 80, 255));
  Sprite sprite;
  sprite.name = "bench/button";
  sprite.texture = std::make_shared<Texture>(pixels, "bench");
  sprite.rect = {0, 0, static_cast<float>(side), static_cast<float>(side)};
  return sprite;
}

// Rows of a shop list: a sliced button with an outlined label, a price text with a coloured span, a bar.
void BM_DrawMenuScreen(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Engine engine(7);
  const Sprite panel = MakePanelSprite();
  GameObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < rows; ++i) {
    GameObject& row = CreateObject("Row" + std::to_string(i), &canvas.transform());
    RectOf(row).Place({0.5f, 1}, {0, -100.0f - 90.0f * static_cast<float>(i % 20)}, {900, 80});
    UIImage& face = row.AddComponent<UIImage>();
    face.sprite = &panel;
    face.type = UIImage::Type::Sliced;
    face.sliceBorder = 40;
    row.AddComponent<UIButton>();
    GameObject& label = CreateObject("Label", &row.transform());
    RectOf(label).Stretch(20, 0, 300, 0);
    UIText& text = label.AddComponent<UIText>();
    text.text = "Item number " + std::to_string(i);
    text.effect = UIText::Effect::Outline;
    GameObject& price = CreateObject("Price", &row.transform());
    RectOf(price).Stretch(620, 0, 20, 0);
    price.AddComponent<UIText>().text = "<color=#FFD35A>" + std::to_string(100 * i) + "</color> coins";
    GameObject& bar = CreateObject("Bar", &row.transform());
    RectOf(bar).Place({0.5f, 0}, {0, 6}, {400, 10});
    UIImage& fill = bar.AddComponent<UIImage>();
    fill.type = UIImage::Type::Filled;
    fill.fillAmount = static_cast<float>(i % 10) / 10.0f;
  }
  Offscreen screen;
  if (!screen.Open().empty()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) {
    screen.device().Clear(Color::Black());
    UISystem::Draw(engine.scene(), screen.device());
    benchmark::DoNotOptimize(screen.ReadPixel(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DrawMenuScreen)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

// The whole screen under a tile of the given side, sliding a little further every frame.
void BM_DrawScrollingBackdrop(benchmark::State& state) {
  Engine engine(7);
  const Sprite tile = MakePanelSprite(static_cast<int>(state.range(0)));
  GameObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& backdrop = CreateObject("Background", &canvas.transform());
  RectOf(backdrop).Stretch(0, 0, 0, 0);
  UIImage& image = backdrop.AddComponent<UIImage>();
  image.sprite = &tile;
  image.type = UIImage::Type::Tiled;
  image.material = std::make_shared<Material>("Drift");
  image.material->SetScrollSpeed({-0.03f, 0.03f});
  Offscreen screen;
  if (!screen.Open().empty()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  float time = 0.0f;
  for (auto _ : state) {
    image.material->SetFloat(Material::kUnscaledTime, time += 1.0f / 60.0f);
    screen.device().Clear(Color::Black());
    UISystem::Draw(engine.scene(), screen.device());
    benchmark::DoNotOptimize(screen.ReadPixel(0, 0));
  }
}
BENCHMARK(BM_DrawScrollingBackdrop)->Arg(256)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
