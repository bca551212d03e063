// What the render device uploads for the world, and how it draws outlined texts.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/offscreen.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

class ScaledCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hb_scaled_copy_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_EQ(screen.Open(), "");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A 64x32 atlas of two 32x32 sprites, a red one and a blue one side by side, at `pixelsPerUnit`.
  const Sprite* LoadAtlas(const std::string& name, int pixelsPerUnit) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    EXPECT_EQ(IMG_SavePNG(s, (dir_ / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
    const fs::path json = dir_ / (name + ".atlas.json");
    std::ofstream(json) << R"({"texture": ")" + name + R"(.png", "pixelsPerUnit": )" + std::to_string(pixelsPerUnit) +
                               R"(, "sprites": {"red": {"rect": [0, 0, 32, 32]}, "blue": {"rect": [32, 0, 32, 32]}}})";
    std::string error;
    EXPECT_TRUE(SpriteLibrary::LoadAtlas(json.string(), &error)) << error;
    return SpriteLibrary::Get(name + "/red");
  }

  // The sprite in the middle of the world, seen by a camera `orthographicSize` units high each way.
  void DrawInTheWorld(const Sprite& sprite, float orthographicSize) {
    engine.scene().Clear();
    GameObject& holder = engine.scene().CreateObject("Camera");
    holder.transform().SetPosition({0, 0, -10});
    Camera& camera = holder.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = Color::Black();
    GameObject& object = engine.scene().CreateObject("Sprite");
    object.AddComponent<SpriteRenderer>().sprite = &sprite;
    screen.device().DrawScene(engine.scene(), camera);
  }

  static float UploadedScale(const Sprite& sprite) {
    return sprite.texture->uploads.empty() ? 0.0f : sprite.texture->uploads.front().scale;
  }

  Engine engine;
  Offscreen screen;
  fs::path dir_;
};

TEST_F(ScaledCopyTest, TheWorldUploadsAnImageAtThePixelsAUnitItIsShownAt) {
  struct Case {
    const char* what;
    int atlasPixelsPerUnit;
    float orthographicSize;  // 1920 / (2 x this) screen pixels a unit
    float scale;
  };
  const Case cases[] = {
      {"the run's first zoom: 218 pixels a unit on screen", 100, 4.4f, 1920.0f / 8.8f / 100.0f},
      {"the run's widest zoom", 100, 5.4f, 1920.0f / 10.8f / 100.0f},
      {"shown about its size: the image as it is", 100, 8.0f, 1.0f},
      {"shown smaller: the image as it is", 100, 20.0f, 1.0f},
      {"far larger: no more than three times", 16, 5.0f, 3.0f},
  };
  int atlas = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Sprite* red = LoadAtlas("scaled" + std::to_string(atlas++), c.atlasPixelsPerUnit);
    ASSERT_NE(red, nullptr);
    DrawInTheWorld(*red, c.orthographicSize);
    EXPECT_NEAR(UploadedScale(*red), c.scale, 0.01f);
    // The copy shows the same sprite, unmixed with its neighbour in the atlas up to its edge.
    const float halfWidthPx = 16.0f / static_cast<float>(c.atlasPixelsPerUnit) * 1920.0f / (2.0f * c.orthographicSize);
    for (const int x : {540, static_cast<int>(std::floor(540.0f + halfWidthPx)) - 1}) {
      const Pixel p = screen.ReadPixel(x, 960);
      EXPECT_EQ(p, (Pixel{255, 0, 0, 255})) << "x " << x << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
  }
}

TEST_F(ScaledCopyTest, ASpriteDrawnTexelForPixelFromItsCopyKeepsItsSizeToAPixel) {
  const Sprite* red = LoadAtlas("sized", 100);
  ASSERT_NE(red, nullptr);
  const float exactWidth = 32.0f / 100.0f * 1920.0f / 8.8f;  // 69.8 pixels
  for (int frame = 0; frame < 3; ++frame) {  // uploaded by the first, drawn from the copy by the others
    SCOPED_TRACE(frame);
    DrawInTheWorld(*red, 4.4f);
    int wide = 0;
    for (int x = 400; x < 680; ++x) wide += screen.ReadPixel(x, 960) == Pixel{255, 0, 0, 255} ? 1 : 0;
    EXPECT_GE(wide, static_cast<int>(std::floor(exactWidth)) - 1);
    EXPECT_LE(wide, static_cast<int>(std::ceil(exactWidth)) + 1);
  }
}

TEST_F(ScaledCopyTest, AnImageTheInterfaceDrawsFirstIsUploadedAsItIs) {
  const Sprite* red = LoadAtlas("interface", 100);
  ASSERT_NE(red, nullptr);
  screen.device().DrawSprite(*red, {500, 900, 80, 80});
  DrawInTheWorld(*red, 4.4f);
  EXPECT_EQ(UploadedScale(*red), 1.0f);
  EXPECT_EQ(screen.ReadPixel(540, 960), (Pixel{255, 0, 0, 255}));
}

// The rim drawn from one rendering looks as the letters laid round themselves on every side did: the same white
// letters darkened, off to every side at the rim's distance and at half of it, under the letters.
TEST(OutlinedText, OneRimTextureLooksLikeTheLettersLaidRoundThemselves) {
  const Engine engine;
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  RenderDevice& device = screen.device();
  const Color grass{0.45f, 0.7f, 0.3f, 1.0f};
  const Vector2 at{540, 960};
  struct Case {
    float sizePx;
    float outline;
    float alpha;
  };
  const Case cases[] = {{96, 0.07f, 1.0f}, {61, 0.13f, 1.0f}, {40, 0.07f, 0.5f}, {20, 0.05f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sizePx) + " px, rim " + std::to_string(c.outline) + ", alpha " +
                 std::to_string(c.alpha));
    const Color letters{1, 1, 1, c.alpha};
    // The look of copies: the letters themselves, unoutlined, in the rim's colour.
    device.Clear(grass);
    const float rim = std::max(1.5f, c.sizePx * c.outline);
    const Color ink{0.1f, 0.06f, 0.1f, std::min(1.0f, c.alpha * 1.5f) * 0.92f};
    static constexpr float kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                                {0.7f, -0.7f}, {-0.7f, -0.7f}};
    const int rings = rim > 3.0f ? 2 : 1;
    for (int ring = rings; ring >= 1; --ring) {
      const float reach = rim * static_cast<float>(ring) / static_cast<float>(rings);
      for (const auto& d : kDirections) {
        device.DrawScaledText("1289", {at.x + d[0] * reach, at.y + d[1] * reach}, c.sizePx, ink, 0.0f);
      }
    }
    device.DrawScaledText("1289", at, c.sizePx, letters, 0.0f);
    std::vector<Pixel> copies;
    const int halfW = static_cast<int>(c.sizePx * 1.6f), halfH = static_cast<int>(c.sizePx * 0.8f);
    for (int y = 960 - halfH; y <= 960 + halfH; ++y) {
      for (int x = 540 - halfW; x <= 540 + halfW; ++x) copies.push_back(screen.ReadPixel(x, y));
    }
    device.Clear(grass);
    device.DrawScaledText("1289", at, c.sizePx, letters, c.outline);
    int far = 0, dark = 0;
    std::size_t i = 0;
    for (int y = 960 - halfH; y <= 960 + halfH; ++y) {
      for (int x = 540 - halfW; x <= 540 + halfW; ++x, ++i) {
        const Pixel now = screen.ReadPixel(x, y), then = copies[i];
        const int off = std::max({std::abs(now.r - then.r), std::abs(now.g - then.g), std::abs(now.b - then.b)});
        far += off > 96 ? 1 : 0;
        dark += then.g < 60 ? 1 : 0;
      }
    }
    EXPECT_GT(dark, 50) << "there is a rim to compare";
    // Only the rim's outer edge may differ much (the copies' corners against a round stroke, a rim of whole pixels of
    // the rendering): a fifth of the rim at most, which the smallest text comes near.
    EXPECT_LT(far, dark / 5) << "of " << dark << " rim pixels";
  }
}

}  // namespace
}  // namespace hb
