// The preferences file as the game finds it at start: whatever the file holds, reading and changing a
// value works, and the game can always write its preferences afterwards.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/player_prefs.hpp"

namespace {
hb::fuzz::Scratch* scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("prefs");
  hb::Paths::SetUserDataDir(scratch->Path().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scratch->Empty();
  hb::fuzz::WriteBytes(hb::PlayerPrefs::FilePath(), hb::fuzz::Text(data, size));
  hb::PlayerPrefs::Reset();
  (void)hb::PlayerPrefs::GetInt("SaveVersion", 1);
  (void)hb::PlayerPrefs::HasKey("Volume");
  hb::PlayerPrefs::SetInt("Volume", 7);
  if (hb::PlayerPrefs::GetInt("Volume") != 7) std::abort();
  if (!hb::PlayerPrefs::Save()) std::abort();
  // What was written reads back the same in a fresh start.
  hb::PlayerPrefs::Reset();
  if (hb::PlayerPrefs::GetInt("Volume") != 7) std::abort();
  hb::PlayerPrefs::Reset();
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
