// The analytics stand-in and its controller, and the reminder notifications: what is kept, what is written only
// with the player's leave, and the reminders' ids, titles and times.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "frame/design_events.hpp"
#include "platform/analytics_service.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/notification_service.hpp"
#include "platform/player_prefs.hpp"
#include "platform/wall_clock.hpp"
#include "services/analytics_controller.hpp"
#include "services/notification_controller.hpp"
#include "support/log_lines.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::minutes;

// The platform and the answer count together: an iPhone with Authorized is the one row that writes
// a file. The last row gives the same answer on another platform and gets none, while the events
// in memory are the same in all four rows.
TEST(Analytics, EventsAreKeptInMemoryAndReachTheFileOnlyOnceTrackingWasAllowed) {
  for (const auto& [platform, answer, written] :
       {std::tuple{RuntimePlatform::IPhonePlayer, TrackingAuthorizationStatus::Authorized, true},
        std::tuple{RuntimePlatform::IPhonePlayer, TrackingAuthorizationStatus::Denied, false},
        std::tuple{RuntimePlatform::IPhonePlayer, TrackingAuthorizationStatus::NotDetermined, false},
        std::tuple{RuntimePlatform::Other, TrackingAuthorizationStatus::Authorized, false}}) {
    Engine engine;
    PlayerPrefs::DeleteAll();
    Device::SetCurrentPlatform(platform);
    AnalyticsService::SetPromptAnswer(answer);
    // Adding the component does not start the service; the first Step does. An event sent between
    // the two is dropped, not held back for later.
    engine.scene().CreateObject("AnalyticsController").AddComponent<AnalyticsController>();
    DesignEvents::Send("too early");  // before the start: the service is not up yet
    engine.Step();
    DesignEvents::Send("FINISHED_W_1");
    DesignEvents::Send("SmallTreasure_OpenCoins");
    // The whole list is compared, so "too early" turning up in any place would fail, as would
    // events left over from the row before.
    EXPECT_EQ(AnalyticsService::Events(), (std::vector<std::string>{"FINISHED_W_1", "SmallTreasure_OpenCoins"}));
    EXPECT_EQ(fs::exists(AnalyticsService::FilePath()), written) << ToString(answer);
    if (written) {
      // The file holds one JSON object per line, so the text is cut at the first line break before
      // parsing. Finding FINISHED_W_1 there shows that the dropped event did not reach the file
      // either.
      const std::string text = test::ReadFile(AnalyticsService::FilePath());
      EXPECT_EQ(nlohmann::json::parse(text.substr(0, text.find('\n')))["event"], "FINISHED_W_1");
    }
    // A file left here would make the next row's exists check true. Removing a file that was never
    // written is no error.
    fs::remove(AnalyticsService::FilePath());
  }
}

TEST(Analytics, TheTrackingQuestionIsAskedOnceAndItsAnswerKept) {
  Engine engine;
  AnalyticsService::SetPromptAnswer(TrackingAuthorizationStatus::Denied);
  // Starts as Restricted, which neither prompt answer uses, so Denied can only have come through
  // the callback. No frame is stepped, so the callback has to run before the request returns.
  TrackingAuthorizationStatus heard = TrackingAuthorizationStatus::Restricted;
  AnalyticsService::RequestTrackingAuthorization([&](TrackingAuthorizationStatus s) { heard = s; });
  EXPECT_EQ(heard, TrackingAuthorizationStatus::Denied);
  // A later start with another answer at hand: the device asks no more.
  AnalyticsService::SetPromptAnswer(TrackingAuthorizationStatus::Authorized);
  AnalyticsService::RequestTrackingAuthorization([&](TrackingAuthorizationStatus s) { heard = s; });
  EXPECT_EQ(heard, TrackingAuthorizationStatus::Denied);
}

class Reminders : public ::testing::Test {
 protected:
  // The clock is set to a fixed moment so that fire times can be compared exactly. Android is the
  // default here; a test for another platform changes it before the controller starts.
  void SetUp() override {
    WallClock::Set(*ParseIso8601("2026-12-25T10:00:00Z"));
    Device::SetCurrentPlatform(RuntimePlatform::Android);
  }
  // The fields are filled in after AddComponent but before any Step, so a start in the first frame
  // finds them set. The scene keeps the controller; the reference is for tests that call it
  // directly.
  NotificationController& Make(std::vector<std::string> titles, int repeats, bool shortFirst) {
    NotificationController& c = engine_.scene().CreateObject("Reminders").AddComponent<NotificationController>();
    c.notificationTitles = std::move(titles);
    c.notificationTexts = {"Text0", "Text1", "Text2"};
    c.notificationRepeats = repeats;
    c.defaultNotificationDelayHours = 24;
    c.useShortTimeForFirstNotification = shortFirst;
    c.firstNotificationDelayInMinuts = 30;
    return c;
  }
  Engine engine_;
};

TEST_F(Reminders, TheDelaysAddUpFromAShortFirstOne) {
  Make({"Title0"}, 3, true);
  engine_.Step();
  const auto start = *ParseIso8601("2026-12-25T10:00:00Z");
  const std::vector<ScheduledNotification> scheduled = NotificationService::Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  // The short delay replaces the first 24 hours and later delays add to it: 0:30, then 24:30, then
  // 48:30 after the start.
  EXPECT_EQ(scheduled[0].fireTime, start + minutes(30));
  EXPECT_EQ(scheduled[1].fireTime, start + hours(24) + minutes(30));
  EXPECT_EQ(scheduled[2].fireTime, start + hours(48) + minutes(30));
  EXPECT_TRUE(test::LogMentions(LogLevel::Info, "Sending Notification Title0 at 2026-12-25T"));
}

TEST_F(Reminders, TheFirstUnseenReminderGoesOutFirstWithTitlesByItsId) {
  NotificationController& c = Make({"TitleA", "TitleB"}, 3, false);
  // No frame is stepped in this test, so the controller's start does not run and the channel is
  // registered by hand.
  NotificationService::RegisterChannel({"defaultChannelId", "Default Channel", NotificationImportance::Default, ""});
  c.RegisterReminderAndroidNotification(3);
  const std::vector<ScheduledNotification> scheduled = NotificationService::Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[0].id, 1);
  EXPECT_EQ(scheduled[1].id, 2);
  EXPECT_EQ(scheduled[2].id, 3);
  // Titles go round by id, not by place in the series: with two titles, id 1 gives 1 % 2 = 1,
  // TitleB, id 2 gives TitleA and id 3 TitleB again.
  EXPECT_EQ(scheduled[0].title, "TitleB");
  EXPECT_EQ(scheduled[1].title, "TitleA");
  EXPECT_EQ(scheduled[2].title, "TitleB");
}

TEST_F(Reminders, AStartCancelsTheOldSeriesAndBeginsWithTheOneStillWaiting) {
  NotificationService::RegisterChannel({"defaultChannelId", "Default Channel", NotificationImportance::Default, ""});
  // Reminder 0 was shown yesterday, reminder 2 is still waiting.
  NotificationService::SendNotification({0, "defaultChannelId", "t", "x", WallClock::Now() - hours(20)});
  // Twenty hours ahead of the fixed clock, so it is still due when the controller starts, while
  // reminder 0 is already past.
  NotificationService::SendNotification({2, "defaultChannelId", "t", "x", WallClock::Now() + hours(20)});
  NotificationService::Reset();  // a new start reads them back from the file
  Make({"T0", "T1", "T2", "T3"}, 2, false);
  engine_.Step();
  const std::vector<ScheduledNotification> scheduled = NotificationService::Scheduled();
  // Two entries, as many as the repeats asked for: the old reminder 2 does not stand beside the
  // new one with its id. The ids then run on from 2 instead of going back to 0.
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, 2);
  EXPECT_EQ(scheduled[1].id, 3);
}

TEST_F(Reminders, AnotherPlatformSchedulesAndCancelsNothing) {
  Device::SetCurrentPlatform(RuntimePlatform::Other);
  NotificationService::RegisterChannel({"defaultChannelId", "Default Channel", NotificationImportance::Default, ""});
  // Serves as a marker: a cancel would remove it and a new series would add to it, so finding just
  // id 7 at the end rules out both.
  NotificationService::SendNotification({7, "defaultChannelId", "t", "x", WallClock::Now() + hours(1)});
  Make({"T0"}, 3, false);
  engine_.Step();
  ASSERT_EQ(NotificationService::Scheduled().size(), 1u);
  EXPECT_EQ(NotificationService::Scheduled()[0].id, 7);
}

TEST(ReminderFile, ABrokenFileIsSetAsideAndNumbersOutOfRangeAreRefused) {
  // The first text is not valid JSON. The other two parse, but 1e30 is too large for an integer id
  // and the twenty-digit time is beyond what 64 bits can hold.
  for (const char* text : {"{", R"({"notifications": [{"id": 1e30, "channel": "c", "title": "t", "text": "x", "fireTime": 0}]})",
                           R"({"notifications": [{"id": 1, "channel": "c", "title": "t", "text": "x", "fireTime": 99999999999999999999}]})"}) {
    Engine engine;
    test::WriteFile(NotificationService::FilePath(), text);
    // This call makes the service read the file, so it has to come before the check for the
    // renamed one.
    EXPECT_TRUE(NotificationService::Scheduled().empty()) << text;
    EXPECT_TRUE(fs::exists(NotificationService::FilePath() + ".broken")) << text;
    // Cleared so that the next text has to produce its own ".broken" file.
    fs::remove(NotificationService::FilePath() + ".broken");
  }
}

}  // namespace
}  // namespace hb
