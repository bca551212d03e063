#pragma once
// A local stand-in for the phone's in-app purchase store, with the store's calls and callbacks.
//
// The game gives its catalogue at Initialize; kInitializeSeconds of real time later the listener hears
// OnInitialized, or OnInitializeFailed when the device's store cannot start (Device::SetStoreInitFails) or the
// device is offline at that moment. A purchase puts up a full-screen confirmation with the product's title and
// price: Buy completes it (unless the device declines payments, Device::SetStorePurchaseFails), Cancel fails it.
//
// A completed purchase is written to kPendingFileName in the player's data folder before the listener hears
// of it, and stays there until the game confirms it (ConfirmPurchase, once it has credited and saved it).
// Every purchase still there at the next Initialize is delivered again after OnInitialized, with its
// transaction id, so a purchase the game never saved is not lost. A broken pending file is kept aside as
// "<name>.broken" with a warning.
//
// Every callback comes on the main thread from the service's per-frame step, never inside the call that
// caused it. The step runs by itself: the first call makes a scene object "StoreService" in the running engine
// whose per-frame update is Step(). The confirmation is a scene object "StoreOverlay" with children "BuyButton"
// and "CancelButton", both Clickable; a pointer press on either button's place does the same. The frontends
// draw it with Draw() after everything else.
//
// A listener that is also an engine object (a component) is not called once it has been destroyed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace hb {

class RenderDevice;

enum class ProductKind { Consumable, NonConsumable };

struct StoreProduct {
  std::string id;
  ProductKind kind = ProductKind::Consumable;
  std::string title;
  std::string priceText;
};

// What the store shows of a product.
struct StoreProductMetadata {
  std::string title;
  std::string priceText;
  bool operator==(const StoreProductMetadata&) const = default;
};

struct Purchase {
  std::string productId;
  std::string transactionId;
  bool operator==(const Purchase&) const = default;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, NoConnection };
enum class PurchaseFailure { PurchasingUnavailable, ProductUnavailable, ExistingPurchasePending, UserCancelled,
                             PaymentDeclined };

std::string_view ToString(ProductKind kind);
std::string_view ToString(StoreInitFailure reason);
std::string_view ToString(PurchaseFailure reason);

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason, const std::string& message) = 0;
  virtual void OnPurchaseCompleted(const Purchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason, const std::string& message) = 0;
};

class StoreService {
 public:
  static constexpr double kInitializeSeconds = 0.5;
  static constexpr const char* kPendingFileName = "pending_purchases.json";
  static constexpr const char* kServiceObjectName = "StoreService";
  static constexpr const char* kOverlayName = "StoreOverlay";
  static constexpr const char* kBuyButtonName = "BuyButton";
  static constexpr const char* kCancelButtonName = "CancelButton";
  // The confirmation's buttons, in reference pixels (origin bottom-left), full-width and finger-sized.
  static constexpr Rect kBuyButtonRect{150.0f, 690.0f, 780.0f, 170.0f};
  static constexpr Rect kCancelButtonRect{150.0f, 480.0f, 780.0f, 170.0f};

  // Products with an empty id, and every product after the first with the same id, are left out with a
  // warning; a catalogue left empty fails with NoProductsAvailable. A second call starts over with the new
  // catalogue and listener (an answer still due to the first is dropped).
  static void Initialize(std::vector<StoreProduct> catalogue, StoreListener* listener);
  static bool IsInitialized();
  // Title and price of a product of the catalogue; empty while not initialised or for an unknown id.
  static StoreProductMetadata ProductMetadata(std::string_view productId);
  // Opens the confirmation for the product. Fails (at the next step) while not initialised, for an unknown
  // product, and while another purchase is open.
  static void Purchase(std::string productId);
  // The game has credited and saved the purchase: it leaves the pending file. An unknown id is a warning.
  static void ConfirmPurchase(std::string_view transactionId);
  // What the pending file holds, oldest first.
  static std::vector<hb::Purchase> PendingPurchases();
  // Where the pending file is: kPendingFileName in Paths::UserDataDir().
  static std::string PendingFilePath();

  // The confirmation is up.
  static bool IsShowing();
  // The player presses Buy or Cancel on the confirmation; nothing while none is up.
  static void PressBuy();
  static void PressCancel();

  // Delivers every callback that is due and reads pointer presses on the confirmation. The service's object
  // calls it every frame.
  static void Step();
  // The confirmation over everything else; nothing while none is up.
  static void Draw(RenderDevice& device);

  // Forgets everything in memory: not initialised, no catalogue or listener, pending callbacks dropped, the
  // confirmation closed. The pending file stays: it is the player's.
  static void Reset();
};

}  // namespace hb
