/*
 * Builds five scores as plain data; no sound is made here. Each function fills a fresh Track,
 * first key, tempo and patches, then the grooves and melody strings, and last the sections that
 * copy them in. No state is shared between calls, so callers may change their own Track. Arrange
 * turns the result into timed events and throws ScoreError for a malformed pattern or melody, so a
 * slip in a string shows only when the track is arranged.
 */
#include "synth/tracks.hpp"

namespace hb::audio {

namespace {

Adsr Env(double attack, double decay, double sustain, double release) { return {attack, decay, sustain, release}; }

// A saw lead with a little filter snap and a late vibrato.
Patch SawLead(double cutoff, double gain) {
  // Designated initialisers must follow the order in which Patch declares its fields; a field left
  // out, such as the sub level here, keeps the default Patch gives it.
  return {.wave = Patch::Wave::Saw, .unison = 2, .detuneCents = 7.0, .width = 0.35, .amp = Env(0.006, 0.25, 0.7, 0.12),
          .cutoffHz = cutoff, .cutoffEnvelopeHz = 2600.0, .filterDecay = 0.14, .resonance = 0.9, .keyTrack = 0.5,
          .vibratoCents = 12.0, .vibratoHz = 5.5, .vibratoDelay = 0.2, .gain = gain};
}

// Three detuned saws through a soft low-pass, slow to rise.
Patch WarmPad(double cutoff, double gain) {
  return {.wave = Patch::Wave::Saw, .unison = 3, .detuneCents = 12.0, .width = 0.8, .amp = Env(0.18, 0.6, 0.8, 0.5),
          .cutoffHz = cutoff, .resonance = 0.6, .gain = gain};
}

// A plucked bass: a saw over a sine sub, the filter opening at each note and closing fast.
Patch PluckBass(double cutoff, double envelope, double gain) {
  // The filter's decay (0.07) is shorter than the amplitude's (0.16), so the bright start fades
  // while the note still sounds.
  return {.wave = Patch::Wave::Saw, .subLevel = 0.7, .amp = Env(0.003, 0.16, 0.55, 0.04), .cutoffHz = cutoff,
          .cutoffEnvelopeHz = envelope, .filterDecay = 0.07, .resonance = 1.0, .gain = gain};
}

// With a sustain of 0.0 the note dies away after its decay, however long its gate is. The pulse
// width matters to Music01, which passes the Pulse wave; the other callers pass Saw or Triangle.
Patch Pluck(Patch::Wave wave, double cutoff, double gain) {
  return {.wave = wave, .pulseWidth = 0.3, .amp = Env(0.002, 0.1, 0.0, 0.06), .cutoffHz = cutoff, .cutoffEnvelopeHz = 3000.0,
          .filterDecay = 0.05, .resonance = 0.8, .keyTrack = 0.3, .gain = gain};
}

}  // namespace

Track Music01() {
  Track t;
  t.name = "Music01";
  // A bar is four beats, 4 * 60 / 140 = 1.714 s, and the sections add up to 40 bars, so the loop
  // lasts about 68.6 s. music_test.cpp wants at least 60 s: with 34 bars it would last only 58.3
  // s.
  t.bpm = 140.0;
  t.key = MajorKey(62);  // D
  t.padLowMidi = 57;
  t.bassLowMidi = 38;
  t.arpLowMidi = 62;
  t.lead = SawLead(1900.0, 0.26);
  t.pad = WarmPad(1500.0, 0.11);
  t.bass = PluckBass(380.0, 1500.0, 0.34);
  t.arp = Pluck(Patch::Wave::Pulse, 2200.0, 0.11);
  t.bell = BellPatch(0.5, 0.22);
  t.seed = 101;

  Groove drive;
  drive.kick = "X---x---X---x---";
  drive.snare = "----X-------X---";
  drive.clap = "----x-------x---";
  drive.hat = "xo-ox--ox--ox-xo";
  drive.openHat = "--x---x---x---x-";
  // The dashes cut each note off after one step, which makes the octaves bounce; dots would hold
  // them.
  drive.bass = "R-8-R-8-R-8-5-8-";
  drive.arp = "0123432101234321";
  // A copy taken once drive is complete: the kick, snare and both hats carry over, and a later
  // change to drive would not reach it.
  Groove lift = drive;
  lift.bass = "R--R--R-R--R-58-";
  lift.arp = "0246024602460246";
  lift.clap = "----x-------x--o";
  // Stands in for the drums of a section's last bar, so it has no bass or arpeggio. The toms fall
  // from high to low on steps 8, 10 and 12, counted from 0.
  Groove fill;
  fill.kick = "X-----x-X-------";
  fill.snare = "----X-----x-xxXX";
  fill.tom = "--------1-2-3---";
  fill.hat = "x-x-x-x---------";
  Groove hush;  // the breakdown, its tune on the bells alone: no kick, the arpeggio and a shaker carry it
  hush.shaker = "x-o-x-o-x-o-x-o-";
  hush.hat = "------------x---";
  hush.bass = "R.......R...5...";
  hush.arp = "0123432101234321";
  Groove build = hush;
  build.kick = "X---X---X---X---";
  build.snare = "--------x-x-x-x-";
  build.openHat = "--x---x---x---x-";
  Groove roll = build;
  roll.snare = "x-x-x-x-xxxxXXXX";

  // The tune's first half comes back in the repeat (with a pickup into its fifth bar); its second half turns elsewhere.
  const std::string opening = "3 . 5 . 8 . 7 8 | 9 . 7 . 5 . - 5 | 6 . 8 . 6 5 3 . | 4 . 3 . 2 . - ";
  // The opening holds 31 eighths, one short of four bars, so the text joined to it must first
  // supply the 32nd: a rest here, the pickup 2 in a2. Four more bars bring each tune to 64.
  const std::string a = opening + "- | 3 . 5 . 8 . 7 8 | 9 . 10 . 9 8 7 . | 8 . 6 . 4 . 6 . | 5 . . . - - 5 6";
  const std::string a2 = opening + "2 | 3 . 5 . 8 . 10 . | 9 . 8 . 7 . 5 . | 6 . 8 . 9 . 10 . | 9 . . . . . - -";
  const std::string b = "6 . 8 . 6 . 4 . | 5 . 7 . 9 . 7 . | 3 . 5 . 7 . 10 . | 9 . 8 . 6 . - - |"
                        "6 . 8 . 11 . 10 . | 9 . 10 . 9 8 7 . | 8 . . . . . 10 . | 8 . . . - 7 8 9";
  // Each chord is one bar and needs eight eighths of melody: eight chords take 64, the four of
  // Breakdown 32. Breakdown's lead gain of 0.0 mutes the lead, while the melody must stay because
  // the bells double it. Build skips its crash and ends in a riser, saving the cymbal for B2.
  // music_test.cpp spoils the first section and expects its name and its 64 eighths in the
  // message.
  t.sections = {
      {.name = "A", .chords = {1, 5, 6, 4, 1, 5, 4, 5}, .melody = a, .groove = drive},
      {.name = "A2", .chords = {1, 5, 6, 4, 1, 5, 4, 5}, .melody = a2, .groove = drive, .fill = fill, .harmony = true},
      {.name = "B", .chords = {4, 5, 3, 6, 4, 5, 1, 1}, .melody = b, .groove = lift, .fill = fill, .bells = true},
      {.name = "Breakdown", .chords = {6, 4, 1, 5}, .melody = "6 . . . 5 . 3 . | 4 . . . . . - - | 3 . . . 2 . 1 . | 2 . . . . . - -",
       .groove = hush, .bells = true, .leadGain = 0.0},
      {.name = "Build", .chords = {6, 4, 1, 5}, .melody = "6 . 8 . 6 . 8 . | 6 . 8 . 6 . 8 . | 8 . 10 . 8 . 10 . | 9 . . . . . . .",
       .groove = build, .fill = roll, .bells = true, .leadGain = 0.6, .crash = false, .riser = true},
      {.name = "B2", .chords = {4, 5, 3, 6, 4, 5, 1, 1}, .melody = b, .groove = lift, .fill = fill, .harmony = true, .bells = true},
  };
  return t;
}

Track Music02() {
  Track t;
  t.name = "Music02";
  // A step lasts 0.1 s and a bar 1.6 s, so the 40 bars loop after 64 s. music_test.cpp accepts no
  // faster run track.
  t.bpm = 150.0;
  t.key = MinorKey(64);  // E minor
  t.padLowMidi = 55;
  t.bassLowMidi = 40;
  t.arpLowMidi = 64;
  t.lead = SawLead(1500.0, 0.24);
  t.lead.wave = Patch::Wave::Pulse;
  t.lead.pulseWidth = 0.32;
  t.lead.amp = Env(0.004, 0.18, 0.55, 0.08);
  t.lead.cutoffEnvelopeHz = 3200.0;
  t.lead.filterDecay = 0.1;
  t.pad = WarmPad(1100.0, 0.12);
  t.pad.detuneCents = 15.0;
  t.bass = PluckBass(300.0, 1900.0, 0.36);
  t.bass.filterDecay = 0.05;
  t.arp = Pluck(Patch::Wave::Saw, 1500.0, 0.09);
  t.bell = BellPatch(0.45, 0.2);
  t.kickTone.startHz = 170.0;
  t.kickTone.decay = 0.18;
  t.snareHz = 200.0;
  t.snareSnap = 0.7;
  // Half a beat is 0.2 s at this tempo, so the echoes fall on the eighth notes; the default 0.75
  // would space them 0.3 s apart.
  t.mix.delayBeats = 0.5;
  t.mix.lead = 1.7;
  t.mix.bass = 1.3;
  t.mix.arp = 3.0;
  t.mix.hat = 0.8;
  t.seed = 202;

  Groove gallop;
  gallop.kick = "X-----x-X-----x-";
  gallop.snare = "----X-------X---";
  gallop.hat = "xoxxxoxxxoxxxoxx";
  gallop.openHat = "--------------x-";
  // The gallop: each beat plays its first, third and fourth steps and rests on the second. The
  // last beat opens on the fifth.
  gallop.bass = "R-RRR-RRR-RR5-RR";
  gallop.arp = "0241024102410241";
  Groove charge = gallop;
  charge.kick = "X---X---X---X---";
  charge.clap = "----x-------x---";
  charge.openHat = "--x---x---x---x-";
  charge.arp = "0123456543210123";
  Groove fill;
  fill.kick = "X-------X-------";
  fill.snare = "----X---xoxoxxXX";
  fill.tom = "--1-1-2-----3-3-";
  Groove half;  // the bridge: half time, long notes
  half.kick = "X---------X-----";
  // A single snare on step 8, beat three, instead of gallop's on beats two and four, makes the bar
  // feel half as fast at the same tempo.
  half.snare = "--------X-------";
  half.hat = "x-x-x-x-x-x-x-x-";
  half.shaker = "--x---x---x---x-";
  half.bass = "R.......R...5...";
  half.arp = "0-1-2-3-4-3-2-1-";
  Groove halfFill = half;
  halfFill.snare = "--------x-x-xxXX";
  halfFill.tom = "----1-2-3-------";

  // The tune's first half comes back in the repeat; its second half turns elsewhere.
  const std::string opening = "8 . 7 8 5 . 3 . | 4 . 3 4 6 . 5 . | 3 . 2 3 5 . 8 . | 7 . . . 9 . 7 . |";
  // Here the opening is four whole bars with its closing bar line. Both versions also share bars
  // five and six and part at bar seven.
  const std::string a = opening + "8 . 7 8 10 . 8 . | 11 . 10 9 10 . 8 . | 9 . 8 7 9 . 12 . | 11 . . . - - 7 .";
  const std::string a2 = opening + "8 . 7 8 10 . 8 . | 11 . 10 9 10 . 8 . | 9 . 10 . 11 . 12 . | 11 . . . . . - -";
  const std::string b = "8 . . . 6 . 4 . | 5 . . . 3 . 5 . | 6 . 8 . 10 . 8 . | 9 . . . . . - - |"
                        "11 . 10 . 8 . 6 . | 7 . 8 . 5 . - - | 6 . 8 . 10 . 11 . | 11 . . . 9 . 7 .";
  const std::string bridge = "3 . . . . . 5 . | 4 . . . 2 . 4 . | 5 . . . . . 4 . | 3 . . . . . - - |"
                             "3 . . . 5 . 6 . | 7 . . . 9 . 8 . | 8 . . . . . . . | - - - - 5 . 7 .";
  // B2 ends on degree 7, one step below the 8 that opens A, so the tune leads over the loop's
  // join. The bridge's riser likewise runs into the crash of B2, which is on by default.
  t.sections = {
      {.name = "A", .chords = {1, 6, 3, 7, 1, 6, 7, 7}, .melody = a, .groove = gallop},
      {.name = "B", .chords = {4, 1, 6, 7, 4, 1, 6, 7}, .melody = b, .groove = charge, .fill = fill, .bells = true},
      {.name = "A2", .chords = {1, 6, 3, 7, 1, 6, 7, 7}, .melody = a2, .groove = gallop, .fill = fill, .harmony = true},
      {.name = "Bridge", .chords = {6, 7, 5, 1, 6, 7, 1, 1}, .melody = bridge, .groove = half, .fill = halfFill,
       .harmony = true, .leadGain = 0.8, .riser = true},
      {.name = "B2", .chords = {4, 1, 6, 7, 4, 1, 6, 7}, .melody = b, .groove = charge, .fill = fill, .harmony = true, .bells = true},
  };
  return t;
}

Track MusicMenu01() {
  Track t;
  t.name = "MusicMenu01";
  // A bar lasts 2.5 s, so the 28 bars below loop after 70 s.
  t.bpm = 96.0;
  t.key = MajorKey(65);  // F
  t.sevenths = true;
  t.padLowMidi = 53;
  t.bassLowMidi = 36;
  t.arpLowMidi = 57;
  // A soft flute-like lead: a triangle with breathy vibrato.
  t.lead = {.wave = Patch::Wave::Triangle, .amp = Env(0.04, 0.3, 0.8, 0.25), .cutoffHz = 2800.0, .vibratoCents = 16.0,
            .vibratoHz = 4.8, .vibratoDelay = 0.25, .gain = 0.3};
  t.pad = WarmPad(800.0, 0.1);
  t.pad.amp = Env(0.5, 1.0, 0.85, 0.9);
  // An electric piano plays the broken chords, over a round triangle bass.
  t.arp = {.wave = Patch::Wave::ElectricPiano, .amp = Env(0.003, 0.9, 0.25, 0.35), .fmRatio = 1.0, .fmIndex = 1.3,
           .fmDecay = 0.35, .gain = 0.22};
  t.bass = {.wave = Patch::Wave::Triangle, .subLevel = 0.4, .amp = Env(0.006, 0.5, 0.6, 0.12), .cutoffHz = 700.0, .gain = 0.42};
  t.bell = BellPatch(0.8, 0.18);
  t.kickTone = {.startHz = 120.0, .endHz = 50.0, .pitchDecay = 0.04, .decay = 0.22, .click = 0.08, .drive = 1.1};
  t.snareHz = 230.0;
  t.snareSnap = 0.25;
  t.snareDecay = 0.09;
  t.mix.lead = 1.6;
  t.mix.bass = 1.0;
  t.mix.arp = 1.5;
  t.mix.kick = 0.35;
  t.mix.shaker = 0.5;
  t.mix.duckDepth = 0.1;
  t.mix.reverbRoom = 0.82;
  t.mix.reverbWet = 0.32;
  t.mix.delayBeats = 0.75;
  t.mix.delayWet = 0.2;
  t.mix.targetRmsDb = -17.0;
  t.seed = 303;

  Groove easy;
  easy.kick = "X-------x-x-----";
  easy.snare = "----x-------x---";
  easy.shaker = "x-o-x-o-x-o-x-o-";
  easy.bass = "R.....R.5.......";
  easy.arp = "0-2-1-3-2-4-3-1-";
  Groove swing = easy;
  swing.hat = "--x---x---x---xo";
  swing.bass = "R.....8.5...3...";
  swing.arp = "0-2-4-2-1-3-5-3-";
  Groove turn;  // the closing turn: no drums but the shaker
  turn.shaker = "x-o-x-o-x-o-x-o-";
  // The fifth is held through the bar's last step, where the arpeggio and the tune rest.
  // music_test.cpp renders this track and wants its last tenth of a second above -35 dB, so a rest
  // here could open a gap at the join.
  turn.bass = "R.......5.......";
  turn.arp = "0-2-1-3-2-4-3-5-";
  Groove fill = easy;
  fill.snare = "----x-------x-xo";
  fill.tom = "------------1-2-";

  // The tune's first half comes back in the repeat; its second half turns elsewhere.
  const std::string opening = "3 . . 5 8 . 7 . | 6 . . . 5 . 3 . | 4 . . 6 8 . 6 . | 5 . . . . . - - |";
  const std::string a = opening + "3 . . 5 8 . 9 . | 10 . 9 . 8 . 6 . | 4 . 6 . 8 . 9 . | 8 . . . 7 . 5 .";
  const std::string b = "9 . . . 8 . 7 . | 5 . . . . . 3 . | 3 . 5 . 7 . 5 . | 6 . . . . . - - |"
                        "6 . 8 . 10 . 9 . | 9 . . . 7 . 5 . | 8 . . . . . 10 . | 8 . . . - - - -";
  const std::string a2 = opening + "10 . . 9 8 . 9 . | 10 . 12 . 10 . 8 . | 11 . 10 . 8 . 6 . | 7 . . . . . - -";
  t.sections = {
      {.name = "A", .chords = {1, 6, 4, 5, 1, 6, 4, 5}, .melody = a, .groove = easy},
      {.name = "B", .chords = {2, 5, 3, 6, 4, 5, 1, 1}, .melody = b, .groove = swing, .fill = fill, .bells = true},
      {.name = "A2", .chords = {1, 6, 4, 5, 1, 6, 4, 5}, .melody = a2, .groove = swing, .harmony = true},
      {.name = "Turn", .chords = {6, 4, 2, 5}, .melody = "- - - - 3 . 5 . | 6 . . . . . - - | 2 . . . 4 . 6 . | 5 . . . . . - -",
       .groove = turn, .bells = true, .leadGain = 0.0, .crash = false},
  };
  return t;
}

Track MusicLevelUp01() {
  Track t;
  t.name = "MusicLevelUp01";
  t.bpm = 180.0;
  t.key = MajorKey(60);  // C
  t.padLowMidi = 60;
  t.bassLowMidi = 36;
  t.lead = SawLead(2600.0, 0.3);
  t.lead.amp = Env(0.005, 0.3, 0.8, 0.2);
  t.pad = WarmPad(2200.0, 0.12);
  t.pad.amp = Env(0.03, 0.5, 0.8, 0.8);
  t.bass = PluckBass(500.0, 1200.0, 0.3);
  t.arp = Pluck(Patch::Wave::Triangle, 5000.0, 0.12);
  t.bell = BellPatch(0.9, 0.3);
  t.mix.crash = 0.35;
  t.mix.reverbWet = 0.3;
  t.mix.targetRmsDb = -16.0;
  // Three bars at 180 bpm last 4 s, and the cue rings for one second more, which leaves room for
  // the pad's release of 0.8.
  t.loops = false;
  t.endSeconds = 1.0;
  t.seed = 404;

  Groove hit;
  hit.kick = "X---------------";
  hit.bass = "R...............";
  // Climbs ten chord tones and turns back. With three-note chords the tones 0, 3, 6 and 9 are the
  // same note in rising octaves, so the top lies three octaves above the bottom.
  hit.arp = "0123456789876543";
  // Rise has two bars, so hit drums the first and this fill takes over the drums in the second.
  Groove roll;
  roll.kick = "X-------X-------";
  roll.snare = "----x-x-xxxxXXXX";
  roll.bass = "R.......5.......";
  roll.arp = "0123456789876543";
  Groove land;
  land.kick = "X---------------";
  land.bass = "R...............";
  t.sections = {
      {.name = "Rise", .chords = {1, 5}, .melody = "5 8 10 . 12 . 10 12 | 14 . 12 . 9 . 11 .", .groove = hit, .fill = roll, .bells = true},
      {.name = "Land", .chords = {1}, .melody = "15 . . . . . . .", .groove = land, .harmony = true, .bells = true},
  };
  return t;
}

Track LevelVictoryJingle() {
  Track t;
  t.name = "LevelVictory";
  t.bpm = 200.0;
  t.key = MajorKey(67);  // G
  t.padLowMidi = 55;
  t.bassLowMidi = 31;
  t.lead = SawLead(2400.0, 0.3);
  t.lead.unison = 3;
  t.lead.detuneCents = 9.0;
  t.lead.amp = Env(0.012, 0.3, 0.85, 0.2);
  t.pad = WarmPad(2000.0, 0.12);
  t.pad.amp = Env(0.02, 0.5, 0.85, 0.5);
  t.bass = PluckBass(600.0, 1000.0, 0.3);
  t.arp = Pluck(Patch::Wave::Triangle, 5000.0, 0.1);
  t.bell = BellPatch(0.7, 0.28);
  t.mix.targetRmsDb = -16.0;
  t.loops = false;
  // Two bars at 200 bpm last 2.4 s, so the jingle ends after 2.9 s.
  t.endSeconds = 0.5;
  t.seed = 505;

  Groove march;
  march.kick = "X-------X-------";
  march.snare = "----x-x-xxxxXxXx";
  march.bass = "R---R---R---R-R-";
  // A figure of five tones over sixteen steps: its bottom tone falls on steps 0, 5, 10 and 15 and
  // so drifts across the beats.
  march.arp = "0246802468024680";
  Groove land;
  land.kick = "X---------------";
  land.bass = "R...............";
  t.sections = {
      {.name = "Call", .chords = {5}, .melody = "5 5 5 8 . . 7 .", .groove = march, .harmony = true, .bells = true},
      {.name = "Answer", .chords = {1}, .melody = "8 . . . . . . -", .groove = land, .harmony = true, .bells = true},
  };
  return t;
}

}  // namespace hb::audio
