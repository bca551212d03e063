/*
 * Gives interface tests an engine, an offscreen screen and a canvas, with helpers to build boxes
 * and images, draw them, read pixels back and play pointer input. Drawing and stepping are
 * separate: Draw renders the scene as it stands, while the pointer helpers queue an event and run
 * one step so that it is handled. SetUp has to run before root, Box or Draw is used.
 */
#pragma once
// A scene with one canvas drawn into the headless screen, for the interface kit's tests.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/offscreen.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"

namespace hb {

// It sits in Pixel's own namespace because GoogleTest finds PrintTo by argument-dependent lookup.
// The int casts print channels as numbers, not characters.
inline void PrintTo(const Pixel& p, std::ostream* out) {
  *out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace uitest {

constexpr Pixel kBlack{0, 0, 0, 255};

// A sprite of `width` x `height` texels coloured by `texel(x, y)`, x and y counted from the top-left.
inline Sprite MakeSprite(int width, int height, const std::function<Pixel(int, int)>& texel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes and may exceed width * 4, so the row is found through a byte pointer
    // before it is treated as 32-bit texels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      const Pixel p = texel(x, y);
      row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
    }
  }
  SDL_UnlockSurface(s);
  Sprite sprite;
  sprite.name = "test/sprite";
  sprite.texture = std::make_shared<Texture>(s, "test sprite");
  sprite.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return sprite;
}

// Alpha is not compared, and the tolerance is inclusive for each colour channel separately.
inline bool Near(Pixel a, Pixel b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class UIFixture : public ::testing::Test {
 protected:
  // The canvas is made here, not in a constructor, because ASSERT_EQ needs a function returning
  // void; if the screen fails to open, GoogleTest skips the test body.
  void SetUp() override {
    ASSERT_EQ(screen.Open(), "");
    canvasObject = &engine.scene().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }

  Transform& root() { return canvasObject->transform(); }

  // An object whose rectangle has its lower-left corner at `rect`'s (in its parent's space).
  GameObject& Box(const std::string& name, Rect rect, Transform* parent = nullptr) {
    GameObject& object = engine.scene().CreateObject(name, parent ? parent : &root());
    RectOf(object).Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height}, {0, 0});
    return object;
  }

  UIImage& Solid(const std::string& name, Rect rect, Color color, Transform* parent = nullptr) {
    UIImage& image = Box(name, rect, parent).AddComponent<UIImage>();
    image.color = color;
    return image;
  }

  void Draw(Color background = Color::Black()) {
    screen.device().Clear(background);
    UISystem::Draw(engine.scene(), screen.device());
  }

  Pixel At(float x, float y) { return screen.ReadPixel(static_cast<int>(x), static_cast<int>(y)); }

  void Press(Vector2 at) {
    Input::QueuePointer(true, at);
    engine.Step();
  }
  void MoveTo(Vector2 at) {
    Input::QueuePointerMove(at);
    engine.Step();
  }
  void Release(Vector2 at) {
    Input::QueuePointer(false, at);
    engine.Step();
  }
  // Press and release take a step each, so the interface sees them in two separate frames.
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }

  Engine engine;
  Offscreen screen;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
}  // namespace hb
