#pragma once
// The debug log: information, warnings and errors, kept exactly as given (rich-text tags included).
// Every line is kept in memory so tests can read what was written; lines go to stderr only when asked.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Echo every line to stderr (the --log option).
  static void SetEcho(bool echo);
  static bool Echo();

  // The most recent lines, oldest first. The history keeps the last `kHistoryLimit` lines.
  static const std::vector<LogEntry>& Entries();
  static std::size_t TotalWritten();
  static bool Contains(LogLevel level, std::string_view text);
  static void Clear();

  // One observer that sees every line as it is written (tests and the automation harness use it).
  using Observer = std::function<void(const LogEntry&)>;
  static void SetObserver(Observer observer);

  static constexpr std::size_t kHistoryLimit = 4096;

  static std::string_view LevelName(LogLevel level);
};

}  // namespace hb
