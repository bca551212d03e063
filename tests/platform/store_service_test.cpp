// The in-app store stand-in: initialising, product data, the confirmation and its buttons, and the pending
// file that keeps every purchase until the game confirms it.
#include "platform/store_service.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clickable.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/offscreen.hpp"
#include "platform/paths.hpp"
#include "platform/renderer.hpp"
#include "support/log_lines.hpp"
#include "support/recorder.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

using test::Journal;
using Lines = std::vector<std::string>;

// The tests spell out these titles and prices in their expectations. The id "gems_large" has to
// stay out of this list, because two tests use it as the product the store doesn't know.
const std::vector<StoreProduct> kCatalogue = {
    {"gems_small", ProductKind::Consumable, "Pouch of Gems", "$0.99"},
    {"no_ads", ProductKind::NonConsumable, "No Advertisements", "$2.99"},
};

// A component that hears the store and writes one journal line per callback. On a completed purchase it also
// notes whether the purchase was already in the pending file.
class StoreListeningComponent : public Component, public StoreListener {
 public:
  explicit StoreListeningComponent(Journal& journal) : journal_(&journal) {}

  void OnInitialized() override { journal_->Add("initialised"); }
  void OnInitializeFailed(StoreInitFailure reason, const std::string&) override {
    journal_->Add("initialisation failed " + std::string(ToString(reason)));
  }
  // Asking for the pending list inside the callback is what checks the order of events. A purchase
  // handed over before it was recorded gives a line ending in "NOT on file", and the exact journal
  // comparisons then fail.
  void OnPurchaseCompleted(const Purchase& purchase) override {
    const std::vector<Purchase> pending = StoreService::PendingPurchases();
    const bool onFile = std::find(pending.begin(), pending.end(), purchase) != pending.end();
    journal_->Add("completed " + purchase.productId + (onFile ? " on file" : " NOT on file"));
    last = purchase;
  }
  void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason, const std::string&) override {
    journal_->Add("failed " + productId + " " + std::string(ToString(reason)));
  }

  // Keeps its value until the next completed purchase. A failed purchase leaves it alone, so it
  // can still hold an earlier transaction.
  Purchase last;

 private:
  // Not owned. Listeners made by Restart() write to the same journal, so a late callback from an
  // old engine's listener would show up as well.
  Journal* journal_;
};

// Gives each test its own data folder, an engine and a listener. The constructor body runs after
// the members are built but before the test body, so the pending file path already points into the
// temporary folder when a test first uses the store.
class StoreServiceTest : public ::testing::Test {
 protected:
  StoreServiceTest() { Paths::SetUserDataDir(tmp / "user"); }
  // Runs before the members are destroyed, so the path override is gone before the temporary
  // folder object is.
  ~StoreServiceTest() override { Paths::Reset(); }

  StoreListeningComponent& NewListener() {
    return CreateObject("Listener").AddComponent<StoreListeningComponent>(journal);
  }
  // Initialised with kCatalogue; the journal starts empty.
  void Initialise() {
    StoreService::Initialize(kCatalogue, listener);
    // Steps just past the delay, so that the answer has arrived when the next line checks for it.
    engine->StepSeconds(StoreService::kInitializeSeconds + 0.05);
    // A failed ASSERT leaves only this helper, not the test that called it. The journal then keeps
    // its lines, which show what the store answered instead.
    ASSERT_TRUE(StoreService::IsInitialized());
    journal.Clear();
  }
  // Clicks a confirmation button directly, without going through the pointer. The confirmation
  // must be open. The outcome reaches the listener only at the next step, so callers step the
  // engine afterwards.
  void Press(const char* button) {
    const std::vector<GameObject*> found =
        engine->scene().FindAllByPath(std::string(StoreService::kOverlayName) + "/" + button);
    // Exactly one match is required, so an overlay left over from an earlier purchase fails here
    // instead of taking the click.
    ASSERT_EQ(found.size(), 1u) << button;
    Clickable* clickable = found[0]->GetComponent<Clickable>();
    ASSERT_NE(clickable, nullptr) << button;
    // The click below is made by code, so this check makes sure that a player could have pressed
    // the button too.
    ASSERT_TRUE(clickable->IsVisible() && clickable->IsInteractable()) << button;
    clickable->PerformClick();
  }
  // Buys the product through the confirmation; returns the purchase the listener heard of.
  Purchase Buy(const std::string& productId) {
    // The first step runs with the confirmation open and the second delivers the answer to the
    // click. If the purchase fails, the return value is whatever the listener last heard of, so
    // callers also check the journal or compare transaction ids.
    StoreService::Purchase(productId);
    engine->Step();
    Press(StoreService::kBuyButtonName);
    engine->Step();
    return listener->last;
  }
  // As a new start of the game: a new engine and listener, the same data folder.
  void Restart() {
    // The old engine has to be gone before the new one is built. Assigning directly would
    // construct the new one first and have two alive for a moment, while CreateObject() and the
    // store's static calls take no engine to tell them apart.
    engine.reset();
    engine = std::make_unique<Engine>();
    // The previous listener belonged to the old engine's scene, so the pointer must be replaced
    // before anything uses it again.
    listener = &NewListener();
    journal.Clear();
  }

  test::TempDir tmp;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Journal journal;
  // Declared last because its initialiser creates an object, which needs the engine, and passes on
  // the journal. Members are built in the order they are declared.
  StoreListeningComponent* listener = &NewListener();
};

TEST_F(StoreServiceTest, InitialisationAnswersAfterItsDelayAndNeverInsideTheCall) {
  StoreService::Initialize(kCatalogue, listener);
  EXPECT_TRUE(journal.lines.empty());
  engine->StepSeconds(StoreService::kInitializeSeconds - 0.05);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(StoreService::IsInitialized());
  // The two waits add up to 0.05 seconds past the delay, so the answer must fall inside this
  // second one.
  engine->StepSeconds(0.1);
  EXPECT_EQ(journal.lines, Lines{"initialised"});
  EXPECT_TRUE(StoreService::IsInitialized());
  // The store runs from an object of its own in the scene, which exists once it has been
  // initialised.
  ASSERT_NE(engine->scene().FindObject(StoreService::kServiceObjectName), nullptr);
}

TEST_F(StoreServiceTest, InitialisationFailsWhenTheStoreCannotStartTheDeviceIsOfflineOrNothingIsForSale) {
  struct Case {
    const char* name;
    bool storeFails;
    // Applied after Initialize() has returned, so this row shows that the connection is judged
    // when the answer is due and not when the call is made.
    bool offlineAfterTheCall;
    std::vector<StoreProduct> catalogue;
    std::string expected;
  };
  const Case cases[] = {
      {"store fails", true, false, kCatalogue, "initialisation failed PurchasingUnavailable"},
      {"offline when it answers", false, true, kCatalogue, "initialisation failed NoConnection"},
      {"empty catalogue", false, false, {}, "initialisation failed NoProductsAvailable"},
      {"only products without ids", false, false, {{"", ProductKind::Consumable, "Nameless", "$1"}},
       "initialisation failed NoProductsAvailable"},
  };
  for (const Case& c : cases) {
    // Must come before the device settings below, because a new engine switches the simulated
    // store failure off again.
    Restart();
    Device::SetStoreInitFails(c.storeFails);
    StoreService::Initialize(c.catalogue, listener);
    if (c.offlineAfterTheCall) Device::SetInternetReachable(false);
    engine->StepSeconds(1.0);
    EXPECT_EQ(journal.lines, Lines{c.expected}) << c.name;
    EXPECT_FALSE(StoreService::IsInitialized()) << c.name;
    // The first two rows do list this product, so a failed start hides product data even when the
    // catalogue was good.
    EXPECT_EQ(StoreService::ProductMetadata("gems_small"), StoreProductMetadata{}) << c.name;
  }
}

TEST_F(StoreServiceTest, ProductDataComesFromTheCatalogueOnceInitialised) {
  EXPECT_EQ(StoreService::ProductMetadata("gems_small"), StoreProductMetadata{}) << "not initialised yet";
  std::vector<StoreProduct> catalogue = kCatalogue;
  // Same id with another title and price. The first entry must win, so the lookup below still
  // gives $0.99 and not $9.99.
  catalogue.push_back({"gems_small", ProductKind::Consumable, "Second Pouch", "$9.99"});
  catalogue.push_back({"", ProductKind::Consumable, "Nameless", "$1"});
  StoreService::Initialize(catalogue, listener);
  engine->StepSeconds(1.0);

  EXPECT_EQ(StoreService::ProductMetadata("gems_small"), (StoreProductMetadata{"Pouch of Gems", "$0.99"}));
  EXPECT_EQ(StoreService::ProductMetadata("no_ads"), (StoreProductMetadata{"No Advertisements", "$2.99"}));
  // An unknown id gives the same empty data as a store that isn't initialised, so a caller can't
  // tell the two apart from the result.
  EXPECT_EQ(StoreService::ProductMetadata("gems_large"), StoreProductMetadata{});
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "'gems_small' is listed more than once; the first one is kept"));
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "a product without an id (title 'Nameless') is left out"));
}

TEST_F(StoreServiceTest, PurchasesThatCannotStartFailAtTheNextStep) {
  // While the store is still starting, and after it failed to start.
  StoreService::Initialize(kCatalogue, listener);
  StoreService::Purchase("gems_small");
  EXPECT_TRUE(journal.lines.empty()) << "failures come from the step too";
  // One step is enough to report the failed purchase but too short for the store to finish
  // starting, so no "initialised" line appears.
  engine->Step();
  EXPECT_EQ(journal.lines, Lines{"failed gems_small PurchasingUnavailable"});
  // Set while the store is still starting, and it still counts: the setting is read when the
  // answer is due.
  Device::SetStoreInitFails(true);
  engine->StepSeconds(1.0);
  // Drops the line about the failed start, leaving only what the next purchase causes.
  journal.Clear();
  StoreService::Purchase("no_ads");
  engine->Step();
  EXPECT_EQ(journal.lines, Lines{"failed no_ads PurchasingUnavailable"});
  EXPECT_FALSE(StoreService::IsShowing());
  Device::SetStoreInitFails(false);

  // Initialising again in the same engine is allowed after a failed start, and this time it works.
  Initialise();
  StoreService::Purchase("gems_large");
  StoreService::Purchase("gems_small");
  StoreService::Purchase("no_ads");
  EXPECT_TRUE(journal.lines.empty());
  engine->Step();
  // Both refusals come in one step, in the order of the calls. The purchase in the middle opened
  // the confirmation, so it writes no line, and the one after it is refused because only one can
  // be open at a time.
  EXPECT_EQ(journal.lines, (Lines{"failed gems_large ProductUnavailable", "failed no_ads ExistingPurchasePending"}));
  EXPECT_TRUE(StoreService::IsShowing()) << "the first purchase is still waiting for the player";
}

TEST_F(StoreServiceTest, TheConfirmationsButtonsCompleteCancelOrDeclineThePurchase) {
  struct Case {
    const char* button;
    bool paymentsFail;
    std::string expected;
    std::size_t pendingAfter;
  };
  const Case cases[] = {
      {StoreService::kBuyButtonName, false, "completed gems_small on file", 1},
      {StoreService::kCancelButtonName, false, "failed gems_small UserCancelled", 0},
      {StoreService::kBuyButtonName, true, "failed gems_small PaymentDeclined", 0},
  };
  for (const Case& c : cases) {
    // The round that buys leaves its purchase unconfirmed. Without this removal the later rounds
    // would find it in the file and their count of 0 would be wrong.
    std::filesystem::remove(StoreService::PendingFilePath());
    Restart();
    // Goes after Restart(), since a new engine puts this setting back to working payments.
    Device::SetStorePurchaseFails(c.paymentsFail);
    Initialise();
    StoreService::Purchase("gems_small");
    EXPECT_TRUE(StoreService::IsShowing()) << c.button;
    engine->Step();
    EXPECT_TRUE(journal.lines.empty()) << c.button << ": nothing happens until the player chooses";

    Press(c.button);
    EXPECT_FALSE(StoreService::IsShowing()) << c.button;
    EXPECT_TRUE(journal.lines.empty()) << c.button << ": the answer comes from the step";
    engine->Step();
    EXPECT_EQ(journal.lines, Lines{c.expected}) << c.button;
    EXPECT_EQ(StoreService::PendingPurchases().size(), c.pendingAfter) << c.button;
    // The buttons are gone from the scene altogether, not merely hidden.
    EXPECT_TRUE(engine->scene().FindAllByPath("StoreOverlay/BuyButton").empty()) << c.button;
  }
}

TEST_F(StoreServiceTest, PointerPressesOnTheButtonsChooseAndElsewhereDoNothing) {
  struct Case {
    const char* name;
    Vector2 at;
    Lines expected;
    bool stillShowing;
  };
  const Case cases[] = {
      {"buy", StoreService::kBuyButtonRect.Center(), {"completed gems_small on file"}, false},
      {"cancel", StoreService::kCancelButtonRect.Center(), {"failed gems_small UserCancelled"}, false},
      {"the title", {540, 1200}, {}, true},
  };
  for (const Case& c : cases) {
    Restart();
    // The pending file is kept between rounds, so the cancel round starts with the bought purchase
    // still waiting. Its single expected line relies on the redelivery falling within
    // Initialise(), which clears the journal at its end.
    Initialise();
    StoreService::Purchase("gems_small");
    engine->Step();
    // Press and release are queued for separate steps at the same point, which together make one
    // click. The result is read after the step that handles the release.
    Input::QueuePointer(true, c.at);
    engine->Step();
    Input::QueuePointer(false, c.at);
    engine->Step();
    EXPECT_EQ(journal.lines, c.expected) << c.name;
    EXPECT_EQ(StoreService::IsShowing(), c.stillShowing) << c.name;
  }
}

TEST_F(StoreServiceTest, ACompletedPurchaseStaysPendingUntilConfirmedAndComesAgainAtTheNextStart) {
  Initialise();
  const Purchase first = Buy("gems_small");
  const Purchase second = Buy("no_ads");
  EXPECT_EQ(journal.lines, (Lines{"completed gems_small on file", "completed no_ads on file"}));
  EXPECT_FALSE(first.transactionId.empty());
  EXPECT_NE(first.transactionId, second.transactionId);
  EXPECT_EQ(StoreService::PendingPurchases(), (std::vector<Purchase>{first, second}));

  // Confirms the later purchase first, to show that the entry is picked by its transaction id and
  // not by its place in the list.
  StoreService::ConfirmPurchase(second.transactionId);
  EXPECT_EQ(StoreService::PendingPurchases(), std::vector<Purchase>{first});
  // An id that isn't pending only causes a warning, and the list stays as it was.
  StoreService::ConfirmPurchase("T0-unknown");
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "confirmed transaction 'T0-unknown' is not pending"));
  EXPECT_EQ(StoreService::PendingPurchases(), std::vector<Purchase>{first});

  // The game stopped before it confirmed the first: the next start delivers it again, after initialising.
  Restart();
  // Calls the store directly, because Initialise() clears the journal and would throw away the
  // very lines checked here.
  StoreService::Initialize(kCatalogue, listener);
  engine->StepSeconds(1.0);
  EXPECT_EQ(journal.lines, (Lines{"initialised", "completed gems_small on file"}));
  EXPECT_EQ(listener->last, first) << "the same transaction";

  StoreService::ConfirmPurchase(first.transactionId);
  Restart();
  StoreService::Initialize(kCatalogue, listener);
  engine->StepSeconds(1.0);
  EXPECT_EQ(journal.lines, Lines{"initialised"});
  EXPECT_TRUE(StoreService::PendingPurchases().empty());
}

TEST_F(StoreServiceTest, TransactionIdsStayUniqueWhenAReplayedRunBuysAgain) {
  // The same moment and the same purchases give the same ids, except where one is still pending.
  Initialise();
  const Purchase first = Buy("gems_small");
  Restart();
  Initialise();
  journal.Clear();
  engine->Step();  // the redelivery of the first
  const Purchase again = Buy("gems_small");
  // Had this purchase failed, Buy() would return the redelivered first one and the ids would be
  // equal, so this line catches that too.
  EXPECT_NE(again.transactionId, first.transactionId);
  // Two entries for the same product may wait side by side, since each transaction counts
  // separately.
  EXPECT_EQ(StoreService::PendingPurchases().size(), 2u);
}

TEST_F(StoreServiceTest, ABrokenPendingFileIsSetAsideWithAWarningAndItsGoodPurchasesKept) {
  struct Case {
    const char* name;
    std::string content;
    // Part of the expected warning. Entries are counted from one, so the second element of the
    // list is "purchase 2".
    std::string problem;
    Lines delivered;
  };
  const Case cases[] = {
      {"not json", "{\"purchases\": [", "it is not valid JSON", {"initialised"}},
      {"not an object", "[1, 2]", "it is not an object with a list \"purchases\"", {"initialised"}},
      {"one bad entry",
       R"({"purchases": [{"productId": "gems_small", "transactionId": "T7-aa"}, {"productId": 3}]})",
       "purchase 2 lacks a productId or a transactionId", {"initialised", "completed gems_small on file"}},
      {"a repeated transaction",
       R"({"purchases": [{"productId": "no_ads", "transactionId": "T1-bb"},
                          {"productId": "no_ads", "transactionId": "T1-bb"}]})",
       "transaction 'T1-bb' is listed more than once", {"initialised", "completed no_ads on file"}},
  };
  for (const Case& c : cases) {
    // Clears the whole folder, including the copy set aside in the previous round, so the check on
    // the ".broken" file can't pass on old content.
    std::filesystem::remove_all(tmp / "user");
    test::WriteFile(StoreService::PendingFilePath(), c.content);
    Restart();
    StoreService::Initialize(kCatalogue, listener);
    engine->StepSeconds(1.0);
    EXPECT_EQ(journal.lines, c.delivered) << c.name;
    EXPECT_TRUE(test::LogMentions(LogLevel::Warning, c.problem)) << c.name;
    // The copy holds the entire original text, including entries that were good and have been
    // kept.
    EXPECT_EQ(test::ReadFile(StoreService::PendingFilePath() + ".broken"), c.content) << c.name << ": kept aside";

    // The store goes on working with the file it rewrote.
    journal.Clear();
    Buy("gems_small");
    EXPECT_EQ(journal.lines, Lines{"completed gems_small on file"}) << c.name;
    // The numbers match because "initialised" takes up one line and the new purchase one entry.
    // With one good entry in the file there are 2 lines, and 1 kept plus 1 bought makes 2 pending.
    EXPECT_EQ(StoreService::PendingPurchases().size(), c.delivered.size()) << c.name;
  }
}

TEST_F(StoreServiceTest, APendingFileThatCannotBeReadIsNeverWrittenOver) {
  // A folder where the file should be: it cannot be read, so nothing may replace it.
  std::filesystem::create_directories(StoreService::PendingFilePath());
  // This file shows whether the folder was replaced or emptied, and it is read again at the end.
  test::WriteFile(StoreService::PendingFilePath() + "/keep", "the player's");
  Initialise();
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "Cannot read the store's pending purchases"));
  Buy("gems_small");
  // Delivery doesn't depend on saving: the player's purchase still reaches the game, but it is not
  // on record for a later start.
  EXPECT_EQ(journal.lines, Lines{"completed gems_small NOT on file"}) << "the purchase still comes, once";
  EXPECT_TRUE(test::LogMentions(LogLevel::Error, "could not be kept pending"));
  EXPECT_EQ(test::ReadFile(StoreService::PendingFilePath() + "/keep"), "the player's");
}

TEST_F(StoreServiceTest, ANewEngineClosesTheConfirmationAndRestoresAWorkingStore) {
  Initialise();
  Device::SetStoreInitFails(true);
  Device::SetStorePurchaseFails(true);
  // Leaves the confirmation open, so the restart has something to close.
  StoreService::Purchase("gems_small");
  Restart();
  EXPECT_FALSE(StoreService::IsShowing());
  EXPECT_FALSE(StoreService::IsInitialized());
  EXPECT_FALSE(Device::StoreInitFails());
  EXPECT_FALSE(Device::StorePurchaseFails());
  // Longer than the initialising delay, and Initialize() isn't called on this engine, so any
  // answer still waiting from the old one would have come by now.
  engine->StepSeconds(1.0);
  EXPECT_TRUE(journal.lines.empty()) << "nothing of the old engine's store comes";
}

TEST_F(StoreServiceTest, AListenerOnItsWayOutIsNotCalled) {
  Initialise();
  StoreService::Purchase("gems_small");
  engine->Step();
  Press(StoreService::kCancelButtonName);
  // The answer to the click is already due but not yet delivered. Destroying takes effect at the
  // end of a frame, so during the first step the listener still exists but is on its way out, and
  // in the second it is gone.
  Destroy(*listener);
  engine->Step();
  engine->Step();
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(StoreServiceTest, TheConfirmationCoversTheGameWithItsButtonsAndPriceOnlyWhileOpen) {
  Offscreen offscreen;
  if (const std::string error = offscreen.Open(); !error.empty()) GTEST_SKIP() << "no headless renderer: " << error;
  RenderDevice& device = offscreen.device();
  // Clears to pure green, so how much of the game shows through the overlay can be read from the
  // green channel. The flush comes before the pixels are read, so that the drawing has been
  // carried out.
  const auto draw = [&] {
    device.Clear(Color::Hex(0x00FF00));
    StoreService::Draw(device);
    device.Flush();
  };
  const auto at = [&](float x, float y) { return offscreen.ReadPixel(static_cast<int>(x), static_cast<int>(y)); };

  constexpr Pixel kGreen{0, 255, 0, 255};
  draw();
  EXPECT_EQ(offscreen.ReadPixel(20, 20), kGreen) << "nothing is drawn without a purchase";

  Initialise();
  StoreService::Purchase("gems_small");
  draw();
  const Pixel corner = offscreen.ReadPixel(20, 20);
  // The two bounds together describe a see-through cover: the green falls from 255 to below 80 but
  // doesn't reach 0, as it would under a solid one.
  EXPECT_LT(corner.g, 80) << "the game is dimmed";
  EXPECT_GT(corner.g, 0) << "but still faintly there";

  const Rect buy = StoreService::kBuyButtonRect;
  // Two pixels in from the left edge at half the height, which hits the ring well away from the
  // corners.
  const Pixel ring = at(buy.x + 2, buy.y + buy.height * 0.5f);
  // A sum above 600 means an average above 200 for each channel, so the pixel must be nearly
  // white.
  EXPECT_GT(ring.r + ring.g + ring.b, 600) << "the buy button's light ring";
  const Pixel face = at(buy.x + 30, buy.y + 30);
  EXPECT_GT(face.g, face.r + 40) << "the buy button's green face";

  // The price is drawn large in gold across the middle of the panel.
  int goldPixels = 0;
  // Looks at every third pixel both ways, which makes 40 rows of 160, or 6400 samples. More than
  // 100 of them must be gold, so the exact shape of the digits doesn't matter.
  for (int y = 960; y < 1080; y += 3) {
    for (int x = 300; x < 780; x += 3) {
      const Pixel p = at(static_cast<float>(x), static_cast<float>(y));
      // Strong red and green with little blue. The dimmed green background fails on red, and white
      // text fails on blue.
      if (p.r > 200 && p.g > 140 && p.b < 120) ++goldPixels;
    }
  }
  EXPECT_GT(goldPixels, 100);
}

}  // namespace
}  // namespace hb
