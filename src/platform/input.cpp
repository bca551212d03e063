/*
 * Turns queued input events into one snapshot per frame, which the getters read. The Queue calls
 * hand each event to the watcher and append it to a list in a single shared state; the getters see
 * nothing of it until BeginFrame. That call clears the last frame's presses and releases, keeps
 * the old stick and pointer for comparison, then applies the list in order. It must run once per
 * frame, before the game reads input: a second call would wipe the presses and releases just
 * found.
 */
#include "platform/input.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace hb {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// The enum's value is the index, so the order must match KeyCode. A surplus name does not compile,
// but a missing one does and leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "none", "w", "a", "s", "d", "escape", "space", "return", "backspace", "tab", "up", "down", "left", "right",
    "q", "e", "r", "f", "p", "m", "1", "2", "3", "f1", "f12"};

constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {"a",    "b",    "start", "up",
                                                                           "down", "left", "right"};

// Past this share of its throw the stick counts as flicked towards a direction.
constexpr float kFlickThreshold = 0.5f;

using Event = InputEvent;

// The held arrays carry over from frame to frame, while the pressed and released ones are true
// only for the frame in which the change was applied.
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
  std::array<bool, kPadButtonCount> padHeld{};
  std::array<bool, kPadButtonCount> padPressed{};
  std::array<bool, kPadButtonCount> padReleased{};
  Vector2 stick;      // as the pad reports it
  Vector2 stickLast;  // at the end of the frame before
  bool steeredLast = false;
  int pads = 0;
  std::vector<Event> queue;
  std::function<void(const InputEvent&)> watcher;
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }

float Clamped(float axis) { return axis < -1.0f ? -1.0f : axis > 1.0f ? 1.0f : axis; }

Vector2 OutOfDeadZone(Vector2 stick) {
  // Squares are compared to save a root: the limit is 0.25 * 0.25 = 0.0625. A stick at (0.2, 0.1)
  // gives 0.05 and reads zero; (0.2, 0.2) gives 0.08 and passes unscaled, so the output jumps from
  // zero rather than growing from it.
  return stick.SqrMagnitude() < Input::kStickDeadZone * Input::kStickDeadZone ? Vector2{} : stick;
}

// How far the stick points towards a d-pad direction (negative away from it).
float Towards(Vector2 stick, GamepadButton direction) {
  switch (direction) {
    case GamepadButton::Up: return stick.y;
    case GamepadButton::Down: return -stick.y;
    case GamepadButton::Left: return -stick.x;
    case GamepadButton::Right: return stick.x;
    default: return 0.0f;
  }
}

// The d-pad held, as one direction (two held together make a diagonal).
Vector2 DpadDirection(const InputState& s) {
  Vector2 d;
  // Opposite directions held together cancel out, and a diagonal such as (1, 1) is not scaled back
  // to length one.
  if (s.padHeld[Index(GamepadButton::Up)]) d.y += 1.0f;
  if (s.padHeld[Index(GamepadButton::Down)]) d.y -= 1.0f;
  if (s.padHeld[Index(GamepadButton::Left)]) d.x -= 1.0f;
  if (s.padHeld[Index(GamepadButton::Right)]) d.x += 1.0f;
  return d;
}

// The two sources are never added: a stick out of its dead zone hides the d-pad completely.
Vector2 Steering(const InputState& s) {
  const Vector2 stick = OutOfDeadZone(s.stick);
  return stick.SqrMagnitude() > 0.0f ? stick : DpadDirection(s);
}

}  // namespace

bool Input::GetKey(KeyCode key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().pressed[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().released[Index(key)]; }
bool Input::GetPointer() { return State().pointerHeld; }
bool Input::GetPointerDown() { return State().pointerPressed; }
bool Input::GetPointerUp() { return State().pointerReleased; }
Vector2 Input::pointerPosition() { return State().pointer; }
// Covers all the moves applied in this frame together. After a fresh press it counts only from the
// place of the press.
Vector2 Input::pointerDelta() { return State().pointer - State().pointerLast; }
// The view points into the shared state, so it holds only until the next BeginFrame or Reset; copy
// the text to keep it longer.
std::string_view Input::inputString() { return State().typed; }
bool Input::GetFocusLost() { return State().focusLost; }
bool Input::GetFocusGained() { return State().focusGained; }
bool Input::HasFocus() { return State().hasFocus; }

Vector2 Input::GetGamepadStick() { return OutOfDeadZone(State().stick); }
bool Input::GetGamepadButton(GamepadButton button) { return State().padHeld[Index(button)]; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return State().padPressed[Index(button)]; }
bool Input::GetGamepadButtonUp(GamepadButton button) { return State().padReleased[Index(button)]; }
int Input::GamepadCount() { return State().pads; }
Vector2 Input::GetGamepadDirection() { return Steering(State()); }

bool Input::GetGamepadDirectionEnded() {
  const InputState& s = State();
  // Both sides use the combined steering, so going from the stick to the d-pad without a neutral
  // frame between them is not an end.
  return s.steeredLast && Steering(s).SqrMagnitude() == 0.0f;
}

bool Input::GetGamepadStickFlick(GamepadButton direction) {
  const InputState& s = State();
  // The raw stick at the end of two successive frames is compared: 0.4 then 0.7 is a flick, 0.7
  // then 0.8 is not. A stick going straight to (0.6, 0.6) flicks both Up and Right.
  return Towards(s.stick, direction) > kFlickThreshold && Towards(s.stickLast, direction) <= kFlickThreshold;
}

std::optional<GamepadButton> Input::GamepadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPadButtonCount; ++i) {
    if (kPadButtonNames[i] == name) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

std::string_view Input::GamepadButtonName(GamepadButton button) {
  return button < GamepadButton::Count ? kPadButtonNames[Index(button)] : std::string_view("none");
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
  // Starts after None, so the name "none" is not accepted as a key.
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) { return kKeyNames[Index(key)]; }

namespace {

void Queue(InputEvent event) {
  InputState& s = State();
  // The watcher comes first because the event is moved into the queue afterwards. It also hears
  // events that will change nothing, such as a repeated key down.
  if (s.watcher) s.watcher(event);
  s.queue.push_back(std::move(event));
}

}  // namespace

void Input::QueueKey(KeyCode key, bool down) {
  // Count would index past the end of the key arrays, and None stands for no key. Refused events
  // do not reach the watcher either.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Queue({Event::Kind::Key, key, GamepadButton::A, down, {}, {}});
}

void Input::QueuePointer(bool down, Vector2 position) {
  Queue({Event::Kind::PointerButton, KeyCode::None, GamepadButton::A, down, position, {}});
}

void Input::QueuePointerMove(Vector2 position) {
  Queue({Event::Kind::PointerMove, KeyCode::None, GamepadButton::A, false, position, {}});
}

void Input::QueueText(std::string text) {
  if (text.empty()) return;
  Queue({Event::Kind::Text, KeyCode::None, GamepadButton::A, false, {}, std::move(text)});
}

void Input::QueueFocus(bool hasFocus) {
  Queue({Event::Kind::Focus, KeyCode::None, GamepadButton::A, hasFocus, {}, {}});
}

void Input::QueueGamepadButton(GamepadButton button, bool down) {
  if (button >= GamepadButton::Count) return;
  Queue({Event::Kind::PadButton, KeyCode::None, button, down, {}, {}});
}

void Input::QueueGamepadStick(Vector2 stick) {
  // Clamped before queueing, so the watcher gets the same values the frame will use. Each axis is
  // clamped alone, so a corner may be longer than one.
  Queue({Event::Kind::PadStick, KeyCode::None, GamepadButton::A, false, {Clamped(stick.x), Clamped(stick.y)}, {}});
}

void Input::QueueGamepadDevice(bool added) {
  Queue({Event::Kind::PadDevice, KeyCode::None, GamepadButton::A, added, {}, {}});
}

void Input::SetWatcher(std::function<void(const InputEvent&)> watcher) { State().watcher = std::move(watcher); }

namespace {

// Keys and the pointer held when the focus went elsewhere would otherwise stay held.
void LetGoOfEverything(InputState& s) {
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    // The release has to be noted before the held flag is cleared, and only for keys that were
    // down, so that GetKeyUp still reports them.
    if (s.held[i]) s.released[i] = true;
    s.held[i] = false;
  }
  if (s.pointerHeld) s.pointerReleased = true;
  s.pointerHeld = false;
}

// A key or a pad's button going down or up: pressed or released this frame only when that changes what is held.
template <std::size_t N>
void Change(std::array<bool, N>& held, std::array<bool, N>& pressed, std::array<bool, N>& released, std::size_t i,
            bool down) {
  // A repeated down while held is no new press. Down and up within one frame set both pressed and
  // released and leave the key not held, so a quick tap is not lost.
  if (down && !held[i]) pressed[i] = true;
  if (!down && held[i]) released[i] = true;
  held[i] = down;
}

// A pad taken away never reports its buttons coming up or its stick coming back.
void LetGoOfThePads(InputState& s) {
  for (std::size_t i = 0; i < kPadButtonCount; ++i) {
    if (s.padHeld[i]) s.padReleased[i] = true;
    s.padHeld[i] = false;
  }
  // Only the current stick is cleared; the values kept from the last frame stay, which lets
  // GetGamepadDirectionEnded report the end.
  s.stick = {};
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
  s.padPressed.fill(false);
  s.padReleased.fill(false);
  // This and the lines around it must run before the queue is applied, while the state is still
  // that of the last frame.
  s.steeredLast = Steering(s).SqrMagnitude() > 0.0f;
  s.stickLast = s.stick;
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::Kind::Key:
        Change(s.held, s.pressed, s.released, Index(e.key), e.down);
        break;
      case Event::Kind::PointerButton:
        // A button event carries its own position, so a tap lands in the right place without a
        // move before it.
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
          // Runs at this event's place in the queue: keys pressed earlier in the same batch are
          // let go, while those after it still apply.
          LetGoOfEverything(s);
          LetGoOfThePads(s);
        }
        break;
      case Event::Kind::PadButton:
        Change(s.padHeld, s.padPressed, s.padReleased, Index(e.button), e.down);
        break;
      case Event::Kind::PadStick:
        s.stick = e.position;
        break;
      case Event::Kind::PadDevice:
        // The count stays at zero when a removal comes without a matching arrival.
        s.pads = e.down ? s.pads + 1 : (s.pads > 0 ? s.pads - 1 : 0);
        // All pads share one set of buttons and one stick, so it is not known which pad held what,
        // and everything is let go.
        if (!e.down) LetGoOfThePads(s);
        break;
    }
  }
  s.queue.clear();
}

// The watcher, the pad count and events still waiting go too: a recording must set its watcher
// again, and connected pads must be announced again.
void Input::Reset() { State() = InputState{}; }

}  // namespace hb
