// The wall clock: reading and writing dates, and a set clock that runs on with the engine's real time.
#include "platform/wall_clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/engine.hpp"

namespace hb {
namespace {

using std::chrono::seconds;

// Tests the conversion between ISO 8601 text and moments, the parsing of clock steps, and the
// shared WallClock that the engine drives. At turns text into a moment for the other tests; if
// parsing fails it records a test failure with the parser's message and carries on with the epoch.
// WallClock is static state that outlives a single test, so the time tests first create an Engine
// or call Reset. A set clock can be compared exactly, but one that follows the system has to be
// checked between two readings.
WallClock::TimePoint At(const std::string& text) {
  std::string error;
  const auto moment = ParseIso8601(text, &error);
  EXPECT_TRUE(moment.has_value()) << error;
  return moment.value_or(WallClock::TimePoint{});
}

TEST(WallClockDates, WrittenTimesReadBackToTheSameMomentAtAnyOffset) {
  struct Case {
    const char* text;
    long long unixSeconds;
    int offsetMinutes;
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00+00:00", 0, 0},
      {"2026-12-25T10:00:00+01:00", 1798189200, 60},
      {"2024-02-29T23:59:59-05:30", 1709270999, -330},
      {"2000-03-01T00:00:00+14:00", 951818400, 14 * 60},
      {"1969-12-31T23:59:59+00:00", -1, 0},
  };
  for (const Case& c : cases) {
    const auto moment = ParseIso8601(c.text);
    ASSERT_TRUE(moment.has_value()) << c.text;
    EXPECT_EQ(std::chrono::duration_cast<seconds>(moment->time_since_epoch()).count(), c.unixSeconds) << c.text;
    // A moment carries no zone, so the offset must be passed in again to get the same text back;
    // -330 minutes is written as -05:30.
    EXPECT_EQ(FormatIso8601(*moment, c.offsetMinutes), c.text);
  }
  EXPECT_EQ(At("2026-12-25T09:00:00Z"), At("2026-12-25T10:00:00+01:00"));
  // UTC is written as +00:00, so text that ends in Z reads correctly but does not come back letter
  // for letter.
  EXPECT_EQ(FormatIso8601(At("2026-12-25T09:00:00Z"), 0), "2026-12-25T09:00:00+00:00");
  EXPECT_EQ(At("2026-12-25T09:00:00-00:00"), At("2026-12-25T09:00:00Z"));
}

TEST(WallClockDates, OnlyTheStrictFormIsAccepted) {
  // These are std::string so that the entry with an embedded zero byte keeps all 21 characters; as
  // a plain C string it would end after the seconds. The last entry is one byte over the 64-byte
  // limit.
  const std::string refused[] = {
      "",
      "2026-12-25",
      "2026-12-25T10:00:00",              // no zone
      "2026-12-25 10:00:00Z",             // space for T
      "2026-12-25t10:00:00z",             // lower case
      "2026-12-25T10:00:00.5Z",           // fractions
      "2026-12-25T10:00:00Z ",            // trailing text
      " 2026-12-25T10:00:00Z",            // leading text
      "2026-12-25T10:00:00+0100",         // offset without colon
      "2026-12-25T10:00:00+01",           // short offset
      "2026-12-25T10:00:00+24:00",        // offset hours
      "2026-12-25T10:00:00+01:60",        // offset minutes
      "+2026-12-25T10:00:00Z",            // signed year
      "2026-1-25T10:00:00Z",              // short month
      "2026-00-25T10:00:00Z",             // month 0
      "2026-13-25T10:00:00Z",             // month 13
      "2026-12-00T10:00:00Z",             // day 0
      "2026-12-32T10:00:00Z",             // day 32
      "2025-02-29T10:00:00Z",             // not a leap year
      "1900-02-29T10:00:00Z",             // a century is not a leap year
      "2026-04-31T10:00:00Z",             // April has 30 days
      "2026-12-25T24:00:00Z",             // hour 24
      "2026-12-25T10:60:00Z",             // minute 60
      "2026-12-25T10:00:60Z",             // leap second
      "2026-12-25T1a:00:00Z",             // letter in a field
      "2026-12-25T10:00:00+0a:00",        // letter in the offset
      "9999-12-31T23:59:59Z",             // past what the clock holds
      "0001-01-01T00:00:00Z",             // before what the clock holds
      std::string("2026-12-25T10:00:00\0Z", 21),
      std::string(65, '9'),
  };
  for (const std::string& text : refused) {
    std::string error;
    EXPECT_FALSE(ParseIso8601(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  ParseIso8601("2026-13-25T10:00:00Z", &error);
  EXPECT_NE(error.find("month 13 is out of range"), std::string::npos) << error;
  ParseIso8601(std::string(200, 'x'), &error);
  EXPECT_NE(error.find("longer than 64 bytes"), std::string::npos) << error;
}

TEST(WallClockDates, TheLocalOffsetIsTheMachineTimeZones) {
  // A fixed zone, without summer time, so the answer is known.
  const char* previous = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After
  // that, the pointer is only tested for null.
  const std::string saved = previous ? previous : "";
  ::setenv("TZ", "<+0530>-05:30", 1);
  ::tzset();
  // POSIX zone strings count offsets westwards, so -05:30 in TZ lies east of UTC: 5 * 60 + 30 =
  // 330 minutes.
  const int offset = LocalOffsetMinutes(At("2026-06-01T12:00:00Z"));
  // An unset TZ is removed again, not set to an empty string, which would be a different setting.
  // The zone is restored before the result is checked.
  if (previous) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  EXPECT_EQ(offset, 330);
}

TEST(WallClockSteps, AStepIsASignAndWholeSecondsWithinItsLimit) {
  EXPECT_EQ(ParseClockStep("+3600"), seconds(3600));
  EXPECT_EQ(ParseClockStep("-60"), seconds(-60));
  EXPECT_EQ(ParseClockStep("+0"), seconds(0));
  // The limit itself is accepted; one second more is in the refused list below, along with a
  // number too long for 64 bits.
  EXPECT_EQ(ParseClockStep("+" + std::to_string(kMaxClockStepSeconds)), seconds(kMaxClockStepSeconds));
  const std::string refused[] = {"", "60", "+", "-", "+6 0", "+60s", "++60", "+0x10", "+1e3", " +60",
                                 "+" + std::to_string(kMaxClockStepSeconds + 1), "+99999999999999999999999"};
  for (const std::string& text : refused) {
    std::string error;
    EXPECT_FALSE(ParseClockStep(text, &error).has_value()) << text;
    EXPECT_NE(error.find("clock step"), std::string::npos) << text << ": " << error;
  }
}

TEST(WallClockTime, ASetClockRunsOnWithTheEnginesRealTimeAndAdvancesByItsSteps) {
  Engine engine;
  EXPECT_FALSE(WallClock::IsSet());
  const auto start = At("2026-12-25T10:00:00+01:00");
  WallClock::Set(start);
  EXPECT_EQ(WallClock::Now(), start);

  engine.StepSeconds(0.5);
  EXPECT_EQ(WallClock::Now(), start) << "seconds are the finest step";
  // The earlier half second was not lost, only not yet visible: 0.5 s and 30 frames of 1/60 s add
  // up to one whole second.
  engine.StepFrames(30);
  EXPECT_EQ(WallClock::Now(), start + seconds(1)) << "60 frames of 1/60 s are one second";
  engine.StepSeconds(59.0);
  EXPECT_EQ(FormatIso8601(WallClock::Now(), 60), "2026-12-25T10:01:00+01:00");

  WallClock::Advance(seconds(3600));
  EXPECT_EQ(FormatIso8601(WallClock::Now(), 60), "2026-12-25T11:01:00+01:00");
  WallClock::Advance(seconds(-7200));
  EXPECT_EQ(FormatIso8601(WallClock::Now(), 60), "2026-12-25T09:01:00+01:00");

  // Setting again starts from the new moment, without the earlier steps.
  WallClock::Set(start);
  // Only these two seconds count. The 60 seconds already run and the net step of 3600 - 7200 =
  // -3600 seconds went when the clock was set again.
  engine.StepSeconds(2.0);
  EXPECT_EQ(WallClock::Now(), start + seconds(2));
}

TEST(WallClockTime, UnsetItFollowsTheSystemClockWithItsStepsAndANewEngineClearsBoth) {
  // Now gives whole seconds, so the system time is rounded down as well; otherwise a reading taken
  // in the same second could seem earlier than the one before it.
  const auto system = [] { return std::chrono::floor<seconds>(std::chrono::system_clock::now()); };
  // No engine exists yet in this test, so a moment or step left by an earlier test has to be
  // cleared by hand.
  WallClock::Reset();
  auto before = system();
  auto read = WallClock::Now();
  EXPECT_GE(read, before);
  EXPECT_LE(read, system());

  WallClock::Advance(seconds(86400));
  // The lower bound is read again after the step, since time has passed; the clock must now lie
  // one day past both system readings.
  before = system();
  read = WallClock::Now();
  EXPECT_GE(read, before + seconds(86400));
  EXPECT_LE(read, system() + seconds(86400));

  WallClock::Set(At("2030-01-01T00:00:00Z"));
  { Engine engine; }
  // Both a set moment and the one-day step were in place before the short-lived engine. IsSet
  // covers the first; the readings below cover the second, as a leftover step would put the clock
  // 86400 seconds past the upper bound.
  EXPECT_FALSE(WallClock::IsSet());
  before = system();
  read = WallClock::Now();
  EXPECT_GE(read, before);
  EXPECT_LE(read, system());
}

}  // namespace
}  // namespace hb
