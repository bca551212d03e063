// Clips and sources on the silent device: a clip's length comes from its file's headers, and a source sounds
// for exactly that long in the frame clock (a looping one until it is stopped).
#include "platform/audio.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace hb {
namespace {

// The first and the last page of an Ogg Vorbis stream at `rate`, the last one ending at `samples`.
std::string OggPages(uint32_t rate, uint64_t samples) {
  // Builds only what a length reader needs, the rate in the first page and the end position in the
  // last, with no sound between them. Checksums stay zero, so the bytes suit a reader that does
  // not verify them.
  std::string b = "OggS";
  b += std::string(1, '\0') + std::string(1, '\2');  // version, first page
  b.append(20, '\0');                                 // granule, serial, sequence, checksum
  b += std::string(1, '\1');                          // one segment
  b += std::string(1, '\x1e');                        // of 30 bytes
  b += std::string(1, '\1') + "vorbis";
  b.append(4, '\0');                                  // version
  b += std::string(1, '\2');                          // channels
  // Low byte first, as the format demands: 44100 is 0xAC44 and becomes 44 AC 00 00.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((rate >> (8 * i)) & 0xff));
  b.append(16, '\0');
  b += "OggS";
  b += std::string(1, '\0') + std::string(1, '\4');  // last page
  // The page's end position in samples, again low byte first. For 132300 samples at 44100 per
  // second the length is 3 s.
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((samples >> (8 * i)) & 0xff));
  // Serial, sequence and checksum take 12 bytes, and the last one says that the page has no
  // segments.
  b.append(13, '\0');
  return b;
}

TEST(AudioClip, TheLengthIsReadFromTheHeadersOfOggVorbisAndWavFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    double length;  // negative: not a sound file
  };
  const Case cases[] = {
      {"a WAV of half a second", test::SilentWav(0.5), 0.5},
      {"an Ogg Vorbis stream of 3 s at 44.1 kHz", OggPages(44100, 3 * 44100), 3.0},
      {"an Ogg stream whose last page ends no packet", OggPages(44100, ~uint64_t{0}), -1},
      {"an Ogg stream with a rate of 0", OggPages(0, 100), -1},
      {"a WAV without its format chunk", "RIFF\x04\0\0\0WAVEdata\x04\0\0\0abcd", -1},
      {"a truncated header", "OggS\0\2", -1},
      {"text", "not a sound at all", -1},
  };
  for (const Case& c : cases) {
    const double length = AudioClip::LengthOf(c.bytes);
    // Only the sign counts for data that is no sound; the exact negative value is left open.
    if (c.length < 0) {
      EXPECT_LT(length, 0.0) << c.what;
    } else {
      EXPECT_NEAR(length, c.length, 1e-9) << c.what;
    }
  }
}

TEST(AudioClip, AFileThatIsNoSoundIsRefusedByName) {
  test::TempDir dir;
  test::WriteFile(dir / "noise.ogg", "hello");
  std::string error;
  // The first argument is the file to read, the second the name that the error message uses.
  EXPECT_EQ(AudioClip::Load(dir / "noise.ogg", "audio/noise.ogg", false, &error), nullptr);
  EXPECT_EQ(error, "audio/noise.ogg: is not an Ogg Vorbis or WAV file with sound in it");
  EXPECT_EQ(AudioClip::Load(dir / "missing.ogg", "audio/missing.ogg", false, &error), nullptr);
  // Searching backwards from position 0 is a test for a prefix, so the reason after the name may
  // be worded freely.
  EXPECT_EQ(error.rfind("audio/missing.ogg: ", 0), 0u) << error;
}

TEST(AudioSource, OnTheSilentDeviceASourceSoundsForItsClipsLengthOfFramesAndALoopUntilStopped) {
  test::TempDir dir;
  test::WriteFile(dir / "half.wav", test::SilentWav(0.5));
  Engine engine;
  std::string error;
  const std::shared_ptr<AudioClip> clip = AudioClip::Load(dir / "half.wav", "half.wav", false, &error);
  ASSERT_TRUE(clip) << error;
  GameObject& object = engine.scene().CreateObject("Speaker");
  AudioSource& once = object.AddComponent<AudioSource>();
  AudioSource& looped = object.AddComponent<AudioSource>();
  // Both sources share one clip, so playing or stopping one must not affect the other.
  once.clip = looped.clip = clip;
  looped.loop = true;
  once.Play();
  looped.Play();
  EXPECT_EQ(AudioDevice::SoundingSources(), 2);
  // Half a second is 30 frames at 60 per second: after 29 the source still sounds, after 31 it is
  // over.
  engine.StepFrames(29);  // 29/60 s
  EXPECT_TRUE(once.isPlaying());
  engine.StepFrames(2);
  EXPECT_FALSE(once.isPlaying()) << "half a second has passed";
  // Two more seconds, four times the clip's length, so the loop has started over several times.
  engine.StepFrames(120);
  EXPECT_TRUE(looped.isPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());
  EXPECT_EQ(AudioDevice::SoundingSources(), 0);
  once.Play();
  EXPECT_TRUE(once.isPlaying()) << "played again from its start";
}

TEST(AudioDevice, MusicPlayingBeforeTheMixerOpensGoesOnOnTheMixerAndEffectsOfThoseFramesAreOver) {
  test::TempDir dir;
  // Both clips last 2 s and only one frame is played before the mixer opens, so the effect cannot
  // have ended by its length: it is the opening that drops it.
  test::WriteFile(dir / "tune.wav", test::SilentWav(2.0));
  test::WriteFile(dir / "blip.wav", test::SilentWav(2.0));
  Engine engine;
  std::string error;
  const std::shared_ptr<AudioClip> tune = AudioClip::Load(dir / "tune.wav", "tune.wav", true, &error);
  const std::shared_ptr<AudioClip> blip = AudioClip::Load(dir / "blip.wav", "blip.wav", false, &error);
  ASSERT_TRUE(tune && blip) << error;
  GameObject& object = engine.scene().CreateObject("Speaker");
  AudioSource& music = object.AddComponent<AudioSource>();
  AudioSource& effect = object.AddComponent<AudioSource>();
  music.clip = tune;
  music.loop = true;
  effect.clip = blip;
  music.Play();
  effect.Play();
  engine.Step();
  // Returns the reason for a failure, or nothing on success.
  const std::string noSound = AudioDevice::OpenMixer();  // the test runs with SDL's dummy sound driver
  if (!noSound.empty()) GTEST_SKIP() << noSound;
  EXPECT_EQ(AudioDevice::kind(), AudioDeviceKind::Mixer);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(effect.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  // The device is shared by the whole process, so the mixer is closed again before other tests use
  // it.
  AudioDevice::Close();
}

}  // namespace
}  // namespace hb
