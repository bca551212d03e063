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
#include "platform/clickable.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"

namespace hb::app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kMaxFrames = 10'000'000;

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after the command word, for arguments that may hold spaces.
std::string Rest(const std::string& line) {
  const auto space = line.find_first_of(" \t");
  return space == std::string::npos ? std::string{} : Trim(line.substr(space));
}

bool ParseLong(const std::string& text, long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

bool ParseDouble(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && std::isfinite(value);
}

bool UnderAdOverlay(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().name == AdService::kOverlayName) return true;
  }
  return false;
}


}  // namespace

Harness::Harness(Engine& engine, HarnessHooks hooks) : engine_(&engine), hooks_(std::move(hooks)) {}

int Harness::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    bool quit = false;
    const std::string error = Execute(line, out, quit);
    if (!error.empty()) {
      out.flush();
      err << "script line " << number << ": " << error << '\n';
      return 1;
    }
    if (quit) break;
  }
  out.flush();
  return 0;
}

std::string Harness::Execute(const std::string& rawLine, std::ostream& out, bool& quit) {
  const std::string line = Trim(rawLine.substr(0, rawLine.find('#')));
  if (line.empty()) return {};
  const std::vector<std::string> words = Words(line);
  const std::string& command = words[0];

  if (command == "frames" || command == "seconds") {
    if (words.size() != 2) return "usage: " + command + (command == "frames" ? " N" : " S");
    long frames = 0;
    if (command == "frames") {
      if (!ParseLong(words[1], frames) || frames < 0) return "frames needs a whole number >= 0, got '" + words[1] + "'";
    } else {
      double seconds = 0;
      if (!ParseDouble(words[1], seconds) || seconds < 0) return "seconds needs a number >= 0, got '" + words[1] + "'";
      frames = std::lround(seconds / kFrameSeconds);
    }
    if (frames > kMaxFrames) return "at most " + std::to_string(kMaxFrames) + " frames at once";
    for (long i = 0; i < frames; ++i) engine_->Step(kFrameSeconds);
    return {};
  }
  if (command == "key") {
    if (words.size() != 3 || (words[2] != "down" && words[2] != "up")) return "usage: key NAME down|up";
    const auto key = Input::KeyFromName(words[1]);
    if (!key) return "unknown key '" + words[1] + "'";
    Input::QueueKey(*key, words[2] == "down");
    return {};
  }
  if (command == "focus") {
    if (words.size() != 2 || (words[1] != "lost" && words[1] != "gained")) return "usage: focus lost|gained";
    // What the window reports when the player turns to another window and back.
    Input::QueueFocus(words[1] == "gained");
    return {};
  }
  if (command == "pointer") {
    if (words.size() != 4) return "usage: pointer down|move|up X Y";
    double x = 0;
    double y = 0;
    if (!ParseDouble(words[2], x) || !ParseDouble(words[3], y)) return "pointer needs numbers for X and Y";
    if (x < 0 || x > Screen::width || y < 0 || y > Screen::height) {
      return "pointer position outside the 1080x1920 screen";
    }
    const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
    if (words[1] == "down") {
      Input::QueuePointer(true, at);
    } else if (words[1] == "up") {
      Input::QueuePointer(false, at);
    } else if (words[1] == "move") {
      Input::QueuePointerMove(at);
    } else {
      return "usage: pointer down|move|up X Y";
    }
    return {};
  }
  if (command == "click") {
    const std::string path = Rest(line);
    if (path.empty()) return "usage: click PATH";
    return Click(path, false);
  }
  if (command == "click-if-shown") {
    const std::string path = Rest(line);
    if (path.empty()) return "usage: click-if-shown PATH";
    return Click(path, true);
  }
  if (command == "dump") {
    if (words.size() != 1) return "usage: dump";
    // Flushed at once, so a program driving the game through a pipe reads each state as it asks for it.
    out << Dump().dump() << std::endl;
    return {};
  }
  if (command == "screenshot") {
    const std::string path = Rest(line);
    if (path.empty()) return "usage: screenshot FILE.png";
    if (path.size() < 4 || path.substr(path.size() - 4) != ".png") return "screenshot file must end in .png";
    if (!hooks_.screenshot) return "screenshots are not available";
    const std::string error = hooks_.screenshot(path);
    return error.empty() ? std::string{} : "screenshot failed: " + error;
  }
  if (command == "quit") {
    if (words.size() != 1) return "usage: quit";
    quit = true;
    return {};
  }
  if (hooks_.sceneCommand) {
    if (std::optional<std::string> answer = hooks_.sceneCommand(words)) return *answer;
  }
  return "unknown command '" + command + "'";
}

std::string Harness::Click(const std::string& path, bool onlyIfShown) {
  const std::vector<GameObject*> found = engine_->scene().FindAllByPath(path);
  if (found.empty()) return "no object found at '" + path + "'";
  // While an advertisement shows, only its own buttons can be reached, as with a finger.
  if (AdService::IsShowing() && !UnderAdOverlay(*found.front())) {
    return onlyIfShown ? std::string{} : "'" + path + "' is covered by the advertisement";
  }
  bool sawButton = false;
  bool sawVisible = false;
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
  if (!sawButton) return "'" + path + "' is not a button";
  if (onlyIfShown) return {};  // hidden or not interactable: a button that comes and goes is simply passed by
  if (!sawVisible) return "'" + path + "' is not visible";
  return "'" + path + "' is not interactable";
}

nlohmann::json Harness::Dump() const {
  nlohmann::json state;
  state["frame"] = Time::frameCount();
  state["timeScale"] = Time::timeScale();
  state["realTime"] = RoundToMicroseconds(Time::realtimeSinceStartup());
  state["gameTime"] = RoundToMicroseconds(Time::time());
  state["activeScreen"] = nullptr;
  if (hooks_.addToDump) hooks_.addToDump(state);
  return state;
}

}  // namespace hb::app
