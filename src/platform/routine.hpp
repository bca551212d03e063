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
#include <coroutine>
#include <cstdint>
#include <exception>

namespace hb {

struct RoutineState;

enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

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

// Waits for seconds of game time, which stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds = 0;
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

// Identifies one started routine so that it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace hb
