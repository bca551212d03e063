/*
 * Plays pitched notes from a Patch and renders single drum hits. PlayNote builds one Source per
 * unison copy, sums their raw waves into two channels, then filters, shapes and pans them, adding
 * the result to the caller's buffer. The drums return new mono buffers instead; apart from Clap
 * and Shaker, which carry their own envelopes, they hand a per-sample lambda to Decaying. Random
 * phases and noise come from a generator seeded per call, so the order of draws is part of the
 * sound.
 */
#include "synth/instruments.hpp"

#include <algorithm>
#include <array>

namespace hb::audio {

namespace {

// A bell's partials: frequency ratio, level and how long each rings (relative to the note's decay).
struct Partial {
  // `life` multiplies the patch's fmDecay, so the highest partial, at 0.12, fades about eight
  // times as fast as the fundamental.
  double ratio, level, life;
};
constexpr std::array<Partial, 6> kBellPartials{{
    {1.0, 1.0, 1.0}, {2.0, 0.45, 0.7}, {3.01, 0.22, 0.45}, {4.17, 0.12, 0.3}, {5.43, 0.07, 0.2}, {6.8, 0.04, 0.12}}};

// One unison copy of the raw (unfiltered) wave.
class Source {
 public:
  Source(const Patch& patch, Rng& rng) : patch_(patch) {
    // Six phases are drawn whatever the wave, so changing a patch's wave does not shift the draws
    // of later copies.
    for (Oscillator& o : oscillators_) o = Oscillator(rng.Uniform());
  }

  // Call once per sample, since every wave advances its phase by one frame here; `t` only drives
  // the decays of the electric piano and the bell.
  double Next(double hz, double t) {
    switch (patch_.wave) {
      case Patch::Wave::Saw: return oscillators_[0].Saw(hz) + Sub(hz);
      case Patch::Wave::Pulse: return oscillators_[0].Pulse(hz, patch_.pulseWidth) + Sub(hz);
      case Patch::Wave::Triangle: return oscillators_[0].Triangle(hz) + Sub(hz);
      case Patch::Wave::Sine: return oscillators_[0].Sine(hz) + Sub(hz);
      case Patch::Wave::ElectricPiano: {
        // Two-operator FM: the modulator's index falls off, so the tine's bark fades into a soft sine.
        const double index = patch_.fmIndex * (0.15 + 0.85 * std::exp(-t / patch_.fmDecay));
        const double modulator = oscillators_[1].Sine(hz * patch_.fmRatio);
        // The carrier keeps its own phase because the modulator has to be added inside the sine. A
        // single subtraction wraps it as long as hz stays below the sample rate.
        phase_ += hz / kSampleRate;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return std::sin(kTwoPi * phase_ + index * modulator) + Sub(hz);
      }
      case Patch::Wave::Bell: {
        double sum = 0.0;
        for (std::size_t p = 0; p < kBellPartials.size(); ++p) {
          const Partial& partial = kBellPartials[p];
          // Partials above 19845 Hz are left out, as they would come close to or pass half the
          // sample rate and fold back as false tones; a 3000 Hz note loses its 6.8 partial.
          if (hz * partial.ratio > 0.45 * kSampleRate) continue;
          sum += oscillators_[p].Sine(hz * partial.ratio) * partial.level *
                 std::exp(-t / (patch_.fmDecay * partial.life));
        }
        return sum * 0.6;
      }
    }
    return 0.0;
  }

 private:
  // An extra sine one octave down; at a level of zero it is skipped altogether.
  double Sub(double hz) { return patch_.subLevel > 0.0 ? patch_.subLevel * sub_.Sine(hz * 0.5) : 0.0; }

  // Held by reference, so the patch must outlive the Source.
  const Patch& patch_;
  std::array<Oscillator, kBellPartials.size()> oscillators_;
  Oscillator sub_;
  double phase_ = 0.0;
};

}  // namespace

Patch BellPatch(double ring, double gain, double release) {
  // Sustain is 1.0, so the amplitude envelope stays flat while the gate is open and the partials'
  // own decays, set by `ring`, shape the note.
  return {.wave = Patch::Wave::Bell, .amp = {0.003, 1.0, 1.0, release}, .fmDecay = ring, .gain = gain};
}

void PlayNote(const Patch& patch, double midi, double gateSeconds, double velocity, double pan, Stereo& out,
              std::size_t frame, std::uint64_t seed) {
  Rng rng(seed);
  // A unison of zero or less still plays one copy.
  const int copies = std::max(1, patch.unison);
  std::vector<Source> sources;
  sources.reserve(static_cast<std::size_t>(copies));
  for (int u = 0; u < copies; ++u) sources.emplace_back(patch, rng);
  Svf filterL;
  Svf filterR;
  const double baseHz = MidiToHz(midi);
  // The cutoff is scaled relative to middle C: with keyTrack 1 it doubles for every octave up,
  // with 0 it ignores the note.
  const double track = std::pow(baseHz / 261.63, patch.keyTrack);
  const std::size_t frames = SecondsToFrames(patch.amp.Length(gateSeconds));
  // Copies with random phases add up in power rather than amplitude, so dividing by the square
  // root keeps the loudness about even.
  const double gain = patch.gain * velocity / std::sqrt(static_cast<double>(copies));
  // Runs through the gate and the release, but stops early where the caller's buffer ends.
  for (std::size_t i = 0; i < frames && frame + i < out.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double cents = 0.0;
    if (patch.vibratoCents > 0.0 && t > patch.vibratoDelay) {
      // Vibrato depth grows over 0.3 s, and its sine starts at zero after the delay, so the pitch
      // does not jump.
      const double swell = std::min(1.0, (t - patch.vibratoDelay) / 0.3);
      cents += patch.vibratoCents * swell * std::sin(kTwoPi * patch.vibratoHz * (t - patch.vibratoDelay));
    }
    double left = 0.0;
    double right = 0.0;
    for (int u = 0; u < copies; ++u) {
      // Spreads the copies evenly from -1 to 1, so three get -1, 0 and 1; a single copy stays
      // central and avoids dividing by zero.
      const double spread = copies == 1 ? 0.0 : 2.0 * u / (copies - 1) - 1.0;
      const double hz = baseHz * std::pow(2.0, (cents + spread * patch.detuneCents) / 1200.0);
      const double s = sources[static_cast<std::size_t>(u)].Next(hz, t);
      const double side = spread * patch.width;
      left += s * (1.0 - side) * 0.5;
      right += s * (1.0 + side) * 0.5;
    }
    const double cutoff = (patch.cutoffHz + patch.cutoffEnvelopeHz * std::exp(-t / patch.filterDecay)) * track;
    // A cutoff this close to half the sample rate counts as fully open, and the filters are
    // bypassed.
    if (cutoff < 0.45 * kSampleRate) {
      left = filterL.Low(left, cutoff, patch.resonance);
      right = filterR.Low(right, cutoff, patch.resonance);
    }
    const double level = patch.amp.At(t, gateSeconds) * gain;
    // Maps pan to a quarter circle. With the factor of root two below, the centre gives a gain of
    // 1 on both sides and a hard pan gives 1.41 on one and 0 on the other.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    out.left[frame + i] += left * level * std::cos(angle) * std::numbers::sqrt2;
    out.right[frame + i] += right * level * std::sin(angle) * std::numbers::sqrt2;
  }
}

void Fade(Mono& samples, double inSeconds, double outSeconds) {
  const std::size_t in = std::min(samples.size(), SecondsToFrames(inSeconds));
  const std::size_t out = std::min(samples.size(), SecondsToFrames(outSeconds));
  // The very first sample becomes zero, as does the last one in the loop below. A zero-length fade
  // skips its loop, so nothing is divided by zero.
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

namespace {

// An exponential decay with a 1 ms attack, rendered over `seconds`.
Mono Decaying(double seconds, double decay, const auto& source) {
  Mono out(SecondsToFrames(seconds), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = source(t) * std::min(1.0, t / 0.001) * std::exp(-t / decay);
  }
  // After four or five decay times a little signal remains, so the last 10 ms are ramped to zero.
  Fade(out, 0.0, 0.01);
  return out;
}

// Six detuned pulse waves at inharmonic ratios: the metal of a cymbal or a hat, before filtering.
class Metal {
 public:
  explicit Metal(Rng& rng) {
    for (Oscillator& o : oscillators_) o = Oscillator(rng.Uniform());
  }
  double Next() {
    static constexpr std::array<double, 6> kHz{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0.0;
    // Every listed frequency is doubled, so the lowest pulse sounds at 410.6 Hz.
    for (std::size_t i = 0; i < kHz.size(); ++i) sum += oscillators_[i].Pulse(kHz[i] * 2.0, 0.5);
    return sum / 6.0;
  }

 private:
  std::array<Oscillator, 6> oscillators_;
};

}  // namespace

Mono Kick(const KickTone& tone, std::uint64_t seed) {
  Rng rng(seed);
  Oscillator body;
  Svf clickFilter;
  return Decaying(tone.decay * 5.0, tone.decay, [&](double t) {
    const double hz = tone.endHz + (tone.startHz - tone.endHz) * std::exp(-t / tone.pitchDecay);
    // The click is filtered noise fading linearly over the first 4 ms; noise is drawn only during
    // that time.
    const double click = t < 0.004 ? clickFilter.Low(rng.Bipolar(), 3500.0) * tone.click * (1.0 - t / 0.004) : 0.0;
    // Dividing by tanh(drive) brings a full-scale body back to a peak of 1, so drive changes the
    // shape more than the level. It must not be zero.
    return std::tanh(tone.drive * (body.Sine(hz) + click)) / std::tanh(tone.drive);
  });
}

Mono Snare(double bodyHz, double snappy, double decay, std::uint64_t seed) {
  Rng rng(seed);
  Oscillator low;
  Oscillator high;
  Svf noiseFilter;
  Svf air;
  return Decaying(decay * 5.0, decay, [&](double t) {
    // The pitch starts 30 percent high and settles within a few hundredths of a second. The body
    // has its own 45 ms decay on top of the overall one, so a long snare ends as noise.
    const double body = (low.Sine(bodyHz * (1.0 + 0.3 * std::exp(-t / 0.01))) + 0.5 * high.Sine(bodyHz * 1.77)) *
                        std::exp(-t / 0.045);
    const double noise = noiseFilter.High(rng.Bipolar(), 1800.0);
    return 0.55 * body + snappy * (noise + 0.3 * air.Band(noise, 5500.0, 1.0));
  });
}

Mono Clap(double decay, std::uint64_t seed) {
  Rng rng(seed);
  Svf filter;
  Mono out(SecondsToFrames(decay * 5.0 + 0.04), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Three quick slaps, then the room's tail.
    double env = 0.0;
    for (int slap = 0; slap < 3; ++slap) {
      const double ts = t - slap * 0.009;
      // Taking the maximum rather than the sum keeps overlapping slaps, 9 ms apart, from piling up
      // in level.
      if (ts >= 0.0) env = std::max(env, std::min(1.0, ts / 0.0008) * std::exp(-ts / 0.006));
    }
    // The tail enters at 27 ms, where a fourth slap would fall, at 0.7 of a slap's level.
    const double tail = t >= 0.027 ? std::exp(-(t - 0.027) / decay) * 0.7 : 0.0;
    out[i] = filter.Band(rng.Bipolar(), 1400.0, 1.6) * std::max(env, tail) * 1.8;
  }
  Fade(out, 0.0, 0.01);
  return out;
}

Mono HiHat(double decay, std::uint64_t seed) {
  Rng rng(seed);
  Metal metal(rng);
  Svf band;
  Svf high;
  return Decaying(decay * 5.0 + 0.01, decay, [&](double t) {
    static_cast<void>(t);
    const double raw = 0.6 * metal.Next() + 0.5 * rng.Bipolar();
    // The band-pass picks out the region around 10 kHz, and the high-pass then removes what is
    // left of the pulses' low end.
    return high.High(band.Band(raw, 10000.0, 0.8), 7000.0) * 1.4;
  });
}

Mono Cymbal(double decay, std::uint64_t seed) {
  Rng rng(seed);
  Metal metal(rng);
  Svf high;
  Svf shimmer;
  return Decaying(decay * 4.0, decay, [&](double t) {
    static_cast<void>(t);
    const double raw = 0.5 * metal.Next() + 0.6 * rng.Bipolar();
    const double hi = high.High(raw, 4500.0);
    return hi + 0.4 * shimmer.Band(hi, 9000.0, 0.7);
  });
}

Mono Shaker(double decay, std::uint64_t seed) {
  Rng rng(seed);
  Svf band;
  Mono out(SecondsToFrames(0.012 + decay * 5.0), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A 12 ms linear swell replaces the sharp attack of the other drums; the buffer length above
    // allows for it before the five decay times.
    const double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / decay);
    out[i] = band.Band(rng.Bipolar(), 6500.0, 1.2) * env;
  }
  Fade(out, 0.0, 0.005);
  return out;
}

Mono Tom(double hz, double decay, std::uint64_t seed) {
  Rng rng(seed);
  Oscillator body;
  Svf skin;
  return Decaying(decay * 5.0, decay, [&](double t) {
    // The pitch falls from one and a half times `hz` to `hz`, so a 100 Hz tom starts at 150 Hz.
    const double pitch = hz * (1.0 + 0.5 * std::exp(-t / 0.02));
    return std::tanh(1.3 * body.Sine(pitch)) + 0.15 * skin.Band(rng.Bipolar(), hz * 4.0, 1.0) * std::exp(-t / 0.03);
  });
}

}  // namespace hb::audio
