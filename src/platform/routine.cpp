#include "platform/routine.hpp"

#include "platform/routine_state.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

void Suspend(Routine::Handle h, RoutineWait wait, double until) {
  RoutineState* s = h.promise().state;
  s->current = h;
  s->wait = wait;
  s->until = until;
  s->suspendedFrame = Time::frameCount();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() {
  Handle h = handle_;
  handle_ = {};
  return h;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (h.promise().continuation) return h.promise().continuation;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

void Routine::ChildAwaiter::await_resume() const {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, RoutineWait::NextFrame, 0); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::GameSeconds, Time::time() + static_cast<double>(seconds));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::RealSeconds, Time::realtimeSinceStartup() + static_cast<double>(seconds));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, RoutineWait::EndOfFrame, 0); }

}  // namespace hb
