/*
 * Keeps two chest timers as absolute points in time and carries store purchases from request to
 * credit. Opening a chest moves its time forward and hands both times as text to the linked save
 * component, which gives them back through SetChestsAvailableAtTimes when the save is read. Start
 * registers this object as the store's listener, and until OnInitialized reports back,
 * PurchaseItem shows a notice instead of buying. A delivered purchase follows a fixed order: look
 * up the transaction, credit it, record it, confirm it. The static functions reach the live object
 * through instance_, which Awake sets and OnDestroy clears.
 */
#include "items/shop_controller.hpp"

#include <stdexcept>

#include "frame/screens.hpp"
#include "items/shop_controller_database_linking.hpp"
#include "items/shop_treasure.hpp"
#include "platform/device.hpp"
#include "player/player_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/quoted_text.hpp"
#include "platform/wall_clock.hpp"

namespace hb {
namespace {

// Being [[noreturn]], this can end GetChestAvailableAtTime in place of a return value.
[[noreturn]] void NotImplemented(const std::string& chest) {
  throw std::logic_error("not implemented: no chest timer for " + QuoteInput(chest));
}

// What is left of a wait of at most `delay`: a clock set back cannot make a chest wait longer than its delay.
ShopController::Seconds Left(ShopController::TimePoint availableAt, ShopController::TimePoint now,
                             ShopController::Seconds delay) {
  // The cast drops fractions toward zero, so with 0.9 s to go the result is already 0, which means
  // open.
  const auto left = std::chrono::duration_cast<ShopController::Seconds>(availableAt - now);
  // If the clock goes back two hours right after the small chest was opened, 10800 s would remain;
  // 3600 is returned. Negative values pass through unchanged.
  return left > delay ? delay : left;
}

}  // namespace

void ShopController::Awake() {
  // A second controller removes itself before touching anything, so the first keeps its place and
  // its times.
  if (instance_ && instance_ != this) {
    Destroy(*this);
    return;
  }
  instance_ = this;
  // Until the save has loaded, both chests are open for free.
  SmallTreasureAvailableAt = BigTreasureAvailableAt = Now();
}

void ShopController::Start() {
  // The store answers on a later frame; purchases wait for it.
  StoreService::Initialize(storeCatalogue, this);
}

void ShopController::OnDestroy() {
  // A duplicate discarded in Awake must not clear the pointer to the controller that stays.
  if (instance_ == this) instance_ = nullptr;
}

ShopController::TimePoint ShopController::Now() { return WallClock::Now(); }

ShopController::Seconds ShopController::GetChestAvailableAtTime(const std::string& chest) const {
  if (chest == "SmallTreasure") return Left(SmallTreasureAvailableAt, Now(), smallTreasureDelay);
  if (chest == "BigTreasure") return Left(BigTreasureAvailableAt, Now(), bigTreasureDelay);
  NotImplemented(chest);
}

void ShopController::ChestOpened(const std::string& chest) {
  if (chest == "SmallTreasure") {
    SmallChestOpened();
  } else if (chest == "BigTreasure") {
    BigTreasureOpened();
  } else {
    NotImplemented(chest);
  }
}

void ShopController::SmallChestOpened() {
  // Counted from the opening, not from the old due time, so idle hours do not add up to extra
  // openings: a chest due at 10:00 but opened at 12:30 is next free at 13:30.
  SmallTreasureAvailableAt = Now() + smallTreasureDelay;
  SaveTimes();
}

void ShopController::BigTreasureOpened() {
  BigTreasureAvailableAt = Now() + bigTreasureDelay;
  SaveTimes();
}

// The offset is asked for the time being written, not for the present, because the two can differ
// across a daylight-saving change.
std::string ShopController::TimeText(TimePoint time) { return FormatIso8601(time, LocalOffsetMinutes(time)); }

void ShopController::SetChestsAvailableAtTimes(const std::optional<std::string>& smallTreasureAvailableAt,
                                               const std::optional<std::string>& bigTreasureAvailableAt) {
  // Read once, so both chests fall back to the same moment.
  const TimePoint now = Now();
  const auto read = [now](const std::optional<std::string>& text, const char* chest) {
    // A save without a time is normal, so this case gives no warning, unlike unreadable text
    // below.
    if (!text || text->empty()) return now;
    if (const std::optional<TimePoint> time = ParseIso8601(*text)) return *time;
    // A time the game cannot read must not lock the chest away: it opens for free now.
    Debug::LogWarning(std::string("The ") + chest + " time " + QuoteInput(*text) +
                      " is no date and time (like 2026-12-25T10:00:00+01:00); it is open for free now");
    return now;
  };
  SmallTreasureAvailableAt = read(smallTreasureAvailableAt, "small treasure");
  BigTreasureAvailableAt = read(bigTreasureAvailableAt, "big treasure");
}

ShopControllerDatabaseLinking* ShopController::Link() {
  // Searched for until found, then kept; a link added to the object after this controller is still
  // picked up.
  if (!databaseLinking) databaseLinking = gameObject().GetComponent<ShopControllerDatabaseLinking>();
  return databaseLinking.Get();
}

void ShopController::SaveTimes() {
  if (ShopControllerDatabaseLinking* link = Link()) {
    link->SaveValuesToDatabase(TimeText(SmallTreasureAvailableAt), TimeText(BigTreasureAvailableAt));
  }
}

// ---- purchases ----

void ShopController::PurchaseItem(const std::string& productId) {
  const ShopController* shop = instance_;
  if (Device::InternetReachability() == NetworkReachability::NotReachable || !shop || !shop->storeReady_) {
    // The connection is asked again only to choose the log text; both causes lead to the same
    // screen.
    Debug::Log(Device::InternetReachability() == NetworkReachability::NotReachable
                   ? "Purchased failed. No internet connection."
                   : "Purchased failed. The store is not ready.");
    Screens::Show(ScreenNames::kUINoInternetConnection);
    return;
  }
  StoreService::Purchase(productId);
}

StoreProductMetadata ShopController::GetItemMetadata(const std::string& productId) {
  // An empty record stands for "not known yet", so callers such as TitleOf need no readiness check
  // of their own.
  if (!instance_ || !instance_->storeReady_) return {};
  return StoreService::ProductMetadata(productId);
}

std::string ShopController::TitleOf(const std::string& productId) { return GetItemMetadata(productId).title; }

bool ShopController::CheckPurchaseID(const std::vector<const PremiumShopItemSO*>& releventItems, const std::string& id) {
  for (const PremiumShopItemSO* item : releventItems) {
    if (item && item->Id == id) return true;
  }
  return false;
}

// The first matching pack ends the search, so a product listed twice in the scene data pays out
// once. An id without a match grants nothing, which is why OnPurchaseCompleted checks the list
// beforehand.
void ShopController::ProcessCoinPurchase(const std::string& id) {
  Debug::Log("Processing gold coin purchase of item " + id);
  for (const PremiumShopItemSO* item : premiumShopGoldPurchaseItems) {
    if (!item || item->Id != id) continue;
    Debug::Log("Matched with item " + item->name + " (" + item->Id + ") which grants " + std::to_string(item->Amount) +
               " coins");
    PlayerController::CollectGold(item->Amount, false);
    return;
  }
}

void ShopController::ProcessAdsRemovalPurchase() { Debug::Log("Processing interstitial ads removal"); }

void ShopController::OnInitialized() {
  // Opens the gate that PurchaseItem and GetItemMetadata test. After a failed initialization it
  // stays shut, and purchases keep ending in the notice.
  storeReady_ = true;
  Debug::Log("In-app purchasing initialized");
}

void ShopController::OnInitializeFailed(StoreInitFailure reason, const std::string& message) {
  Debug::LogError("In-app purchasing failed to initialize: " + std::string(ToString(reason)) + " " + message);
}

// May run more than once for the same transaction. For a pack of 500 coins, the first delivery
// adds 500, records the transaction and confirms it; if the store delivers it again, the record is
// found and it is only confirmed, so the total gain stays 500.
void ShopController::OnPurchaseCompleted(const Purchase& purchase) {
  const std::string& id = purchase.productId;
  ShopControllerDatabaseLinking* link = Link();
  // Delivered again (the game ended between crediting and answering the store): credited once, answered again.
  if (link && link->WasCredited(purchase.transactionId)) {
    Debug::Log("Purchase " + purchase.transactionId + " of " + id + " was credited before");
    StoreService::ConfirmPurchase(purchase.transactionId);
    return;
  }
  // Both tests come before any crediting, so an unknown product leaves with nothing granted,
  // recorded or confirmed.
  const bool removesAds = id == removeAdsProductIdString;
  const bool coins = CheckPurchaseID(premiumShopGoldPurchaseItems, id);
  if (!removesAds && !coins) {
    // Kept pending: a later build that knows the product can still give what was paid for.
    Debug::LogError("Purchase of an unknown product " + QuoteInput(id) + " is left pending");
    return;
  }
  if (removesAds) ProcessAdsRemovalPurchase();
  if (coins) ProcessCoinPurchase(id);
  // The gold reaches the save file before the store hears that the purchase is done: a crash in between
  // delivers it again, and the kept transaction keeps it from being credited twice.
  if (link) link->RecordCredited(purchase.transactionId);
  Debug::Log("<color=green>Purchase of product " + TitleOf(id) + " [" + id + "]has completed</color>");
  StoreService::ConfirmPurchase(purchase.transactionId);
}

// Nothing is credited before a purchase completes, so a failure has nothing to undo and is only
// logged.
void ShopController::OnPurchaseFailed(const std::string& productId, PurchaseFailure reason, const std::string& message) {
  Debug::Log("<color=red>Purchase of product " + TitleOf(productId) + " (" + productId + ") has failed due to " +
             std::string(ToString(reason)) + ": " + message + "</color>");
}

// The pointer is the only static of this class that changes; everything else belongs to an
// instance.
void ShopController::ResetStatics() { instance_ = nullptr; }

}  // namespace hb
