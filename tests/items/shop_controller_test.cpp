// The shop's rules: the chests' free-opening timers on the wall clock, and coin purchases from the store, credited
// once and saved before the store hears they are done.
#include "items/shop_controller.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "items/shop_controller_database_linking.hpp"
#include "items/shop_treasure.hpp"
#include "persistence/database_controller.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/store_service.hpp"
#include "platform/wall_clock.hpp"
#include "player/player_controller.hpp"
#include "support/log_lines.hpp"
#include "support/temp_dir.hpp"
#include "ui/ui_shop_menu.hpp"

namespace hb {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The text must be a valid date and time, as the result is dereferenced unchecked.
WallClock::TimePoint At(const char* text) { return *ParseIso8601(text); }

// Runs the shop with a set wall clock, a simulated store and a database in a temporary directory,
// so that waiting times and purchases can be played through without real waiting.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything loads, so that saved times and delays can be compared exactly.
    WallClock::Set(At("2026-12-25T10:00:00+00:00"));
    test::WriteFile(dir_ / "initial.json", R"({"RealTimeDelays": {"ShopController": {
      "SmallTreasureAvailableAt": "", "BigTreasureAvailableAt": ""}}})");
    GameObject& dbObject = engine_.scene().CreateObject("DatabaseController");
    database_ = &dbObject.AddComponent<DatabaseController>();
    database_->runtimePath = dir_ / "save.json";
    database_->initialPath = dir_ / "initial.json";
    database_->dataText = "{}";
    packs_.push_back(Pack("Pile", "coins.pile", 600));
    packs_.push_back(Pack("Shadow", "coins.pile", 9999));  // the same id again: only the first counts
    packs_.push_back(Pack("Sack", "coins.sack", 1500));
  }

  static std::unique_ptr<PremiumShopItemSO> Pack(const char* name, const char* id, int amount) {
    auto pack = std::make_unique<PremiumShopItemSO>(name);
    pack->Id = id;
    pack->Amount = amount;
    return pack;
  }

  // The shop and its link on one object, started, the store ready.
  ShopController& Start(const std::string& saved = "") {
    // Written before the first frame, in which the link loads it. Without a text there is no save
    // file and the initial one, with empty times, applies.
    if (!saved.empty()) test::WriteFile(dir_ / "save.json", saved);
    GameObject& object = engine_.scene().CreateObject("ShopController");
    ShopController& shop = object.AddComponent<ShopController>();
    for (const auto& pack : packs_) shop.premiumShopGoldPurchaseItems.push_back(pack.get());
    // The store offers more than the shop can credit: "mystery" has a listing here but no pack in
    // packs_, which is how a test gets a paid purchase of an unknown product.
    shop.storeCatalogue = {{"coins.pile", ProductKind::Consumable, "Pile of coins", "2,49 €"},
                           {"coins.sack", ProductKind::Consumable, "Sack of coins", "4,99 €"},
                           {"mystery", ProductKind::Consumable, "Mystery", "1 €"},
                           {ShopController::removeAdsProductIdString, ProductKind::NonConsumable, "No ads", "3 €"}};
    object.AddComponent<ShopControllerDatabaseLinking>().Connect(*database_);
    // A single frame is not relied on here: the store gets a second of game time to become ready.
    engine_.StepSeconds(1.0);
    return shop;
  }
  nlohmann::json Saved() {
    database_->SaveNow();
    return nlohmann::json::parse(test::ReadFile(dir_ / "save.json"));
  }
  // The step after the request lets the store's window open before its button is pressed; the two
  // frames after it let the result reach the shop.
  void Buy(const std::string& id) {
    ShopController::PurchaseItem(id);
    engine_.Step();
    StoreService::PressBuy();
    engine_.StepFrames(2);
  }

  Engine engine_;
  test::TempDir dir_;
  DatabaseController* database_ = nullptr;
  std::vector<std::unique_ptr<PremiumShopItemSO>> packs_;
};

// A remaining time of zero or less means the chest can be opened for free, and an empty saved time
// counts as that.
TEST_F(ShopTest, WithoutSavedTimesBothChestsOpenForFreeAtOnce) {
  const ShopController& shop = Start();
  EXPECT_LE(shop.GetChestAvailableAtTime("SmallTreasure").count(), 0);
  EXPECT_LE(shop.GetChestAvailableAtTime("BigTreasure").count(), 0);
  // Only the two known chest names are accepted; any other is a programming error and throws.
  EXPECT_THROW(shop.GetChestAvailableAtTime("GoldenTreasure"), std::logic_error);
}

TEST_F(ShopTest, AFreeOpeningMovesOnlyItsOwnTimeAndSavesBoth) {
  ShopController& shop = Start(R"({"RealTimeDelays": {"ShopController": {
    "SmallTreasureAvailableAt": "", "BigTreasureAvailableAt": "2026-12-25T12:00:00+00:00"}}})");
  const auto bigBefore = shop.BigTreasureAvailableAt;
  shop.ChestOpened("SmallTreasure");
  EXPECT_EQ(shop.SmallTreasureAvailableAt, WallClock::Now() + hours(1));
  EXPECT_EQ(shop.BigTreasureAvailableAt, bigBefore);
  const nlohmann::json saved = Saved()["RealTimeDelays"]["ShopController"];
  EXPECT_EQ(*ParseIso8601(saved["SmallTreasureAvailableAt"].get<std::string>()), WallClock::Now() + hours(1));
  EXPECT_EQ(*ParseIso8601(saved["BigTreasureAvailableAt"].get<std::string>()), At("2026-12-25T12:00:00Z"));
  // The delay is 3600 seconds. After 3599 one second is left, and two more go one second past the
  // end, so the check doesn't depend on the exact moment of opening.
  WallClock::Advance(seconds(3599));
  EXPECT_GT(shop.GetChestAvailableAtTime("SmallTreasure").count(), 0);
  WallClock::Advance(seconds(2));
  EXPECT_LE(shop.GetChestAvailableAtTime("SmallTreasure").count(), 0);
  EXPECT_THROW(shop.ChestOpened("Nope"), std::logic_error);
}

TEST_F(ShopTest, AnUnreadableSavedTimeIsOpenNowAndAClockSetBackWaitsNoLongerThanTheDelay) {
  ShopController& shop = Start(R"({"RealTimeDelays": {"ShopController": {
    "SmallTreasureAvailableAt": "tomorrow-ish", "BigTreasureAvailableAt": "2027-06-01T00:00:00+02:00"}}})");
  EXPECT_LE(shop.GetChestAvailableAtTime("SmallTreasure").count(), 0);
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "'tomorrow-ish' is no date and time"));
  // The saved time is months ahead of the set clock, as it would look after the clock had been
  // turned back. The wait is cut to the chest's full delay, so a player is not locked out until
  // June.
  EXPECT_EQ(shop.GetChestAvailableAtTime("BigTreasure"), ShopController::bigTreasureDelay);
}

// Hours appear from 3600 seconds on, without padding and without turning into days: 7509 seconds
// is 2h 05:09 and 108000 is 30h 00:00. Below that the minutes and seconds keep two digits each.
TEST_F(ShopTest, TheCountdownShowsHoursFromAnHourOnAndMinutesBelow) {
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {{2 * 3600 + 5 * 60 + 9, "2h 05:09"}, {3599, "59:59"}, {3600, "1h 00:00"}, {59, "00:59"},
               {30 * 3600, "30h 00:00"}, {0, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(UIShopTresureElement::Countdown(c.seconds), c.text) << c.seconds;
}

TEST_F(ShopTest, ACoinPackAddsItsAmountOnceNeverMultipliedAndIsSavedBeforeTheStoreHears) {
  Start();
  // A multiplier of 3 would turn the pack's 600 coins into 1800 if bought coins counted as gained
  // gold.
  PlayerController::GoldGainedMultiplier.AddModifier(Modifier("Greedy", "Test", ModifierType::Multiplier, 3.0f));
  Buy("coins.pile");
  EXPECT_EQ(PlayerController::CurrentGold(), 600) << "the first pack of that id, its amount only";
  EXPECT_TRUE(StoreService::PendingPurchases().empty()) << "answered once credited";
  const nlohmann::json saved = Saved();
  // One credited purchase leaves one entry, the record by which a repeated delivery is recognised.
  EXPECT_EQ(saved["Purchases"]["Credited"].size(), 1u);
}

// Calls the handler directly, as a store does when it delivers again. The transaction ID decides,
// not the product: T-42 is credited once, giving 1500 and not 3000, while another ID for the same
// sack would be a new purchase.
TEST_F(ShopTest, APurchaseDeliveredAgainIsNotCreditedTwice) {
  ShopController& shop = Start();
  shop.OnPurchaseCompleted({"coins.sack", "T-42"});
  shop.OnPurchaseCompleted({"coins.sack", "T-42"});
  EXPECT_EQ(PlayerController::CurrentGold(), 1500);
  EXPECT_TRUE(Saved()["Purchases"]["Credited"].contains("T-42"));
}

// The store took the purchase, but no pack says how much to credit. It is left unanswered, so the
// store goes on holding it and the payment is not lost.
TEST_F(ShopTest, AnUnknownProductIsLoggedAndLeftPending) {
  Start();
  Buy("mystery");
  EXPECT_EQ(PlayerController::CurrentGold(), 0);
  ASSERT_EQ(StoreService::PendingPurchases().size(), 1u);
  EXPECT_EQ(StoreService::PendingPurchases().front().productId, "mystery");
  EXPECT_TRUE(test::LogMentions(LogLevel::Error, "unknown product 'mystery' is left pending"));
}

TEST_F(ShopTest, CancelledAndDeclinedPurchasesChangeNothing) {
  Start();
  ShopController::PurchaseItem("coins.pile");
  engine_.Step();
  StoreService::PressCancel();
  engine_.StepFrames(2);
  // From here the buy button is pressed and the store itself refuses, unlike the cancelled
  // purchase above; both must leave no gold and nothing pending.
  Device::SetStorePurchaseFails(true);
  Buy("coins.pile");
  EXPECT_EQ(PlayerController::CurrentGold(), 0);
  EXPECT_TRUE(StoreService::PendingPurchases().empty());
  EXPECT_TRUE(test::LogMentions(LogLevel::Info, "has failed due to"));
}

TEST_F(ShopTest, WithoutTheInternetOrBeforeTheStoreIsReadyAPurchaseReachesNoStore) {
  ShopController& shop = Start();
  Device::SetInternetReachable(false);
  ShopController::PurchaseItem("coins.pile");
  // Logged within the call itself, before any frame has run: the connection is checked first and
  // the store is never asked.
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Purchased failed. No internet connection."));
  engine_.Step();
  EXPECT_FALSE(StoreService::IsShowing());
  Device::SetInternetReachable(true);
  // Prices were fetched when the store got ready, so they can be read whatever became of the
  // purchase.
  EXPECT_EQ(ShopController::GetItemMetadata("coins.sack").priceText, "4,99 €");
  (void)shop;
}

// Stands outside the fixture because the failure must be set before the shop is added and begins
// to initialise its store.
TEST(ShopBeforeTheStore, AShopWhoseStoreNeverGetsReadyShowsNoPricesAndBuysNothing) {
  Engine engine;
  Device::SetStoreInitFails(true);
  GameObject& object = engine.scene().CreateObject("ShopController");
  ShopController& shop = object.AddComponent<ShopController>();
  shop.storeCatalogue = {{"coins.pile", ProductKind::Consumable, "Pile of coins", "2,49 €"}};
  // As long as Start waits for a working store, so a store that is still not ready has failed and
  // is not merely slow.
  engine.StepSeconds(1.0);
  EXPECT_FALSE(shop.StoreReady());
  // Metadata of a product is empty instead of an error while there is no store, so a caller has to
  // cope with a missing price.
  EXPECT_TRUE(ShopController::GetItemMetadata("coins.pile").priceText.empty());
  ShopController::PurchaseItem("coins.pile");
  engine.Step();
  EXPECT_FALSE(StoreService::IsShowing());
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Purchased failed. The store is not ready."));
}

}  // namespace
}  // namespace hb
