/*
 * Plays the part of an app store inside the engine: it keeps a catalogue, shows a confirmation
 * sheet and reports results to a listener. Initialize, Purchase and the two button presses change
 * one shared StoreState and queue their answers; Step, called from a driver component's Update,
 * delivers those that are due. Purchase opens the sheet only after an initialization has
 * succeeded. A paid purchase is written to a pending file before it is announced and stays there
 * until ConfirmPurchase removes it, so a later Initialize delivers it again.
 */
#include "platform/store_service.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "platform/clickable.hpp"
#include "platform/component.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/paths.hpp"
#include "platform/quoted_text.hpp"
#include "platform/renderer.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"
#include "platform/wall_clock.hpp"

namespace hb {
namespace {

using Json = nlohmann::json;

// Two times closer than this count as the same instant (sums of frame lengths carry rounding).
constexpr double kTimeEpsilon = 1e-9;

// The listener, and the engine object it is (if it is one), so a listener that is gone or going is not called.
class HeldStoreListener {
 public:
  HeldStoreListener() = default;
  explicit HeldStoreListener(StoreListener* listener)
      : listener_(listener), object_(dynamic_cast<const Object*>(listener)) {}

  // A listener that is not an engine object cannot be tracked and is returned as it is, so its
  // owner must keep it alive while callbacks are queued.
  StoreListener* Get() const {
    // A pointer was stored but the reference now tests false, so the object is gone. This must
    // precede the cast below, which would read the dead object.
    if (object_.Raw() && !object_) return nullptr;
    const auto* component = dynamic_cast<const Component*>(listener_);
    return component && component->IsDestroying() ? nullptr : listener_;
  }

 private:
  StoreListener* listener_ = nullptr;
  Ref<const Object> object_;
};

// The name serves only the log line written when the delivery throws. It is a bare pointer, so it
// has to outlive the queue, as a string literal does.
struct Callback {
  const char* name = "";
  std::function<void()> deliver;
};

// The confirmation that is up.
struct OpenPurchase {
  // A copy, so that a new Initialize replacing the catalogue does not pull the product out from
  // under the open sheet.
  StoreProduct product;
  int64_t openedFrame = 0;
  Ref<GameObject> overlay;
};

struct StoreState {
  bool initialized = false;
  // Counts the calls to Initialize, so the answer to an earlier one is dropped.
  uint64_t initialization = 0;
  std::vector<StoreProduct> catalogue;
  HeldStoreListener listener;
  // Callbacks by the real time they fall due; those due at the same time keep the order they were queued in.
  std::multimap<double, Callback> pending;
  std::optional<OpenPurchase> open;
  // Starts at 0 again in each run and after Reset, so the count alone does not make an id unique.
  uint64_t transactions = 0;
  Ref<GameObject> serviceObject;
};

StoreState& State() {
  static StoreState state;
  return state;
}

double Now() { return Time::realtimeSinceStartup(); }

class StoreServiceDriver final : public Component {
 public:
  void Update() override { StoreService::Step(); }
};

// Buy or Cancel on the confirmation.
class StoreButton final : public Clickable {
 public:
  explicit StoreButton(bool buys) : buys_(buys) {}
  // Ends in the same calls as HandlePointer. If both react to one press, the second finds the
  // purchase closed and does nothing.
  void PerformClick() override { buys_ ? StoreService::PressBuy() : StoreService::PressCancel(); }

 private:
  bool buys_;
};

// The object whose update steps the service, in the running engine's scene (not in an older engine's).
void EnsureDriver() {
  StoreState& s = State();
  // With no engine there is no scene to hold the driver. Queued callbacks simply wait, and the
  // next call to Queue tries again.
  if (!Engine::Exists()) return;
  Scene& scene = Engine::Current().scene();
  const GameObject* driver = s.serviceObject.Get();
  if (driver && !driver->IsDestroying() && &driver->scene() == &scene) return;
  GameObject& object = scene.CreateObject(StoreService::kServiceObjectName);
  object.AddComponent<StoreServiceDriver>();
  s.serviceObject = &object;
}

// Even a delay of 0 goes through the queue, so the listener is called from Step and not from
// inside its own call to Purchase.
void Queue(double delaySeconds, const char* name, std::function<void()> deliver) {
  State().pending.emplace(Now() + delaySeconds, Callback{name, std::move(deliver)});
  EnsureDriver();
}

void QueueFailure(std::string productId, PurchaseFailure reason, std::string message) {
  Queue(0.0, "OnPurchaseFailed",
        [listener = State().listener, productId = std::move(productId), reason, message = std::move(message)] {
          if (StoreListener* l = listener.Get()) l->OnPurchaseFailed(productId, reason, message);
        });
}

// When the listener has gone by delivery time nothing is called, and a purchase already on file
// stays pending for the next Initialize.
void QueueCompletion(Purchase purchase) {
  Queue(0.0, "OnPurchaseCompleted", [listener = State().listener, purchase = std::move(purchase)] {
    if (StoreListener* l = listener.Get()) l->OnPurchaseCompleted(purchase);
  });
}

// The result points into the catalogue vector and is valid only until Initialize or Reset replaces
// it.
const StoreProduct* FindProduct(std::string_view id) {
  const StoreState& s = State();
  const auto it = std::find_if(s.catalogue.begin(), s.catalogue.end(),
                               [&](const StoreProduct& product) { return product.id == id; });
  return it == s.catalogue.end() ? nullptr : &*it;
}

// The products the store can sell: each with an id, once.
std::vector<StoreProduct> CheckedCatalogue(std::vector<StoreProduct> given) {
  std::vector<StoreProduct> kept;
  std::set<std::string, std::less<>> ids;
  for (StoreProduct& product : given) {
    if (product.id.empty()) {
      Debug::LogWarning("Store catalogue: a product without an id (title " + QuoteInput(product.title) +
                        ") is left out.");
      continue;
    }
    // The insert both tests and records the id, copying it before the product is moved away below.
    // Ids a, b, a leave a and b, in the given order.
    if (!ids.insert(product.id).second) {
      Debug::LogWarning("Store catalogue: product " + QuoteInput(product.id) +
                        " is listed more than once; the first one is kept.");
      continue;
    }
    kept.push_back(std::move(product));
  }
  return kept;
}

// ---- The pending file ----

struct PendingFile {
  std::vector<Purchase> purchases;
  // False when the file is there but could not be read or moved aside: writing would replace the only copy.
  bool writable = true;
};

// The purchases a pending file lists, and what is wrong with it (empty when nothing is). The entries that are
// fine are kept even when others are not.
std::vector<Purchase> ParsePending(const std::string& text, std::string* problem) {
  // With exceptions off, a syntax error comes back as a discarded value, which the next test
  // catches.
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *problem = "it is not valid JSON";
    return {};
  }
  // The order matters: operator[] on a const Json must not be used with a key that is absent, so
  // contains comes first.
  if (!doc.is_object() || !doc.contains("purchases") || !doc["purchases"].is_array()) {
    *problem = "it is not an object with a list \"purchases\"";
    return {};
  }
  std::vector<Purchase> purchases;
  std::set<std::string, std::less<>> ids;
  std::size_t index = 0;
  for (const Json& entry : doc["purchases"]) {
    // Raised before the checks, so messages count entries from 1 and include the bad ones.
    ++index;
    // A missing key, a value that is not a string and an empty string all count as lacking the
    // field.
    const auto field = [&](const char* key) -> std::optional<std::string> {
      if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) return std::nullopt;
      std::string value = entry[key].get<std::string>();
      if (value.empty()) return std::nullopt;
      return value;
    };
    std::optional<std::string> productId = field("productId");
    std::optional<std::string> transactionId = field("transactionId");
    std::string wrong;
    if (!productId || !transactionId) {
      wrong = "purchase " + std::to_string(index) + " lacks a productId or a transactionId";
    } else if (!ids.insert(*transactionId).second) {
      wrong = "transaction " + QuoteInput(*transactionId) + " is listed more than once";
    } else {
      purchases.push_back({std::move(*productId), std::move(*transactionId)});
      continue;
    }
    // Faults are collected in one text, separated by "; ", so that a single warning can name them
    // all.
    if (!problem->empty()) *problem += "; ";
    *problem += wrong;
  }
  return purchases;
}

bool WritePending(const std::vector<Purchase>& purchases, std::string* error) {
  // Made an array from the start so that an empty list is written as [] and not null, which
  // ParsePending would refuse.
  Json list = Json::array();
  for (const Purchase& purchase : purchases) {
    // Braced pairs whose first item is a string become a JSON object, here and for the document
    // below.
    list.push_back({{"productId", purchase.productId}, {"transactionId", purchase.transactionId}});
  }
  const Json doc{{"purchases", std::move(list)}};
  return WriteFileAtomic(StoreService::PendingFilePath(), doc.dump(2) + "\n", error);
}

// More than a plain read: a broken file is moved aside and its good entries written back, so even
// a query such as PendingPurchases can change the disk.
PendingFile ReadPending() {
  PendingFile file;
  const std::string path = StoreService::PendingFilePath();
  std::error_code ec;
  // Only a definite "not there" ends here. If the check itself failed, the read below is tried and
  // reports its own error.
  if (!std::filesystem::exists(path, ec) && !ec) return file;  // nothing was ever left pending
  std::string error;
  const std::optional<std::string> text = ReadTextFile(path, &error);
  if (!text) {
    file.writable = false;
    Debug::LogWarning("Cannot read the store's pending purchases (" + error + "); none are delivered again.");
    return file;
  }
  std::string problem;
  file.purchases = ParsePending(*text, &problem);
  if (problem.empty()) return file;

  const std::string movedTo = MoveAside(path, "broken", &error);
  if (movedTo.empty()) {
    file.writable = false;
    Debug::LogWarning("Store pending purchases file '" + path + "' is broken (" + problem +
                      ") and could not be moved aside (" + error + "); leaving it as it is.");
    return file;
  }
  Debug::LogWarning("Store pending purchases file '" + path + "' is broken (" + problem + "); moved it to '" +
                    movedTo + "' and keeping its " + std::to_string(file.purchases.size()) + " good purchases.");
  // The move took the file from its usual place, so the good entries must be written back there or
  // the next run would not see them. With none left, no file is needed.
  if (!file.purchases.empty() && !WritePending(file.purchases, &error)) {
    Debug::LogWarning("Store pending purchases not rewritten: " + error);
  }
  return file;
}

// A transaction id no pending purchase has: "T", a count, and eight hex digits mixed from the wall clock's
// second and the count (the same in a replayed headless run, different from one day to the next).
std::string NewTransactionId(const std::vector<Purchase>& pending) {
  StoreState& s = State();
  for (;;) {
    // Raised on every pass, so an id that is taken is followed by a different one and the loop
    // moves on.
    const uint64_t count = ++s.transactions;
    const auto second = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch());
    // The arithmetic is unsigned on purpose: the products overflow 64 bits, and only unsigned
    // overflow is defined to wrap.
    uint64_t mix = static_cast<uint64_t>(second.count()) ^ (count * 0x9E3779B97F4A7C15ull);
    mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9ull;
    mix = (mix ^ (mix >> 27)) * 0x94D049BB133111EBull;
    mix ^= mix >> 31;
    // Eight digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(mix & 0xFFFFFFFFu));
    std::string id = "T" + std::to_string(count) + "-" + hex;
    // Compared with pending purchases only, since confirmed ids are not kept anywhere.
    const bool taken = std::any_of(pending.begin(), pending.end(),
                                   [&](const Purchase& purchase) { return purchase.transactionId == id; });
    if (!taken) return id;
  }
}

// ---- The confirmation ----

void CloseOverlay() {
  StoreState& s = State();
  if (!s.open) return;
  // The scene may have destroyed the overlay already; the purchase is closed below in either case.
  if (GameObject* overlay = s.open->overlay.Get(); overlay && !overlay->IsDestroying()) {
    overlay->scene().Destroy(*overlay);
  }
  s.open.reset();
}

void OpenOverlay(const StoreProduct& product) {
  StoreState& s = State();
  OpenPurchase& open = s.open.emplace();
  open.product = product;
  open.openedFrame = Time::frameCount();
  // Without an engine the purchase is still open, so IsShowing, PressBuy and PressCancel work;
  // only the scene objects are missing.
  if (!Engine::Exists()) return;
  Scene& scene = Engine::Current().scene();
  GameObject& overlay = scene.CreateObject(StoreService::kOverlayName);
  scene.CreateObject(StoreService::kBuyButtonName, &overlay.transform()).AddComponent<StoreButton>(true);
  scene.CreateObject(StoreService::kCancelButtonName, &overlay.transform()).AddComponent<StoreButton>(false);
  open.overlay = &overlay;
}

// Pointer presses on the buttons, from the frame after the confirmation opened (the press that asked for the
// purchase is not one on the confirmation).
void HandlePointer() {
  const StoreState& s = State();
  // A sheet opened on frame 120 takes presses from frame 121 on.
  if (!s.open || Time::frameCount() <= s.open->openedFrame || !Input::GetPointerDown()) return;
  const Vector2 at = Input::pointerPosition();
  if (StoreService::kBuyButtonRect.Contains(at)) {
    StoreService::PressBuy();
  } else if (StoreService::kCancelButtonRect.Contains(at)) {
    StoreService::PressCancel();
  }
}

void DrawButton(RenderDevice& device, Rect rect, Color face, std::string_view label) {
  constexpr float kRing = 6.0f;
  device.FillRect(rect, Color::Hex(0xE8EAF0));
  // The border is what remains of the first fill: the face is inset by 6 on each side, hence 12
  // less in width and height.
  device.FillRect({rect.x + kRing, rect.y + kRing, rect.width - 2 * kRing, rect.height - 2 * kRing}, face);
  device.DrawText(label, rect.Center(), 76.0f, Color::White());
}

// One line of text at `sizePx`, smaller when it would not fit `width`.
void DrawFitted(RenderDevice& device, std::string_view text, Vector2 at, float sizePx, float width, Color color) {
  const float measured = device.MeasureText(text, sizePx).x;
  // Shrinks in proportion: text measuring 975 at size 92 in a width of 780 is drawn at 73.6. The
  // floor of 32 keeps it legible, so very long text can still exceed the width.
  if (measured > width) sizePx = std::max(sizePx * width / measured, 32.0f);
  device.DrawText(text, at, sizePx, color);
}

}  // namespace

std::string_view ToString(ProductKind kind) {
  switch (kind) {
    case ProductKind::Consumable: return "Consumable";
    case ProductKind::NonConsumable: return "NonConsumable";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Unknown";
}

std::string_view ToString(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::NoConnection: return "NoConnection";
  }
  return "Unknown";
}

std::string_view ToString(PurchaseFailure reason) {
  switch (reason) {
    case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailure::UserCancelled: return "UserCancelled";
    case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
  }
  return "Unknown";
}

// Returns before the outcome is known. The store counts as not initialised from here until the
// queued answer succeeds, even if it was ready before.
void StoreService::Initialize(std::vector<StoreProduct> catalogue, StoreListener* listener) {
  StoreState& s = State();
  s.initialized = false;
  s.catalogue = CheckedCatalogue(std::move(catalogue));
  s.listener = HeldStoreListener(listener);
  // Two calls in a row take the numbers 1 and 2; when the first answer falls due it finds 2 in the
  // state and returns.
  Queue(kInitializeSeconds, "OnInitialized", [initialization = ++s.initialization] {
    StoreState& state = State();
    if (initialization != state.initialization) return;
    // May be null if the listener has gone. The store still becomes ready then, only nobody is
    // told.
    StoreListener* l = state.listener.Get();
    const auto fail = [&](StoreInitFailure reason, const std::string& message) {
      if (l) l->OnInitializeFailed(reason, message);
    };
    if (state.catalogue.empty()) return fail(StoreInitFailure::NoProductsAvailable, "the catalogue is empty");
    if (Device::StoreInitFails()) return fail(StoreInitFailure::PurchasingUnavailable, "the store could not start");
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
      return fail(StoreInitFailure::NoConnection, "no internet connection");
    }
    state.initialized = true;
    // What an earlier run bought but never confirmed comes again, after the store is ready.
    for (hb::Purchase& purchase : ReadPending().purchases) QueueCompletion(std::move(purchase));
    // Runs ahead of the completions queued above: Step has already taken out its due callbacks, so
    // new ones wait for its next call.
    if (l) l->OnInitialized();
  });
}

bool StoreService::IsInitialized() { return State().initialized; }

StoreProductMetadata StoreService::ProductMetadata(std::string_view productId) {
  const StoreProduct* product = State().initialized ? FindProduct(productId) : nullptr;
  if (!product) return {};
  return {product->title, product->priceText};
}

// Returns no result: each refusal is queued as a failure, and an accepted request is answered only
// once PressBuy or PressCancel closes the sheet.
void StoreService::Purchase(std::string productId) {
  const StoreState& s = State();
  if (!s.initialized) {
    return QueueFailure(std::move(productId), PurchaseFailure::PurchasingUnavailable, "the store is not initialised");
  }
  const StoreProduct* product = FindProduct(productId);
  if (!product) {
    // The id is copied, not moved, because the message argument reads it too and the order in
    // which arguments are evaluated is not fixed.
    QueueFailure(productId, PurchaseFailure::ProductUnavailable, QuoteInput(productId) + " is not in the catalogue");
    return;
  }
  if (s.open) {
    QueueFailure(std::move(productId), PurchaseFailure::ExistingPurchasePending,
                 "another purchase is waiting for the player");
    return;
  }
  OpenOverlay(*product);
  EnsureDriver();
}

// Works from the file, not from memory, so a purchase left by an earlier run can be confirmed as
// well.
void StoreService::ConfirmPurchase(std::string_view transactionId) {
  PendingFile file = ReadPending();
  const auto it = std::find_if(file.purchases.begin(), file.purchases.end(),
                               [&](const hb::Purchase& purchase) { return purchase.transactionId == transactionId; });
  if (it == file.purchases.end()) {
    Debug::LogWarning("Store: confirmed transaction " + QuoteInput(transactionId) + " is not pending.");
    return;
  }
  // An unreadable file lists no purchases and has already ended above; this case is a broken file
  // that could not be moved aside but still listed the transaction.
  if (!file.writable) {
    Debug::LogWarning("Store: transaction " + QuoteInput(transactionId) +
                      " stays pending: its file could not be read.");
    return;
  }
  file.purchases.erase(it);
  std::string error;
  if (!WritePending(file.purchases, &error)) {
    Debug::LogWarning("Store: transaction " + QuoteInput(transactionId) + " stays pending: " + error);
  }
}

std::vector<Purchase> StoreService::PendingPurchases() { return ReadPending().purchases; }

std::string StoreService::PendingFilePath() {
  return (std::filesystem::path(Paths::UserDataDir()) / kPendingFileName).string();
}

bool StoreService::IsShowing() { return State().open.has_value(); }

// Closes the sheet, then settles the payment, then records the purchase, and queues the
// announcement last.
void StoreService::PressBuy() {
  StoreState& s = State();
  if (!s.open) return;
  // Copied out first, because CloseOverlay destroys the open purchase that holds it.
  const std::string productId = s.open->product.id;
  CloseOverlay();
  if (Device::StorePurchaseFails()) {
    return QueueFailure(productId, PurchaseFailure::PaymentDeclined, "the payment was declined");
  }
  // On file before the game hears of it: a crash before the game saves does not lose what was paid for.
  PendingFile file = ReadPending();
  hb::Purchase purchase{productId, NewTransactionId(file.purchases)};
  file.purchases.push_back(purchase);
  // This text is used only when the file is not writable: WritePending is then skipped and cannot
  // put its own error here.
  std::string error = "its file could not be read";
  if (!file.writable || !WritePending(file.purchases, &error)) {
    Debug::LogError("Store: purchase " + purchase.transactionId + " of " + QuoteInput(productId) +
                    " could not be kept pending (" + error + "); it is delivered only once.");
  }
  // Queued even when the record could not be written, so a paid purchase is still announced in
  // this run.
  QueueCompletion(std::move(purchase));
}

void StoreService::PressCancel() {
  StoreState& s = State();
  if (!s.open) return;
  const std::string productId = s.open->product.id;
  CloseOverlay();
  QueueFailure(productId, PurchaseFailure::UserCancelled, "the player cancelled the purchase");
}

void StoreService::Step() {
  StoreState& s = State();
  // Comes before the due callbacks are gathered, so the answer to a press, queued with no delay,
  // goes out in this same step.
  HandlePointer();
  // What is due now, in the order it fell due; callbacks queued by these wait for the next step.
  const auto end = s.pending.upper_bound(Now() + kTimeEpsilon);
  std::vector<Callback> due;
  // Moved out of the queue before any of them runs, so a callback may call Purchase, Initialize or
  // even Reset without upsetting this loop. Callbacks already taken out are delivered even after a
  // Reset.
  for (auto it = s.pending.begin(); it != end; ++it) due.push_back(std::move(it->second));
  s.pending.erase(s.pending.begin(), end);
  for (Callback& callback : due) {
    // Caught one by one, so a listener that throws does not keep the remaining callbacks from
    // being delivered.
    try {
      callback.deliver();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Store callback ") + callback.name + " failed: " + e.what());
    } catch (...) {
      Debug::LogError(std::string("Store callback ") + callback.name + " failed");
    }
  }
}

// Painted straight from the state, not by the overlay's scene objects. Later fills cover earlier
// ones, so the order runs from the backdrop to the buttons.
void StoreService::Draw(RenderDevice& device) {
  const StoreState& s = State();
  if (!s.open) return;
  constexpr float kWidth = static_cast<float>(Screen::width);
  constexpr float kHeight = static_cast<float>(Screen::height);
  constexpr float kCenterX = kWidth * 0.5f;
  constexpr Rect kPanel{90.0f, 400.0f, 900.0f, 1080.0f};
  constexpr float kTextWidth = kPanel.width - 120.0f;

  // The game stays faintly visible behind the store's sheet.
  device.FillRect({0.0f, 0.0f, kWidth, kHeight}, Color::Hex(0x0E1016, 0.85f));
  device.FillRect(kPanel, Color::Hex(0x1B2030));
  // A strip 10 high inside the panel's edge: 400 + 1080 - 10 puts it from 1470 to 1480.
  device.FillRect({kPanel.x, kPanel.y + kPanel.height - 10.0f, kPanel.width, 10.0f}, Color::Hex(0xF2B33D));
  device.DrawText("Confirm purchase", {kCenterX, 1370.0f}, 72.0f, Color::Hex(0xAEB4C2));
  DrawFitted(device, s.open->product.title, {kCenterX, 1200.0f}, 92.0f, kTextWidth, Color::White());
  DrawFitted(device, s.open->product.priceText, {kCenterX, 1020.0f}, 120.0f, kTextWidth, Color::Hex(0xF2B33D));
  DrawButton(device, kBuyButtonRect, Color::Hex(0x2E8B47), "Buy");
  DrawButton(device, kCancelButtonRect, Color::Hex(0x3A4152), "Cancel");
}

// Forgets the catalogue, the listener and all queued callbacks, but leaves the pending file alone,
// so unconfirmed purchases return with the next Initialize.
void StoreService::Reset() {
  CloseOverlay();
  StoreState& s = State();
  // The driver is carried over the reset. Otherwise EnsureDriver would not know of the one still
  // in the scene and would add a second, stepping the service twice per update.
  Ref<GameObject> serviceObject = std::move(s.serviceObject);
  s = StoreState{};
  s.serviceObject = std::move(serviceObject);
}

}  // namespace hb
