/*
 * Every public function here renders one complete sound from fixed seeds, building its own
 * generators, oscillators and filters so that no state passes between calls. Mono sounds come
 * either from Generate, which calls a per-sample lambda, or from a Thump that is resized and
 * layered over in a loop. The stereo ones place notes, grains or voices into a buffer of fixed
 * length and finish in WithRoom. Oscillators, filters and random draws advance on every use, so
 * samples must be computed once each and in time order.
 */
#include "synth/effects.hpp"

#include <algorithm>
#include <array>

#include "synth/instruments.hpp"

namespace hb::audio {

namespace {

double Seconds(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// Renders `seconds` of a mono signal sample by sample.
Mono Generate(double seconds, const auto& sampleAt) {
  // Zero or negative seconds give an empty buffer. The callback runs exactly once per frame in
  // rising order, which the filters and phases it captures depend on.
  Mono out(SecondsToFrames(seconds), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = sampleAt(Seconds(i));
  return out;
}

// Sums into the existing buffer and never lengthens it: whatever would run past the end of `into`
// is cut off, so callers must size the buffer for the last sound.
void AddAt(Mono& into, const Mono& sound, double atSeconds, double gain) {
  const std::size_t at = SecondsToFrames(atSeconds);
  for (std::size_t i = 0; i < sound.size() && at + i < into.size(); ++i) into[at + i] += sound[i] * gain;
}

Stereo ToStereo(const Mono& mono) {
  Stereo out;
  out.left = mono;
  out.right = mono;
  return out;
}

// The dry sound with a room around it.
Stereo WithRoom(const Stereo& dry, double roomSize, double wet) {
  // Starts from a copy of the dry sound because Reverb returns only the wet part.
  Stereo out = dry;
  out.Mix(Reverb(dry, roomSize, 0.45, wet), 0, 1.0);
  return out;
}

// A low body that drops in pitch: the weight of a hit.
Mono Thump(double startHz, double endHz, double decay, std::uint64_t seed) {
  // Kick renders five decay times, so a decay of 0.05 gives 0.25 s of sound; callers that need
  // another length resize the result.
  return Kick({.startHz = startHz, .endHz = endHz, .pitchDecay = 0.03, .decay = decay, .click = 0.2, .drive = 1.4}, seed);
}

// Three vowel formants (centre frequencies) and their levels.
struct Vowel {
  // Entry f of `hz` belongs with entry f of `level`.
  std::array<double, 3> hz;
  std::array<double, 3> level;
};
constexpr Vowel kUh{{640.0, 1190.0, 2390.0}, {1.0, 0.5, 0.2}};
constexpr Vowel kOh{{500.0, 900.0, 2400.0}, {1.0, 0.45, 0.15}};
constexpr Vowel kAh{{750.0, 1220.0, 2500.0}, {1.0, 0.55, 0.25}};
constexpr Vowel kEh{{530.0, 1840.0, 2480.0}, {1.0, 0.4, 0.2}};
constexpr Vowel kOo{{350.0, 800.0, 2300.0}, {1.0, 0.3, 0.1}};

// A voice-like source (a saw, the glottis) through a vowel's formants.
class Voice {
 public:
  explicit Voice(double phase) : glottis_(phase) {}
  double Next(double hz, const Vowel& vowel, double breath, Rng& rng) {
    // One noise value is drawn per call whatever the breath level. The same source then feeds
    // three parallel band-passes whose weighted outputs are summed; as they keep state, each
    // speaker needs its own Voice, called once per sample.
    const double source = glottis_.Saw(hz) + breath * rng.Bipolar();
    double out = 0.0;
    for (std::size_t f = 0; f < 3; ++f) out += formants_[f].Band(source, vowel.hz[f], 6.0) * vowel.level[f];
    return out;
  }

 private:
  Oscillator glottis_;
  std::array<Svf, 3> formants_;
};

}  // namespace

Mono AxeFling(int variation) {
  struct Take {
    double seconds, spinHz, lowHz, highHz;
  };
  static constexpr std::array<Take, 3> kTakes{{{0.42, 13.0, 500.0, 1900.0}, {0.5, 16.5, 420.0, 1500.0}, {0.36, 11.0, 650.0, 2400.0}}};
  // An out-of-range variation falls back to the nearest take, but the seed below still uses the
  // raw number: 5 plays take 3 with seed 1005.
  const Take take = kTakes[static_cast<std::size_t>(std::clamp(variation, 1, 3) - 1)];
  Rng rng(1000 + static_cast<std::uint64_t>(variation));
  Svf band;
  Svf air;
  return Generate(take.seconds, [&](double t) {
    const double x = t / take.seconds;
    // The blade sweeps past: the pitch of the rush rises and falls, and each turn of the axe is one whoop.
    const double sweep = std::sin(kPi * x);
    // Squaring the sine makes the centre leave and return to lowHz smoothly: the first take goes
    // from 500 Hz to 1900 Hz at 0.21 s and back.
    const double hz = take.lowHz + (take.highHz - take.lowHz) * sweep * sweep;
    // Half a sine cycle per turn is enough, because the squared value below peaks once every half
    // cycle: 13 turns per second over 0.42 s gives about five and a half whoops.
    const double turn = std::sin(kPi * take.spinHz * t);
    const double whoop = 0.35 + 0.65 * turn * turn;
    // The min stops the sine's argument at pi. Beyond it the sine would be negative, and pow with
    // the exponent 1.4 would give NaN. The swell therefore closes at x = 0.87, and the rest of the
    // buffer is practically silent.
    const double swell = std::pow(std::sin(kPi * std::min(1.0, x * 1.15)), 1.4);
    const double noise = rng.Bipolar();
    return (band.Band(noise, hz * (0.85 + 0.3 * turn * turn), 2.2) * whoop + 0.25 * air.Low(noise, 350.0)) * swell;
  });
}

Mono EnemyDamaged(int variation) {
  struct Take {
    double startHz, endHz, squishHz, squish;
  };
  static constexpr std::array<Take, 4> kTakes{{{150.0, 58.0, 900.0, 0.5}, {175.0, 68.0, 1250.0, 0.4}, {125.0, 50.0, 700.0, 0.6}, {160.0, 72.0, 1050.0, 0.45}}};
  const Take take = kTakes[static_cast<std::size_t>(std::clamp(variation, 1, 4) - 1)];
  Rng rng(2000 + static_cast<std::uint64_t>(variation));
  // The thump gets its own seed range, so its click does not reuse the noise drawn for the squish.
  Mono out = Thump(take.startHz, take.endHz, 0.05, 2100 + static_cast<std::uint64_t>(variation));
  // The thump is 0.25 s long, so this trims it, at a point where its envelope is down to about
  // 0.012. The squish sweep below divides by the same 0.22 and must change with it.
  out.resize(SecondsToFrames(0.22), 0.0);
  Svf squish;
  Svf slap;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double noise = rng.Bipolar();
    // The squish's centre slides down by 30 percent over the sound, 900 Hz to 630 Hz in the first
    // take, and fades over 45 ms. The slap uses the same noise but is gone much sooner, with a 12
    // ms decay.
    out[i] = 0.8 * out[i] + take.squish * squish.Band(noise, take.squishHz * (1.0 - 0.3 * t / 0.22), 2.5) * std::exp(-t / 0.045) +
             0.3 * slap.Low(noise, 2500.0) * std::exp(-t / 0.012);
  }
  return out;
}

Mono PlayerDamaged(int variation) {
  struct Take {
    double pitchHz;
    const Vowel* vowel;
    double gruntSeconds;
  };
  static const std::array<Take, 4> kTakes{{{150.0, &kUh, 0.2}, {135.0, &kOh, 0.24}, {165.0, &kAh, 0.18}, {142.0, &kEh, 0.22}}};
  const Take take = kTakes[static_cast<std::size_t>(std::clamp(variation, 1, 4) - 1)];
  Rng rng(3000 + static_cast<std::uint64_t>(variation));
  Mono out = Thump(120.0, 45.0, 0.08, 3100 + static_cast<std::uint64_t>(variation));
  out.resize(SecondsToFrames(0.38), 0.0);
  // The starting phase takes the first draw from the generator; the voice and the crack share all
  // later ones, so moving a draw changes the noise that follows.
  Voice voice(rng.Uniform());
  Svf crack;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    // The grunt: a pushed-out "uh" that falls in pitch, starting just after the blow lands.
    const double g = t - 0.012;
    double grunt = 0.0;
    if (g > 0.0) {
      // Rises over 15 ms, holds until 40 ms, then decays with a time constant of 0.4 of the grunt:
      // for 0.2 s that is 80 ms, leaving about 0.14 at g = 0.2.
      const double env = std::min(1.0, g / 0.015) * std::exp(-std::max(0.0, g - 0.04) / (take.gruntSeconds * 0.4));
      // The pitch drops by a quarter over the grunt and then stays there, 150 Hz to 112.5 Hz in
      // the first take, with a 2 percent wobble at 23 Hz giving it roughness.
      const double hz = take.pitchHz * (1.0 - 0.25 * std::min(1.0, g / take.gruntSeconds)) * (1.0 + 0.02 * std::sin(kTwoPi * 23.0 * g));
      grunt = voice.Next(hz, *take.vowel, 0.3, rng) * env;
    }
    const double hit = crack.Low(rng.Bipolar(), 3000.0) * std::exp(-t / 0.01);
    out[i] = 0.9 * out[i] + 0.9 * grunt + 0.35 * hit;
  }
  return out;
}

Stereo PlayerDeath() {
  const double seconds = 1.35;
  Mono boom = Thump(95.0, 34.0, 0.3, 4001);
  // Cuts the 1.5 s boom to the length of the chord, which takes its frame count from this buffer.
  boom.resize(SecondsToFrames(seconds), 0.0);
  Stereo chord(boom.size());
  // A minor chord (A, C, E and the A above) sliding down an octave, its filter closing and a tremolo quickening.
  static constexpr std::array<double, 4> kNotes{69.0, 72.0, 76.0, 81.0};
  Rng rng(4002);
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    Oscillator a(rng.Uniform());
    // The second saw runs 0.4 percent sharp, about 7 cents, so each pair beats slowly; random
    // phases keep the pairs from starting aligned.
    Oscillator b(rng.Uniform());
    Svf filter;
    const double pan = -0.5 + static_cast<double>(n) / 3.0;
    for (std::size_t i = 0; i < chord.Frames(); ++i) {
      const double t = Seconds(i);
      const double x = t / seconds;
      // The smoothstep x * x * (3 - 2x) starts and ends the slide gently. Halfway through it is
      // 0.5, so the lowest note has gone from 69 to 63 on its way to 57.
      const double hz = MidiToHz(kNotes[n] - 12.0 * x * x * (3.0 - 2.0 * x));
      // The gain moves between 0.65 and 1. Because x itself grows with t inside the sine, the
      // momentary rate is 5 + 12x, from 5 Hz at the start to 17 Hz at the end, not 11.
      const double tremolo = 1.0 - 0.35 * (0.5 + 0.5 * std::sin(kTwoPi * (5.0 + 6.0 * x) * t));
      const double env = std::min(1.0, t / 0.02) * (1.0 - x) * (1.0 - x) * tremolo;
      const double raw = 0.5 * (a.Saw(hz) + b.Saw(hz * 1.004));
      // The cutoff falls exponentially from 3200 Hz to 384 Hz, while the squared (1 - x) in the
      // envelope brings the note to zero at the buffer's end.
      chord.AddPanned(i, filter.Low(raw, 3200.0 * std::pow(0.12, x), 1.1) * env * 0.22, pan);
    }
  }
  // The boom joins before the reverb, so it shares the chord's room.
  chord.Mix(ToStereo(boom), 0, 0.9);
  return WithRoom(chord, 0.7, 0.3);
}

Mono PlayerWalk() {
  Mono out(SecondsToFrames(kWalkLoopSeconds), 0.0);
  const auto step = [&](double at, std::uint64_t seed, double level) {
    // Generator and filters are created per step, so nothing rings over from the previous one and
    // each seed gives its own footfall.
    Rng rng(seed);
    Svf heel;
    Svf blades;
    Svf body;
    Svf soft;
    Mono sound = Generate(0.2, [&](double t) {
      // The heel's soft thud, then the grass: a burst of tiny crackles as blades bend and snap back, muffled a
      // little (grass does not hiss).
      const double thud = heel.Low(rng.Bipolar(), 220.0) * std::exp(-t / 0.025) * 3.5;
      // The chance of a crackle starts at 10 percent per sample and dies away with a 35 ms
      // constant, about 0.1 * 0.035 * 44100 = 154 grains per step.
      const double grain = rng.Uniform() < 0.1 * std::exp(-t / 0.035) ? rng.Bipolar() : 0.0;
      const double rustle = blades.Band(grain, 3000.0, 0.8);
      const double crunch = body.Band(rng.Bipolar(), 1100.0, 1.2) * std::exp(-t / 0.025) * 0.35;
      return soft.Low(thud + 1.6 * rustle + crunch, 6000.0) * std::min(1.0, t / 0.003);
    });
    // Noise has no natural end, so the last 20 ms are ramped down to avoid a click.
    Fade(sound, 0.0, 0.02);
    AddAt(out, sound, at, level);
  };
  // Half a loop separates the steps, so the gap across the seam is the same. The second ends at
  // 0.33 + 0.2 = 0.53 s, inside the 0.6 s loop, and no tail is cut at the wrap.
  step(0.03, 5001, 1.0);
  step(0.03 + kWalkLoopSeconds / 2.0, 5002, 0.9);
  return out;
}

Mono PickupStar() {
  Rng rng(6001);
  Oscillator first;
  Oscillator second;
  Oscillator firstHigh;
  Oscillator secondHigh;
  std::array<Oscillator, 5> glints;
  std::array<double, 5> glintHz{};
  std::array<double, 5> glintAt{};
  for (std::size_t g = 0; g < glints.size(); ++g) {
    glintHz[g] = rng.Range(4500.0, 8000.0);
    glintAt[g] = rng.Range(0.02, 0.16);
  }
  return Generate(0.3, [&](double t) {
    double s = 0.0;
    s += (first.Sine(1318.5) + 0.3 * firstHigh.Sine(2637.0)) * std::min(1.0, t / 0.002) * std::exp(-t / 0.05);
    // The second blip, a fifth above the first, advances its oscillators only from here, so they
    // begin at phase zero as its attack starts.
    if (t > 0.055) {
      const double u = t - 0.055;
      s += (second.Sine(1975.5) + 0.3 * secondHigh.Sine(3951.0)) * std::min(1.0, u / 0.002) * std::exp(-u / 0.09);
    }
    for (std::size_t g = 0; g < glints.size(); ++g) {
      const double u = t - glintAt[g];
      // The glints' oscillators run from the first frame, even while silent, so each enters at an
      // arbitrary phase; the 2 ms ramp below hides the jump.
      const double wave = glints[g].Sine(glintHz[g]);
      if (u > 0.0) s += 0.15 * wave * std::min(1.0, u / 0.002) * std::exp(-u / 0.03);
    }
    return s;
  });
}

Mono PickupCoin() {
  // A struck metal bar: inharmonic partials, the higher ones dying first; the second, higher strike rings on.
  const auto strike = [](double hz, double ring, double seconds) {
    static constexpr std::array<double, 3> kRatio{1.0, 2.76, 5.40};
    static constexpr std::array<double, 3> kLevel{1.0, 0.35, 0.15};
    std::array<Oscillator, 3> partials;
    return Generate(seconds, [&](double t) {
      double s = 0.0;
      // Partial p decays 1 + 2p times as fast as the fundamental: with a ring of 0.22 s the
      // constants are about 220, 73 and 44 ms.
      for (std::size_t p = 0; p < partials.size(); ++p) s += partials[p].Sine(hz * kRatio[p]) * kLevel[p] * std::exp(-t * (1.0 + 2.0 * p) / ring);
      // The ring dies away to nothing by the end rather than being cut.
      const double left = 1.0 - t / seconds;
      return s * std::min(1.0, t / 0.0015) * left * left;
    });
  };
  // Long enough for the second strike, which ends at 0.065 + 0.55 = 0.615 s.
  Mono out(SecondsToFrames(0.62), 0.0);
  AddAt(out, strike(987.8, 0.05, 0.08), 0.0, 0.7);
  AddAt(out, strike(1318.5, 0.22, 0.55), 0.065, 1.0);
  return out;
}

Stereo PickupHeart() {
  const Patch bell = BellPatch(0.35, 1.0, 0.3);
  const Patch warm{.wave = Patch::Wave::Triangle, .amp = {0.02, 0.2, 0.5, 0.25}, .cutoffHz = 2500.0};
  // The last bell starts at 0.225 s and lasts 0.25 s of gate plus 0.3 s of release, ending at
  // 0.775 s, so no note is cut.
  Stereo out(SecondsToFrames(0.8));
  static constexpr std::array<double, 4> kNotes{72.0, 76.0, 79.0, 84.0};  // C E G C, rising
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    const std::size_t at = SecondsToFrames(0.075 * static_cast<double>(n));
    const double pan = -0.3 + 0.2 * static_cast<double>(n);
    PlayNote(bell, kNotes[n], 0.25, 0.5, pan, out, at, 7000 + n);
    // The warm layer doubles each bell an octave lower at half its velocity, in the same place in
    // the stereo field.
    PlayNote(warm, kNotes[n] - 12.0, 0.2, 0.25, pan, out, at, 7100 + n);
  }
  return WithRoom(out, 0.5, 0.22);
}

Mono PickupBomb() {
  Rng rng(8001);
  Oscillator sub;
  Svf rumble;
  Svf crackle;
  Mono out = Generate(1.4, [&](double t) {
    const double boom = sub.Sine(28.0 + 70.0 * std::exp(-t / 0.08)) * std::min(1.0, t / 0.002) * std::exp(-t / 0.35);
    const double noise = rng.Bipolar();
    // The low-pass closes from 6180 Hz towards 180 Hz, so the blast opens bright and turns into a
    // rumble.
    const double body = rumble.Low(noise, 180.0 + 6000.0 * std::exp(-t / 0.09), 0.8) * std::min(1.0, t / 0.001) * std::exp(-t / 0.3);
    // Debris: sparse crackles over the first half second.
    const double spark = rng.Uniform() < 0.004 * std::exp(-t / 0.25) ? rng.Bipolar() * 6.0 : 0.0;
    // The tanh saturates boom and body together and holds them within -1 to 1; the debris is added
    // afterwards, so the loud blast does not squash it.
    return std::tanh(1.6 * (boom * 1.1 + body * 1.3)) + 0.3 * crackle.Band(spark, 2500.0, 1.0);
  });
  return out;
}

Stereo LargeCrowdApplause() {
  const double seconds = 3.6;
  Stereo out(SecondsToFrames(seconds));
  // Claps, cheers and murmur all draw from this one generator in turn, so an extra draw early on
  // changes everything after it.
  Rng rng(9001);
  // Claps: each person claps at their own rate, with their own hands (the pitch of the clap), from their seat.
  for (int person = 0; person < 70; ++person) {
    const double rate = rng.Range(3.2, 6.0);
    const double pan = rng.Range(-0.9, 0.9);
    const double hands = rng.Range(800.0, 2600.0);
    const double loudness = rng.Range(0.35, 1.0);
    const double stop = rng.Range(2.2, 3.3);
    double at = rng.Range(0.0, 0.35);
    while (at < stop) {
      Svf filter;
      const double decay = rng.Range(0.005, 0.012);
      // Claps grow to full level by 0.25 s, and each person's last 0.6 s falls linearly to
      // nothing: with a stop at 3.0 s, a clap at 2.7 s has half its level.
      const double level = loudness * rng.Range(0.7, 1.0) * std::min(1.0, (at + 0.05) / 0.3) * (at > stop - 0.6 ? (stop - at) / 0.6 : 1.0);
      const std::size_t start = SecondsToFrames(at);
      // Six decay times take the clap down to about 0.0025 of its level, so stopping there is
      // inaudible.
      for (std::size_t i = 0; i < SecondsToFrames(decay * 6.0); ++i) {
        const double t = Seconds(i);
        out.AddPanned(start + i, filter.Band(rng.Bipolar(), hands, 1.5) * std::min(1.0, t / 0.0007) * std::exp(-t / decay) * level, pan);
      }
      // The interval varies by 15 percent either way, so at 4 claps per second it lies between
      // about 0.21 and 0.29 s and the crowd never locks into step.
      at += (1.0 / rate) * rng.Range(0.85, 1.15);
    }
  }
  // Cheers: voices rising into a "woo" or a "hey", here and there.
  static constexpr std::array<const Vowel*, 3> kCheers{&kOo, &kAh, &kEh};
  for (int person = 0; person < 14; ++person) {
    const double start = rng.Range(0.05, 2.0);
    const double length = rng.Range(0.5, 1.3);
    const double hz = rng.Range(170.0, 420.0);
    const double pan = rng.Range(-0.8, 0.8);
    const Vowel& vowel = *kCheers[static_cast<std::size_t>(rng.Below(3))];
    Voice voice(rng.Uniform());
    const std::size_t first = SecondsToFrames(start);
    for (std::size_t i = 0; i < SecondsToFrames(length); ++i) {
      const double t = Seconds(i);
      const double x = t / length;
      // The pitch peaks 35 percent up at x = 0.3125 and is back at its base by x = 0.625, where
      // the min holds it; a slight 5.5 Hz vibrato rides on top.
      const double pitch = hz * (1.0 + 0.35 * std::sin(kPi * std::min(1.0, x * 1.6))) * (1.0 + 0.015 * std::sin(kTwoPi * 5.5 * t));
      const double env = std::sin(kPi * x) * std::sin(kPi * x);
      out.AddPanned(first + i, voice.Next(pitch, vowel, 0.6, rng) * env * 0.09, pan);
    }
  }
  // The murmur of the hall under it all.
  Svf murmur;
  for (std::size_t i = 0; i < out.Frames(); ++i) {
    const double t = Seconds(i);
    const double env = std::min(1.0, t / 0.3) * std::clamp((seconds - t) / 1.2, 0.0, 1.0);
    const double m = murmur.Low(rng.Bipolar(), 600.0) * 0.15 * env;
    out.left[i] += m;
    out.right[i] += m;
  }
  return WithRoom(out, 0.6, 0.15);
}

Stereo SkillUnlock() {
  Stereo out(SecondsToFrames(1.6));
  const Patch bell = BellPatch(0.45, 1.0, 0.35);
  // C major pentatonic, climbing two octaves and a bit, from left to right.
  static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
  for (int n = 0; n < 12; ++n) {
    // Each group of five notes moves up an octave: n = 0 gives 72, n = 5 gives 84 and n = 11 gives
    // 72 + 24 + 2 = 98.
    const int midi = 72 + 12 * (n / 5) + kPentatonic[static_cast<std::size_t>(n % 5)];
    const double pan = -0.7 + 1.4 * n / 11.0;
    PlayNote(bell, midi, 0.2, 0.35 + 0.03 * n, pan, out, SecondsToFrames(0.055 * n), 9100 + static_cast<std::uint64_t>(n));
  }
  const Patch pad{.wave = Patch::Wave::Saw, .unison = 3, .detuneCents = 10.0, .width = 0.8, .amp = {0.4, 0.5, 0.8, 0.5}, .cutoffHz = 2500.0};
  for (const int midi : {60, 64, 67, 72}) PlayNote(pad, midi, 0.6, 0.08, 0.0, out, 0, 9200 + static_cast<std::uint64_t>(midi));
  // A shimmer of air sweeping up with the bells.
  Rng rng(9301);
  Svf left;
  Svf right;
  for (std::size_t i = 0; i < out.Frames(); ++i) {
    const double t = Seconds(i);
    const double x = std::min(1.0, t / 1.1);
    const double hz = 2000.0 * std::pow(5.0, x);
    // The sine returns to zero when x reaches 1 at 1.1 s, so the clamped sweep leaves no hiss
    // behind at its final 10 kHz.
    const double env = std::sin(kPi * x) * 0.12;
    // Each channel draws its own noise, which keeps the two unrelated and the shimmer wide.
    out.left[i] += left.Band(rng.Bipolar(), hz, 3.0) * env;
    out.right[i] += right.Band(rng.Bipolar(), hz * 1.05, 3.0) * env;
  }
  return WithRoom(out, 0.75, 0.3);
}

Mono ButtonClick() {
  Rng rng(10001);
  Oscillator tone;
  Svf tick;
  return Generate(0.05, [&](double t) {
    // The pitch drops from 1600 Hz towards 700 Hz within a few milliseconds, heard as a tap rather
    // than a note.
    const double body = tone.Sine(700.0 + 900.0 * std::exp(-t / 0.004)) * std::exp(-t / 0.008);
    const double snap = tick.Band(rng.Bipolar(), 3000.0, 1.0) * std::exp(-t / 0.0015) * 0.4;
    return (body + snap) * std::min(1.0, t / 0.0006);
  });
}

Stereo ChestOpen() {
  const double creakSeconds = 0.8;
  Rng rng(11001);
  // The hinge: stick-slip friction, a train of little impulses whose rate wanders, ringing the lid's wood.
  Mono creak(SecondsToFrames(creakSeconds), 0.0);
  double next = 0.0;
  while (next < creakSeconds) {
    const std::size_t i = SecondsToFrames(next);
    // A time just short of the end can round up to the buffer's size, hence the bounds check.
    if (i < creak.size()) creak[i] += rng.Range(0.6, 1.0);
    const double x = next / creakSeconds;
    // The rate wanders between roughly 37 and 103 impulses per second. It must stay positive,
    // because the loop ends only if `next` keeps growing.
    const double rate = 55.0 + 40.0 * std::sin(kPi * x * 1.7) + 25.0 * x;
    next += (1.0 / rate) * rng.Range(0.9, 1.1);
  }
  static constexpr std::array<double, 3> kWoodHz{380.0, 820.0, 1650.0};
  Mono wood(creak.size(), 0.0);
  for (const double hz : kWoodHz) {
    Svf resonance;
    // Each resonance filters the same impulse train from a fresh state, and its centre drifts by
    // up to 5 percent so the wood does not sound like a fixed tone.
    for (std::size_t i = 0; i < creak.size(); ++i) wood[i] += resonance.Band(creak[i], hz * (1.0 + 0.05 * std::sin(7.0 * Seconds(i))), 9.0);
  }
  for (std::size_t i = 0; i < wood.size(); ++i) {
    const double x = Seconds(i) / creakSeconds;
    // The envelope closes at x = 0.95, about 0.76 s, just before the lid's thump at 0.8 s.
    wood[i] *= std::sin(kPi * std::min(1.0, x * 1.05)) * 1.5;
  }
  Stereo out(SecondsToFrames(1.7));
  out.Mix(ToStereo(wood), 0, 1.0);
  // The lid settles open.
  out.Mix(ToStereo(Thump(110.0, 60.0, 0.05, 11002)), SecondsToFrames(creakSeconds), 0.6);
  // The treasure's sparkle: a quick G major arpeggio on bells, high up.
  const Patch bell = BellPatch(0.4, 1.0, 0.3);
  static constexpr std::array<int, 5> kNotes{79, 83, 86, 91, 95};
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    // The notes start from 0.86 s to 1.1 s, after the thump, and the last one finishes at 1.6 s,
    // within the 1.7 s buffer.
    PlayNote(bell, kNotes[n], 0.2, 0.28, -0.4 + 0.2 * static_cast<double>(n), out,
             SecondsToFrames(creakSeconds + 0.06 + 0.06 * static_cast<double>(n)), 11100 + n);
  }
  return WithRoom(out, 0.55, 0.2);
}

}  // namespace hb::audio
