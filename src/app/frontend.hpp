#pragma once
// The two ways a scene reaches a person: a window, or PNG screenshots of a headless run.
#include <memory>
#include <string>

namespace hb {
class Engine;
class Offscreen;
}  // namespace hb

namespace hb::app {

class Presenter;

// Runs frames in a window until it is closed; prints one line and returns non-zero without a display.
int RunWindow(Engine& engine, Presenter& presenter);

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
