/*
 * Collects design events in memory and, once tracking is authorized, also logs them to a
 * JSON-lines file. SendDesignEvent queues the name, checks Status and hands a finished line to
 * WriteLine, which writes the whole file anew. The tracking answer lives in PlayerPrefs, so it
 * outlasts Reset, which replaces only the static in-memory state. Initialize must run before
 * events are accepted; the tracking question works without it.
 */
#include "platform/analytics_service.hpp"

#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/player_prefs.hpp"
#include "platform/time.hpp"
#include "platform/wall_clock.hpp"

namespace hb {
namespace {

struct AnalyticsState {
  bool initialized = false;
  TrackingAuthorizationStatus promptAnswer = TrackingAuthorizationStatus::NotDetermined;
  std::deque<std::string> events;
  // The file's lines, read once at the first write.
  std::optional<std::deque<std::string>> lines;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

bool Answered() { return PlayerPrefs::HasKey(AnalyticsService::kAnswerKey); }

void WriteLine(const std::string& line) {
  AnalyticsState& s = State();
  const std::string path = AnalyticsService::FilePath();
  // An unset optional means the file was not looked at yet. It is filled before reading, so a
  // missing or unreadable file counts as empty and is not tried again on the next event.
  if (!s.lines) {
    s.lines.emplace();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      std::string problem;
      if (const std::optional<std::string> text = ReadTextFile(path, &problem)) {
        std::size_t start = 0;
        // Empty lines are dropped: "a\n\nb" gives "a", then start and end meet at 2 and nothing is
        // added, then "b", which needs no final newline.
        while (start < text->size()) {
          const std::size_t end = text->find('\n', start);
          const std::size_t stop = end == std::string::npos ? text->size() : end;
          if (stop > start) s.lines->push_back(text->substr(start, stop - start));
          start = stop + 1;
        }
      } else {
        Debug::LogWarning("The analytics file cannot be read and starts again: " + problem);
      }
    }
  }
  s.lines->push_back(line);
  while (s.lines->size() > AnalyticsService::kKeptLines) s.lines->pop_front();
  // Trimming takes lines off the front, which appending could not do, so the file is replaced as a
  // whole. After a failed write the lines stay in memory and go out with the next event.
  std::string text;
  for (const std::string& kept : *s.lines) text += kept + "\n";
  std::string error;
  if (!WriteFileAtomic(path, text, &error)) Debug::LogWarning("The analytics file cannot be written: " + error);
}

}  // namespace

std::string_view ToString(TrackingAuthorizationStatus status) {
  switch (status) {
    case TrackingAuthorizationStatus::NotDetermined:
      return "NotDetermined";
    case TrackingAuthorizationStatus::Restricted:
      return "Restricted";
    case TrackingAuthorizationStatus::Denied:
      return "Denied";
    case TrackingAuthorizationStatus::Authorized:
      return "Authorized";
  }
  return "?";
}

void AnalyticsService::Initialize() {
  if (State().initialized) return;
  State().initialized = true;
  Debug::Log("Analytics initialized");
}

bool AnalyticsService::IsInitialized() { return State().initialized; }

void AnalyticsService::SetPromptAnswer(TrackingAuthorizationStatus answer) { State().promptAnswer = answer; }

TrackingAuthorizationStatus AnalyticsService::Status() {
  const int kept = PlayerPrefs::GetInt(kAnswerKey, 0);
  // The stored number is checked before the cast, so -1 or 4 reads as NotDetermined instead of a
  // value without an enumerator.
  if (kept < 0 || kept > static_cast<int>(TrackingAuthorizationStatus::Authorized)) {
    return TrackingAuthorizationStatus::NotDetermined;
  }
  return static_cast<TrackingAuthorizationStatus>(kept);
}

void AnalyticsService::RequestTrackingAuthorization(const std::function<void(TrackingAuthorizationStatus)>& listener) {
  // Asked once: the device keeps the answer. Nobody answering leaves the question open for the next start.
  if (!Answered() && State().promptAnswer != TrackingAuthorizationStatus::NotDetermined) {
    PlayerPrefs::SetInt(kAnswerKey, static_cast<int>(State().promptAnswer));
  }
  // Read after the store above, so the first request already reports the new answer: Denied is
  // saved as 2 and comes back as Denied.
  const TrackingAuthorizationStatus status = Status();
  Debug::Log("Tracking authorization: " + std::string(ToString(status)));
  if (listener) listener(status);
}

void AnalyticsService::SendDesignEvent(std::string_view eventName) {
  AnalyticsState& s = State();
  if (!s.initialized) {
    Debug::LogWarning("Analytics event " + std::string(eventName) + " before the analytics were initialized");
    return;
  }
  s.events.emplace_back(eventName);
  while (s.events.size() > kKeptEvents) s.events.pop_front();
  // Without authorization the event stays in memory only; nothing is written later for it.
  if (Status() != TrackingAuthorizationStatus::Authorized) return;
  const WallClock::TimePoint now = WallClock::Now();
  const nlohmann::json line = {{"event", std::string(eventName)},
                               {"time", FormatIso8601(now, LocalOffsetMinutes(now))},
                               {"frame", Time::frameCount()}};
  // Indent -1 keeps the object on one line, as the newline-separated file needs. The replace
  // handler substitutes invalid UTF-8 in a name, where the default would throw.
  WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<std::string> AnalyticsService::Events() { return {State().events.begin(), State().events.end()}; }

std::string AnalyticsService::FilePath() {
  return (std::filesystem::path(Paths::UserDataDir()) / std::string(kFileName)).string();
}

void AnalyticsService::Reset() { State() = AnalyticsState{}; }

}  // namespace hb
