/*
 * Renders sounds from the catalog and checks the samples, the encoded bytes and the decoded result
 * against fixed limits. Sounds are looked up by name or walked through as a whole list, then
 * rendered afresh in each test, so no test depends on another's output or on run order. Levels are
 * compared in dB and lengths in seconds, with the sound's name added to most failure messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "synth/catalog.hpp"
#include "synth/dsp.hpp"
#include "synth/ogg.hpp"

namespace hb::audio {
namespace {

// Throws on an unknown name, so a renamed or misspelled sound fails the test with that name
// instead of dereferencing null.
const SoundRecipe& Recipe(const std::string& name) {
  const SoundRecipe* recipe = FindSound(name);
  if (recipe == nullptr) throw std::runtime_error("no sound " + name);
  return *recipe;
}

TEST(Rendering, TheSameSoundComesOutSampleForSampleAndByteForByte) {
  for (const std::string name : {"ButtonClick01", "PickupHeart01", "MusicLevelUp01"}) {
    const SoundRecipe& recipe = Recipe(name);
    const Rendered first = recipe.render();
    const Rendered second = recipe.render();
    // Two empty renders would compare equal below, so an empty one ends the test here.
    ASSERT_GT(first.Frames(), 0u) << name;
    EXPECT_EQ(first.channels, second.channels) << name;
    EXPECT_TRUE(first.samples == second.samples) << name;
    const std::string bytes = EncodeUnderCeiling(first, recipe.quality, SerialFor(name), kShippedCeilingDb);
    EXPECT_EQ(bytes, EncodeUnderCeiling(second, recipe.quality, SerialFor(name), kShippedCeilingDb)) << name;
    EXPECT_EQ(bytes.substr(0, 4), "OggS") << name;

    // What ships decodes to the same length and channels, and its peak stays under -1 dBFS.
    const Rendered decoded = DecodeOgg(bytes);
    EXPECT_EQ(decoded.channels, first.channels) << name;
    EXPECT_EQ(decoded.Frames(), first.Frames()) << name;
    EXPECT_LE(Measure(decoded.samples, decoded.channels).peakDb, kShippedCeilingDb) << name;
  }
}

TEST(Rendering, AFileThatIsNotOggVorbisIsRefused) {
  EXPECT_THROW(DecodeOgg("not a sound at all"), OggError);
  // The first page of an Ogg Vorbis stream takes 58 bytes, so 30 bytes keep the "OggS" marker but
  // break off inside the first Vorbis header.
  const std::string bytes = EncodeOgg(Recipe("ButtonClick01").render(), 0.4f, 1);
  EXPECT_THROW(DecodeOgg(bytes.substr(0, 30)), OggError);
}

// The first and the last frame, the loudest sample on any channel.
double EdgeLevel(const Rendered& sound, bool last) {
  // Needs at least one frame: with zero, the unsigned subtraction wraps to a huge index. Samples
  // are interleaved, so channel 1 of frame 2 in a stereo sound is at 2 * 2 + 1 = 5.
  const std::size_t frame = last ? sound.Frames() - 1 : 0;
  double level = 0.0;
  for (int c = 0; c < sound.channels; ++c) level = std::max(level, std::abs(static_cast<double>(sound.samples[frame * sound.channels + c])));
  return level;
}

TEST(Effects, EveryEffectStartsAndEndsInSilencePeaksUnderTheCeilingAndIsLoudnessMatched) {
  for (const SoundRecipe& recipe : AllSounds()) {
    if (recipe.music) continue;
    const std::string& name = recipe.record.name;
    const Rendered sound = recipe.render();
    ASSERT_GT(sound.Frames(), 100u) << name;
    // 1e-3 of full scale is -60 dBFS, low enough that the edge makes no click.
    EXPECT_LT(EdgeLevel(sound, false), 1e-3) << name;
    EXPECT_LT(EdgeLevel(sound, true), 1e-3) << name;
    const Levels levels = Measure(sound.samples, sound.channels);
    EXPECT_LE(levels.peakDb, kCeilingDb + 0.01) << name;
    // At the target, unless the ceiling holds a very peaky sound (a click, a hit) under it.
    const bool atTarget = std::abs(levels.loudestRmsDb - kEffectTargetDb) < 1.0;
    // A sound 3 dB under the target passes only if its peak is less than 0.5 dB below the ceiling;
    // one 3 dB over the target fails both conditions.
    const bool heldByCeiling = levels.loudestRmsDb < kEffectTargetDb && levels.peakDb > kCeilingDb - 0.5;
    EXPECT_TRUE(atTarget || heldByCeiling) << name << ": loudest 300 ms at " << levels.loudestRmsDb << " dBFS, peak "
                                           << levels.peakDb << " dBFS";
  }
}

TEST(Effects, EachLastsAsLongAsItsPartInTheGameNeeds) {
  const std::map<std::string, std::pair<double, double>> seconds{
      {"PlayerDeath01", {1.0, 1.5}}, {"PlayerWalk01", {0.5, 1.0}},       {"LevelVictory", {2.0, 3.0}},
      {"LargeCrowdApplause", {3.0, 4.0}}, {"ChestOpen01", {1.2, 1.8}},  {"ButtonClick01", {0.02, 0.12}},
      {"PickupStar01", {0.1, 0.4}},   {"AxeFling01", {0.25, 0.6}},      {"MusicLevelUp01", {3.0, 6.0}}};
  // Both bounds are inclusive, and a length out of range doesn't stop the remaining sounds from
  // being checked.
  for (const auto& [name, range] : seconds) {
    const double length = Recipe(name).render().Seconds();
    EXPECT_GE(length, range.first) << name;
    EXPECT_LE(length, range.second) << name;
  }
}

}  // namespace
}  // namespace hb::audio
