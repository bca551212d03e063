#pragma once
// The two ways a scene reaches a person: a window, or PNG screenshots of a headless run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hb {
class Engine;
class Offscreen;
}  // namespace hb

namespace hb::app {

class Presenter;

// How a window session steps its frames: by the real time measured (play), kept (a recording) or given (a replay).
struct WindowFrames {
  // The seconds to step the next frame with, given the ones measured; nothing ends the session.
  std::function<std::optional<double>(double measured)> next;
  // The player's keys, pointer and pads reach the game (a replay plays its own).
  bool playerInput = true;
  // Sound through the mixer. A recording and a replay play silent: the sound card's own timing would tell the
  // game when a sound ends, and the run would go differently when played again.
  bool sound = true;
};

// Runs frames in a window until it is closed; prints one line and returns non-zero without a display.
int RunWindow(Engine& engine, Presenter& presenter, const WindowFrames& frames = {});

// Draws the current frame of a headless run into PNG files.
class Screenshots {
 public:
  Screenshots();
  ~Screenshots();
  // Returns an error text, empty on success.
  std::string Take(Presenter& presenter, const std::string& path);

 private:
  std::unique_ptr<Offscreen> offscreen_;
};

}  // namespace hb::app
