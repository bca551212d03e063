#pragma once
// Reminders to come back: on Android every start cancels the game's notifications and schedules a new series, the
// one the player has not seen yet first.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/notification_service.hpp"

namespace hb {

class NotificationController : public Component {
 public:
  NotificationChannel channel;
  // Scene data (data/records/notifications.json).
  std::vector<std::string> notificationTitles;  // localisation keys, at least one
  std::vector<std::string> notificationTexts;   // localisation keys, at least one
  int notificationRepeats = 3;
  int defaultNotificationDelayHours = 24;
  bool useShortTimeForFirstNotification = false;
  int firstNotificationDelayInMinuts = 30;

  void Start() override;
  void InitialiseAndroidNotifications();
  void RegisterReminderAndroidNotification(int nextNotif);
};

}  // namespace hb
