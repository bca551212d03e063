/*
 * Keeps log lines in one process-wide state and passes each on as it arrives. The three level
 * shortcuts go through Write, which trims the history, stores and counts the line, then echoes it
 * and calls the observer if those are set. Searches see only the lines still stored, while the
 * total also counts the dropped ones.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace hb {
namespace {

struct LogState {
  std::vector<LogEntry> entries;
  std::size_t total = 0;
  bool echo = false;
  Debug::Observer observer;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // At 4096 stored lines the oldest 2048 go, so 2049 remain after the push. References into
  // Entries() do not survive this.
  if (s.entries.size() >= kHistoryLimit) {
    // Drop the older half at once so writing stays cheap on long runs.
    s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
  }
  s.entries.push_back(LogEntry{level, std::string(text)});
  ++s.total;
  if (s.echo) {
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()), text.data());
  }
  if (s.observer) s.observer(s.entries.back());
}

void Debug::SetEcho(bool echo) { State().echo = echo; }
bool Debug::Echo() { return State().echo; }

const std::vector<LogEntry>& Debug::Entries() { return State().entries; }
std::size_t Debug::TotalWritten() { return State().total; }

// Matches the whole text exactly, not a part of it.
bool Debug::Contains(LogLevel level, std::string_view text) {
  for (const LogEntry& e : State().entries) {
    if (e.level == level && e.text == text) return true;
  }
  return false;
}

// The echo switch and the observer stay as they were set.
void Debug::Clear() {
  State().entries.clear();
  State().total = 0;
}

void Debug::SetObserver(Observer observer) { State().observer = std::move(observer); }

std::string_view Debug::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace hb
