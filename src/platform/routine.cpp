#include "platform/routine.hpp"

#include <utility>

#include "platform/game_object.hpp"
#include "platform/routine_state.hpp"
#include "platform/scene.hpp"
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

// What one wait for a callback shares with the callback it handed out.
struct WaitForCallback::Link {
  Ref<Component> owner;  // the routine's owner: its scene resumes the routine
  uint64_t routine = 0;
  uint64_t ticket = 0;
  bool parked = false;  // false while `arm` runs: a call or a drop then only leaves its mark
  bool called = false;
  bool dropped = false;

  Scene* OwnersScene() const {
    Component* component = owner.Get();
    return component ? &component->gameObject().scene() : nullptr;
  }
};

namespace {

// Shared by every copy of the callback. The first call resumes the routine; the last copy gone uncalled releases it.
class CallbackGuard {
 public:
  explicit CallbackGuard(std::shared_ptr<WaitForCallback::Link> link) : link_(std::move(link)) {}
  CallbackGuard(const CallbackGuard&) = delete;
  CallbackGuard& operator=(const CallbackGuard&) = delete;

  ~CallbackGuard() {
    if (link_->called) return;
    link_->dropped = true;
    if (!link_->parked) return;
    if (Scene* scene = link_->OwnersScene()) scene->ReleaseCalledBack(link_->routine, link_->ticket);
  }

  void Call() const {
    if (link_->called) return;
    link_->called = true;
    if (!link_->parked) return;
    if (Scene* scene = link_->OwnersScene()) scene->ResumeCalledBack(link_->routine, link_->ticket);
  }

 private:
  std::shared_ptr<WaitForCallback::Link> link_;
};

}  // namespace

bool WaitForCallback::await_suspend(Routine::Handle h) {
  RoutineState* state = h.promise().state;
  link_ = std::make_shared<Link>();
  if (state) {
    link_->owner = state->owner;
    link_->routine = state->id;
    link_->ticket = ++state->callbackTicket;
  }
  {
    const auto guard = std::make_shared<CallbackGuard>(link_);
    if (arm_) arm_([guard] { guard->Call(); });
  }  // a holder that kept no copy has dropped the callback by now
  if (link_->called || link_->dropped) return false;
  if (!state) return true;  // outside the scheduler nothing resumes it
  link_->parked = true;
  Suspend(h, RoutineWait::Callback, 0);
  return true;
}

bool WaitForCallback::await_resume() const noexcept { return link_ && link_->called; }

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

void NextRoutinePass::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::NextFrame, 0);
  // Counted as if it had waited since the frame before: a pass of this frame still to come takes it.
  h.promise().state->suspendedFrame = Time::frameCount() - 1;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::GameSeconds, Time::time() + static_cast<double>(seconds));
}

void WaitForFrameTime::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::FrameTime, 0);
  RoutineState& s = *h.promise().state;
  s.summed = unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
  s.toSum = seconds;
  s.unscaled = unscaled;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineWait::RealSeconds, Time::realtimeSinceStartup() + static_cast<double>(seconds));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, RoutineWait::EndOfFrame, 0); }

}  // namespace hb
