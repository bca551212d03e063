#pragma once
// The building blocks of every sound: a seeded random source, band-limited oscillators, envelopes, filters,
// delay-line effects and level measurement. Everything is plain arithmetic on doubles, so a render depends only
// on its inputs and comes out the same sample for sample on every run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace hb::audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Mono = std::vector<double>;

// Two channels of equal length.
struct Stereo {
  Mono left;
  Mono right;

  Stereo() = default;
  explicit Stereo(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
  std::size_t Frames() const { return left.size(); }
  // Adds `sample` at `frame` with an equal-power pan (-1 left .. +1 right); frames past the end are dropped.
  void AddPanned(std::size_t frame, double sample, double pan);
  // Mixes `source` in at `offset` frames, scaled by `gain`.
  void Mix(const Stereo& source, std::size_t offset, double gain);
};

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline std::size_t SecondsToFrames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// splitmix64: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                                          // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }        // [-1, 1)
  int Below(int count) { return static_cast<int>(Uniform() * count); }

 private:
  std::uint64_t state_;
};

// One oscillator phase; each wave is band-limited (PolyBLEP corrections at the jumps) except the sine and the
// triangle, whose harmonics fall fast enough not to alias audibly.
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  double Sine(double hz);
  double Triangle(double hz);
  double Saw(double hz);
  double Pulse(double hz, double width);  // width 0.5 is a square

 private:
  double Advance(double hz);
  double phase_;
};

// Attack, decay to sustain, release after the gate closes; the release ends exactly at zero.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.1;

  double At(double t, double gate) const;
  double Length(double gate) const { return gate + release; }
};

// Topology-preserving state-variable filter (stays stable while its cutoff moves every sample).
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double input, double cutoffHz, double resonance);
  double Low(double input, double cutoffHz, double resonance = 0.7) { return Process(input, cutoffHz, resonance).low; }
  double Band(double input, double cutoffHz, double resonance) { return Process(input, cutoffHz, resonance).band; }
  double High(double input, double cutoffHz, double resonance = 0.7) { return Process(input, cutoffHz, resonance).high; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

// One-pole low-pass, used to smooth and to darken feedback paths.
class OnePole {
 public:
  double Low(double input, double cutoffHz);

 private:
  double state_ = 0.0;
};

// A stereo room: parallel damped combs into series all-passes per channel (the right channel's delays are a
// little longer, which spreads the sound). Returns only the wet signal.
Stereo Reverb(const Stereo& input, double roomSize, double damping, double wet);
// A ping-pong echo with a darkened feedback path; returns only the echoes.
Stereo PingPongDelay(const Stereo& input, double delaySeconds, double feedback, double wet);
// A gentle stereo chorus (one modulated delay per channel, the two out of phase), mixed into `signal` in place.
// `rateHz` is the modulation rate; looped music passes one that fits the loop a whole number of times.
void Chorus(Stereo& signal, double rateHz, double depthSeconds, double mix);

// Stateless soft limiter: unchanged below `threshold`, bending smoothly towards `ceiling` above it, which it
// never exceeds. Being stateless, it treats the end of a loop exactly like its start.
double SoftLimit(double sample, double threshold, double ceiling);

// Peak and RMS levels.
struct Levels {
  double peakDb = -200.0;
  double rmsDb = -200.0;         // over the whole sound
  double loudestRmsDb = -200.0;  // over the loudest 300 ms window (the whole sound when shorter)
};
Levels Measure(const std::vector<float>& interleaved, int channels);
Levels Measure(const Mono& samples);

}  // namespace hb::audio
