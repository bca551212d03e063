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
//   pad stick X Y            the gamepad's left stick, each axis -1 to 1 (y up)
//   pad down|up|press BUTTON the gamepad's a, b, start, up, down, left or right (press: down and up in one frame)
//   pad added|removed        a gamepad plugged in or taken away
//   quit                     stop here
//   skill ID                 the game scene: pick the skill of that Id, as the level-up screen does
//   language NAME            the game scene: choose the language of that table name, as the settings do
//
// "#" starts a comment. A bad line stops the run with its line number and a message on stderr; a message
// quotes at most 80 bytes of what the line held, with control and non-ASCII bytes written as \xNN.
// Spaces are the bytes " \t\n\v\f\r": they part the words and are trimmed from both ends.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input.hpp"
#include "platform/math.hpp"

namespace hb {
class Engine;
}

namespace hb::app {

// The longest script line: no command needs more, and a longer one is a mistake (or not a script at all).
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
// The most frames one `frames` or `seconds` line runs.
inline constexpr long long kMaxScriptFrames = 10'000'000;

enum class ScriptCommand { None, Frames, Key, Focus, Pointer, Pad, Click, ClickIfShown, Dump, Screenshot, Quit, Scene };
enum class PointerAction { Down, Move, Up };
enum class PadAction { Stick, Down, Up, Press, Added, Removed };

// One script line, read without running anything.
struct ParsedLine {
  std::string error;  // what is wrong with the line; empty when it is fine or blank
  ScriptCommand command = ScriptCommand::None;  // None: a blank line or a comment (or an error)
  std::vector<std::string> words;  // the line's words, the command first (what a Scene command is given)
  long long frames = 0;            // Frames: how many to run (from `frames N` or `seconds S`)
  KeyCode key = KeyCode::None;     // Key
  bool down = false;               // Key: pressed; Focus: gained
  PointerAction pointer = PointerAction::Down;  // Pointer
  Vector2 at;                      // Pointer: where, in reference pixels; Pad stick: the stick
  PadAction pad = PadAction::Stick;  // Pad
  GamepadButton button = GamepadButton::A;  // Pad down, up, press
  std::string argument;            // Click, ClickIfShown: the path; Screenshot: the file
};

// Reads one line of a script (without its line break). Commands it does not know are Scene commands, for the
// running scene to answer.
ParsedLine ParseScriptLine(std::string_view line);

struct HarnessHooks {
  // Adds the game's own state to a dump.
  std::function<void(nlohmann::json&)> addToDump;
  // Writes the current frame to a PNG; returns an error text, empty on success.
  std::function<std::string(const std::string& path)> screenshot;
  // Commands of the running scene. Answers nothing when the command is not its own, else an error text
  // (empty on success).
  std::function<std::optional<std::string>(const std::vector<std::string>& words)> sceneCommand;
  // After every frame the script steps, as the window does after each of its frames.
  std::function<void()> afterFrame;
  // Before every frame the script steps, with its real seconds (a recording keeps them).
  std::function<void(double seconds)> beforeFrame;
  // Around every command that acts on the game other than through Input (clicks and the scene's own commands):
  // told before it runs, and after it with its line and whether it succeeded (a recording keeps the line).
  std::function<void()> beforeAction;
  std::function<void(std::string_view line, bool succeeded)> afterAction;
};

class Harness {
 public:
  Harness(Engine& engine, HarnessHooks hooks);

  // Runs the script to its end or to `quit`; returns the process exit code.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);

  // The dump of the current state (also used by tests).
  nlohmann::json Dump() const;

  // Runs one script line (a replay gives back the commands a recording kept); an error text, empty on success.
  std::string RunLine(std::string_view line, std::ostream& out);

 private:
  // Executes one line; returns an error text, empty on success. Sets `quit` for the quit command.
  std::string Execute(std::string_view line, std::ostream& out, bool& quit);
  // With `onlyIfShown`, a button that is hidden or not interactable is passed by without an error.
  std::string Click(const std::string& path, bool onlyIfShown);
  // A click or a scene command, told to the action hooks around it.
  std::string Act(const ParsedLine& line, std::string_view rawLine);

  Engine* engine_;
  HarnessHooks hooks_;
};

}  // namespace hb::app
