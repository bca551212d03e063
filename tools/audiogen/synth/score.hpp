#pragma once
// Music as a score: a key, a tempo and sections of bars, each bar with its chord, a melody written in scale
// degrees and a groove (drum, bass and arpeggio patterns on a sixteenth-note grid). Arranging turns the score
// into timed events (cheap: no sound); rendering plays them through the instruments and mixes the result.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/dsp.hpp"
#include "synth/instruments.hpp"

namespace hb::audio {

// A score that cannot be played (a malformed melody or pattern), with the place named.
class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Key {
  int rootMidi = 60;              // the tonic in the melody's octave
  std::vector<int> steps;         // the seven scale steps in semitones from the tonic
  int MidiOf(int degree) const;   // degree 1 is the tonic; 8 the tonic an octave up, 0 the seventh below
};
Key MajorKey(int rootMidi);
Key MinorKey(int rootMidi);

// Patterns over one bar, sixteen steps, one character a step ('-' rest). Drums: 'X' accent, 'x' normal, 'o'
// ghost. Bass: 'R' the chord's root, '3' its third, '5' its fifth, '8' the root an octave up, '.' holds the note
// before. Arpeggio: '0'..'9' the chord's tones counted upwards from the bottom. Toms: '1' high .. '3' low.
struct Groove {
  std::string kick, snare, clap, hat, openHat, shaker, tom;
  std::string bass;
  std::string arp;
};

struct Section {
  std::string name{};
  std::vector<int> chords{};  // one chord a bar: the scale degree of its root
  // Eighth notes, one token each, '|' between bars for reading: a degree (1..14, with a leading '#' or 'b' to
  // raise or lower it), '.' holds the note before, '-' is silent.
  std::string melody{};
  Groove groove{};
  Groove fill{};             // the drums of the section's last bar, when not empty
  bool pad = true;
  bool harmony = false;      // a second lead voice a third below the melody
  bool bells = false;        // bells double the melody an octave up
  int leadOctave = 0;
  double leadGain = 1.0;
  bool crash = true;         // a cymbal on the section's first beat
  bool riser = false;        // a rising noise sweep over the last two bars
};

struct Mix {
  double lead = 2.2, harmony = 1.2, bells = 1.4, pad = 1.6, bass = 1.7, arp = 1.75;
  double kick = 0.45, snare = 0.8, clap = 0.9, hat = 1.1, openHat = 0.5, shaker = 0.9, tom = 0.6, crash = 0.3;
  double riser = 0.6;
  double duckDepth = 0.35;  // how far the kick pushes the pad, bass and arpeggio down
  double reverbRoom = 0.75, reverbDamping = 0.4, reverbWet = 0.25;
  double delayBeats = 0.75, delayFeedback = 0.35, delayWet = 0.25;
  double targetRmsDb = -16.0;
};

struct Track {
  std::string name;
  double bpm = 120.0;
  Key key;
  bool sevenths = false;  // the pad plays four-note chords
  int padLowMidi = 55;    // the pad's voicings lie in the octave from here
  int bassLowMidi = 33;
  int arpLowMidi = 64;
  Patch lead, pad, bass, arp, bell;
  KickTone kickTone;
  double snareHz = 190.0;
  double snareSnap = 0.6;
  double snareDecay = 0.12;
  Mix mix;
  std::vector<Section> sections;
  bool loops = true;
  double endSeconds = 0.0;  // a cue that does not loop: how long it rings after its last bar (0: until quiet)
  std::uint64_t seed = 1;
};

// What arranging yields: every note and hit with its time.
struct NoteEvent {
  enum class Instrument { Lead, Harmony, Bells, Pad, Bass, Arp };
  Instrument instrument;
  double startSeconds;
  double gateSeconds;
  double midi;
  double velocity;
};
struct HitEvent {
  enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Shaker, TomHigh, TomMid, TomLow, Crash, Riser };
  Drum drum;
  double startSeconds;
  double velocity;
  double lengthSeconds = 0.0;  // the riser's sweep
};
struct Arrangement {
  double loopSeconds = 0.0;  // the bars' length: where the loop joins its start
  std::vector<NoteEvent> notes;
  std::vector<HitEvent> hits;
};

// Throws ScoreError naming the section and bar of anything malformed.
Arrangement Arrange(const Track& track);
// Renders the whole track; a looping one is exactly its bars long and continues seamlessly into its start (the
// echoes and tails past the end are folded onto the beginning).
Stereo Render(const Track& track);

}  // namespace hb::audio
