/*
 * Adds up real time once per frame; a zero or negative wait ends without yielding a frame.
 */
#include "ui/ui_realtime_wait.hpp"

#include "platform/time.hpp"

namespace hb {

Routine WaitRealtime(float seconds, double& lastInterval) {
  for (double timer = 0.0; timer < seconds;) {
    const double now = Time::realtimeSinceStartup();
    timer += now - lastInterval;
    lastInterval = now;
    co_await NextFrame{};
  }
}

}  // namespace hb
