#include "platform/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

struct DeviceState {
  AudioDeviceKind kind = AudioDeviceKind::Silent;
  // Who plays on each channel and on the music stream: a ticket per play, so a source whose channel was
  // taken over by another one knows it is no longer playing.
  std::array<unsigned long long, AudioDevice::kMixerChannels> channelTickets{};
  unsigned long long musicTicket = 0;
  unsigned long long nextTicket = 0;
  std::set<AudioSource*> started;
  // Clips with decoded samples, freed when the mixer closes.
  std::set<AudioClip*> decoded;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint64_t Le64(const std::string& b, std::size_t at) { return Le32(b, at) | static_cast<uint64_t>(Le32(b, at + 4)) << 32; }

// A RIFF WAVE file: the data chunk's size over the format chunk's bytes per second.
double WavLength(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1.0;
  uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(b, at + 4);
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 16 <= b.size()) byteRate = Le32(b, at + 8 + 8);
    if (b.compare(at, 4, "data") == 0) {
      if (byteRate == 0) return -1.0;
      const std::size_t available = b.size() - (at + 8);
      return static_cast<double>(std::min<std::size_t>(size, available)) / byteRate;
    }
    const std::size_t next = at + 8 + size + (size & 1u);
    if (next <= at) return -1.0;
    at = next;
  }
  return -1.0;
}

// An Ogg Vorbis file: the last page's granule position (samples) over the identification header's rate.
double OggLength(const std::string& b) {
  // The first page holds the identification header alone: "OggS", 27 bytes of page header, its segment table,
  // then packet type 1 and "vorbis", the version (4 bytes), the channels (1) and the rate (4).
  if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) return -1.0;
  const std::size_t packet = 27 + static_cast<unsigned char>(b[26]);
  if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) return -1.0;
  const uint32_t rate = Le32(b, packet + 12);
  if (rate == 0) return -1.0;
  const std::size_t last = b.rfind("OggS");
  if (last == std::string::npos || last + 14 > b.size()) return -1.0;
  const uint64_t samples = Le64(b, last + 6);
  if (samples == ~uint64_t{0}) return -1.0;  // a page without a finished packet
  return static_cast<double>(samples) / rate;
}

}  // namespace

// ---- clips ----

double AudioClip::LengthOf(const std::string& bytes) {
  const double ogg = OggLength(bytes);
  return ogg >= 0.0 ? ogg : WavLength(bytes);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, const std::string& shownPath, bool streamed,
                                           std::string* error) {
  std::string problem;
  const std::optional<std::string> bytes = ReadTextFile(path, &problem);
  if (!bytes) {
    *error = shownPath + ": " + problem;
    return nullptr;
  }
  const double length = LengthOf(*bytes);
  if (!(length > 0.0)) {
    *error = shownPath + ": is not an Ogg Vorbis or WAV file with sound in it";
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(path, length, streamed));
}

AudioClip::~AudioClip() { FreeMixerHandle(); }

void AudioClip::FreeMixerHandle() {
  if (!handle_) {
    decodeTried_ = false;
    return;
  }
  {
    if (streamed_) {
      Mix_FreeMusic(static_cast<Mix_Music*>(handle_));
    } else {
      Mix_FreeChunk(static_cast<Mix_Chunk*>(handle_));
    }
  }
  handle_ = nullptr;
  decodeTried_ = false;
  State().decoded.erase(this);
}

void* AudioClip::MixerHandle() {
  if (decodeTried_ || State().kind != AudioDeviceKind::Mixer) return handle_;
  decodeTried_ = true;
  handle_ = streamed_ ? static_cast<void*>(Mix_LoadMUS(path_.c_str())) : static_cast<void*>(Mix_LoadWAV(path_.c_str()));
  if (!handle_) {
    Debug::LogWarning("Cannot decode the sound '" + path_ + "': " + Mix_GetError());
  } else {
    State().decoded.insert(this);
  }
  return handle_;
}

// ---- sources ----

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  DeviceState& s = State();
  playing_ = true;
  startedAt_ = Time::realtimeSinceStartup();
  ticket_ = ++s.nextTicket;
  s.started.insert(this);
  if (s.kind != AudioDeviceKind::Mixer) return;
  void* handle = clip->MixerHandle();
  if (!handle) return;
  const int level = static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
  if (clip->streamed()) {
    if (Mix_PlayMusic(static_cast<Mix_Music*>(handle), loop ? -1 : 1) == 0) {
      Mix_VolumeMusic(level);
      s.musicTicket = ticket_;
    }
    return;
  }
  const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(handle), loop ? -1 : 0);
  if (channel < 0 || channel >= AudioDevice::kMixerChannels) return;  // every channel busy: this one is lost
  Mix_Volume(channel, level);
  channel_ = channel;
  s.channelTickets[static_cast<std::size_t>(channel)] = ticket_;
}

void AudioSource::Stop() {
  if (!playing_) return;
  DeviceState& s = State();
  if (s.kind == AudioDeviceKind::Mixer) {
    if (clip && clip->streamed() && s.musicTicket == ticket_) {
      Mix_HaltMusic();
      s.musicTicket = 0;
    } else if (channel_ >= 0 && s.channelTickets[static_cast<std::size_t>(channel_)] == ticket_) {
      Mix_HaltChannel(channel_);
      s.channelTickets[static_cast<std::size_t>(channel_)] = 0;
    }
  }
  playing_ = false;
  channel_ = -1;
  s.started.erase(this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  const DeviceState& s = State();
  if (s.kind != AudioDeviceKind::Mixer) return loop || Time::realtimeSinceStartup() - startedAt_ < clip->length();
  if (clip->streamed()) return s.musicTicket == ticket_ && Mix_PlayingMusic() != 0;
  return channel_ >= 0 && s.channelTickets[static_cast<std::size_t>(channel_)] == ticket_ && Mix_Playing(channel_) != 0;
}

// ---- the device ----

std::string AudioDevice::OpenMixer() {
  DeviceState& s = State();
  if (s.kind == AudioDeviceKind::Mixer) return {};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no sound device: ") + SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = std::string("the sound device cannot be opened: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  Mix_AllocateChannels(kMixerChannels);
  // Music asked for while the device was still silent (the window shows its first picture before it asks for the
  // sound card, which can take a while) starts now on the mixer; short effects of those frames are over anyway.
  std::vector<AudioSource*> music;
  for (AudioSource* source : s.started) {
    if (source->clip && source->clip->streamed() && source->isPlaying()) music.push_back(source);
  }
  s.kind = AudioDeviceKind::Mixer;
  for (AudioSource* source : music) source->Play();
  return {};
}

void AudioDevice::Close() {
  DeviceState& s = State();
  if (s.kind != AudioDeviceKind::Mixer) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // A clip may outlive the mixer (the content outlasts the window): its samples go with the mixer.
  while (!s.decoded.empty()) (*s.decoded.begin())->FreeMixerHandle();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.kind = AudioDeviceKind::Silent;
}

AudioDeviceKind AudioDevice::kind() { return State().kind; }

int AudioDevice::SoundingSources() {
  int sounding = 0;
  for (const AudioSource* source : State().started) sounding += source->isPlaying() ? 1 : 0;
  return sounding;
}

void AudioDevice::Reset() {
  Close();
  State() = DeviceState{};
}

}  // namespace hb
