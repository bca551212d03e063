#pragma once
// Every sound the game ships: how to make it and the record the game loads for it.
#include <functional>
#include <string>
#include <vector>

#include "synth/master.hpp"

namespace hb::audio {

// One entry of data/records/sounds.json.
struct SoundRecord {
  std::string name;
  std::string list;  // "music", "playerSfx", "pickupSfx", "damageSfx" or "independentSfx"
  double volume = 1.0;
  bool loop = false;

  std::string File() const { return "audio/" + name + ".ogg"; }
};

struct SoundRecipe {
  SoundRecord record;
  bool music = false;
  float quality = 0.4f;  // Vorbis quality
  std::function<Rendered()> render;
};

const std::vector<SoundRecipe>& AllSounds();
// Null when no sound has that name.
const SoundRecipe* FindSound(const std::string& name);
// The records of every sound, as the game's sounds.json.
std::string RecordsJson();

}  // namespace hb::audio
