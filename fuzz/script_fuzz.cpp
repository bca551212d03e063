// The harness's reading of one script line: any bytes are a command, a blank line or one error message of
// bounded length - never a crash, and never the whole input echoed back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/harness.hpp"
#include "fuzz_support.hpp"

namespace {
// An error quotes at most 80 bytes of each input word it names, each byte at most four characters once escaped
// (\xNN); the rest of a message is the harness's own. However long the line, the message stays this short.
constexpr size_t kLongestError = 1024;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = hb::fuzz::Text(data, size);
  // Each line of the input, as the harness reads a script.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const hb::app::ParsedLine parsed = hb::app::ParseScriptLine(line);
    if (parsed.error.size() > kLongestError) std::abort();
    for (const char c : parsed.error) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
