// The reading of a replay file: any bytes are a replay or one error message - never a crash. A replay read is
// written again and read back to the same text, so nothing the reader accepts is lost or changed on the way.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/replay.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<hb::app::Replay> replay = hb::app::ParseReplay(hb::fuzz::Text(data, size), &error);
  if (!replay) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string text = hb::app::ReplayText(*replay);
  const std::optional<hb::app::Replay> again = hb::app::ParseReplay(text, &error);
  if (!again || hb::app::ReplayText(*again) != text) std::abort();
  return 0;
}
