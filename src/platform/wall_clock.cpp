/*
 * Tells the time either from the system clock or from a moment set by hand that then runs on with
 * the engine's real time, and turns moments into ISO 8601 text and back. One state for the whole
 * process holds the set moment, the real time it was set at and the sum of later steps; reading
 * the time leaves it unchanged. Setting clears earlier steps, so a step has to follow the set it
 * should move. The parsers return no value for bad input and explain why through the optional
 * error string.
 */
#include "platform/wall_clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/quoted_text.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

using std::chrono::seconds;
using TimePoint = WallClock::TimePoint;

struct ClockState {
  bool set = false;
  // The moment given to Set(), and the engine's real time when it was given.
  std::chrono::sys_seconds setTo{};
  double realtimeAtSet = 0.0;
  // Added to the system clock as well as to a set moment.
  seconds offset{0};
};

// Built on the first call, so the state exists whichever function is used first.
ClockState& State() {
  static ClockState state;
  return state;
}

// Sums of fixed frame lengths fall a hair short of whole seconds (60 frames of 1/60 s): count those as whole.
constexpr double kRealtimeEpsilon = 1e-6;

constexpr int kMaxOffsetMinutes = 23 * 60 + 59;

// A null `error` drops the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number written in text[at, at + count), digits only.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Checked before any character is read, so a short text gives no value.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Whole seconds since 1970 that a TimePoint can hold.
constexpr std::int64_t kEarliestSeconds =
    std::chrono::duration_cast<seconds>(TimePoint::min().time_since_epoch()).count() + 1;
// The cast truncates, and the second given up at each end keeps a margin inside the range.
constexpr std::int64_t kLatestSeconds =
    std::chrono::duration_cast<seconds>(TimePoint::max().time_since_epoch()).count() - 1;

}  // namespace

TimePoint WallClock::Now() {
  const ClockState& s = State();
  if (!s.set) return std::chrono::floor<seconds>(std::chrono::system_clock::now()) + s.offset;
  // Real time below the value noted by Set() counts as no time passed, so the clock never falls
  // behind the set moment.
  const double elapsed = std::max(0.0, Time::realtimeSinceStartup() - s.realtimeAtSet);
  // A sum of 0.9999999 s becomes 1.0000009 and counts as one second; 0.5 s still counts as none.
  return s.setTo + seconds(static_cast<std::int64_t>(std::floor(elapsed + kRealtimeEpsilon))) + s.offset;
}

void WallClock::Set(TimePoint moment) {
  ClockState& s = State();
  s.set = true;
  s.setTo = std::chrono::floor<seconds>(moment);
  s.realtimeAtSet = Time::realtimeSinceStartup();
  s.offset = seconds(0);
}

// Steps add up: +60 then -10 leaves the clock 50 seconds ahead. IsSet() stays as it was.
void WallClock::Advance(seconds by) { State().offset += by; }

bool WallClock::IsSet() { return State().set; }

// Drops the steps along with the set moment.
void WallClock::Reset() { State() = ClockState{}; }

std::string FormatIso8601(TimePoint moment, int offsetMinutes) {
  // Keeps the offset's hours within two digits.
  offsetMinutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  // Shifted before the day is split off, so the date follows: 23:30 UTC at +60 minutes prints as
  // 00:30 of the next day.
  const auto local = std::chrono::floor<seconds>(moment) + std::chrono::minutes(offsetMinutes);
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{local - day};
  // The sign is printed on its own: -90 gives "-01:30".
  const int offset = std::abs(offsetMinutes);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

// Uses the offset in force at `moment`, so daylight saving is counted; a failed conversion gives
// 0.
int LocalOffsetMinutes(TimePoint moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::optional<TimePoint> ParseIso8601(std::string_view text, std::string* error) {
  // Comes first, so the messages below never quote an overlong text.
  if (text.size() > kMaxIso8601Bytes) {
    Fail(error, "the time is longer than " + std::to_string(kMaxIso8601Bytes) + " bytes");
    return std::nullopt;
  }
  const auto bad = [&](const std::string& why) {
    Fail(error, QuoteInput(text) + " is not a time written YYYY-MM-DDTHH:MM:SS followed by Z or +HH:MM (" + why +
                    ")");
    return std::nullopt;
  };
  // The fixed layout, field by field: the separators first, so a misplaced one is named as such.
  constexpr std::string_view kLayout = "____-__-__T__:__:__";
  if (text.size() < kLayout.size()) return bad("it is too short");
  for (std::size_t i = 0; i < kLayout.size(); ++i) {
    // An underscore marks a digit, checked later. The message counts bytes from 1: a space in
    // place of the T, at index 10, is reported as byte 11.
    if (kLayout[i] != '_' && text[i] != kLayout[i]) {
      return bad(std::string("expected '") + kLayout[i] + "' at byte " + std::to_string(i + 1));
    }
  }
  const std::optional<int> year = Digits(text, 0, 4);
  const std::optional<int> month = Digits(text, 5, 2);
  const std::optional<int> day = Digits(text, 8, 2);
  const std::optional<int> hour = Digits(text, 11, 2);
  const std::optional<int> minute = Digits(text, 14, 2);
  const std::optional<int> second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return bad("a field is not all digits");

  int offsetMinutes = 0;
  const std::string_view zone = text.substr(kLayout.size());
  if (zone == "Z") {
    offsetMinutes = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    const std::optional<int> offsetHours = Digits(zone, 1, 2);
    const std::optional<int> offsetRest = Digits(zone, 4, 2);
    if (!offsetHours || !offsetRest) return bad("the offset is not all digits");
    if (*offsetHours > 23 || *offsetRest > 59) return bad("the offset is out of range");
    // The sign covers the minutes too: -05:30 is -330.
    offsetMinutes = (zone[0] == '-' ? -1 : 1) * (*offsetHours * 60 + *offsetRest);
  } else {
    return bad("it must end in Z or an offset +HH:MM / -HH:MM");
  }

  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // A bad month also fails date.ok(), so it is tested first to be named correctly.
  if (!date.month().ok()) return bad("month " + std::to_string(*month) + " is out of range");
  if (!date.ok()) return bad("day " + std::to_string(*day) + " is not in that month");
  if (*hour > 23) return bad("hour " + std::to_string(*hour) + " is out of range");
  if (*minute > 59) return bad("minute " + std::to_string(*minute) + " is out of range");
  if (*second > 59) return bad("second " + std::to_string(*second) + " is out of range");

  // The offset is subtracted to reach UTC: 1970-01-01T01:00:00+01:00 gives 3600 - 3600 = 0.
  const std::int64_t total = std::int64_t{std::chrono::sys_days{date}.time_since_epoch().count()} * 86400 +
                             std::int64_t{*hour} * 3600 + std::int64_t{*minute} * 60 + *second -
                             std::int64_t{offsetMinutes} * 60;
  if (total < kEarliestSeconds || total > kLatestSeconds) return bad("the year is beyond what the clock holds");
  return TimePoint(seconds(total));
}

std::optional<seconds> ParseClockStep(std::string_view text, std::string* error) {
  const auto bad = [&](const std::string& why) {
    Fail(error, "clock step " + QuoteInput(text) + " " + why);
    return std::nullopt;
  };
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return bad("must be +SECONDS or -SECONDS");
  const std::string_view digits = text.substr(1);
  // all_of accepts an empty range, so a lone sign needs its own test.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return bad("must be a sign followed by decimal digits");
  }
  std::int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    // Tested after each digit, so a long number is refused as soon as it passes the limit.
    if (value > kMaxClockStepSeconds) return bad("is more than " + std::to_string(kMaxClockStepSeconds) + " seconds");
  }
  return seconds(text[0] == '-' ? -value : value);
}

}  // namespace hb
