#pragma once
// Gives a test's audio controller every sound the game plays, each a short silent clip in the list the shipped
// sounds use, so a test hears no "Not found sfx" and the channels behave as in the game.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "presentation/audio_controller.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace hb::test {

inline AudioController& GiveEverySound(AudioController& audio) {
  static TempDir dir;
  static std::shared_ptr<AudioClip> clip;
  if (!clip) {
    WriteFile(dir / "sound.wav", SilentWav(0.2));
    std::string error;
    clip = AudioClip::Load(dir / "sound.wav", "sound.wav", false, &error);
  }
  for (const std::string& name : AudioController::MusicNames()) audio.music.emplace_back(name, clip, 1.0f, false);
  for (const std::string& name : AudioController::EffectNames()) {
    std::vector<AudioSoundSO>& list = name.starts_with("Player")         ? audio.playerSfx
                                      : name.starts_with("Pickup")       ? audio.pickupSfx
                                      : name.starts_with("EnemyDamaged") ? audio.damageSfx
                                                                         : audio.independentSfx;
    list.emplace_back(name, clip, 1.0f, name == "PlayerWalk01");
  }
  return audio;
}

}  // namespace hb::test
