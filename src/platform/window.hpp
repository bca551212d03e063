#pragma once
// The desktop backend: a resizable portrait window showing the 1080x1920 reference screen letterboxed,
// SDL's events turned into the game's input, and frame pacing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/renderer.hpp"

namespace hb {

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window, sized to fit the display (9:16, most of its usable height), with an accelerated
  // vsynced renderer or else the software one. An empty string on success, else what went wrong
  // (no display, for instance); nothing is left half open.
  std::string Open(std::string_view title = "Hordebreak");
  void Close();
  bool isOpen() const;
  RenderDevice& device();

  // Hands the waiting events to Input: keys, the mouse's left button and the first finger as the
  // primary pointer (in reference pixels, origin bottom-left, the letterbox bars taken off), and the game
  // controllers' buttons and left stick (opened as they are plugged in, closed as they go). Without
  // `toInput` (a replay playing its own input) only a request to quit is heard.
  // False once the player asked to quit.
  bool PumpEvents(bool toInput = true);

  // Shows the frame, then waits for the next one: vsync does the waiting when the renderer has it;
  // otherwise (or when its vsync turns out not to wait) a sleep keeps to Time::targetFrameRate(), 60 when
  // none is set.
  void Present();

  bool hasVsync() const;
  std::string rendererName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hb
