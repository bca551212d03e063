#pragma once
// Internal: the scheduler's record of one started routine.
#include <coroutine>
#include <cstdint>

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace hb {

// What the pass of every frame reads sits in its first cache line: a crowd has a routine for each of its walks.
struct alignas(64) RoutineState {
  bool stopped = false;
  bool running = false;
  RoutineWait wait = RoutineWait::None;
  // RoutineWait::FrameTime: the frame times summed so far (of real time when `unscaled`), and the sum to reach.
  bool unscaled = false;
  float summed = 0;
  float toSum = 0;
  int64_t suspendedFrame = 0;
  double until = 0;
  Ref<Component> owner;

  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> current;  // the innermost coroutine waiting to go on
  const Component* ownerRaw = nullptr;
  uint64_t callbackTicket = 0;  // which wait for a callback is current (RoutineWait::Callback)
};

}  // namespace hb
