// The localisation table as the game reads it: any text either adds its rows or is refused with one
// message, and a refused table adds nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/localization.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string error = hb::Localization::LoadCsv(hb::fuzz::Text(data, size));
  // Texts of a table that loaded can be asked for in any language; nothing from a refused one is there.
  if (!error.empty() && hb::Localization::HasTable("English")) std::abort();
  hb::Localization::SetLanguage("English");
  (void)hb::Localization::Translate("ui_play");
  hb::Localization::Reset();
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
