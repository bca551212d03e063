#pragma once
// All music and sound effects, by name. Callers ask for a sound by its name and never hold audio data.
//
// Music plays on one source; a track that ends is followed by a random track of the current playlist. Effects are
// found in four lists: independent ones, each on a fresh source of its own that goes when it ends, and three
// channels (player, pickup, damage) of one source each, one effect at a time. The music and effect switches are
// the player's and are saved through the settings link on the same object.
//
// Every effect request is also kept (what was asked, in order) so the parts that make noise can be checked by the
// tests and the automation dump without listening.
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"

namespace hb {

class AudioClip;
class AudioSource;
class AudioControllerDatabaseLinking;
class IntEventChannelSO;
class SkillEventChannelSO;
class SkillSO;
class VoidEventChannelSO;
struct GameChannels;

// A named sound, a data record of data/records/sounds.json.
class AudioSoundSO {
 public:
  AudioSoundSO(std::string name, std::shared_ptr<AudioClip> clip, float volume, bool loop)
      : _name(std::move(name)), _audioClip(std::move(clip)), _volume(volume), _loop(loop) {}
  const std::string& Name() const { return _name; }
  const std::shared_ptr<AudioClip>& Clip() const { return _audioClip; }
  float Volume() const { return _volume; }
  bool Loop() const { return _loop; }

 private:
  std::string _name;
  std::shared_ptr<AudioClip> _audioClip;
  float _volume = 1.0f;
  bool _loop = false;
};

class AudioController : public Component {
 public:
  // The switches outlive the controller; both on until the saved settings are loaded.
  inline static bool MusicOn = true;
  inline static bool SFXOn = true;
  // The controller in use: the newest one created.
  inline static AudioController* instance = nullptr;
  // The audio settings' save link on the controller's object, found at creation.
  inline static AudioControllerDatabaseLinking* databaseLinking = nullptr;
  static void ResetStatics() {
    MusicOn = true;
    SFXOn = true;
    instance = nullptr;
    databaseLinking = nullptr;
  }
  inline static const ClassState::Registration classStateReset{"AudioController", &ResetStatics};

  // Every sound name the game asks for; each is in exactly one list, the music names in `music`.
  static const std::vector<std::string>& MusicNames();
  static const std::vector<std::string>& EffectNames();
  // Independent effects sounding at once: one more is dropped (with a warning once) rather than growing without end.
  static constexpr std::size_t kMaxIndependentSources = 24;

  // Channels listened to, from the scene's.
  VoidEventChannelSO* levelRestartedEvent = nullptr;
  VoidEventChannelSO* playerDiedEvent = nullptr;
  IntEventChannelSO* playerLevelGainedEvent = nullptr;
  SkillEventChannelSO* playerSkillAcquiredEvent = nullptr;
  void BindChannels(GameChannels& channels);

  // The sound lists, sound data.
  std::vector<AudioSoundSO> music;
  std::vector<AudioSoundSO> playerSfx;
  std::vector<AudioSoundSO> pickupSfx;
  std::vector<AudioSoundSO> damageSfx;
  std::vector<AudioSoundSO> independentSfx;

  // Plays the track now, replacing the current one; the playlist stays.
  void PlayMusic(const std::string& name);
  void PlaySFX(const std::string& name) { PlaySFX(name, false); }
  // `interrupt`: replace the effect playing on the same channel; otherwise a busy channel drops the new one.
  void PlaySFX(const std::string& name, bool interrupt);
  // Plays one of the names, chosen uniformly by the engine's generator; an empty list is a warning.
  void PlayRandomSFX(const std::vector<std::string>& sfxArray, bool interrupt);
  // Stops a channel's effect if it is the one playing there.
  void StopSFX(const std::string& name);
  static void StopAllSFX();
  static void SwitchMusicOnStatus();
  static void SwitchSFXOnStatus();

  // What is sounding, for the dump: the track, the playlist, each channel's effect, the independent effects.
  const std::vector<std::string>& currentMusicArray() const { return currentMusicArray_; }
  std::string CurrentTrack() const;
  std::string PlayingOn(const AudioSource* source) const;
  AudioSource* playerSfxSource() const { return playerSfxSource_; }
  AudioSource* pickupSfxSource() const { return pickupSfxSource_; }
  AudioSource* damageSfxSource() const { return damageSfxSource_; }
  std::vector<std::string> IndependentPlaying() const;

  // One effect request as it came in.
  struct Request {
    std::string name;
    bool interrupt = false;
    bool stop = false;  // a request to stop the effect rather than play it
  };
  // The effects asked for so far, oldest first (at most kKeptRequests).
  const std::vector<Request>& requests() const { return requests_; }
  // How often the effect was asked to play / to stop.
  int CountOf(const std::string& name) const;
  int StopsOf(const std::string& name) const;
  void ClearRequests() {
    requests_.clear();
    sounding_.clear();
  }
  static constexpr std::size_t kKeptRequests = 4096;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Through the controller in use, if there is one.
  static void Play(const std::string& name, bool interrupt);
  static void PlayRandom(const std::vector<std::string>& names, bool interrupt);
  static void PlayTrack(const std::string& name);

 private:
  void PlayRandomTrack(const std::vector<std::string>& names);
  void OnLevelRestarted();
  void OnPlayerDied();
  void OnPlayerLevelGained(int level);
  void OnSkillAcquired(SkillSO* skill);
  void Record(Request request);
  void Load(AudioSource& source, const AudioSoundSO& sound);
  static const AudioSoundSO* Find(const std::vector<AudioSoundSO>& list, const std::string& name);
  // The sound of that name in the player, pickup or damage list (searched in that order), with its channel's source.
  std::pair<const AudioSoundSO*, AudioSource*> FindOnChannel(const std::string& name) const;
  void ReportMissing(const std::string& name);
  void StopIndependent();
  bool listening_ = false;
  std::minstd_rand musicChoice_;

  AudioSource* musicSource_ = nullptr;
  AudioSource* playerSfxSource_ = nullptr;
  AudioSource* pickupSfxSource_ = nullptr;
  AudioSource* damageSfxSource_ = nullptr;
  std::vector<AudioSource*> independentSfxSources_;
  std::vector<std::string> currentMusicArray_;
  std::unordered_set<std::string> reportedMissing_;
  // The sound each source was last given.
  std::unordered_map<const AudioSource*, std::string> loadedNames_;
  bool reportedFull_ = false;

  std::vector<Request> requests_;
  // The effects played and not stopped since: a stop of anything else is not kept. The hero standing still asks
  // for a stop every frame, so this is looked up, not searched for in the record.
  std::unordered_set<std::string> sounding_;
};

}  // namespace hb
