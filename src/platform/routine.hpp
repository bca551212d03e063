#pragma once
// Routines: procedures that span several frames, written as C++20 coroutines.
//
//   Routine Blink(SpriteRenderer& r) {
//     for (int i = 0; i < 3; ++i) {
//       r.color.a = 0;  co_await WaitForSeconds{0.1f};
//       r.color.a = 1;  co_await WaitForSeconds{0.1f};
//     }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine runs at once until its first wait, belongs to the component that started it and ends when
// that component's object is deactivated or destroyed. A routine may `co_await` another routine; it goes
// on when that one has finished.
//
// A routine may also wait for a callback it hands to someone else (`WaitForCallback`): "play this animation and go
// on when it has ended" reads as one line instead of a chain of callbacks that each check their owner is still there.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace hb {

struct RoutineState;

enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, FrameTime, EndOfFrame, Callback };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release();

  // Awaiting a routine runs it as a part of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  ChildAwaiter operator co_await() const& noexcept { return ChildAwaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for the next pass of the routines: this frame's when it is still to come (awaited from a contact or a
// per-frame callback), else the next frame's. A countdown kept in a routine so counts the same frames as one kept
// in a per-frame callback.
struct NextRoutinePass {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for seconds of game time, which stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for frames whose times add up to `seconds`: game time (which stands still while the time scale is 0), or
// with `unscaled` the frames' real durations. The frame it starts in counts, and the sum is kept in float, so it
// goes on in the very frame a countdown kept in the routine itself would leave its loop,
//   float t = 0;  do { t += Time::deltaTime(); co_await NextFrame{}; } while (t < seconds);
// but the routine is not woken for the frames in between (a crowd's walk animations wait mostly like this).
struct WaitForFrameTime {
  float seconds = 0;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after all per-frame and after-update callbacks.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until a callback handed out to someone else is called, and goes on inside that call, as the callback's own
// code would; `co_await` then gives true. `arm` receives the callback when the routine starts waiting and passes it
// on (to an animator, a timer, a service). Once every copy of the callback is gone uncalled (the one holding it
// dropped it, as an animator does with an animation that is stopped or never starts), the routine goes on at the
// next routine pass with false. A call or a drop inside `arm` itself goes on at once, without waiting.
//
// The callback may outlive the routine: called after the routine has ended (its owner deactivated or destroyed),
// it does nothing.
//
// Take the result into a local first (`const bool ended = co_await ...; if (!ended) co_return;`): GCC 12 builds a
// coroutine with a `co_await` inside an `if` condition that never runs its body.
class WaitForCallback {
 public:
  struct Link;
  using Arm = std::function<void(std::function<void()> callback)>;

  // Without `arm` nobody holds the callback: awaiting goes on at once with false.
  explicit WaitForCallback(Arm arm = {}) : arm_(std::move(arm)) {}

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  bool await_resume() const noexcept;

 private:
  Arm arm_;
  std::shared_ptr<Link> link_;
};

// Identifies one started routine so that it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace hb
