#include "platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kShareOfDisplayHeight = 0.9f;
constexpr int kFallbackFrameRate = 60;
constexpr std::chrono::milliseconds kShortestRealFrame{3};  // faster than a 240 Hz display
constexpr int kQuickFramesBeforeSleeping = 10;

std::optional<KeyCode> KeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    case SDL_SCANCODE_Q: return KeyCode::Q;
    case SDL_SCANCODE_E: return KeyCode::E;
    case SDL_SCANCODE_R: return KeyCode::R;
    case SDL_SCANCODE_F: return KeyCode::F;
    case SDL_SCANCODE_P: return KeyCode::P;
    case SDL_SCANCODE_M: return KeyCode::M;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // a phone's back button
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_1: return KeyCode::Alpha1;
    case SDL_SCANCODE_2: return KeyCode::Alpha2;
    case SDL_SCANCODE_3: return KeyCode::Alpha3;
    case SDL_SCANCODE_F1: return KeyCode::F1;
    case SDL_SCANCODE_F12: return KeyCode::F12;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> PadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::Right;
    default: return std::nullopt;
  }
}

// An axis of SDL's -32768..32767 as -1..1.
float AxisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// SDL already reports pointer positions in the logical (reference) pixels, letterbox taken off, with
// the origin top-left; the game counts from the bottom.
Vector2 FromLogical(float x, float y) { return {x, static_cast<float>(Screen::height) - y}; }

// Fingers arrive as fractions of the logical screen.
Vector2 FromFinger(float x, float y) {
  return FromLogical(x * static_cast<float>(Screen::width), y * static_cast<float>(Screen::height));
}

// 9:16, as tall as most of the usable display allows, and never wider than it.
SDL_Point WindowSize() {
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  float height = static_cast<float>(usable.h) * kShareOfDisplayHeight;
  float width = height * Screen::aspect;
  const float maxWidth = static_cast<float>(usable.w) * kShareOfDisplayHeight;
  if (width > maxWidth) {
    width = maxWidth;
    height = width / Screen::aspect;
  }
  return {std::max(90, static_cast<int>(width)), std::max(160, static_cast<int>(height))};
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<RenderDevice> device;
  bool videoStarted = false;
  bool vsync = false;
  int quickFrames = 0;
  std::optional<SDL_FingerID> primaryFinger;
  bool mouseHeld = false;
  Clock::time_point lastPresent = Clock::now();
  bool padsStarted = false;
  bool padsScanned = false;  // the controllers plugged in before the start are open
  // The open game controllers by their instance id; every one of them steers the same hero.
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  Vector2 stick;  // the left stick as last queued (y up)

  void HandleEvent(const SDL_Event& e, bool& quit);
  void HandlePad(const SDL_Event& e);
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  void CloseAllPads();
  void LoseFocus();
  void HandlePointer(const SDL_Event& e);
  void Pace();
};

void Window::Impl::HandlePointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as made-up mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
      Input::QueuePointer(mouseHeld, FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger) return;
      Input::QueuePointerMove(FromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_FINGERDOWN:
      if (primaryFinger || mouseHeld) return;
      primaryFinger = e.tfinger.fingerId;
      Input::QueuePointer(true, FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      if (primaryFinger != e.tfinger.fingerId) return;
      Input::QueuePointerMove(FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERUP:
      if (primaryFinger != e.tfinger.fingerId) return;
      primaryFinger.reset();
      Input::QueuePointer(false, FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    default:
      return;
  }
}

void Window::Impl::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (pads.count(id) != 0) return;  // opened at the start and announced again by SDL
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  pads[id] = pad;
  Input::QueueGamepadDevice(true);
}

void Window::Impl::ClosePad(SDL_JoystickID id) {
  const auto found = pads.find(id);
  if (found == pads.end()) return;
  SDL_GameControllerClose(found->second);
  pads.erase(found);
  stick = {};
  Input::QueueGamepadDevice(false);  // lets go of what the pads held
}

void Window::Impl::CloseAllPads() {
  while (!pads.empty()) ClosePad(pads.begin()->first);
}

void Window::Impl::HandlePad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = PadButtonFromSdl(e.cbutton.button)) {
        Input::QueueGamepadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return;
    case SDL_CONTROLLERAXISMOTION: {
      Vector2 next = stick;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) next.x = AxisValue(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) next.y = -AxisValue(e.caxis.value);  // SDL counts down
      else return;
      if (next == stick) return;
      stick = next;
      Input::QueueGamepadStick(stick);
      return;
    }
    default:
      return;
  }
}

// The game hears of a lost focus through Input, which lets go of what was held; the window forgets its own
// record of held buttons and fingers with it.
void Window::Impl::LoseFocus() {
  mouseHeld = false;
  primaryFinger.reset();
  Input::QueueFocus(false);
}

void Window::Impl::HandleEvent(const SDL_Event& e, bool& quit) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit = true;
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return;  // a held key is held, not pressed again
      if (const auto key = KeyFromScancode(e.key.keysym.scancode)) Input::QueueKey(*key, e.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      return;
    case SDL_WINDOWEVENT:
      // Losing the focus or being minimised is the player turning away: the game decides what that means (a
      // run pauses). Coming back changes nothing by itself.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          LoseFocus();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Input::QueueFocus(true);
          break;
        default:
          break;
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandlePad(e);
      return;
    default:
      HandlePointer(e);
  }
}

void Window::Impl::Pace() {
  const Clock::time_point now = Clock::now();
  const bool minimized = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
  if (vsync && !minimized) {
    // Some virtual displays claim vsync and never wait; the game would spin. After a run of frames
    // shorter than any real display shows them, pace by sleeping instead.
    quickFrames = now - lastPresent < kShortestRealFrame ? quickFrames + 1 : 0;
    if (quickFrames < kQuickFramesBeforeSleeping) {
      lastPresent = now;
      return;
    }
    vsync = false;
  }
  const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kFallbackFrameRate;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const Clock::time_point next = lastPresent + frame;
  if (next > now) std::this_thread::sleep_until(next);
  // After a long stall, start counting again rather than rushing to catch up.
  lastPresent = next > now ? next : now;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() { Close(); }

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL falls back to drivers that draw nowhere when there is no display; a window there would be invisible.
bool DrawsNowhere(const char* driver) {
  return driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

std::string Window::Open(std::string_view title) {
  if (isOpen()) return {};
  const bool driverAsked = EnvironmentSet("SDL_VIDEODRIVER");
#if defined(__linux__)
  // Without X11 or Wayland there is nothing to show a window on (and probing would only print noise).
  if (!driverAsked && !EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) {
    return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display to open a window on: ") + SDL_GetError();
  impl_->videoStarted = true;
  if (!driverAsked && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    Close();
    return "no display found";
  }
  const SDL_Point size = WindowSize();
  impl_->window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                   size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    const std::string why = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return why;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    const std::string why = std::string("cannot draw into the window: ") + SDL_GetError();
    Close();
    return why;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  impl_->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
  impl_->device = std::make_unique<RenderDevice>(renderer);
  impl_->lastPresent = Clock::now();
  // Game controllers are a wish, not a need: without the subsystem the game plays on with keys and touches. The
  // ones already plugged in are opened by the first PumpEvents that hands events to the game.
  impl_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return {};
}

void Window::Close() {
  impl_->CloseAllPads();
  if (impl_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  impl_->padsStarted = false;
  impl_->padsScanned = false;
  impl_->device.reset();
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  impl_->videoStarted = false;
  impl_->primaryFinger.reset();
  impl_->mouseHeld = false;
}

bool Window::isOpen() const { return impl_->device != nullptr; }

RenderDevice& Window::device() {
  if (!impl_->device) throw std::logic_error("the window is not open");
  return *impl_->device;
}

bool Window::PumpEvents(bool toInput) {
  if (toInput && impl_->padsStarted && !impl_->padsScanned) {
    impl_->padsScanned = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->OpenPad(i);
  }
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (toInput) {
      impl_->HandleEvent(e, quit);
    } else if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
      quit = true;
    }
  }
  return !quit;
}

void Window::Present() {
  if (!isOpen()) return;
  impl_->device->Present();
  impl_->Pace();
}

bool Window::hasVsync() const { return impl_->vsync; }

std::string Window::rendererName() const {
  if (!impl_->device) return {};
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->device->sdlRenderer(), &info);
  return info.name ? info.name : "";
}

}  // namespace hb
