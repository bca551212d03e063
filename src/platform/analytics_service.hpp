#pragma once
// A local stand-in for the phone's analytics SDK: design events by name, and the tracking question.
//
// Nothing leaves the machine. Every event is kept in memory (the last kKeptEvents, for the automation dump) and,
// only once the player has allowed tracking, also written as one JSON line to `analytics.jsonl` in the user data
// folder (the last kKeptLines lines, each write atomic).
//
// The tracking question is the device's: it is asked once, on the first request, and its answer is kept in the
// preferences; every later request gets the kept answer. What the player answers when asked is a device setting
// (the command line's --tracking), "not determined" when nobody answered.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

std::string_view ToString(TrackingAuthorizationStatus status);

class AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kAnswerKey = "trackingAuthorization";
  static constexpr std::size_t kKeptEvents = 1000;
  static constexpr std::size_t kKeptLines = 10000;

  static void Initialize();
  static bool IsInitialized();

  // The answer arrives through `listener`, within the call.
  static void RequestTrackingAuthorization(const std::function<void(TrackingAuthorizationStatus)>& listener);
  // What the player answers when the question is asked (a device setting).
  static void SetPromptAnswer(TrackingAuthorizationStatus answer);
  // The kept answer; not determined before the question was asked.
  static TrackingAuthorizationStatus Status();

  // Ignored until initialised (logged).
  static void SendDesignEvent(std::string_view eventName);
  // The events sent since the engine started, oldest first.
  static std::vector<std::string> Events();

  // Where the events are written once tracking is allowed.
  static std::string FilePath();

  // Not initialised, no events, nobody answering: as every new engine starts.
  static void Reset();
};

}  // namespace hb
