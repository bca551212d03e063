#pragma once
// The last step of every sound: levels brought to the target, peaks held under the ceiling, and (for effects)
// the silent tail trimmed and both ends faded so nothing clicks.
#include <vector>

#include "synth/dsp.hpp"

namespace hb::audio {

// Interleaved samples ready to encode.
struct Rendered {
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

// No sample of a finished sound goes over this: room for the encoder's ripple under the -1 dBFS every shipped
// (decoded) file keeps to.
constexpr double kCeilingDb = -2.0;
constexpr double kShippedCeilingDb = -1.0;
// Effects are matched on their loudest 300 ms; music on its whole length (each track sets its own level).
constexpr double kEffectTargetDb = -18.0;

// Brings a looping or finished piece of music to `targetRmsDb` over its whole length, bending peaks under the
// ceiling. Nothing is trimmed or faded: a loop's ends must meet as they are.
Rendered FinishMusic(const Stereo& music, double targetRmsDb);
// Trims an effect's silent tail, matches its loudest 300 ms to `targetDb` (as far as the ceiling allows without
// squashing it by more than a few decibels) and fades its ends (2 ms in, 8 ms out).
Rendered FinishEffect(const Mono& effect, double targetDb);
Rendered FinishEffect(const Stereo& effect, double targetDb);
// The same for an effect that loops: its length is its period, so nothing is trimmed.
Rendered FinishLoopedEffect(const Mono& effect, double targetDb);

}  // namespace hb::audio
