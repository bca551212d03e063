#include "platform/input.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace hb {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "none", "w", "a", "s", "d", "escape", "space", "return", "backspace", "tab", "up", "down", "left", "right",
    "q", "e", "r", "f", "p", "m", "1", "2", "3", "f1", "f12"};

struct Event {
  enum class Kind { Key, PointerButton, PointerMove, Text, Focus } kind;
  KeyCode key = KeyCode::None;
  bool down = false;
  Vector2 position;
  std::string text;
};

struct InputState {
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressed{};
  std::array<bool, kKeyCount> released{};
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  Vector2 pointer;
  Vector2 pointerLast;
  std::string typed;
  bool hasFocus = true;
  bool focusLost = false;
  bool focusGained = false;
  std::vector<Event> queue;
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

}  // namespace

bool Input::GetKey(KeyCode key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().pressed[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().released[Index(key)]; }
bool Input::GetPointer() { return State().pointerHeld; }
bool Input::GetPointerDown() { return State().pointerPressed; }
bool Input::GetPointerUp() { return State().pointerReleased; }
Vector2 Input::pointerPosition() { return State().pointer; }
Vector2 Input::pointerDelta() { return State().pointer - State().pointerLast; }
std::string_view Input::inputString() { return State().typed; }
bool Input::GetFocusLost() { return State().focusLost; }
bool Input::GetFocusGained() { return State().focusGained; }
bool Input::HasFocus() { return State().hasFocus; }

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) { return kKeyNames[Index(key)]; }

void Input::QueueKey(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  State().queue.push_back({Event::Kind::Key, key, down, {}, {}});
}

void Input::QueuePointer(bool down, Vector2 position) {
  State().queue.push_back({Event::Kind::PointerButton, KeyCode::None, down, position, {}});
}

void Input::QueuePointerMove(Vector2 position) {
  State().queue.push_back({Event::Kind::PointerMove, KeyCode::None, false, position, {}});
}

void Input::QueueText(std::string text) {
  if (text.empty()) return;
  State().queue.push_back({Event::Kind::Text, KeyCode::None, false, {}, std::move(text)});
}

void Input::QueueFocus(bool hasFocus) {
  State().queue.push_back({Event::Kind::Focus, KeyCode::None, hasFocus, {}, {}});
}

namespace {

// Keys and the pointer held when the focus went elsewhere would otherwise stay held.
void LetGoOfEverything(InputState& s) {
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (s.held[i]) s.released[i] = true;
    s.held[i] = false;
  }
  if (s.pointerHeld) s.pointerReleased = true;
  s.pointerHeld = false;
}

}  // namespace

void Input::BeginFrame() {
  InputState& s = State();
  s.typed.clear();
  s.pressed.fill(false);
  s.released.fill(false);
  s.pointerPressed = false;
  s.pointerReleased = false;
  s.focusLost = false;
  s.focusGained = false;
  s.pointerLast = s.pointer;
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::Kind::Key: {
        const std::size_t i = Index(e.key);
        if (e.down && !s.held[i]) s.pressed[i] = true;
        if (!e.down && s.held[i]) s.released[i] = true;
        s.held[i] = e.down;
        break;
      }
      case Event::Kind::PointerButton:
        s.pointer = e.position;
        if (e.down && !s.pointerHeld) {
          s.pointerPressed = true;
          s.pointerLast = e.position;  // a fresh press has not moved yet
        }
        if (!e.down && s.pointerHeld) s.pointerReleased = true;
        s.pointerHeld = e.down;
        break;
      case Event::Kind::PointerMove:
        s.pointer = e.position;
        break;
      case Event::Kind::Text:
        s.typed += e.text;
        break;
      case Event::Kind::Focus:
        // Only a change counts: a window that reports the same state twice is still one loss.
        if (e.down == s.hasFocus) break;
        s.hasFocus = e.down;
        if (e.down) {
          s.focusGained = true;
        } else {
          s.focusLost = true;
          LetGoOfEverything(s);
        }
        break;
    }
  }
  s.queue.clear();
}

void Input::Reset() { State() = InputState{}; }

}  // namespace hb
