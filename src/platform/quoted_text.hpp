#pragma once
// Quoting what a person or a file gave us inside a message: a script line, an option's value, a cell of a table.
// A message must stay one readable line whatever the input was (megabytes of it, binary bytes, line breaks),
// so the quote shows at most kQuotedInputLimit bytes of the input and writes every control byte, every
// byte outside ASCII and the backslash itself as \xNN.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

inline constexpr std::size_t kQuotedInputLimit = 80;

// 'text' with its bytes escaped; a longer text shows its first kQuotedInputLimit bytes, then
// "...' (N bytes)" instead of the closing quote.
std::string QuoteInput(std::string_view text);

}  // namespace hb
