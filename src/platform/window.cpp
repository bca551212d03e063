#include "platform/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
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

  void HandleEvent(const SDL_Event& e, bool& quit);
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
  return {};
}

void Window::Close() {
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

bool Window::PumpEvents() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->HandleEvent(e, quit);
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
