#pragma once
// Waiting in real time while the game is held (time scale 0), measured frame by frame: each frame adds the real
// time gone since the stamp and moves the stamp to now. The screens that blink while paused share one stamp
// across their waits, so a blink keeps its pace from one half to the next.
#include "platform/routine.hpp"

namespace hb {

// Goes on once `seconds` of real time have been added up; `lastInterval` must outlive the wait (a field of the
// component that runs it).
Routine WaitRealtime(float seconds, double& lastInterval);

}  // namespace hb
