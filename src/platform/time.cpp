/*
 * Keeps one shared set of clocks that AdvanceFrame moves on and the getters read back, so values
 * hold still between calls.
 */
#include "platform/time.hpp"

#include <algorithm>

namespace hb {
namespace {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  int64_t frameCount = 0;
  float timeScale = 1.0f;
  int targetFrameRate = -1;
};

// Built on first use, so even code running during static initialisation finds it ready.
TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() { return State().realtime; }
int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
// A negative scale becomes 0: game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Time::AdvanceFrame(double realSeconds) {
  TimeState& s = State();
  const double real = std::max(0.0, realSeconds);
  // Totals add up in double precision from the double frame length, so long runs do not drift.
  const double unscaled = std::min<double>(real, maximumDeltaTime);
  // Real time takes the uncapped length: a 0.5 s frame at scale 2 adds 0.5 here, 1/3 to
  // unscaledTime and 2/3 to time.
  s.realtime += real;
  s.unscaledDeltaTime = static_cast<float>(unscaled);
  s.deltaTime = static_cast<float>(unscaled * s.timeScale);
  s.unscaledTime += unscaled;
  s.time += unscaled * s.timeScale;
  ++s.frameCount;
}

// Drops a time scale or target frame rate set earlier too.
void Time::Reset() { State() = TimeState{}; }

}  // namespace hb
