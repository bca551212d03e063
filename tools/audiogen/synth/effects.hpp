#pragma once
// The game's sound effects, each synthesized from noise, oscillators and filters (before mastering: the levels
// here are relative, the catalog brings them to the target).
#include "synth/dsp.hpp"

namespace hb::audio {

Mono AxeFling(int variation);       // 1..3: the whoosh of a spinning axe
Mono EnemyDamaged(int variation);   // 1..4: a soft hit on a creature
Mono PlayerDamaged(int variation);  // 1..4: a punchy hit and a short grunt
Stereo PlayerDeath();               // a falling, darkening chord over a boom
Mono PlayerWalk();                  // two steps on grass, a loop
Mono PickupStar();                  // a tiny bright blip
Mono PickupCoin();                  // a coin's cling
Stereo PickupHeart();               // a warm rising chime
Mono PickupBomb();                  // an explosion
Stereo LargeCrowdApplause();        // a crowd clapping and cheering
Stereo SkillUnlock();               // a magical rising shimmer
Mono ButtonClick();                 // a soft click
Stereo ChestOpen();                 // a creaking lid, a thunk and a sparkle

// How long the walking loop is: two steps, evenly spaced.
constexpr double kWalkLoopSeconds = 0.6;

}  // namespace hb::audio
