/*
 * Builds the list of sounds once, on first use, and serves it to lookups by name and to the JSON
 * writer. Each entry pairs the game's record with a closure that makes the audio, so building the
 * list renders nothing; that work waits until a caller runs the closure. Two helpers fill in what
 * music and one-shot effects have in common.
 */
#include "synth/catalog.hpp"

#include <nlohmann/json.hpp>

#include "synth/effects.hpp"
#include "synth/tracks.hpp"

namespace hb::audio {

namespace {

// Music is stereo at a lower quality setting (it is most of the download); effects are short and get more.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.4f;

// The score is composed once here just to read its loop flag, and again inside the closure on each
// render, so a score function must give the same flag every time.
SoundRecipe Music(const std::string& name, double volume, Track (*score)()) {
  const bool loops = score().loops;
  return {{name, "music", volume, loops}, true, kMusicQuality, [score] {
            const Track track = score();
            return FinishMusic(Render(track), track.mix.targetRmsDb);
          }};
}

// Make may be a plain function or a lambda. It is copied into the closure, which outlives this
// call.
template <typename Make>
SoundRecipe Effect(const std::string& name, const std::string& list, double volume, Make make) {
  return {{name, list, volume, false}, false, kEffectQuality, [make] { return FinishEffect(make(), kEffectTargetDb); }};
}

std::vector<SoundRecipe> Build() {
  std::vector<SoundRecipe> all;
  all.push_back(Music("Music01", 0.8, &Music01));
  all.push_back(Music("Music02", 0.8, &Music02));
  all.push_back(Music("MusicMenu01", 0.7, &MusicMenu01));
  all.push_back(Music("MusicLevelUp01", 0.9, &MusicLevelUp01));

  // Spelled out by hand because Effect fixes loop to false and ends in FinishEffect, while this
  // sound loops and needs FinishLoopedEffect.
  SoundRecipe walk{{"PlayerWalk01", "playerSfx", 0.45, true}, false, kEffectQuality, [] { return FinishLoopedEffect(PlayerWalk(), kEffectTargetDb); }};
  all.push_back(walk);
  // The closures capture v by value, since they run after the loop variable is gone.
  for (int v = 1; v <= 4; ++v) {
    all.push_back(Effect("PlayerDamaged0" + std::to_string(v), "playerSfx", 0.85, [v] { return PlayerDamaged(v); }));
  }
  all.push_back(Effect("PlayerDeath01", "playerSfx", 0.9, &PlayerDeath));

  all.push_back(Effect("PickupStar01", "pickupSfx", 0.6, &PickupStar));
  all.push_back(Effect("PickupCoin01", "pickupSfx", 0.7, &PickupCoin));
  all.push_back(Effect("PickupHeart01", "pickupSfx", 0.75, &PickupHeart));
  all.push_back(Effect("PickupBomb01", "pickupSfx", 0.9, &PickupBomb));

  for (int v = 1; v <= 4; ++v) {
    all.push_back(Effect("EnemyDamaged0" + std::to_string(v), "damageSfx", 0.6, [v] { return EnemyDamaged(v); }));
  }

  for (int v = 1; v <= 3; ++v) {
    all.push_back(Effect("AxeFling0" + std::to_string(v), "independentSfx", 0.7, [v] { return AxeFling(v); }));
  }
  all.push_back(Effect("LevelVictory", "independentSfx", 0.9, [] { return Render(LevelVictoryJingle()); }));
  all.push_back(Effect("LargeCrowdApplause", "independentSfx", 0.8, &LargeCrowdApplause));
  all.push_back(Effect("SkillUnlock01", "independentSfx", 0.8, &SkillUnlock));
  all.push_back(Effect("ButtonClick01", "independentSfx", 0.6, &ButtonClick));
  all.push_back(Effect("ChestOpen01", "independentSfx", 0.85, &ChestOpen));
  return all;
}

}  // namespace

// The vector is const once built, so pointers to its entries, such as those FindSound returns,
// stay valid while the program runs.
const std::vector<SoundRecipe>& AllSounds() {
  static const std::vector<SoundRecipe> all = Build();
  return all;
}

const SoundRecipe* FindSound(const std::string& name) {
  for (const SoundRecipe& recipe : AllSounds()) {
    if (recipe.record.name == name) return &recipe;
  }
  return nullptr;
}

std::string RecordsJson() {
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  for (const SoundRecipe& recipe : AllSounds()) {
    const SoundRecord& r = recipe.record;
    // The five pairs become one object, and ordered_json keeps the keys in this order instead of
    // sorting them.
    sounds.push_back({{"name", r.name}, {"file", r.File()}, {"list", r.list}, {"volume", r.volume}, {"loop", r.loop}});
  }
  return nlohmann::ordered_json{{"sounds", sounds}}.dump(2) + "\n";
}

}  // namespace hb::audio
