#pragma once
// Whether the debug log holds a line of a level that mentions a text (Debug::Contains wants the whole line).
#include <string_view>

#include "platform/log.hpp"

namespace hb::test {

inline bool LogMentions(LogLevel level, std::string_view fragment) {
  for (const LogEntry& entry : Debug::Entries()) {
    if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace hb::test
