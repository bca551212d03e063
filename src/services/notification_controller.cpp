/*
 * Replaces the pending reminders with a new series each time the game starts on Android. The
 * lowest id still scheduled is looked up first, then everything is cancelled, and that id decides
 * which reminder leads the new series. Ids double as positions in the lists of titles and texts,
 * which is what links one start to the next.
 */
#include "services/notification_controller.hpp"

#include "platform/device.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/wall_clock.hpp"

namespace hb {
namespace {

constexpr const char* kChannelId = "defaultChannelId";

}  // namespace

void NotificationController::Start() {
  if (Device::CurrentPlatform() != RuntimePlatform::Android) return;
  InitialiseAndroidNotifications();
}

void NotificationController::InitialiseAndroidNotifications() {
  channel = {kChannelId, "Default Channel", NotificationImportance::Default, "Channel Used For Notifications"};
  // A reminder the player has not seen yet goes out again first.
  const auto now = WallClock::Now();
  // Stays 0 when nothing is pending, so the series then opens with the first title.
  int startingMessage = 0;
  for (int id = 0; id <= notificationRepeats + 1; ++id) {
    if (NotificationService::CheckScheduledNotificationStatus(id, now) == NotificationStatus::Scheduled) {
      startingMessage = id;
      break;
    }
  }
  NotificationService::RegisterChannel(channel);
  // Must follow the scan above, which needs the old series still scheduled.
  NotificationService::CancelAllNotifications();
  RegisterReminderAndroidNotification(startingMessage);
}

void NotificationController::RegisterReminderAndroidNotification(int nextNotif) {
  // The list sizes are divisors below, so an empty list has to stop here.
  if (notificationTitles.empty() || notificationTexts.empty()) {
    Debug::LogError("NotificationController has no reminder titles or texts");
    return;
  }
  const int titles = static_cast<int>(notificationTitles.size());
  const int texts = static_cast<int>(notificationTexts.size());
  // With 3 titles and nextNotif 4 the base is 1: ids 1, 2 and 3 take titles 1, 2 and 0. Texts wrap
  // by their own count.
  const int base = nextNotif % titles;
  auto fireTime = WallClock::Now();
  for (int i = 0; i < notificationRepeats; ++i) {
    // Delays add up: the defaults fire after 24, 48 and 72 hours, a short first one after 30
    // minutes, then 24.5 and 48.5 hours.
    if (i == 0 && useShortTimeForFirstNotification) {
      fireTime += std::chrono::minutes(firstNotificationDelayInMinuts);
    } else {
      fireTime += std::chrono::hours(defaultNotificationDelayHours);
    }
    const int id = base + i;
    ScheduledNotification notification;
    notification.id = id;
    notification.channel = kChannelId;
    notification.title = Localization::Translate(notificationTitles[static_cast<std::size_t>(id % titles)]);
    notification.text = Localization::Translate(notificationTexts[static_cast<std::size_t>(id % texts)]);
    notification.fireTime = fireTime;
    Debug::Log("Sending Notification " + notification.title + " at " +
               FormatIso8601(fireTime, LocalOffsetMinutes(fireTime)));
    NotificationService::SendNotification(notification);
  }
}

}  // namespace hb
