#pragma once
// Sound: clips, the sources that play them, and the device they sound on.
//
// A clip is an Ogg Vorbis or WAV file. Its length is read from the file's headers when it loads; the samples are
// decoded only when the clip first plays on a real device, so a start stays quick and a headless run decodes
// nothing.
//
// The device is either the mixer (SDL2_mixer, in the window) or silent. The silent device plays nothing but keeps
// every source "playing" for its clip's length in the frame clock (Time::realtimeSinceStartup), looping sources
// until they are stopped, so a headless run asks and answers exactly what a run with sound does and stays the
// same run every time. When the mixer cannot open (no sound card), the game goes on silent and says so once.
//
// A streamed clip (music) plays on the mixer's one music stream; only one streamed source sounds at a time, a
// second one starting takes the stream over. Every other clip plays on a mixer channel of its own.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/component.hpp"

namespace hb {

class AudioClip {
 public:
  // Reads the clip's headers; nullptr with `*error` ("...: is not an Ogg Vorbis or WAV file") when it cannot.
  // `shownPath` is how messages name the file.
  static std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& shownPath, bool streamed,
                                         std::string* error);
  // The length of sound in `bytes` of an Ogg Vorbis or WAV file, or a negative number when they are neither.
  static double LengthOf(const std::string& bytes);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& path() const { return path_; }
  double length() const { return length_; }
  bool streamed() const { return streamed_; }

  // The mixer's decoded form, made on first use (nullptr when it cannot be decoded: the clip stays silent).
  void* MixerHandle();
  void FreeMixerHandle();

 private:
  AudioClip(std::string path, double length, bool streamed) : path_(std::move(path)), length_(length), streamed_(streamed) {}
  std::string path_;
  double length_ = 0.0;
  bool streamed_ = false;
  void* handle_ = nullptr;
  bool decodeTried_ = false;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0 to 1
  bool loop = false;

  // Starts the clip from its beginning (a source already playing starts again).
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnDestroy() override { Stop(); }

 private:
  bool playing_ = false;
  double startedAt_ = 0.0;
  int channel_ = -1;          // the mixer channel, or -1
  unsigned long long ticket_ = 0;  // which play of the channel or stream is this source's
};

enum class AudioDeviceKind { Silent, Mixer };

class AudioDevice {
 public:
  // Opens the mixer; on failure the device stays silent and the reason is returned (empty on success). Music that
  // is playing on the silent device when the mixer opens starts again on the mixer.
  static std::string OpenMixer();
  static void Close();
  static AudioDeviceKind kind();
  // Sources sounding now.
  static int SoundingSources();
  // Silent, nothing playing: what a new engine starts with.
  static void Reset();

  static constexpr int kMixerChannels = 32;
};

}  // namespace hb
