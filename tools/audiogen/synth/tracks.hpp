#pragma once
// The game's music, as scores.
#include "synth/score.hpp"

namespace hb::audio {

// Run track one: D major, 140 bpm, bright and bouncy.
Track Music01();
// Run track two: E minor, 150 bpm, a galloping adventure.
Track Music02();
// The menu, after a fall and after a chest: F major, 96 bpm, warm and easy.
Track MusicMenu01();
// The level-up cue: a short rising fanfare in C major that rings out.
Track MusicLevelUp01();
// The end of a won world: a short brass-and-bells jingle in G major.
Track LevelVictoryJingle();

}  // namespace hb::audio
