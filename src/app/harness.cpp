/*
 * Reads a text script line by line, checks each line whole and then carries it out on the engine,
 * its input queue or the scene. Run hands raw lines to Execute, which parses them into a
 * ParsedLine and then queues input, steps frames, prints the state, or passes clicks and scene
 * commands to Act. A line that fails to parse is not carried out in part. Queuing input steps no
 * frame by itself; a later frames or seconds line does that. Errors travel up as text, and an
 * empty string means success.
 */
#include "app/harness.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/dump_numbers.hpp"
#include "platform/ad_service.hpp"
#include "platform/store_service.hpp"
#include "platform/clickable.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/quoted_text.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"
#include "platform/ui_focus.hpp"

namespace hb::app {
namespace {

// Used both to turn seconds into a count of frames and as the step given to the engine, so the two
// must stay one value for `seconds S` to cover S seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The one definition of a space in a script: what parts the words is what is trimmed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Returns a view into the caller's text, so it is valid only as long as that text is. A text of
// spaces alone comes back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const std::size_t first = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    // Spaces at the end of the line leave nothing between first and i, and the test keeps that
    // from becoming an empty word. So "key  w down " gives exactly three words.
    if (i > first) words.emplace_back(line.substr(first, i - first));
  }
  return words;
}

// The text after the command word, for arguments that may hold spaces.
std::string Rest(std::string_view line) {
  // Skips the command word without skipping spaces before it, so the line must come in already
  // trimmed. Spaces inside the argument survive: "click Menu/Big  Button" gives "Menu/Big
  // Button".
  std::size_t i = 0;
  while (i < line.size() && !IsSpace(line[i])) ++i;
  return std::string(Trim(line.substr(i)));
}

// A byte no script needs: the control bytes that are not spaces.
bool IsStrayControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20. The cast
  // keeps UTF-8 text in paths from being refused.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 || byte == 0x7f) && !IsSpace(c);
}

// Takes the text only when all of it is one finite number. "1.5x" stops before the end, "1e999" is
// out of range, and "inf" and "nan", which from_chars accepts, fall to isfinite.
bool ParseDouble(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && std::isfinite(value);
}

std::string FrameLimitError(const std::string& given) {
  return "at most " + std::to_string(kMaxScriptFrames) + " frames at once, got " + QuoteInput(given);
}

// `frames N` or `seconds S`: checked whole before anything becomes a count of frames.
void ParseFrames(ParsedLine& parsed) {
  const std::vector<std::string>& words = parsed.words;
  const bool inFrames = words[0] == "frames";
  if (words.size() != 2) {
    parsed.error = std::string("usage: ") + (inFrames ? "frames N" : "seconds S");
    return;
  }
  const std::string& given = words[1];
  if (inFrames) {
    long long frames = 0;
    const char* end = given.data() + given.size();
    const auto [ptr, ec] = std::from_chars(given.data(), end, frames);
    // A number too large for long long still has all its digits consumed, so it passes here and
    // gets the limit message below instead of "needs a whole number". The sign is tested apart,
    // which refuses "-0" as well. Words are never empty, so front() has a character to read.
    if (ptr != end || (ec != std::errc{} && ec != std::errc::result_out_of_range) || given.front() == '-') {
      parsed.error = "frames needs a whole number >= 0, got " + QuoteInput(given);
    } else if (ec == std::errc::result_out_of_range || frames > kMaxScriptFrames) {
      parsed.error = FrameLimitError(given);
    } else {
      parsed.frames = frames;
    }
    return;
  }
  double seconds = 0;
  if (!ParseDouble(given, seconds) || seconds < 0) {
    parsed.error = "seconds needs a number >= 0, got " + QuoteInput(given);
    return;
  }
  // Compared while still a double: no count of frames can overflow on the way.
  const double frames = seconds / kFrameSeconds;
  // The limit of 10,000,000 frames is about 166,666 seconds at 60 frames a second.
  if (frames > static_cast<double>(kMaxScriptFrames)) {
    parsed.error = FrameLimitError(given);
    return;
  }
  // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 of a frame and runs one, and
  // 0.008 s is 0.48 and runs none.
  parsed.frames = std::llround(frames);
}

// Fills in the position and the action but leaves the command to the caller, which sets it only
// when no error was left. The numbers are checked before the action word, so a line wrong in both
// reports the numbers.
void ParsePointer(ParsedLine& parsed) {
  const std::vector<std::string>& words = parsed.words;
  constexpr const char* kUsage = "usage: pointer down|move|up X Y";
  if (words.size() != 4) {
    parsed.error = kUsage;
    return;
  }
  double x = 0;
  double y = 0;
  if (!ParseDouble(words[2], x) || !ParseDouble(words[3], y)) {
    parsed.error = "pointer needs numbers for X and Y, got " + QuoteInput(words[2]) + " " + QuoteInput(words[3]);
    return;
  }
  // Both edges count as inside, so 0 and the full width or height are accepted. The test runs on
  // the doubles, before they are narrowed to float.
  if (x < 0 || x > Screen::width || y < 0 || y > Screen::height) {
    parsed.error = "pointer position outside the 1080x1920 screen";
    return;
  }
  parsed.at = Vector2{static_cast<float>(x), static_cast<float>(y)};
  if (words[1] == "down") {
    parsed.pointer = PointerAction::Down;
  } else if (words[1] == "up") {
    parsed.pointer = PointerAction::Up;
  } else if (words[1] == "move") {
    parsed.pointer = PointerAction::Move;
  } else {
    parsed.error = kUsage;
  }
}

// The stick's axes: -1 to 1.
bool ParseAxis(const std::string& text, float& axis) {
  double value = 0;
  if (!ParseDouble(text, value) || value < -1.0 || value > 1.0) return false;
  axis = static_cast<float>(value);
  return true;
}

// Unlike the frame and pointer parsers, this one sets the command itself, at the end and only
// without an error. Fields written before an error was found therefore do no harm, as the command
// stays None.
void ParsePad(ParsedLine& parsed) {
  const std::vector<std::string>& words = parsed.words;
  constexpr const char* kUsage = "usage: pad stick X Y | pad down|up|press BUTTON | pad added|removed";
  // A bare "pad" has no second word; the empty action matches no branch and ends in the usage
  // message.
  const std::string action = words.size() > 1 ? words[1] : "";
  if (action == "stick") {
    if (words.size() != 4) {
      parsed.error = kUsage;
    } else if (!ParseAxis(words[2], parsed.at.x) || !ParseAxis(words[3], parsed.at.y)) {
      parsed.error = "pad stick needs numbers from -1 to 1, got " + QuoteInput(words[2]) + " " + QuoteInput(words[3]);
    }
    parsed.pad = PadAction::Stick;
  } else if (action == "down" || action == "up" || action == "press") {
    // The name is looked up only when there are three words, since words[2] does not exist
    // otherwise. The count is then tested first, to tell a badly formed line from an unknown
    // button.
    const auto button = words.size() == 3 ? Input::GamepadButtonFromName(words[2]) : std::nullopt;
    if (words.size() != 3) {
      parsed.error = kUsage;
    } else if (!button) {
      parsed.error = "unknown pad button " + QuoteInput(words[2]) + " (a, b, start, up, down, left, right)";
    } else {
      parsed.button = *button;
    }
    parsed.pad = action == "down" ? PadAction::Down : action == "up" ? PadAction::Up : PadAction::Press;
  } else if ((action == "added" || action == "removed") && words.size() == 2) {
    parsed.pad = action == "added" ? PadAction::Added : PadAction::Removed;
  } else {
    parsed.error = kUsage;
  }
  if (parsed.error.empty()) parsed.command = ScriptCommand::Pad;
}

void QueuePad(const ParsedLine& line) {
  switch (line.pad) {
    case PadAction::Stick: Input::QueueGamepadStick(line.at); return;
    case PadAction::Down: Input::QueueGamepadButton(line.button, true); return;
    case PadAction::Up: Input::QueueGamepadButton(line.button, false); return;
    case PadAction::Press:
      // Down has to be queued before up, or the button would be left held.
      Input::QueueGamepadButton(line.button, true);
      Input::QueueGamepadButton(line.button, false);
      return;
    case PadAction::Added: Input::QueueGamepadDevice(true); return;
    case PadAction::Removed: Input::QueueGamepadDevice(false); return;
  }
}

// A command of one word and no arguments.
void ParseBare(ParsedLine& parsed, ScriptCommand command) {
  // Extra words are an error rather than ignored, so "quit now" stops the run with a message
  // instead of ending it as a success.
  if (parsed.words.size() != 1) {
    parsed.error = "usage: " + parsed.words[0];
    return;
  }
  parsed.command = command;
}

// A command whose argument is the rest of the line, spaces and all.
void ParseWithRest(ParsedLine& parsed, std::string_view line, ScriptCommand command, const char* usage) {
  // Taken from the line and not from the words, because joining the words again would lose how
  // many spaces stood between them.
  parsed.argument = Rest(line);
  if (parsed.argument.empty()) {
    parsed.error = usage;
    return;
  }
  parsed.command = command;
}

bool Under(const GameObject& object, std::string_view overlay) {
  // The walk starts at the object itself, so the overlay's own root counts as under it. The match
  // is by name alone, at any depth.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().name == overlay) return true;
  }
  return false;
}


// One line of the script, without its line break; false at the end. A line longer than a script line may be
// is kept only to one byte past that length (the rest is skipped), so an endless line cannot fill the memory.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  // As std::getline does: what was written for the driving program goes out before waiting for its answer.
  if (std::ostream* tied = in.tie()) tied->flush();
  // Reading straight from the buffer bypasses the stream's own bookkeeping, which is why the end
  // of input is marked by hand below.
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a line break is still returned as a line; the next call reads nothing
      // and gives false.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // The size is tested before adding, so up to 4097 bytes are kept. That one extra byte is what
    // lets ParseScriptLine see that the line was too long.
    if (line.size() <= kMaxScriptLineBytes) line += static_cast<char>(c);
  }
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view rawLine) {
  ParsedLine parsed;
  // Measured on the raw line, so a long comment counts towards the limit too.
  if (rawLine.size() > kMaxScriptLineBytes) {
    parsed.error = "a line may hold at most " + std::to_string(kMaxScriptLineBytes) + " bytes, this one starts " +
                   QuoteInput(rawLine.substr(0, kQuotedInputLimit)) + "...";
    return parsed;
  }
  // The first '#' ends the line wherever it stands, even inside a path or file name. Without one,
  // find gives npos and substr keeps everything.
  const std::string_view line = Trim(rawLine.substr(0, rawLine.find('#')));
  if (line.empty()) return parsed;
  for (const char c : line) {
    if (IsStrayControl(c)) {
      parsed.error = "a script holds no control bytes but spaces, got " + QuoteInput(line);
      return parsed;
    }
  }
  parsed.words = Words(line);
  // The trimmed line is not empty here, so there is at least one word.
  const std::string& command = parsed.words[0];
  const std::vector<std::string>& words = parsed.words;
  if (command == "frames" || command == "seconds") {
    ParseFrames(parsed);
    if (parsed.error.empty()) parsed.command = ScriptCommand::Frames;
  } else if (command == "key") {
    if (words.size() != 3 || (words[2] != "down" && words[2] != "up")) {
      parsed.error = "usage: key NAME down|up";
    } else if (const auto key = Input::KeyFromName(words[1])) {
      parsed.command = ScriptCommand::Key;
      parsed.key = *key;
      parsed.down = words[2] == "down";
    } else {
      parsed.error = "unknown key " + QuoteInput(words[1]);
    }
  } else if (command == "focus") {
    if (words.size() != 2 || (words[1] != "lost" && words[1] != "gained")) {
      parsed.error = "usage: focus lost|gained";
    } else {
      parsed.command = ScriptCommand::Focus;
      parsed.down = words[1] == "gained";
    }
  } else if (command == "pointer") {
    ParsePointer(parsed);
    if (parsed.error.empty()) parsed.command = ScriptCommand::Pointer;
  } else if (command == "pad") {
    ParsePad(parsed);
  } else if (command == "click") {
    ParseWithRest(parsed, line, ScriptCommand::Click, "usage: click PATH");
  } else if (command == "click-if-shown") {
    ParseWithRest(parsed, line, ScriptCommand::ClickIfShown, "usage: click-if-shown PATH");
  } else if (command == "screenshot") {
    ParseWithRest(parsed, line, ScriptCommand::Screenshot, "usage: screenshot FILE.png");
    if (parsed.error.empty() && !parsed.argument.ends_with(".png")) {
      parsed.error = "screenshot file must end in .png";
      // ParseWithRest has already set the command, so it is taken back to keep the rule that a
      // line with an error carries None. The ending is compared with case, so "a.PNG" is refused.
      parsed.command = ScriptCommand::None;
    }
  } else if (command == "dump") {
    ParseBare(parsed, ScriptCommand::Dump);
  } else if (command == "quit") {
    ParseBare(parsed, ScriptCommand::Quit);
  } else {
    // An unknown first word is no error yet, since the parser cannot tell a scene's command from a
    // misspelling. Act reports it if the scene does not answer.
    parsed.command = ScriptCommand::Scene;
  }
  return parsed;
}

// The engine is only pointed to, so it must outlive the harness. Any hook may be left empty; each
// is tested before it is called.
Harness::Harness(Engine& engine, HarnessHooks hooks) : engine_(&engine), hooks_(std::move(hooks)) {}

// Stops at the first error and returns 1; the end of the script and `quit` both return 0. Blank
// lines and comments count in the line number, which starts at 1.
int Harness::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  for (int number = 1; ReadLine(script, line); ++number) {
    bool quit = false;
    const std::string error = Execute(line, out, quit);
    if (!error.empty()) {
      // Sends out earlier dumps before the error is written, so the two streams keep their order
      // when they share a terminal.
      out.flush();
      err << "script line " << number << ": " << error << '\n';
      return 1;
    }
    if (quit) break;
  }
  out.flush();
  return 0;
}

std::string Harness::Execute(std::string_view rawLine, std::ostream& out, bool& quit) {
  const ParsedLine line = ParseScriptLine(rawLine);
  if (!line.error.empty()) return line.error;
  switch (line.command) {
    case ScriptCommand::None:
      return {};
    case ScriptCommand::Frames:
      for (long long i = 0; i < line.frames; ++i) {
        // The order is fixed: beforeFrame, the step, then afterFrame, where the scene may be
        // loaded again because no step is under way. With a count of 0 none of them runs.
        if (hooks_.beforeFrame) hooks_.beforeFrame(kFrameSeconds);
        engine_->Step(kFrameSeconds);
        if (hooks_.afterFrame) hooks_.afterFrame();
      }
      return {};
    case ScriptCommand::Key:
      Input::QueueKey(line.key, line.down);
      return {};
    case ScriptCommand::Focus:
      // What the window reports when the player turns to another window and back.
      Input::QueueFocus(line.down);
      return {};
    case ScriptCommand::Pointer:
      if (line.pointer == PointerAction::Move) {
        Input::QueuePointerMove(line.at);
      } else {
        Input::QueuePointer(line.pointer == PointerAction::Down, line.at);
      }
      return {};
    case ScriptCommand::Pad:
      QueuePad(line);
      return {};
    case ScriptCommand::Click:
    case ScriptCommand::ClickIfShown:
    case ScriptCommand::Scene:
      return Act(line, rawLine);
    case ScriptCommand::Dump:
      // Flushed at once, so a program driving the game through a pipe reads each state as it asks for it.
      out << Dump().dump() << std::endl;
      return {};
    case ScriptCommand::Screenshot: {
      // Without the hook this is an error, not a silent success, so a script cannot go on
      // believing its picture was written.
      if (!hooks_.screenshot) return "screenshots are not available";
      const std::string error = hooks_.screenshot(line.argument);
      return error.empty() ? std::string{} : "screenshot failed: " + error;
    }
    case ScriptCommand::Quit:
      quit = true;
      return {};
  }
  return {};
}

// Both hooks run even when the command fails, so whatever beforeAction begins can be closed by
// afterAction, which learns the outcome.
std::string Harness::Act(const ParsedLine& line, std::string_view rawLine) {
  if (hooks_.beforeAction) hooks_.beforeAction();
  std::string error;
  if (line.command != ScriptCommand::Scene) {
    error = Click(line.argument, line.command == ScriptCommand::ClickIfShown);
  } else if (std::optional<std::string> answer =
                 hooks_.sceneCommand ? hooks_.sceneCommand(line.words) : std::nullopt) {
    error = std::move(*answer);
  } else {
    error = "unknown command " + QuoteInput(line.words[0]);
  }
  // The raw line is passed because the parsed one no longer holds its full text; comment and outer
  // spaces are cut as the parser cuts them. A click-if-shown that was passed by reports success.
  if (hooks_.afterAction) hooks_.afterAction(Trim(rawLine.substr(0, rawLine.find('#'))), error.empty());
  return error;
}

std::string Harness::RunLine(std::string_view line, std::ostream& out) {
  // The flag is dropped, so a quit line given here succeeds and ends nothing. Clicks and scene
  // commands still pass through Act and call its hooks.
  bool quit = false;
  return Execute(line, out, quit);
}

std::string Harness::Click(const std::string& path, bool onlyIfShown) {
  const std::vector<GameObject*> found = engine_->scene().FindAllByPath(path);
  const std::string quoted = QuoteInput(path);
  // An error for click-if-shown too: a path that finds nothing is not treated as a button that
  // happens to be hidden.
  if (found.empty()) return "no object found at " + quoted;
  // While an advertisement shows, only its own buttons can be reached, as with a finger.
  if (AdService::IsShowing() && !Under(*found.front(), AdService::kOverlayName)) {
    return onlyIfShown ? std::string{} : quoted + " is covered by the advertisement";
  }
  // So do the store's payment sheet's.
  if (StoreService::IsShowing() && !Under(*found.front(), StoreService::kOverlayName)) {
    return onlyIfShown ? std::string{} : quoted + " is covered by the store's payment sheet";
  }
  bool sawButton = false;
  bool sawVisible = false;
  // Several objects can share a path. The first visible and interactable button gets the click and
  // the search ends there, so a hidden one earlier in the list does not block a usable one after
  // it.
  for (GameObject* object : found) {
    for (Clickable* button : object->GetComponents<Clickable>()) {
      sawButton = true;
      if (!button->IsVisible()) continue;
      sawVisible = true;
      if (!button->IsInteractable()) continue;
      button->PerformClick();
      return {};
    }
  }
  // Comes before the onlyIfShown test, so click-if-shown on something that has no button still
  // fails.
  if (!sawButton) return quoted + " is not a button";
  if (onlyIfShown) return {};  // hidden or not interactable: a button that comes and goes is simply passed by
  if (!sawVisible) return quoted + " is not visible";
  return quoted + " is not interactable";
}

nlohmann::json Harness::Dump() const {
  nlohmann::json state;
  state["frame"] = Time::frameCount();
  state["timeScale"] = Time::timeScale();
  state["realTime"] = RoundToMicroseconds(Time::realtimeSinceStartup());
  state["gameTime"] = RoundToMicroseconds(Time::time());
  // Written as null so the key is present even when no hook fills it in.
  state["activeScreen"] = nullptr;
  // The button a gamepad's A would press.
  if (const std::optional<std::string> focused = UIFocusGroup::FocusedPath()) {
    state["focus"] = *focused;
  } else {
    state["focus"] = nullptr;
  }
  // Runs last, so the hook can replace the values set above as well as add its own.
  if (hooks_.addToDump) hooks_.addToDump(state);
  return state;
}

}  // namespace hb::app
