#pragma once
// Internal: the scheduler's record of one started routine.
#include <coroutine>
#include <cstdint>

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace hb {

struct RoutineState {
  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> current;  // the innermost coroutine waiting to go on
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  int64_t suspendedFrame = 0;
  uint64_t callbackTicket = 0;  // which wait for a callback is current (RoutineWait::Callback)
  // RoutineWait::FrameTime: the frame times summed so far, the sum to reach, and which clock's.
  float summed = 0;
  float toSum = 0;
  bool unscaled = false;
  bool stopped = false;
  bool running = false;
};

}  // namespace hb
