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
  bool stopped = false;
  bool running = false;
};

}  // namespace hb
