/*
 * Turns a track written as text patterns, chord degrees and a melody string into audio, in two
 * stages. The first checks the patterns and lays out timed note and hit events section by section,
 * on a grid of sixteen steps to the bar. The second plays those events into separate buses, ducks
 * some of them under the kick, adds echo and reverb, and sums everything. Rendering runs past the
 * musical end so that tails can ring; a loop folds that excess back onto its start, while a cue
 * fades it out. Random variation comes from the track's seed, so the order in which events are
 * made affects the sound.
 */
#include "synth/score.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace hb::audio {

// Degrees count from 1 and may be zero or negative, so the octave is rounded down by hand; plain
// division would round towards zero and leave a negative step. With root 60 in major, degree 8
// gives index 7, octave 1, step 0 and so 72, while degree 0 gives index -1, octave -1, step 6 and
// so 60 - 12 + 11 = 59.
int Key::MidiOf(int degree) const {
  const int index = degree - 1;
  const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
  const int step = index - octave * 7;
  return rootMidi + octave * 12 + steps[static_cast<std::size_t>(step)];
}

Key MajorKey(int rootMidi) { return {rootMidi, {0, 2, 4, 5, 7, 9, 11}}; }
Key MinorKey(int rootMidi) { return {rootMidi, {0, 2, 3, 5, 7, 8, 10}}; }

namespace {

constexpr int kStepsPerBar = 16;

std::string Where(const Track& track, const Section& section, std::size_t bar) {
  return track.name + ", section " + section.name + ", bar " + std::to_string(bar + 1);
}

// `midi` moved by octaves into in the octave starting at `low`.
int InOctave(int midi, int low) {
  // The result lies in low to low + 11: with low 48, 71 becomes 59 and 60 becomes 48.
  int m = midi;
  while (m < low) m += 12;
  while (m >= low + 12) m -= 12;
  return m;
}

// The chord on `degree`: its tones as degrees (root, third, fifth and maybe seventh).
std::vector<int> ChordDegrees(int degree, bool seventh) {
  // Stacking every other degree keeps the chord in the key, so its quality follows from the scale.
  // Degrees may pass 7, which MidiOf carries into the next octave.
  std::vector<int> tones{degree, degree + 2, degree + 4};
  if (seventh) tones.push_back(degree + 6);
  return tones;
}

struct Token {
  enum class Kind { Note, Hold, Rest } kind;
  int degree = 0;
  int accidental = 0;
};

// Each token stands for one eighth. Spaces and bar lines are skipped without being checked, so a
// misplaced bar line goes unnoticed and only the total count is tested later. A sign comes before
// its number: "#4" is degree 4 raised a semitone.
std::vector<Token> ParseMelody(const std::string& text, const std::string& where) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '|') {
      ++i;
    } else if (c == '.') {
      tokens.push_back({Token::Kind::Hold});
      ++i;
    } else if (c == '-') {
      tokens.push_back({Token::Kind::Rest});
      ++i;
    } else {
      Token token{Token::Kind::Note};
      if (c == '#' || c == 'b') {
        token.accidental = c == '#' ? 1 : -1;
        ++i;
      }
      std::size_t digits = 0;
      while (i + digits < text.size() && text[i + digits] >= '0' && text[i + digits] <= '9') ++digits;
      if (digits == 0) throw ScoreError(where + ": unexpected '" + std::string(1, text[i < text.size() ? i : i - 1]) + "' in the melody");
      token.degree = std::stoi(text.substr(i, digits));
      i += digits;
      tokens.push_back(token);
    }
  }
  return tokens;
}

void CheckPattern(const std::string& pattern, const std::string& allowed, const std::string& what, const std::string& where) {
  // An empty pattern means a silent lane and is valid; otherwise the length must match the bar
  // exactly. The code that plays the patterns relies on this check when it turns characters into
  // array indices.
  if (pattern.empty()) return;
  if (pattern.size() != kStepsPerBar) {
    throw ScoreError(where + ": the " + what + " pattern has " + std::to_string(pattern.size()) + " steps, not 16");
  }
  for (const char c : pattern) {
    if (allowed.find(c) == std::string::npos) throw ScoreError(where + ": '" + std::string(1, c) + "' in the " + what + " pattern");
  }
}

double DrumVelocity(char c) { return c == 'X' ? 1.0 : c == 'x' ? 0.75 : c == 'o' ? 0.42 : 0.0; }

class Arranger {
 public:
  // A step is a sixteenth, a quarter of a beat: at 120 bpm it lasts 60 / 120 / 4 = 0.125 seconds.
  // The track is held by reference and must outlive the arranger.
  explicit Arranger(const Track& track) : track_(track), rng_(track.seed), step_(60.0 / track.bpm / 4.0) {}

  // Meant to run once per arranger, since events pile up in result_. Events are not in time order:
  // a section's whole melody comes before the bars that accompany it.
  Arrangement Run() {
    std::size_t barIndex = 0;
    for (const Section& section : track_.sections) {
      if (section.chords.empty()) throw ScoreError(track_.name + ", section " + section.name + ": no bars");
      ArrangeMelody(section, barIndex);
      for (std::size_t bar = 0; bar < section.chords.size(); ++bar) {
        const std::string where = Where(track_, section, bar);
        const bool last = bar + 1 == section.chords.size();
        // Only the kick, snare and tom lanes decide whether a fill exists. When it does, it
        // replaces the whole drum groove for the section's last bar, so any lane left empty in it
        // is silent there; bass and arpeggio still come from the section's groove.
        const bool fills = !section.fill.kick.empty() || !section.fill.snare.empty() || !section.fill.tom.empty();
        const Groove& drums = last && fills ? section.fill : section.groove;
        ArrangeBar(section, section.chords[bar], drums, barIndex + bar, where);
        if (bar == 0 && section.crash) Hit(HitEvent::Drum::Crash, BarStart(barIndex), 1.0);
        // Starts at the second bar from the end and lasts two bars, so it peaks as the next
        // section begins: in an 8-bar section it covers bars 7 and 8. A section of one bar gets
        // none.
        if (section.riser && bar + 2 == section.chords.size()) {
          result_.hits.push_back({HitEvent::Drum::Riser, BarStart(barIndex + bar), 1.0, 2.0 * kStepsPerBar * step_});
        }
      }
      barIndex += section.chords.size();
    }
    result_.loopSeconds = BarStart(barIndex);
    return result_;
  }

 private:
  double BarStart(std::size_t bar) const { return static_cast<double>(bar) * kStepsPerBar * step_; }
  // Each call advances the shared generator, so adding, removing or reordering a humanized event
  // changes the velocities of all later ones.
  double Humanize(double velocity, double amount) { return velocity * (1.0 - amount + amount * rng_.Uniform()); }
  void Hit(HitEvent::Drum drum, double at, double velocity) { result_.hits.push_back({drum, at, velocity}); }
  void Note(NoteEvent::Instrument instrument, double at, double gate, int midi, double velocity) {
    result_.notes.push_back({instrument, at, gate, static_cast<double>(midi), velocity});
  }

  void ArrangeMelody(const Section& section, std::size_t firstBar) {
    const std::string where = track_.name + ", section " + section.name;
    const std::vector<Token> tokens = ParseMelody(section.melody, where);
    if (tokens.empty()) return;
    // Eight eighths per bar. An empty melody has already returned, so a section may leave the tune
    // out but cannot write only part of it.
    const std::size_t expected = section.chords.size() * 8;
    if (tokens.size() != expected) {
      throw ScoreError(where + ": the melody has " + std::to_string(tokens.size()) + " eighths, the bars hold " +
                       std::to_string(expected));
    }
    const double eighth = 2.0 * step_;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      // Holds are consumed by the note before them, through the length count below, so they are
      // passed over here. A hold after a rest just prolongs the silence.
      if (tokens[i].kind != Token::Kind::Note) {
        if (i == 0 && tokens[i].kind == Token::Kind::Hold) throw ScoreError(where + ": the melody starts by holding nothing");
        continue;
      }
      if (tokens[i].degree < 1 || tokens[i].degree > 21) throw ScoreError(where + ": degree " + std::to_string(tokens[i].degree) + " is out of range");
      std::size_t length = 1;
      while (i + length < tokens.size() && tokens[i + length].kind == Token::Kind::Hold) ++length;
      const double at = BarStart(firstBar) + static_cast<double>(i) * eighth;
      // The gate stops a little short so that successive notes separate. At 120 bpm a note with
      // two holds spans 3 × 0.25 = 0.75 seconds and is held for 0.69.
      const double gate = static_cast<double>(length) * eighth * 0.92;
      const int midi = track_.key.MidiOf(tokens[i].degree) + tokens[i].accidental + 12 * section.leadOctave;
      // Strongest on the first eighth of a bar, then the other beats, then the eighths between
      // them. This works because every bar holds exactly eight tokens.
      const double accent = i % 8 == 0 ? 1.0 : i % 2 == 0 ? 0.9 : 0.8;
      if (section.leadGain > 0.0) Note(NoteEvent::Instrument::Lead, at, gate, midi, Humanize(accent * section.leadGain, 0.08));
      if (section.harmony) {
        // Two scale degrees down is a third within the key, and degrees 1 and 2 reach below the
        // root through MidiOf's handling of values under 1. The melody note's accidental is not
        // carried over.
        const int below = track_.key.MidiOf(tokens[i].degree - 2) + 12 * section.leadOctave;
        Note(NoteEvent::Instrument::Harmony, at, gate, below, accent * section.leadGain * 0.9);
      }
      if (section.bells) Note(NoteEvent::Instrument::Bells, at, gate, midi + 12, accent);
    }
  }

  void ArrangeBar(const Section& section, int chord, const Groove& drums, std::size_t bar, const std::string& where) {
    // Bass and arpeggio read this one, while the drum lanes read the drums argument, which may be
    // the fill.
    const Groove& groove = section.groove;
    CheckPattern(drums.kick, "Xxo-", "kick", where);
    CheckPattern(drums.snare, "Xxo-", "snare", where);
    CheckPattern(drums.clap, "Xxo-", "clap", where);
    CheckPattern(drums.hat, "Xxo-", "hat", where);
    CheckPattern(drums.openHat, "Xxo-", "open hat", where);
    CheckPattern(drums.shaker, "Xxo-", "shaker", where);
    CheckPattern(drums.tom, "123-", "tom", where);
    CheckPattern(groove.bass, "R358.-", "bass", where);
    CheckPattern(groove.arp, "0123456789-", "arpeggio", where);
    if (chord < 1 || chord > 7) throw ScoreError(where + ": chord degree " + std::to_string(chord) + " is out of range");
    const double start = BarStart(bar);
    const auto drumLine = [&](const std::string& pattern, HitEvent::Drum drum) {
      for (std::size_t s = 0; s < pattern.size(); ++s) {
        if (pattern[s] != '-') Hit(drum, start + static_cast<double>(s) * step_, Humanize(DrumVelocity(pattern[s]), 0.1));
      }
    };
    drumLine(drums.kick, HitEvent::Drum::Kick);
    drumLine(drums.snare, HitEvent::Drum::Snare);
    drumLine(drums.clap, HitEvent::Drum::Clap);
    drumLine(drums.hat, HitEvent::Drum::Hat);
    drumLine(drums.openHat, HitEvent::Drum::OpenHat);
    drumLine(drums.shaker, HitEvent::Drum::Shaker);
    for (std::size_t s = 0; s < drums.tom.size(); ++s) {
      // The pattern check admits only 1, 2, 3 and '-', so subtracting '1' gives an index from 0 to
      // 2.
      static constexpr std::array<HitEvent::Drum, 3> kToms{HitEvent::Drum::TomHigh, HitEvent::Drum::TomMid, HitEvent::Drum::TomLow};
      if (drums.tom[s] != '-') Hit(kToms[static_cast<std::size_t>(drums.tom[s] - '1')], start + static_cast<double>(s) * step_, Humanize(0.85, 0.1));
    }

    const std::vector<int> tones = ChordDegrees(chord, track_.sevenths);
    if (section.pad) {
      for (const int degree : tones) {
        // Folding each tone separately into the pad's octave inverts chords as needed, so the pad
        // stays in one register instead of jumping with the root.
        Note(NoteEvent::Instrument::Pad, start, kStepsPerBar * step_ * 0.98, InOctave(track_.key.MidiOf(degree), track_.padLowMidi), 0.8);
      }
    }
    const int root = InOctave(track_.key.MidiOf(chord), track_.bassLowMidi);
    for (std::size_t s = 0; s < groove.bass.size(); ++s) {
      const char c = groove.bass[s];
      if (c == '-' || c == '.') continue;
      // Following dots lengthen the note, and the loop then passes over them: "R..." is one note
      // of four steps. A dot with no note before it in the bar is silent, since notes do not carry
      // over from the previous bar.
      std::size_t length = 1;
      while (s + length < groove.bass.size() && groove.bass[s + length] == '.') ++length;
      int midi = root;
      // The interval is measured between scale degrees, so it fits the chord: on degree 2 of a
      // major key the third is 5 - 2 = 3 semitones, on degree 1 it is 4. It is added to the folded
      // root, so only the root is sure to lie in the octave starting at bassLowMidi.
      if (c == '3') midi = root + (track_.key.MidiOf(chord + 2) - track_.key.MidiOf(chord));
      if (c == '5') midi = root + (track_.key.MidiOf(chord + 4) - track_.key.MidiOf(chord));
      if (c == '8') midi = root + 12;
      Note(NoteEvent::Instrument::Bass, start + static_cast<double>(s) * step_, static_cast<double>(length) * step_ * 0.85, midi,
           Humanize(s % 4 == 0 ? 1.0 : 0.85, 0.06));
    }
    std::vector<int> arpTones;
    // Four octaves of chord tones: every digit of a pattern names one, even for a three-note chord.
    for (int octave = 0; octave < 4; ++octave) {
      for (const int degree : tones) arpTones.push_back(InOctave(track_.key.MidiOf(degree), track_.arpLowMidi) + 12 * octave);
    }
    // Sorting makes the digits climb in pitch, so 0 is the lowest tone, not always the root. In C
    // major (root 60) with arpLowMidi 60, chord 5 folds to 67, 71 and 62, and digit 0 plays 62.
    // Three tones over four octaves give 12 entries, enough for digit 9.
    std::sort(arpTones.begin(), arpTones.end());
    for (std::size_t s = 0; s < groove.arp.size(); ++s) {
      if (groove.arp[s] == '-') continue;
      const int midi = arpTones.at(static_cast<std::size_t>(groove.arp[s] - '0'));
      Note(NoteEvent::Instrument::Arp, start + static_cast<double>(s) * step_, step_ * 0.7, midi, Humanize(s % 4 == 0 ? 1.0 : 0.8, 0.1));
    }
  }

  const Track& track_;
  Rng rng_;
  double step_;
  Arrangement result_;
};

// Each drum's one-shot, in a few takes so repeated hits are not identical.
class DrumKit {
 public:
  explicit DrumKit(const Track& track) {
    for (std::uint64_t take = 0; take < kTakes; ++take) {
      // Offsets 1 to 10 stay below the stride of 17, so no two sounds in the kit share a seed:
      // take 0 uses 1 to 10, take 1 uses 18 to 27.
      const std::uint64_t seed = track.seed * 1000 + take * 17;
      Add(HitEvent::Drum::Kick, Kick(track.kickTone, seed + 1));
      Add(HitEvent::Drum::Snare, Snare(track.snareHz, track.snareSnap, track.snareDecay, seed + 2));
      Add(HitEvent::Drum::Clap, Clap(0.09, seed + 3));
      Add(HitEvent::Drum::Hat, HiHat(0.028, seed + 4));
      Add(HitEvent::Drum::OpenHat, HiHat(0.16, seed + 5));
      Add(HitEvent::Drum::Shaker, Shaker(0.035, seed + 6));
      Add(HitEvent::Drum::TomHigh, Tom(220.0, 0.14, seed + 7));
      Add(HitEvent::Drum::TomMid, Tom(165.0, 0.16, seed + 8));
      Add(HitEvent::Drum::TomLow, Tom(120.0, 0.2, seed + 9));
      Add(HitEvent::Drum::Crash, Cymbal(0.9, seed + 10));
    }
  }
  // Cycles through the takes as count grows. A drum that was never added makes the lookup throw;
  // the riser is one, so it has to be handled before this is called.
  const Mono& Take(HitEvent::Drum drum, std::size_t count) const {
    const std::vector<Mono>& takes = takes_.at(drum);
    return takes[count % takes.size()];
  }

 private:
  static constexpr std::uint64_t kTakes = 4;
  void Add(HitEvent::Drum drum, Mono sound) { takes_[drum].push_back(std::move(sound)); }
  std::map<HitEvent::Drum, std::vector<Mono>> takes_;
};

double DrumPan(HitEvent::Drum drum) {
  switch (drum) {
    case HitEvent::Drum::Hat: return 0.3;
    case HitEvent::Drum::OpenHat: return 0.35;
    case HitEvent::Drum::Shaker: return -0.4;
    case HitEvent::Drum::TomHigh: return -0.35;
    case HitEvent::Drum::TomMid: return 0.0;
    case HitEvent::Drum::TomLow: return 0.35;
    case HitEvent::Drum::Crash: return -0.25;
    default: return 0.0;
  }
}

double DrumLevel(const Mix& mix, HitEvent::Drum drum) {
  switch (drum) {
    case HitEvent::Drum::Kick: return mix.kick;
    case HitEvent::Drum::Snare: return mix.snare;
    case HitEvent::Drum::Clap: return mix.clap;
    case HitEvent::Drum::Hat: return mix.hat;
    case HitEvent::Drum::OpenHat: return mix.openHat;
    case HitEvent::Drum::Shaker: return mix.shaker;
    case HitEvent::Drum::Crash: return mix.crash;
    case HitEvent::Drum::Riser: return mix.riser;
    // The three toms share one level.
    default: return mix.tom;
  }
}

// A band of noise sweeping upwards, swelling, cut with a short fade at its end.
void AddRiser(Stereo& bus, std::size_t frame, double seconds, double level, std::uint64_t seed) {
  Rng rng(seed);
  Svf left;
  Svf right;
  const std::size_t frames = SecondsToFrames(seconds);
  for (std::size_t i = 0; i < frames && frame + i < bus.Frames(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(frames);
    // The sweep is exponential in pitch, and squaring x holds it low for longer: halfway through
    // it has only reached about 680 Hz of the 8000.
    const double hz = 300.0 * std::pow(8000.0 / 300.0, x * x);
    const double env = x * x * std::min(1.0, (1.0 - x) / 0.01) * level;
    // Each side filters its own noise, which makes the riser wide. The envelope swells with x
    // squared and closes over the last hundredth of the length, so the cut does not click.
    bus.left[frame + i] += left.Band(rng.Bipolar(), hz, 2.0) * env;
    bus.right[frame + i] += right.Band(rng.Bipolar(), hz, 2.0) * env;
  }
}

}  // namespace

Arrangement Arrange(const Track& track) { return Arranger(track).Run(); }

Stereo Render(const Track& track) {
  const Arrangement arrangement = Arrange(track);
  // A loop needs the tail too: whatever rings past its end is folded back over its beginning
  // below.
  const double tailSeconds = track.loops ? 6.0 : std::max(track.endSeconds, 0.1);
  const std::size_t loopFrames = SecondsToFrames(arrangement.loopSeconds);
  const std::size_t frames = loopFrames + SecondsToFrames(tailSeconds);
  const Mix& mix = track.mix;

  // The kick's pump: every kick pushes the pad, bass and arpeggio down and lets them swell back.
  Mono duck(frames, 1.0);
  for (const HitEvent& hit : arrangement.hits) {
    if (hit.drum != HitEvent::Drum::Kick) continue;
    const std::size_t at = SecondsToFrames(hit.startSeconds);
    for (std::size_t i = 0; i < SecondsToFrames(0.3) && at + i < frames; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The dip ramps in over 4 ms to avoid a click, then recovers with a 90 ms time constant; at
      // the 0.3 second cut-off about 4% of it is left. With depth 0.5 and velocity 1 the gain
      // falls to about 0.52.
      const double dip = mix.duckDepth * hit.velocity * std::min(1.0, t / 0.004) * std::exp(-t / 0.09);
      // Taking the minimum lets overlapping kicks share the deeper dip instead of adding up, which
      // could push the gain below zero.
      duck[at + i] = std::min(duck[at + i], 1.0 - dip);
    }
  }

  Stereo drums(frames);
  Stereo lead(frames);
  Stereo pad(frames);
  Stereo low(frames);
  Stereo arp(frames);
  const DrumKit kit(track);
  // Counting each drum separately means its takes alternate whatever the other drums play.
  std::map<HitEvent::Drum, std::size_t> counts;
  for (const HitEvent& hit : arrangement.hits) {
    const std::size_t at = SecondsToFrames(hit.startSeconds);
    const double level = DrumLevel(mix, hit.drum) * hit.velocity;
    if (hit.drum == HitEvent::Drum::Riser) {
      AddRiser(drums, at, hit.lengthSeconds, level, track.seed + at);
      continue;
    }
    const Mono& sound = kit.Take(hit.drum, counts[hit.drum]++);
    const double pan = DrumPan(hit.drum);
    for (std::size_t i = 0; i < sound.size(); ++i) drums.AddPanned(at + i, sound[i] * level, pan);
  }

  // Every note gets the next seed, so repeated notes start with different oscillator phases. Lead,
  // harmony and bells share one bus, which is echoed but not ducked.
  std::uint64_t noteSeed = track.seed * 7919;
  for (const NoteEvent& note : arrangement.notes) {
    const std::size_t at = SecondsToFrames(note.startSeconds);
    switch (note.instrument) {
      case NoteEvent::Instrument::Lead: PlayNote(track.lead, note.midi, note.gateSeconds, note.velocity * mix.lead, 0.0, lead, at, ++noteSeed); break;
      case NoteEvent::Instrument::Harmony: PlayNote(track.lead, note.midi, note.gateSeconds, note.velocity * mix.harmony, -0.3, lead, at, ++noteSeed); break;
      case NoteEvent::Instrument::Bells: PlayNote(track.bell, note.midi, note.gateSeconds, note.velocity * mix.bells, 0.3, lead, at, ++noteSeed); break;
      case NoteEvent::Instrument::Pad: PlayNote(track.pad, note.midi, note.gateSeconds, note.velocity * mix.pad, 0.0, pad, at, ++noteSeed); break;
      case NoteEvent::Instrument::Bass: PlayNote(track.bass, note.midi, note.gateSeconds, note.velocity * mix.bass, 0.0, low, at, ++noteSeed); break;
      case NoteEvent::Instrument::Arp: PlayNote(track.arp, note.midi, note.gateSeconds, note.velocity * mix.arp, 0.0, arp, at, ++noteSeed); break;
    }
  }

  // The pad's chorus runs a whole number of cycles over the loop, so the join does not jump in its sweep.
  const double cycles = std::max(1.0, std::round(0.35 * arrangement.loopSeconds));
  // A 32 second loop gives round(11.2) = 11 cycles, or about 0.344 Hz. The chorus comes before the
  // ducking, so the pump acts on the finished pad.
  Chorus(pad, cycles / std::max(arrangement.loopSeconds, 1.0), 0.004, 0.6);
  for (std::size_t i = 0; i < frames; ++i) {
    pad.left[i] *= duck[i];
    pad.right[i] *= duck[i];
    arp.left[i] *= duck[i];
    arp.right[i] *= duck[i];
    // The bass takes only 60% of the dip: where the pad falls to 0.5, the bass falls to 0.7.
    const double bassDuck = 1.0 - 0.6 * (1.0 - duck[i]);
    low.left[i] *= bassDuck;
    low.right[i] *= bassDuck;
  }

  // The sends are filled after the ducking, so the pad's and arpeggio's echoes and reverb carry
  // the pump as well. The bass goes to neither send and stays dry, and the echoes feed the room
  // too.
  Stereo echoSend(frames);
  echoSend.Mix(lead, 0, 0.6);
  echoSend.Mix(arp, 0, 1.0);
  // Turns beats into seconds, so the echoes follow the tempo: 0.75 beats at 120 bpm is 0.375
  // seconds.
  const Stereo echoes = PingPongDelay(echoSend, mix.delayBeats * 60.0 / track.bpm, mix.delayFeedback, mix.delayWet);
  Stereo roomSend(frames);
  roomSend.Mix(lead, 0, 1.0);
  roomSend.Mix(pad, 0, 1.0);
  roomSend.Mix(arp, 0, 0.8);
  roomSend.Mix(echoes, 0, 0.7);
  roomSend.Mix(drums, 0, 0.3);
  const Stereo room = Reverb(roomSend, mix.reverbRoom, mix.reverbDamping, mix.reverbWet);

  Stereo master(frames);
  for (const Stereo* bus : std::initializer_list<const Stereo*>{&drums, &lead, &pad, &low, &arp, &echoes, &room}) master.Mix(*bus, 0, 1.0);

  Stereo out;
  if (track.loops) {
    out = Stereo(loopFrames);
    // The modulo wraps as often as needed, so a tail longer than the loop also lands correctly: a
    // 4 second loop with its 6 second tail goes round two and a half times. The start then holds
    // the ringing of the end, as it would on a repeat.
    for (std::size_t i = 0; i < frames; ++i) {
      out.left[i % loopFrames] += master.left[i];
      out.right[i % loopFrames] += master.right[i];
    }
  } else {
    // A cue rings out over its end time and fades over the last stretch of it.
    out = master;
    // The fade covers the last 60% of the tail, so it never reaches back into the bars. It counts
    // backwards from the final frame, which becomes exactly zero; halfway through, the gain is
    // 0.25.
    const std::size_t fade = std::min(frames, SecondsToFrames(0.6 * tailSeconds));
    for (std::size_t i = 0; i < fade; ++i) {
      const double x = static_cast<double>(i) / static_cast<double>(fade);
      out.left[frames - 1 - i] *= x * x;
      out.right[frames - 1 - i] *= x * x;
    }
  }
  return out;
}

}  // namespace hb::audio
