/*
 * Supplies the signal processing behind the synthesized sounds: panned mixing, random numbers,
 * oscillators, envelopes, filters, delay effects, limiting and level measurement. Oscillators and
 * filters carry state from one sample to the next, so they must be called once per sample, in
 * order, with a separate instance for each voice or channel. Reverb and delay return just the wet
 * signal at the input's length, leaving the caller to mix it in, while the chorus rewrites its
 * buffer in place.
 */
#include "synth/dsp.hpp"

#include <algorithm>
#include <array>

namespace hb::audio {

// Constant-power panning, scaled so that a centred sample keeps its level: pan 0 gives a gain of 1
// on both sides, pan -1 gives about 1.414 on the left and 0 on the right. Frames past the end are
// dropped.
void Stereo::AddPanned(std::size_t frame, double sample, double pan) {
  if (frame >= Frames()) return;
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  left[frame] += sample * std::cos(angle) * std::numbers::sqrt2;
  right[frame] += sample * std::sin(angle) * std::numbers::sqrt2;
}

// A source that runs past the end of this buffer is cut off; the buffer does not grow.
void Stereo::Mix(const Stereo& source, std::size_t offset, double gain) {
  for (std::size_t i = 0; i < source.Frames() && offset + i < Frames(); ++i) {
    left[offset + i] += source.left[i] * gain;
    right[offset + i] += source.right[i] * gain;
  }
}

// The state moves by a fixed odd step and wraps at 64 bits, so it passes through every 64-bit
// value before repeating. The shifts and multiplications then scramble it, and equal seeds give
// equal sequences.
std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result can
// be 0 but stays below 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

namespace {

// The PolyBLEP residual: subtracted around a jump of a naive wave, it rounds the step off like a band-limited one.
double PolyBlep(double t, double dt) {
  // Just after the jump the residual starts at -1, and just before it rises to 1. A saw therefore
  // meets at 0 from both sides: -1 - (-1) and 1 - 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// The step is held below half a cycle per sample, which also keeps the two PolyBlep windows from
// overlapping. A negative frequency freezes the phase. The wave methods read the phase before
// calling this, so the first sample belongs to the starting phase.
double Oscillator::Advance(double hz) {
  const double dt = std::clamp(hz / kSampleRate, 0.0, 0.49);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return dt;
}

double Oscillator::Sine(double hz) {
  const double value = std::sin(kTwoPi * phase_);
  Advance(hz);
  return value;
}

double Oscillator::Triangle(double hz) {
  const double value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
  Advance(hz);
  return value;
}

double Oscillator::Saw(double hz) {
  const double dt = std::clamp(hz / kSampleRate, 1e-9, 0.49);
  const double value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
  Advance(hz);
  return value;
}

// The wave rises at phase 0 and falls at phase width, so one residual is added and the other
// subtracted. With width 0.25 the plain wave averages -0.5; removing that leaves levels of 1.5 and
// -0.5, so the output can exceed 1.
double Oscillator::Pulse(double hz, double width) {
  const double dt = std::clamp(hz / kSampleRate, 1e-9, 0.49);
  double value = phase_ < width ? 1.0 : -1.0;
  value += PolyBlep(phase_, dt);
  double shifted = phase_ - width;
  // Wraps the distance from the falling edge back into one cycle: phase 0.1 with width 0.25 gives
  // -0.15, then 0.85.
  if (shifted < 0.0) shifted += 1.0;
  value -= PolyBlep(shifted, dt);
  Advance(hz);
  // Centre the wave so a narrow pulse has no offset.
  return value - (2.0 * width - 1.0);
}

// Linear attack to 1, exponential decay towards sustain, then a cubic release that reaches exactly
// 0. Release starts from the level held at the gate, so a note let go halfway through its attack
// falls from 0.5 without a click. Halfway through release an eighth of that level is left.
double Adsr::At(double t, double gate) const {
  if (t < 0.0) return 0.0;
  const auto held = [this](double time) {
    if (time < attack) return time / attack;
    return sustain + (1.0 - sustain) * std::exp(-(time - attack) / std::max(decay, 1e-4));
  };
  if (t < gate) return held(t);
  const double x = (t - gate) / std::max(release, 1e-4);
  if (x >= 1.0) return 0.0;
  const double fall = 1.0 - x;
  return held(gate) * fall * fall * fall;
}

Svf::Out Svf::Process(double input, double cutoffHz, double resonance) {
  // The tangent grows without bound at half the sample rate, hence the upper clamp on the cutoff.
  // Coefficients are worked out on every call, so the cutoff may sweep from sample to sample.
  const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate) / kSampleRate);
  const double k = 1.0 / std::max(resonance, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  // In order: low-pass, band-pass, and the high-pass as what remains of the input. A steady input
  // settles to itself, 0 and 0.
  return {v2, v1, input - k * v1 - v2};
}

double OnePole::Low(double input, double cutoffHz) {
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  state_ += a * (input - state_);
  return state_;
}

namespace {

// A delay line whose output is fed back through a low-pass, so each repeat is duller than the
// last. More damping darkens the tail faster; 0 leaves the repeats unfiltered.
class Comb {
 public:
  explicit Comb(std::size_t length) : buffer_(length, 0.0) {}
  double Process(double input, double feedback, double damping) {
    const double out = buffer_[index_];
    store_ = out * (1.0 - damping) + store_ * damping;
    buffer_[index_] = input + store_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<double> buffer_;
  std::size_t index_ = 0;
  double store_ = 0.0;
};

// Smears each echo into a train of pulses. An input of 1 gives -1 at once, then 1, 0.5, 0.25 and
// so on, one buffer length apart.
class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0) {}
  double Process(double input) {
    const double delayed = buffer_[index_];
    buffer_[index_] = input + delayed * 0.5;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - input;
  }

 private:
  std::vector<double> buffer_;
  std::size_t index_ = 0;
};

constexpr std::array<std::size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths{556, 441, 341, 225};
// Added to every delay length of the right channel, so the two tails differ and sound wide
// although both are fed the same mono sum.
constexpr std::size_t kStereoSpread = 23;

Mono ReverbChannel(const Mono& input, std::size_t spread, double feedback, double damping) {
  std::vector<Comb> combs;
  for (const std::size_t length : kCombLengths) combs.emplace_back(length + spread);
  std::vector<AllPass> passes;
  for (const std::size_t length : kAllPassLengths) passes.emplace_back(length + spread);
  Mono out(input.size(), 0.0);
  for (std::size_t i = 0; i < input.size(); ++i) {
    // Scaled down because eight combs add up and each can build a steady input up by 1 / (1 -
    // feedback), which is 50 at a feedback of 0.98.
    const double in = input[i] * 0.015;
    double sum = 0.0;
    for (Comb& comb : combs) sum += comb.Process(in, feedback, damping);
    for (AllPass& pass : passes) sum = pass.Process(sum);
    out[i] = sum;
  }
  return out;
}

}  // namespace

Stereo Reverb(const Stereo& input, double roomSize, double damping, double wet) {
  Mono mono(input.Frames());
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = input.left[i] + input.right[i];
  // Maps room size to 0.7 to 0.98, below 1 so the tail dies away; 0.5 gives 0.84. The tail stops
  // at the end of the input, so leave silence there for it to ring out.
  const double feedback = 0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0);
  Stereo out;
  out.left = ReverbChannel(mono, 0, feedback, damping);
  out.right = ReverbChannel(mono, kStereoSpread, feedback, damping);
  for (std::size_t i = 0; i < out.Frames(); ++i) {
    out.left[i] *= wet * 3.0;
    out.right[i] *= wet * 3.0;
  }
  return out;
}

Stereo PingPongDelay(const Stereo& input, double delaySeconds, double feedback, double wet) {
  const std::size_t length = std::max<std::size_t>(1, SecondsToFrames(delaySeconds));
  std::vector<double> lineL(length, 0.0);
  std::vector<double> lineR(length, 0.0);
  OnePole darkL;
  OnePole darkR;
  Stereo out(input.Frames());
  std::size_t index = 0;
  for (std::size_t i = 0; i < input.Frames(); ++i) {
    // Both echoes are read before their slots are overwritten. Apart from the darkening filter, a
    // click returns on the left after one delay, on the right after two at feedback strength, and
    // on the left after three at feedback squared.
    const double echoL = lineL[index];
    const double echoR = lineR[index];
    // The input enters on the left; each echo crosses to the other side.
    lineL[index] = darkL.Low(0.5 * (input.left[i] + input.right[i]) + echoR * feedback, 5000.0);
    lineR[index] = darkR.Low(echoL * feedback, 5000.0);
    out.left[i] = echoL * wet;
    out.right[i] = echoR * wet;
    if (++index == length) index = 0;
  }
  return out;
}

void Chorus(Stereo& signal, double rateHz, double depthSeconds, double mix) {
  const double base = 0.012 * kSampleRate;
  const double depth = depthSeconds * kSampleRate;
  // The taps read this copy, because reading the buffer being written would feed the effect back
  // into itself.
  const Stereo dry = signal;
  for (std::size_t i = 0; i < signal.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const auto tap = [&](const Mono& line, double lfoPhase) {
      // The delay sweeps from 12 ms to 12 ms plus the depth. It rarely lands on a whole sample, so
      // the tap blends the two neighbours. The right side sweeps half a cycle apart from the left.
      const double delay = base + depth * 0.5 * (1.0 + std::sin(kTwoPi * rateHz * t + lfoPhase));
      const double position = static_cast<double>(i) - delay;
      if (position < 0.0) return 0.0;
      const std::size_t whole = static_cast<std::size_t>(position);
      const double frac = position - static_cast<double>(whole);
      const double next = whole + 1 < line.size() ? line[whole + 1] : 0.0;
      return line[whole] * (1.0 - frac) + next * frac;
    };
    signal.left[i] = dry.left[i] * (1.0 - 0.5 * mix) + tap(dry.left, 0.0) * mix;
    signal.right[i] = dry.right[i] * (1.0 - 0.5 * mix) + tap(dry.right, kPi) * mix;
  }
}

double SoftLimit(double sample, double threshold, double ceiling) {
  const double magnitude = std::abs(sample);
  if (magnitude <= threshold) return sample;
  const double room = ceiling - threshold;
  const double bent = threshold + room * std::tanh((magnitude - threshold) / room);
  return sample < 0.0 ? -bent : bent;
}

namespace {

Levels MeasureFrames(std::size_t frames, int channels, const auto& sampleAt) {
  Levels levels;
  if (frames == 0) return levels;
  std::vector<double> energy(frames + 1, 0.0);  // running sum of the frames' mean square
  double peak = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    double square = 0.0;
    for (int c = 0; c < channels; ++c) {
      const double s = sampleAt(i, c);
      peak = std::max(peak, std::abs(s));
      square += s * s;
    }
    energy[i + 1] = energy[i] + square / channels;
  }
  levels.peakDb = GainToDb(peak);
  levels.rmsDb = GainToDb(std::sqrt(energy[frames] / static_cast<double>(frames)));
  // A sound shorter than 0.3 seconds is measured as one window, so its loudest level equals its
  // overall RMS.
  const std::size_t window = std::min(frames, SecondsToFrames(0.3));
  double loudest = 0.0;
  for (std::size_t i = 0; i + window <= frames; i += 64) loudest = std::max(loudest, energy[i + window] - energy[i]);
  // Steps of 64 can miss the last window: with 1000 frames and a window of 900 the loop tries
  // starts 0 and 64, but not 100.
  loudest = std::max(loudest, energy[frames] - energy[frames - window]);
  levels.loudestRmsDb = GainToDb(std::sqrt(loudest / static_cast<double>(window)));
  return levels;
}

}  // namespace

// The channel count must not be zero; samples left over from an incomplete last frame are ignored.
Levels Measure(const std::vector<float>& interleaved, int channels) {
  return MeasureFrames(interleaved.size() / static_cast<std::size_t>(channels), channels,
                       [&](std::size_t i, int c) { return static_cast<double>(interleaved[i * channels + c]); });
}

Levels Measure(const Mono& samples) {
  return MeasureFrames(samples.size(), 1, [&](std::size_t i, int) { return samples[i]; });
}

}  // namespace hb::audio
