#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth/catalog.hpp"
#include "synth/score.hpp"
#include "synth/tracks.hpp"

namespace hb::audio {
namespace {

TEST(Music, EveryRunAndMenuTrackPlaysAtLeastAMinuteBeforeItLoops) {
  for (const Track& track : {Music01(), Music02(), MusicMenu01()}) {
    const Arrangement arrangement = Arrange(track);
    EXPECT_TRUE(track.loops) << track.name;
    EXPECT_GE(arrangement.loopSeconds, 60.0) << track.name;
    // Sections of their own (a tune, a second tune, a break), not one phrase over and over.
    EXPECT_GE(track.sections.size(), 4u) << track.name;
    const auto plays = [&](NoteEvent::Instrument instrument) {
      return std::any_of(arrangement.notes.begin(), arrangement.notes.end(), [&](const NoteEvent& n) { return n.instrument == instrument; });
    };
    for (const NoteEvent::Instrument instrument : {NoteEvent::Instrument::Lead, NoteEvent::Instrument::Pad, NoteEvent::Instrument::Bass}) {
      EXPECT_TRUE(plays(instrument)) << track.name;
    }
    for (const HitEvent::Drum drum : {HitEvent::Drum::Kick, HitEvent::Drum::Snare}) {
      EXPECT_TRUE(std::any_of(arrangement.hits.begin(), arrangement.hits.end(), [&](const HitEvent& h) { return h.drum == drum; }))
          << track.name;
    }
    // Nothing sounds before the start or after the end of the loop: the join is the only seam.
    for (const NoteEvent& note : arrangement.notes) {
      EXPECT_GE(note.startSeconds, 0.0);
      EXPECT_LT(note.startSeconds, arrangement.loopSeconds);
    }
  }
}

TEST(Music, TheRunTracksDifferInKeyAndTempo) {
  const Track one = Music01();
  const Track two = Music02();
  EXPECT_NE(one.key.rootMidi % 12, two.key.rootMidi % 12);
  EXPECT_NE(one.bpm, two.bpm);
  for (const Track& run : {one, two}) {
    EXPECT_GE(run.bpm, 128.0) << run.name;
    EXPECT_LE(run.bpm, 150.0) << run.name;
  }
  EXPECT_LT(MusicMenu01().bpm, one.bpm);
}

TEST(Music, ALoopJoinsItsStartWithoutAClickOrAGap) {
  const Rendered menu = FindSound("MusicMenu01")->render();
  ASSERT_EQ(menu.channels, 2);
  ASSERT_GE(menu.Seconds(), 60.0);
  const std::size_t frames = menu.Frames();
  const auto at = [&](std::size_t frame, int channel) { return static_cast<double>(menu.samples[frame * 2 + channel]); };
  // The step from the last frame to the first is no bigger than the steps the music takes anyway.
  double largestStep = 0.0;
  for (std::size_t i = 1; i < kSampleRate; ++i) {
    for (int c = 0; c < 2; ++c) largestStep = std::max(largestStep, std::abs(at(i, c) - at(i - 1, c)));
  }
  for (int c = 0; c < 2; ++c) EXPECT_LE(std::abs(at(0, c) - at(frames - 1, c)), largestStep) << "channel " << c;
  // And the music is still playing on both sides of the join.
  const auto rms = [&](std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += at(i, 0) * at(i, 0) + at(i, 1) * at(i, 1);
    return GainToDb(std::sqrt(sum / (2.0 * count)));
  };
  const std::size_t tenth = kSampleRate / 10;
  EXPECT_GT(rms(0, tenth), -35.0);
  EXPECT_GT(rms(frames - tenth, tenth), -35.0);
}

TEST(Scores, AMalformedScoreIsRefusedNamingWhereItIsWrong) {
  struct Case {
    const char* what;
    void (*spoil)(Section&);
    const char* message;
  };
  const Case cases[] = {
      {"a melody a bar short", [](Section& s) { s.melody = "1 . . . . . . ."; }, "the melody has 8 eighths, the bars hold 64"},
      {"a stray letter in the melody", [](Section& s) { s.melody[0] = 'q'; }, "unexpected 'q'"},
      {"a kick pattern of 15 steps", [](Section& s) { s.groove.kick = "X---X---X---X--"; }, "bar 1: the kick pattern has 15 steps"},
      {"a bass note that is no chord tone", [](Section& s) { s.groove.bass = "R-7-R-8-R-8-5-8-"; }, "bar 1: '7' in the bass pattern"},
      {"a chord on degree 9", [](Section& s) { s.chords[2] = 9; }, "bar 3: chord degree 9"},
  };
  for (const Case& c : cases) {
    Track track = Music01();
    c.spoil(track.sections.front());
    try {
      Arrange(track);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const ScoreError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Music01, section A"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(Scores, DegreesCountUpTheScaleAcrossOctaves) {
  const Key d = MajorKey(62);
  const Key e = MinorKey(64);
  EXPECT_EQ(d.MidiOf(1), 62);
  EXPECT_EQ(d.MidiOf(3), 66);   // F sharp
  EXPECT_EQ(d.MidiOf(8), 74);   // the D above
  EXPECT_EQ(d.MidiOf(0), 61);   // C sharp below
  EXPECT_EQ(d.MidiOf(-6), 50);  // the D below
  EXPECT_EQ(e.MidiOf(3), 67);   // G: the minor third
  EXPECT_EQ(e.MidiOf(7), 74);   // D: the minor seventh
  EXPECT_EQ(e.MidiOf(14), 86);  // and an octave up
}

}  // namespace
}  // namespace hb::audio
