// The files the phone's services leave in the data folder, as the game finds them at start: the store's pending
// purchases and the scheduled reminders. The first byte picks the file, the rest is its content. Whatever it
// holds, reading it never crashes, a good purchase is confirmed exactly once, and a reminder scheduled afterwards
// is kept and reads back in a fresh start.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/notification_service.hpp"
#include "platform/paths.hpp"
#include "platform/store_service.hpp"

namespace {
hb::fuzz::Scratch* scratch = nullptr;

void PendingPurchases(std::string_view content) {
  hb::fuzz::WriteBytes(hb::StoreService::PendingFilePath(), content);
  hb::StoreService::Reset();
  const std::vector<hb::Purchase> pending = hb::StoreService::PendingPurchases();
  if (pending.empty()) return;
  // Reading again finds the same list (a broken file was set aside with its good entries kept, or left alone).
  const std::vector<hb::Purchase> again = hb::StoreService::PendingPurchases();
  const std::string first = pending.front().transactionId;
  const auto listed = [&first](const std::vector<hb::Purchase>& list) {
    return std::any_of(list.begin(), list.end(), [&](const hb::Purchase& p) { return p.transactionId == first; });
  };
  if (!listed(again)) std::abort();
  hb::StoreService::ConfirmPurchase(first);
  hb::StoreService::ConfirmPurchase(first);  // a second confirmation only warns
  const std::vector<hb::Purchase> after = hb::StoreService::PendingPurchases();
  // Gone once confirmed, unless the file could be neither read back nor set aside (then it stays as it was).
  if (listed(after) && after.size() != again.size()) std::abort();
  if (!listed(after) && after.size() + 1 != again.size()) std::abort();
}

void Reminders(std::string_view content) {
  hb::fuzz::WriteBytes(hb::NotificationService::FilePath(), content);
  hb::NotificationService::Reset();
  (void)hb::NotificationService::Scheduled();
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'798'000'000));
  (void)hb::NotificationService::CheckScheduledNotificationStatus(0, now);
  hb::NotificationService::RegisterChannel({"reminders", "Reminders", hb::NotificationImportance::Default, ""});
  hb::NotificationService::SendNotification({12345, "reminders", "T", "X", now + std::chrono::hours(1)});
  hb::NotificationService::Reset();
  if (hb::NotificationService::CheckScheduledNotificationStatus(12345, now) != hb::NotificationStatus::Scheduled) {
    std::abort();
  }
  hb::NotificationService::CancelAllNotifications();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("device-files");
  hb::Paths::SetUserDataDir(scratch->Path().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  scratch->Empty();
  const std::string_view content = hb::fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    PendingPurchases(content);
  } else {
    Reminders(content);
  }
  hb::StoreService::Reset();
  hb::NotificationService::Reset();
  hb::Debug::Clear();
  return 0;
}
