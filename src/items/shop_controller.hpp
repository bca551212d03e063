#pragma once
// The shop's rules: the two chests' free-opening timers (one hour for the small chest, six for the big one,
// counted on the wall clock from the last free opening) and the purchases of coin packs from the store.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/store_service.hpp"

namespace hb {

class PremiumShopItemSO;
class ShopControllerDatabaseLinking;

// Also the store's listener.
class ShopController : public Component, public StoreListener {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Seconds = std::chrono::seconds;

  static constexpr const char* removeAdsProductIdString = "com.quillbrook.removead";
  static constexpr Seconds smallTreasureDelay{60 * 60};
  static constexpr Seconds bigTreasureDelay{6 * 60 * 60};

  // Scene data: the coin packs on sale, in display order, and every product of the store with its title and price.
  std::vector<const PremiumShopItemSO*> premiumShopGoldPurchaseItems;
  std::vector<StoreProduct> storeCatalogue;

  TimePoint SmallTreasureAvailableAt{};
  TimePoint BigTreasureAvailableAt{};

  static ShopController* Instance() { return instance_; }

  // The time left until the chest ("SmallTreasure" or "BigTreasure") opens for free; zero or less: now. After the
  // wall clock was set back, never more than the chest's delay. Another name throws "not implemented".
  Seconds GetChestAvailableAtTime(const std::string& chest) const;
  // After a free opening: that chest's time moves on by its delay from now; both times are saved.
  void ChestOpened(const std::string& chest);
  void SmallChestOpened();
  void BigTreasureOpened();
  // From the save: each time as text; an absent or unreadable one means "open for free now".
  void SetChestsAvailableAtTimes(const std::optional<std::string>& smallTreasureAvailableAt,
                                 const std::optional<std::string>& bigTreasureAvailableAt);
  // Starts buying a product; the outcome comes later from the store. Without the internet, or while the store is
  // not ready, the no-connection notice shows instead.
  static void PurchaseItem(const std::string& productId);
  static StoreProductMetadata GetItemMetadata(const std::string& productId);
  static bool CheckPurchaseID(const std::vector<const PremiumShopItemSO*>& releventItems, const std::string& id);
  void ProcessCoinPurchase(const std::string& id);
  void ProcessAdsRemovalPurchase();
  bool StoreReady() const { return storeReady_; }

  // The store's reports.
  void OnInitialized() override;
  void OnInitializeFailed(StoreInitFailure reason, const std::string& message) override;
  void OnPurchaseCompleted(const Purchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason, const std::string& message) override;

  // The times as the save keeps them: local date and time with the UTC offset, to the second.
  static std::string TimeText(TimePoint time);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"ShopController", &ResetStatics};

 private:
  void SaveTimes();
  ShopControllerDatabaseLinking* Link();
  static std::string TitleOf(const std::string& productId);
  bool storeReady_ = false;
  static TimePoint Now();

  Ref<ShopControllerDatabaseLinking> databaseLinking;
  inline static ShopController* instance_ = nullptr;
};

}  // namespace hb
