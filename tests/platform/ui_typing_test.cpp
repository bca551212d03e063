// Typed text for the interface's input fields: queued text becomes one frame's input string, and the window
// turns the keyboard's text events into it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/window.hpp"

namespace hb {
namespace {

TEST(TypedText, QueuedTextIsTheInputStringOfTheNextFrameOnly) {
  Engine engine;
  Input::QueueText("ab");
  Input::QueueText("");
  Input::QueueText("\u00e7");
  EXPECT_EQ(Input::inputString(), "");
  engine.Step();
  EXPECT_EQ(Input::inputString(), "ab\u00e7");
  engine.Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST(TypedText, TheWindowTurnsTextEventsIntoTheInputString) {
  const Engine engine;  // nothing typed yet
  Window window;
  ASSERT_EQ(window.Open(), "");
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(SDL_RenderGetWindow(window.device().sdlRenderer()));
  std::strncpy(e.text.text, "\u043f\u0440\u0438", sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ASSERT_TRUE(window.PumpEvents());
  Input::BeginFrame();
  EXPECT_EQ(Input::inputString(), "\u043f\u0440\u0438");
}

}  // namespace
}  // namespace hb
