/*
 * Plays music on one source, and effects either on one of three shared channels or, for
 * independent ones, on a source made for each play. Game events choose a playlist, and Update
 * draws the next track from it whenever the music falls silent. An effect is looked up by name,
 * and the list that holds it decides where it sounds. Load notes which name each source carries,
 * so that stops and queries can tell what is playing. The static calls go through the instance set
 * in Awake, while the music and channel sources exist only from Start on.
 */
#include "presentation/audio_controller.hpp"

#include <algorithm>
#include <chrono>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/wall_clock.hpp"
#include "presentation/audio_controller_database_linking.hpp"

namespace hb {
namespace {

// A playlist of one name simply repeats its track, since the random pick has no other choice.
const std::vector<std::string> kRunTracks{"Music01", "Music02"};
const std::vector<std::string> kMenuTracks{"MusicMenu01"};
const std::vector<std::string> kLevelUpTracks{"MusicLevelUp01"};

}  // namespace

const std::vector<std::string>& AudioController::MusicNames() {
  // Made at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> names{"Music01", "Music02", "MusicMenu01", "MusicLevelUp01"};
  return names;
}

const std::vector<std::string>& AudioController::EffectNames() {
  static const std::vector<std::string> names{
      "AxeFling01",      "AxeFling02",      "AxeFling03",      "EnemyDamaged01",  "EnemyDamaged02",
      "EnemyDamaged03",  "EnemyDamaged04",  "PlayerDamaged01", "PlayerDamaged02", "PlayerDamaged03",
      "PlayerDamaged04", "PlayerDeath01",   "PlayerWalk01",    "PickupStar01",    "PickupCoin01",
      "PickupHeart01",   "PickupBomb01",    "LevelVictory",    "LargeCrowdApplause", "SkillUnlock01",
      "ButtonClick01",   "ChestOpen01"};
  return names;
}

void AudioController::BindChannels(GameChannels& channels) {
  // Must run before Start, which skips channels that are still null. Only addresses are kept, so
  // the channels have to outlive the handlers that OnDestroy removes.
  levelRestartedEvent = &channels.levelRestarted;
  playerDiedEvent = &channels.playerDied;
  playerLevelGainedEvent = &channels.playerLevelUp;
  playerSkillAcquiredEvent = &channels.skillSelected;
}

void AudioController::Awake() {
  // The tracks are chosen apart from the game's generator, so that the music leaves a seed's run as it is; from
  // the wall clock, so a headless run (whose clock is fixed) hears the same tracks every time.
  musicChoice_.seed(static_cast<std::minstd_rand::result_type>(
      std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count() & 0x7fffffff));
  // The newest controller wins and the earlier one is destroyed.
  if (instance && instance != this) hb::Destroy(*instance);
  instance = this;
  databaseLinking = gameObject().GetComponent<AudioControllerDatabaseLinking>();
}

void AudioController::Start() {
  // One source for each group means that effects of different groups can overlap, while two of the
  // same group cannot.
  musicSource_ = &gameObject().AddComponent<AudioSource>();
  playerSfxSource_ = &gameObject().AddComponent<AudioSource>();
  pickupSfxSource_ = &gameObject().AddComponent<AudioSource>();
  damageSfxSource_ = &gameObject().AddComponent<AudioSource>();
  if (levelRestartedEvent) levelRestartedEvent->OnEventRaised.Add(this, &AudioController::OnLevelRestarted);
  if (playerDiedEvent) playerDiedEvent->OnEventRaised.Add(this, &AudioController::OnPlayerDied);
  if (playerLevelGainedEvent) playerLevelGainedEvent->OnEventRaised.Add(this, &AudioController::OnPlayerLevelGained);
  if (playerSkillAcquiredEvent) playerSkillAcquiredEvent->OnEventRaised.Add(this, &AudioController::OnSkillAcquired);
  // Remembers that the handlers were added, so a controller destroyed before its Start has nothing
  // to remove.
  listening_ = true;
  // Gives Update a playlist to draw from before the first event arrives.
  currentMusicArray_ = kRunTracks;
}

void AudioController::OnDestroy() {
  if (listening_) {
    if (levelRestartedEvent) levelRestartedEvent->OnEventRaised.Remove(this, &AudioController::OnLevelRestarted);
    if (playerDiedEvent) playerDiedEvent->OnEventRaised.Remove(this, &AudioController::OnPlayerDied);
    if (playerLevelGainedEvent) {
      playerLevelGainedEvent->OnEventRaised.Remove(this, &AudioController::OnPlayerLevelGained);
    }
    if (playerSkillAcquiredEvent) {
      playerSkillAcquiredEvent->OnEventRaised.Remove(this, &AudioController::OnSkillAcquired);
    }
    listening_ = false;
  }
  // A replaced controller is destroyed after its successor has registered, and must not clear the
  // successor's entry.
  if (instance == this) instance = nullptr;
}

// A change of playlist cuts off the current track at once; the new list then goes on until the
// next change.
void AudioController::OnLevelRestarted() { PlayRandomTrack(kRunTracks); }
void AudioController::OnPlayerDied() { PlayRandomTrack(kMenuTracks); }
// The channel also announces level 1 as a run starts; no level was gained then, and the short cue would
// otherwise become the run's playlist and repeat until the first pick.
void AudioController::OnPlayerLevelGained(int level) {
  if (level > 1) PlayRandomTrack(kLevelUpTracks);
}
void AudioController::OnSkillAcquired(SkillSO*) { PlayRandomTrack(kRunTracks); }

void AudioController::Update() {
  // Independent effects that have ended go, the walk going on correctly past each removal.
  for (auto it = independentSfxSources_.begin(); it != independentSfxSources_.end();) {
    if ((*it)->isPlaying()) {
      ++it;
      continue;
    }
    // The names are keyed by address, so the entry goes before its source does.
    loadedNames_.erase(*it);
    hb::Destroy(**it);
    it = independentSfxSources_.erase(it);
  }
  // This also brings the music back after it was switched on again, as SwitchMusicOnStatus itself
  // starts nothing.
  if (MusicOn && musicSource_ && !musicSource_->isPlaying() && !currentMusicArray_.empty()) {
    PlayRandomTrack(currentMusicArray_);
  }
}

void AudioController::PlayRandomTrack(const std::vector<std::string>& names) {
  if (!MusicOn) return;
  if (names.empty()) {
    Debug::LogWarning("Empty array entered");
    return;
  }
  // Update passes currentMusicArray_ itself; assigning a vector to itself keeps its contents, so
  // `names` can still be read below.
  currentMusicArray_ = names;
  // Both bounds are inclusive: two names give 0 or 1. An empty list has to be turned away above,
  // because its size minus 1 would wrap to a huge index.
  const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(musicChoice_)];
  Debug::Log("Playing track " + name);
  PlayMusic(name);
}

void AudioController::Load(AudioSource& source, const AudioSoundSO& sound) {
  // Every setting is written each time, since a channel's source is reused and would otherwise
  // keep the loop or volume of its previous sound.
  loadedNames_[&source] = sound.Name();
  source.clip = sound.Clip();
  source.volume = sound.Volume();
  source.loop = sound.Loop();
}

const AudioSoundSO* AudioController::Find(const std::vector<AudioSoundSO>& list, const std::string& name) {
  // The first match wins. The result points into the list, so it holds only as long as the list is
  // not changed.
  const auto it = std::find_if(list.begin(), list.end(), [&name](const AudioSoundSO& s) { return s.Name() == name; });
  return it == list.end() ? nullptr : &*it;
}

void AudioController::PlayMusic(const std::string& name) {
  if (!MusicOn) return;
  // Looked up before the stop, so an unknown name leaves the current track playing. The playlist
  // is not touched either: a track asked for by name gives way to the playlist when it ends.
  const AudioSoundSO* track = Find(music, name);
  if (!track || !musicSource_) return;
  musicSource_->Stop();
  Load(*musicSource_, *track);
  musicSource_->Play();
}

// The name is reported once: a sound missing from the data would otherwise fill the log at every hit.
void AudioController::ReportMissing(const std::string& name) {
  if (reportedMissing_.insert(name).second) Debug::LogError("Not found sfx with name: " + name);
}

void AudioController::PlaySFX(const std::string& name, bool interrupt) {
  // Noted before the switch is tested, so requests are recorded even while effects are off.
  sounding_.insert(name);
  Record({name, interrupt, false});
  if (!SFXOn) return;
  // Searched before the channels, so a name in both kinds of list plays independently. Such a
  // sound can overlap itself, and `interrupt` has no effect on it.
  if (const AudioSoundSO* sound = Find(independentSfx, name)) {
    // At the limit the new sound is dropped and the older ones play on; the warning is given once,
    // not at each drop.
    if (independentSfxSources_.size() >= kMaxIndependentSources) {
      if (!reportedFull_) Debug::LogWarning("Too many independent sounds at once; " + name + " is dropped");
      reportedFull_ = true;
      return;
    }
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    Load(source, *sound);
    independentSfxSources_.push_back(&source);
    source.Play();
    return;
  }
  const auto [sound, source] = FindOnChannel(name);
  if (!sound) {
    ReportMissing(name);
  } else if (source && (interrupt || !source->isPlaying())) {
    // Without `interrupt`, a busy channel keeps whatever it is playing, and the new request is
    // dropped, not queued.
    Load(*source, *sound);
    source->Play();
  }
}

std::pair<const AudioSoundSO*, AudioSource*> AudioController::FindOnChannel(const std::string& name) const {
  const std::pair<const std::vector<AudioSoundSO>*, AudioSource*> channels[] = {
      {&playerSfx, playerSfxSource_}, {&pickupSfx, pickupSfxSource_}, {&damageSfx, damageSfxSource_}};
  for (const auto& [list, source] : channels) {
    // The source may still be null before Start; the sound counts as found all the same, so it is
    // not reported missing.
    if (const AudioSoundSO* sound = Find(*list, name)) return {sound, source};
  }
  return {nullptr, nullptr};
}

void AudioController::Record(Request request) {
  // Half the record goes at once, so the remaining entries are not shifted at every call. With a
  // limit of 100, the 101st request drops the oldest 50 and leaves 51.
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
  requests_.push_back(std::move(request));
}

void AudioController::PlayRandomSFX(const std::vector<std::string>& sfxArray, bool interrupt) {
  if (sfxArray.empty()) {
    Debug::LogWarning("Empty array entered");
    return;
  }
  // The draw is made even with effects off, so the switch does not change how many numbers are
  // taken from Random.
  PlaySFX(sfxArray[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sfxArray.size())))], interrupt);
}

// An idle hero asks for this every frame. The name stays in sounding_ from a play to the first
// stop, so the repeats add nothing to the record.
void AudioController::StopSFX(const std::string& name) {
  // Only a stop after a play is kept in the record.
  if (sounding_.erase(name) != 0) Record({name, false, true});
  if (!SFXOn) return;
  const auto [sound, source] = FindOnChannel(name);
  if (!sound) {
    ReportMissing(name);
  } else if (source && PlayingOn(source) == sound->Name()) {
    // Reached only while the channel still plays this very sound; another one that has taken the
    // channel since is left alone.
    source->Stop();
  }
}

void AudioController::StopAllSFX() {
  if (!instance) return;
  for (AudioSource* source : {instance->playerSfxSource_, instance->pickupSfxSource_, instance->damageSfxSource_}) {
    if (source) source->Stop();
  }
}

void AudioController::StopIndependent() {
  // The sources are only silenced here; the next Update finds them ended and removes them.
  for (AudioSource* source : independentSfxSources_) source->Stop();
}

void AudioController::SwitchMusicOnStatus() {
  MusicOn = !MusicOn;
  if (!MusicOn && instance && instance->musicSource_) instance->musicSource_->Stop();
  if (databaseLinking) databaseLinking->SaveToDatabase(MusicOn, SFXOn);
}

void AudioController::SwitchSFXOnStatus() {
  SFXOn = !SFXOn;
  // The player source stands for all of them: Start makes them together, so before it there is
  // nothing to stop.
  if (!SFXOn && instance && instance->playerSfxSource_) {
    StopAllSFX();
    // A looping independent effect would otherwise sound on with the effects switched off.
    instance->StopIndependent();
  }
  if (databaseLinking) databaseLinking->SaveToDatabase(MusicOn, SFXOn);
}

std::string AudioController::PlayingOn(const AudioSource* source) const {
  // A source keeps its noted name after its sound has ended, so a silent one must be ruled out
  // first.
  if (!source || !source->isPlaying()) return {};
  const auto it = loadedNames_.find(source);
  return it == loadedNames_.end() ? std::string() : it->second;
}

std::string AudioController::CurrentTrack() const { return PlayingOn(musicSource_); }

std::vector<std::string> AudioController::IndependentPlaying() const {
  std::vector<std::string> names;
  for (const AudioSource* source : independentSfxSources_) {
    if (std::string name = PlayingOn(source); !name.empty()) names.push_back(std::move(name));
  }
  return names;
}

int AudioController::CountOf(const std::string& name) const {
  // Counts play requests and not sounds heard: those dropped or made with effects off are
  // included, while entries already trimmed from the record are not.
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.name == name && !r.stop; }));
}

int AudioController::StopsOf(const std::string& name) const {
  // A play followed by two stops counts as 1.
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.name == name && r.stop; }));
}

void AudioController::Play(const std::string& name, bool interrupt) {
  // Without a controller the request is ignored, so callers need no check of their own.
  if (instance) instance->PlaySFX(name, interrupt);
}

void AudioController::PlayRandom(const std::vector<std::string>& names, bool interrupt) {
  if (instance) instance->PlayRandomSFX(names, interrupt);
}

void AudioController::PlayTrack(const std::string& name) {
  if (instance) instance->PlayMusic(name);
}

}  // namespace hb
