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

namespace hb::test {

// How many lines of the log, of any level, mention the text.
inline int CountLogMentions(std::string_view fragment) {
  int count = 0;
  for (const LogEntry& entry : Debug::Entries()) count += entry.text.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace hb::test
