#pragma once
// A local stand-in for the phone's local-notification service: channels, notifications scheduled under an id at
// a wall-clock time, their status, and cancelling them all. What is scheduled is kept in `notifications.json` in
// the user data folder (written atomically at every change), as a phone keeps it across starts of the game.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

// Scheduled: not shown yet; Delivered: its time has come; Unknown: no notification of that id.
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
};

class NotificationService {
 public:
  static constexpr std::string_view kFileName = "notifications.json";
  static constexpr std::size_t kMaxNotifications = 256;

  static void RegisterChannel(const NotificationChannel& channel);
  static std::vector<NotificationChannel> Channels();
  // Against `now`: a notification whose time has passed counts as shown.
  static NotificationStatus CheckScheduledNotificationStatus(int id, std::chrono::system_clock::time_point now);
  static void CancelAllNotifications();
  // Replaces a notification of the same id. A channel that was never registered is refused with a warning.
  static void SendNotification(const ScheduledNotification& notification);
  static std::vector<ScheduledNotification> Scheduled();

  static std::string FilePath();
  // Forgets what is in memory: the next call reads the file again (a new start of the game).
  static void Reset();
};

}  // namespace hb
