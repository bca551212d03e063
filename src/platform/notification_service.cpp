/*
 * Keeps a list of scheduled notifications in memory and mirrors it to a JSON file. The first
 * access reads the file; later ones use the list in memory, and each accepted change rewrites the
 * whole file. Channels are held in memory only, so they must be registered in each run before
 * anything is sent on them. Nothing here runs a timer: whether a notification counts as delivered
 * is worked out from its time when someone asks.
 */
#include "platform/notification_service.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"

namespace hb {
namespace {

using Clock = std::chrono::system_clock;

// The optional tells "not read yet" from "read and empty", so an empty list does not cause another
// read.
struct NotificationState {
  std::vector<NotificationChannel> channels;
  std::optional<std::vector<ScheduledNotification>> scheduled;  // read from the file on first use
};

NotificationState& State() {
  static NotificationState state;
  return state;
}

constexpr std::size_t kMaxTextBytes = 1024;

// A whole number of the file within [low, high]; anything else makes the file unreadable.
long long WholeNumber(const nlohmann::json& value, long long low, long long high) {
  if (!value.is_number_integer()) throw std::runtime_error("a value is not a whole number");
  // An unsigned value above the long long maximum would turn negative in the conversion and might
  // pass the check, so it is mapped to high + 1, which fails it. That sum must fit, so high has to
  // stay below the long long maximum.
  const long long n = value.is_number_unsigned() && value.get<unsigned long long>() > 9223372036854775807ULL
                          ? high + 1
                          : value.get<long long>();
  if (n < low || n > high) throw std::runtime_error("a number is out of range");
  return n;
}

// The kept notifications; a file that cannot be read is set aside and the list starts empty.
std::vector<ScheduledNotification>& Scheduled() {
  NotificationState& s = State();
  if (s.scheduled) return *s.scheduled;
  // Set before reading, so the file is tried once whether or not it turns out readable.
  s.scheduled.emplace();
  const std::string path = NotificationService::FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return *s.scheduled;
  std::string problem;
  const std::optional<std::string> text = ReadTextFile(path, &problem);
  try {
    if (!text) throw std::runtime_error(problem);
    const nlohmann::json json = nlohmann::json::parse(*text);
    for (const nlohmann::json& n : json.at("notifications")) {
      ScheduledNotification notification;
      notification.id = static_cast<int>(WholeNumber(n.at("id"), -2147483647LL - 1, 2147483647LL));
      notification.channel = n.at("channel").get<std::string>();
      // The cut counts bytes and can split a UTF-8 character; Write() copes with that by replacing
      // invalid bytes.
      notification.title = n.at("title").get<std::string>().substr(0, kMaxTextBytes);
      notification.text = n.at("text").get<std::string>().substr(0, kMaxTextBytes);
      // Seconds since 1970, within ten thousand years either way.
      notification.fireTime =
          Clock::time_point(std::chrono::seconds(WholeNumber(n.at("fireTime"), -315569260000LL, 315569260000LL)));
      // Entries beyond the limit are still parsed and checked, but not kept.
      if (s.scheduled->size() < NotificationService::kMaxNotifications) s.scheduled->push_back(notification);
    }
  } catch (const std::exception& e) {
    // One bad entry discards the whole list, including the entries already read, so a half-loaded
    // list is never used.
    s.scheduled->clear();
    std::filesystem::rename(path, path + ".broken", ec);
    Debug::LogWarning("The notifications file " + path + " cannot be read (" + e.what() + "), set aside as " +
                      path + ".broken");
  }
  return *s.scheduled;
}

void Write() {
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotification& n : Scheduled()) {
    // Times are stored in whole seconds, so a fraction is lost: 100.9 s comes back as 100 s after
    // a reload.
    list.push_back({{"id", n.id},
                    {"channel", n.channel},
                    {"title", n.title},
                    {"text", n.text},
                    {"fireTime", std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count()}});
  }
  const nlohmann::json json = {{"notifications", list}};
  std::string error;
  // With the replace handler, invalid UTF-8 in a text is substituted; the default handler would
  // throw. If writing fails, the list in memory stays as it is.
  if (!WriteFileAtomic(NotificationService::FilePath(),
                       json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
    Debug::LogWarning("The notifications cannot be written: " + error);
  }
}

}  // namespace

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
  std::vector<NotificationChannel>& channels = State().channels;
  // Registering an id again replaces the old channel and moves it to the end.
  std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels.push_back(channel);
}

std::vector<NotificationChannel> NotificationService::Channels() { return State().channels; }

NotificationStatus NotificationService::CheckScheduledNotificationStatus(int id, Clock::time_point now) {
  for (const ScheduledNotification& n : hb::Scheduled()) {
    // A time equal to now already counts as delivered. Delivered entries stay in the list, and
    // count toward its limit, until replaced or cancelled.
    if (n.id == id) return n.fireTime > now ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
  }
  return NotificationStatus::Unknown;
}

void NotificationService::CancelAllNotifications() {
  // The hb:: prefix matters: plain Scheduled() would pick the class's own method, which returns a
  // copy, and clearing that would change nothing.
  hb::Scheduled().clear();
  Write();
}

void NotificationService::SendNotification(const ScheduledNotification& notification) {
  const std::vector<NotificationChannel>& channels = State().channels;
  if (std::none_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == notification.channel; })) {
    Debug::LogWarning("Notification " + std::to_string(notification.id) + " on the unregistered channel " +
                      notification.channel + " is not sent");
    return;
  }
  std::vector<ScheduledNotification>& scheduled = hb::Scheduled();
  // Removed before the limit is checked, so a full list can still replace an entry: 256 drops to
  // 255, then returns to 256. A new id on a full list is refused with the list unchanged.
  std::erase_if(scheduled, [&](const ScheduledNotification& n) { return n.id == notification.id; });
  if (scheduled.size() >= kMaxNotifications) {
    Debug::LogWarning("Too many notifications scheduled; " + std::to_string(notification.id) + " is not sent");
    return;
  }
  scheduled.push_back(notification);
  Write();
}

std::vector<ScheduledNotification> NotificationService::Scheduled() { return hb::Scheduled(); }

std::string NotificationService::FilePath() {
  return (std::filesystem::path(Paths::UserDataDir()) / std::string(kFileName)).string();
}

// Drops the channels as well as the list, and leaves the file alone.
void NotificationService::Reset() { State() = NotificationState{}; }

}  // namespace hb
