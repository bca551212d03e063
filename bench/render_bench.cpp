// Drawing a busy wave on the headless renderer: the cost of sorting and submitting sprites per frame; and a real
// game frame drawn by the render device beside the same draws made as bare SDL calls.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_scene.hpp"
#include "frame/class_state.hpp"
#include "platform/camera.hpp"
#include "platform/clickable.hpp"
#include "platform/paths.hpp"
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

// The recorded draws replayed as plain SDL calls: a copy per quad with its texture's colour and alpha set, plain
// quads as filled rectangles, everything else as its triangles.
void ReplayBare(SDL_Renderer* renderer, const std::vector<RecordedDraw>& draws) {
  std::vector<SDL_Vertex> vertices;
  for (const RecordedDraw& d : draws) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
    const SDL_Color c{channel(d.color.r), channel(d.color.g), channel(d.color.b), channel(d.color.a)};
    if (!d.isQuad) {
      vertices.clear();
      for (const ScreenVertex& v : d.vertices) {
        vertices.push_back({{v.position.x, v.position.y},
                            {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
                            {v.uv.x, v.uv.y}});
      }
      SDL_RenderGeometry(renderer, d.texture, vertices.data(), static_cast<int>(vertices.size()), d.indices.data(),
                         static_cast<int>(d.indices.size()));
      continue;
    }
    const SDL_FRect to{d.destination.x, d.destination.y, d.destination.width, d.destination.height};
    if (!d.texture) {
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer, &to);
      continue;
    }
    const SDL_Rect from{static_cast<int>(std::lround(d.source.x)), static_cast<int>(std::lround(d.source.y)),
                        static_cast<int>(std::lround(d.source.width)), static_cast<int>(std::lround(d.source.height))};
    SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(d.texture, c.a);
    SDL_RenderCopyExF(renderer, d.texture, &from, &to, d.angle, nullptr, d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  for (const RecordedDraw& d : draws) {
    if (d.texture) {
      SDL_SetTextureColorMod(d.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(d.texture, 255);
    }
  }
}

// The shipped game in a run of World01 with 1000 enemies round the hero, world and interface, drawn on the
// headless (software) renderer at 1080x1920 by the render device, and the same draws (recorded from that device
// once) made by bare SDL copies. Each measured iteration draws one frame both ways, the side that goes first
// changing from frame to frame, so the two share the machine's ups and downs; the ratio is the device over bare SDL.
void BM_GameFrameAgainstBareSdl(benchmark::State& state) {
  const std::filesystem::path saves = std::filesystem::temp_directory_path() / "hb_render_bench_saves";
  std::filesystem::remove_all(saves);
  std::filesystem::create_directories(saves);
  {
    Paths::SetContentDir("data");
    Paths::SetUserDataDir(saves.string());
    app::GameScene game;
    Engine engine(1);
    if (const std::string error = game.Build(engine); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.Step();  // the hero choice of a new player comes up; the first hero starts World01
    for (GameObject* tile : engine.scene().FindAllByPath("UICharacterSelectScreen/Hero0")) {
      if (Clickable* button = tile->GetComponent<Clickable>()) button->PerformClick();
    }
    for (int i = 0; i < 120; ++i) engine.Step();  // past the opening title
    if (const auto failed = game.RunCommand({"horde", "1000"}); failed && !failed->empty()) {
      state.SkipWithError(failed->c_str());
      return;
    }
    for (int i = 0; i < 45; ++i) engine.Step();  // the crowd presses in and the first damage numbers rise
    Offscreen screen;
    if (!screen.Open().empty()) {
      state.SkipWithError("no headless renderer");
      return;
    }
    RenderDevice& device = screen.device();
    SDL_Renderer* renderer = device.sdlRenderer();
    std::vector<RecordedDraw> draws;
    game.Draw(device);  // uploads every texture and renders every text the frame needs
    device.RecordDraws(&draws);
    game.Draw(device);
    device.Flush();
    device.RecordDraws(nullptr);
    screen.ReadPixel(540, 960);

    using Clock = std::chrono::steady_clock;
    const auto timeOf = [&](auto&& draw) {
      const Clock::time_point start = Clock::now();
      draw();
      // Reading a pixel waits for the software renderer to finish the frame.
      benchmark::DoNotOptimize(screen.ReadPixel(540, 960));
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto gameFrame = [&] { game.Draw(device); };
    const auto bareFrame = [&] {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      ReplayBare(renderer, draws);
    };
    double gameMs = 0, bareMs = 0;
    int64_t frame = 0;
    for (auto _ : state) {
      if (frame++ % 2 == 0) {
        gameMs += timeOf(gameFrame);
        bareMs += timeOf(bareFrame);
      } else {
        bareMs += timeOf(bareFrame);
        gameMs += timeOf(gameFrame);
      }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameMs / frames;
    state.counters["bare_ms"] = bareMs / frames;
    state.counters["ratio"] = gameMs / bareMs;
    state.counters["draws"] = static_cast<double>(draws.size());
    state.counters["sprites"] = device.lastSceneStats().sprites;
    state.SetLabel("renderer " + device.rendererName());
  }
  ClassState::ResetAll();
  std::filesystem::remove_all(saves);
}
BENCHMARK(BM_GameFrameAgainstBareSdl)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
