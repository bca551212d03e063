#pragma once
// Frame time, the global time scale and real time since start.
// Game time is scaled frame time: it stops while the time scale is 0. Real time is unscaled.
#include <cstdint>

namespace hb {

class Time {
 public:
  // Scaled time of the current frame, in seconds.
  static float deltaTime();
  // Unscaled time of the current frame, in seconds.
  static float unscaledDeltaTime();
  // Game time since start: the sum of scaled frame times.
  static double time();
  // Unscaled time since start: the sum of unscaled frame times.
  static double unscaledTime();
  // Real time since the application started (in headless runs: the fixed frames' time).
  static double realtimeSinceStartup();
  static int64_t frameCount();

  static float timeScale();
  static void SetTimeScale(float scale);

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The physics step length in seconds of scaled time.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  // A single frame never counts for more than this, so a stall does not teleport the world.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  // Engine side: begin a frame that took `realSeconds` of real time.
  static void AdvanceFrame(double realSeconds);
  // Frame 0 at time 0, time scale 1, no target frame rate: as every new engine starts.
  static void Reset();
};

}  // namespace hb
