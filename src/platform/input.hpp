#pragma once
// Keyboard and primary-pointer input, sampled once at the start of every frame.
// Pointer positions are in screen pixels of the 1080x1920 reference screen, origin bottom-left.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.hpp"

namespace hb {

enum class KeyCode : uint8_t {
  None, W, A, S, D, Escape, Space, Return, Backspace, Tab, Up, Down, Left, Right,
  Q, E, R, F, P, M, Alpha1, Alpha2, Alpha3, F1, F12, Count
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

  // Backend side: events arrive between frames; BeginFrame turns them into this frame's state.
  static void QueueKey(KeyCode key, bool down);
  static void QueuePointer(bool down, Vector2 position);
  static void QueuePointerMove(Vector2 position);
  // Typed text (the keyboard's text events, or a script typing).
  static void QueueText(std::string text);
  static void QueueFocus(bool hasFocus);
  static void BeginFrame();
  // Nothing held, queued or typed, and the focus on the game: as every new engine starts.
  static void Reset();
};

}  // namespace hb
