// Drawing a busy wave on the headless renderer: the cost of sorting and submitting sprites per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/offscreen.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {
namespace {

// Four 32x32 sprites on one 64x64 texture, like an enemy atlas.
std::vector<Sprite> MakeSprites() {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 200, 60, 60, 255));
  const auto texture = std::make_shared<Texture>(pixels, "bench");
  std::vector<Sprite> sprites;
  for (int i = 0; i < 4; ++i) {
    Sprite sprite;
    sprite.name = "bench/enemy_" + std::to_string(i);
    sprite.texture = texture;
    sprite.rect = {static_cast<float>(i % 2 * 32), static_cast<float>(i / 2 * 32), 32, 32};
    sprite.pivot = {0.5f, 0.1f};
    sprite.pixelsPerUnit = 32;
    sprites.push_back(sprite);
  }
  return sprites;
}

void BM_DrawSceneOfSprites(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine(7);
  const std::vector<Sprite> sprites = MakeSprites();
  GameObject& holder = CreateObject("Camera");
  Camera& camera = holder.AddComponent<Camera>();
  camera.orthographicSize = 8;
  for (int i = 0; i < count; ++i) {
    GameObject& enemy = CreateObject("Enemy");
    // Spread over the visible ground, with some off screen, as a wave closing in looks.
    enemy.transform().SetPosition({static_cast<float>((i * 37) % 120) * 0.1f - 6.0f,
                                   static_cast<float>((i * 53) % 190) * 0.1f - 9.5f});
    auto& renderer = enemy.AddComponent<SpriteRenderer>();
    renderer.sprite = &sprites[static_cast<std::size_t>(i) % sprites.size()];
    renderer.flipX = i % 3 == 0;
  }
  Offscreen screen;
  if (!screen.Open().empty()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) {
    screen.device().DrawScene(engine.scene(), camera);
    // Reading a pixel waits for the software renderer to finish the frame.
    benchmark::DoNotOptimize(screen.ReadPixel(540, 960));
  }
  state.counters["drawn"] = screen.device().lastSceneStats().sprites;
  state.counters["batches"] = screen.device().lastSceneStats().batches;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawSceneOfSprites)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
