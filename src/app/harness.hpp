#pragma once
// The automation harness: drives the game with one command per line, in fixed 1/60 s frames.
//
//   frames N                 run N frames
//   seconds S                run S seconds of frames (rounded to whole frames)
//   key NAME down|up         press or release a key (w, a, s, d, escape, space, ...)
//   pointer down|move|up X Y the primary pointer, in reference-screen pixels, origin bottom-left
//   click PATH               press and release the visible, interactable button that PATH finds
//   click-if-shown PATH      the same when that button is shown and interactable; nothing otherwise
//   dump                     print the game's state as one JSON object on one line
//   screenshot FILE.png      draw the current frame into a PNG
//   quit                     stop here
//   skill ID                 the game scene: pick the skill of that Id, as the level-up screen does
//
// "#" starts a comment. A bad line stops the run with its line number and a message on stderr.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hb {
class Engine;
}

namespace hb::app {

struct HarnessHooks {
  // Adds the game's own state to a dump.
  std::function<void(nlohmann::json&)> addToDump;
  // Writes the current frame to a PNG; returns an error text, empty on success.
  std::function<std::string(const std::string& path)> screenshot;
  // Commands of the running scene. Answers nothing when the command is not its own, else an error text
  // (empty on success).
  std::function<std::optional<std::string>(const std::vector<std::string>& words)> sceneCommand;
};

class Harness {
 public:
  Harness(Engine& engine, HarnessHooks hooks);

  // Runs the script to its end or to `quit`; returns the process exit code.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);

  // The dump of the current state (also used by tests).
  nlohmann::json Dump() const;

 private:
  // Executes one line; returns an error text, empty on success. Sets `quit` for the quit command.
  std::string Execute(const std::string& line, std::ostream& out, bool& quit);
  // With `onlyIfShown`, a button that is hidden or not interactable is passed by without an error.
  std::string Click(const std::string& path, bool onlyIfShown);

  Engine* engine_;
  HarnessHooks hooks_;
};

}  // namespace hb::app
