#pragma once
// The one wall clock of the game: real dates and times, for everything that counts in days and hours rather
// than frames (the shop's free-chest timers, notifications).
//
// It reads the system clock until it is set. Set() fixes it to a moment that then runs on with the engine's
// real time (Time::realtimeSinceStartup), so a headless run, whose frames are fixed, reads the same dates
// every time. Advance() moves it on (or back) by whole seconds, whether set or following the system clock.
// Seconds are its finest step. A new engine puts it back on the system clock.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now, to the second.
  static TimePoint Now();
  // From now on the clock reads `moment`, plus the real time that passes from here.
  static void Set(TimePoint moment);
  static void Advance(std::chrono::seconds by);
  // Set() was called since the last Reset().
  static bool IsSet();
  // The system clock, with nothing added.
  static void Reset();
};

// "2026-12-25T10:00:00+01:00": the moment as local time at `offsetMinutes` east of UTC, to the second, with
// that offset ("+00:00" for UTC). Offsets beyond a day are clamped to +-23:59.
std::string FormatIso8601(WallClock::TimePoint moment, int offsetMinutes);
// The machine's time zone's offset east of UTC at that moment, in minutes (0 when it cannot tell).
int LocalOffsetMinutes(WallClock::TimePoint moment);
// The moment written "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" / "-HH:MM", and nothing else
// (at most kMaxIso8601Bytes bytes). Every field is checked against its range (the day against its month, the
// year against what the clock can hold); anything else is nullopt, with `*error` saying what is wrong.
inline constexpr std::size_t kMaxIso8601Bytes = 64;
std::optional<WallClock::TimePoint> ParseIso8601(std::string_view text, std::string* error = nullptr);

// The step of the harness's "clock" command: "+SECONDS" moves the clock on, "-SECONDS" back, by at most
// kMaxClockStepSeconds. Anything else is nullopt, with `*error` saying what is wrong.
inline constexpr std::int64_t kMaxClockStepSeconds = std::int64_t{100} * 366 * 24 * 3600;
std::optional<std::chrono::seconds> ParseClockStep(std::string_view text, std::string* error = nullptr);

}  // namespace hb
