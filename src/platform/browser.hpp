#pragma once
// Web pages opened in the system's browser. Only https addresses are opened, handed to SDL's URL opener (no
// shell sees them); a headless run only records them, so tests see what would have opened.
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Browser {
 public:
  // An https address of printable ASCII without spaces or quotes, at most 2000 bytes: what may be opened.
  static bool IsSafeAddress(std::string_view url);
  // Opens the page (or records it while recording); false, with a warning, for an address that is not safe or
  // that the system cannot open.
  static bool Open(const std::string& url);
  // Headless runs record instead of opening.
  static void SetRecordOnly(bool recordOnly);
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace hb
