/*
 * Copies a capped prefix byte by byte into a quoted, escaped string.
 */
#include "platform/quoted_text.hpp"

namespace hb {

std::string QuoteInput(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string_view shown = text.substr(0, kQuotedInputLimit);
  std::string quoted = "'";
  for (const char c : shown) {
    // Unsigned, because a signed char of 0x80 or more would be negative and index kHex out of
    // bounds.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    } else {
      quoted += c;
    }
  }
  if (shown.size() == text.size()) return quoted + "'";
  return quoted + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace hb
