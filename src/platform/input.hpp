#pragma once
// Keyboard, primary-pointer and gamepad input, sampled once at the start of every frame.
// Pointer positions are in screen pixels of the 1080x1920 reference screen, origin bottom-left.
// Every event comes through the Queue* calls, whether from the window, a script or a replay; a watcher set with
// SetWatcher hears each one as it is queued (a recording keeps them).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.hpp"

namespace hb {

enum class KeyCode : uint8_t {
  None, W, A, S, D, Escape, Space, Return, Backspace, Tab, Up, Down, Left, Right,
  Q, E, R, F, P, M, Alpha1, Alpha2, Alpha3, F1, F12, Count
};

// The gamepad's buttons the game listens to (every connected pad counts as one).
enum class GamepadButton : uint8_t { A, B, Start, Up, Down, Left, Right, Count };

// One queued event, as a recording keeps it and a replay gives it back.
struct InputEvent {
  enum class Kind : uint8_t { Key, PointerButton, PointerMove, Text, Focus, PadButton, PadStick, PadDevice };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;              // Key
  GamepadButton button = GamepadButton::A;  // PadButton
  bool down = false;  // Key, PointerButton, PadButton: pressed; Focus: gained; PadDevice: added
  Vector2 position;   // PointerButton, PointerMove: where; PadStick: the stick, each axis -1 to 1 (y up)
  std::string text;   // Text
};

class Input {
 public:
  // Held during this frame.
  static bool GetKey(KeyCode key);
  // Went down / up at the start of this frame.
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The primary pointer (mouse button or first finger).
  static bool GetPointer();
  static bool GetPointerDown();
  static bool GetPointerUp();
  static Vector2 pointerPosition();
  // How far the pointer moved since the last frame, in reference pixels.
  static Vector2 pointerDelta();

  // Text typed during the last frame (UTF-8), for text fields; keys like backspace and return come as keys.
  static std::string_view inputString();

  // The game's window lost / regained the keyboard focus (or was minimised / restored) at the start of this
  // frame. Losing it lets go of every key and of the pointer, as the game no longer hears them come up.
  static bool GetFocusLost();
  static bool GetFocusGained();
  static bool HasFocus();

  static std::optional<KeyCode> KeyFromName(std::string_view name);
  static std::string_view KeyName(KeyCode key);

  // The gamepad. The left stick reads zero inside its dead zone (kStickDeadZone of its throw).
  static constexpr float kStickDeadZone = 0.25f;
  static Vector2 GetGamepadStick();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  // The stick pushed past half its throw towards Up, Down, Left or Right this frame (a flick, as a d-pad press);
  // false for the other buttons.
  static bool GetGamepadStickFlick(GamepadButton direction);
  // Where the pad steers: the stick out of its dead zone, else the d-pad held (zero when neither).
  static Vector2 GetGamepadDirection();
  // The pad steered last frame and steers no more this frame (let go, or the pad was removed).
  static bool GetGamepadDirectionEnded();
  // Pads connected now. Removing one lets go of everything held on the pads, so nothing stays pressed.
  static int GamepadCount();
  static std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
  static std::string_view GamepadButtonName(GamepadButton button);

  // Backend side: events arrive between frames; BeginFrame turns them into this frame's state.
  static void QueueKey(KeyCode key, bool down);
  static void QueuePointer(bool down, Vector2 position);
  static void QueuePointerMove(Vector2 position);
  // Typed text (the keyboard's text events, or a script typing).
  static void QueueText(std::string text);
  static void QueueFocus(bool hasFocus);
  static void QueueGamepadButton(GamepadButton button, bool down);
  // The left stick's position, each axis clamped to -1..1, y up.
  static void QueueGamepadStick(Vector2 stick);
  static void QueueGamepadDevice(bool added);
  // Hears every event as it is queued (a recording); an empty function stops it.
  static void SetWatcher(std::function<void(const InputEvent&)> watcher);
  static void BeginFrame();
  // Nothing held, queued or typed, and the focus on the game: as every new engine starts.
  static void Reset();
};

}  // namespace hb
