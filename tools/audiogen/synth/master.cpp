#include "synth/master.hpp"

#include <algorithm>

#include "synth/instruments.hpp"

namespace hb::audio {

namespace {

// The limiter starts bending 5 dB under the ceiling; an effect is allowed to lose at most this much of its
// peak to it (more would audibly flatten a hit), the rest of the way it is simply turned down.
constexpr double kKneeDb = 5.0;
constexpr double kMostSquashDb = 4.0;

Rendered Interleave(const std::vector<const Mono*>& channels, double gain) {
  Rendered out;
  out.channels = static_cast<int>(channels.size());
  const double ceiling = DbToGain(kCeilingDb);
  const double threshold = DbToGain(kCeilingDb - kKneeDb);
  const std::size_t frames = channels.front()->size();
  out.samples.resize(frames * channels.size());
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::size_t c = 0; c < channels.size(); ++c) {
      out.samples[i * channels.size() + c] = static_cast<float>(SoftLimit((*channels[c])[i] * gain, threshold, ceiling));
    }
  }
  return out;
}

// The gain that puts the limited result's level (whole RMS or loudest window) at the target; a few rounds,
// since the limiter takes back some of what the gain gives.
double GainFor(const std::vector<const Mono*>& channels, double targetDb, bool loudestWindow, double maxPeakGain) {
  const auto level = [&](double gain) {
    const Rendered trial = Interleave(channels, gain);
    const Levels levels = Measure(trial.samples, trial.channels);
    return loudestWindow ? levels.loudestRmsDb : levels.rmsDb;
  };
  double gain = 1.0;
  const double start = level(1.0);
  if (start < -150.0) return 1.0;
  gain = std::min(DbToGain(targetDb - start), maxPeakGain);
  for (int round = 0; round < 3; ++round) {
    const double now = level(gain);
    gain = std::min(gain * DbToGain(targetDb - now), maxPeakGain);
  }
  return gain;
}

double PeakOf(const std::vector<const Mono*>& channels) {
  double peak = 1e-12;
  for (const Mono* channel : channels) {
    for (const double s : *channel) peak = std::max(peak, std::abs(s));
  }
  return peak;
}

Rendered Effect(std::vector<Mono> channels, double targetDb, bool trim) {
  // Trim what follows the last sample above -70 dB of the peak, keeping 20 ms of it.
  double peak = 1e-12;
  for (const Mono& c : channels) {
    for (const double s : c) peak = std::max(peak, std::abs(s));
  }
  std::size_t end = trim ? 0 : channels.front().size();
  for (const Mono& c : channels) {
    for (std::size_t i = c.size(); i > end; --i) {
      if (std::abs(c[i - 1]) > peak * DbToGain(-70.0)) {
        end = i;
        break;
      }
    }
  }
  end = std::min(channels.front().size(), end + SecondsToFrames(0.02));
  for (Mono& c : channels) {
    c.resize(std::max<std::size_t>(end, SecondsToFrames(0.02)), 0.0);
    Fade(c, 0.002, 0.008);
  }
  std::vector<const Mono*> views;
  for (const Mono& c : channels) views.push_back(&c);
  const double maxPeakGain = DbToGain(kCeilingDb + kMostSquashDb) / PeakOf(views);
  return Interleave(views, GainFor(views, targetDb, true, maxPeakGain));
}

}  // namespace

Rendered FinishMusic(const Stereo& music, double targetRmsDb) {
  const std::vector<const Mono*> views{&music.left, &music.right};
  const double maxPeakGain = DbToGain(kCeilingDb + kMostSquashDb) / PeakOf(views);
  return Interleave(views, GainFor(views, targetRmsDb, false, maxPeakGain));
}

Rendered FinishEffect(const Mono& effect, double targetDb) { return Effect({effect}, targetDb, true); }
Rendered FinishEffect(const Stereo& effect, double targetDb) { return Effect({effect.left, effect.right}, targetDb, true); }
Rendered FinishLoopedEffect(const Mono& effect, double targetDb) { return Effect({effect}, targetDb, false); }

}  // namespace hb::audio
