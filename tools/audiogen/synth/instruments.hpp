#pragma once
// The instruments: pitched patches (a note at a time) and synthesized drums (one-shots), shared by the music and
// by the effects that play tunes (the level-up fanfare, the victory jingle, the chimes).
#include <cstdint>

#include "synth/dsp.hpp"

namespace hb::audio {

// A subtractive (or FM, or additive) voice.
struct Patch {
  enum class Wave { Saw, Pulse, Triangle, Sine, ElectricPiano, Bell };
  Wave wave = Wave::Saw;
  int unison = 1;            // detuned copies, spread across the stereo field
  double detuneCents = 0.0;  // the outermost copies' offset
  double width = 0.0;        // 0 mono .. 1 the copies panned hard apart
  double pulseWidth = 0.5;
  double subLevel = 0.0;  // a sine an octave below
  Adsr amp;
  double cutoffHz = 18000.0;
  double cutoffEnvelopeHz = 0.0;  // added to the cutoff at the note's start, decaying
  double filterDecay = 0.2;
  double resonance = 0.7;
  double keyTrack = 0.0;  // 1: the cutoff follows the pitch fully (relative to middle C)
  double vibratoCents = 0.0;
  double vibratoHz = 5.0;
  double vibratoDelay = 0.25;
  double fmRatio = 1.0;  // electric piano: modulator ratio, index and how fast the index falls
  double fmIndex = 0.0;
  double fmDecay = 0.5;
  double gain = 1.0;
};

// Struck bells: additive partials, the higher ones dying first; `ring` is how long the lowest one rings.
Patch BellPatch(double ring, double gain, double release = 0.5);

// Adds one note of `patch` at `midi` pitch to `out`, starting at `frame` and held for `gateSeconds` (then
// released). `seed` sets the oscillators' starting phases.
void PlayNote(const Patch& patch, double midi, double gateSeconds, double velocity, double pan, Stereo& out,
              std::size_t frame, std::uint64_t seed);

// Drum one-shots, mono, each starting from silence.
struct KickTone {
  double startHz = 160.0;
  double endHz = 48.0;
  double pitchDecay = 0.035;
  double decay = 0.2;
  double click = 0.3;
  double drive = 1.6;
};
Mono Kick(const KickTone& tone, std::uint64_t seed);
Mono Snare(double bodyHz, double snappy, double decay, std::uint64_t seed);
Mono Clap(double decay, std::uint64_t seed);
Mono HiHat(double decay, std::uint64_t seed);
Mono Cymbal(double decay, std::uint64_t seed);
Mono Shaker(double decay, std::uint64_t seed);
Mono Tom(double hz, double decay, std::uint64_t seed);

// Applies a linear fade over the first `inSeconds` and the last `outSeconds`.
void Fade(Mono& samples, double inSeconds, double outSeconds);

}  // namespace hb::audio
