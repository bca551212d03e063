/*
 * Plays the part of an ad network inside the game: it starts up, loads placements, shows a timed
 * overlay and reports to listeners. Requests do not call a listener directly; they queue a
 * callback with a due time, and Step, run once a frame by a driver component, delivers what has
 * fallen due. The expected order is Initialize, Load, then Show, each after the previous success
 * callback, and a successful Show uses up the loaded placement. Everything shares one static state
 * without locking, so calls belong on one thread.
 */
#include "platform/ad_service.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/clickable.hpp"
#include "platform/component.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/renderer.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

// Two times closer than this count as the same instant (sums of frame lengths carry rounding).
constexpr double kTimeEpsilon = 1e-9;

// A listener as the service keeps it: when it is an engine object, the service can tell once it is gone
// (or about to go, marked for destruction) and then stops calling it.
template <class L>
class HeldListener {
 public:
  HeldListener() = default;
  explicit HeldListener(L* listener) : listener_(listener) {
    // A null listener is allowed: Get then returns null and the callbacks skip the call, while the
    // service's own state still changes.
    if (!listener) return;
    // A cast across to the engine's base class, which succeeds only if the concrete listener also
    // derives from Object. For other listeners no life token is held, so they must outlive their
    // pending callbacks.
    if (const auto* object = dynamic_cast<const Object*>(listener)) life_ = object->Life();
    component_ = dynamic_cast<const Component*>(listener);
  }

  L* Get() const {
    if (!listener_) return nullptr;
    // Must come before the component check, which reads through a pointer that is valid only while
    // the object is alive.
    if (life_ && !life_->alive) return nullptr;
    if (component_ && component_->IsDestroying()) return nullptr;
    return listener_;
  }

 private:
  L* listener_ = nullptr;
  std::shared_ptr<LifeToken> life_;
  const Component* component_ = nullptr;
};

// One delivery waiting for its time. The name is used only in error logs and is not copied, so it
// has to be a string literal or live as long.
struct PendingCallback {
  double dueAt = 0.0;
  uint64_t order = 0;
  const char* name = "";
  std::function<void()> deliver;
};

// The ad on screen, from Show until it is closed or runs out. Its end is an absolute time on the
// clock of Now, and the overlay stays empty when no engine exists.
struct ShowState {
  std::string placementId;
  HeldListener<AdShowListener> listener;
  double endsAt = 0.0;
  int64_t openedFrame = 0;
  Ref<GameObject> overlay;
};

// All the service remembers. Loaded placements form a set, so loading the same one twice still
// pays for a single show.
struct AdServiceState {
  bool initialized = false;
  bool initializationFails = false;
  bool loadsFail = false;
  bool showsEndUnknown = false;
  float adSeconds = AdService::kDefaultAdSeconds;
  std::set<std::string> loadedPlacements;
  std::vector<PendingCallback> pending;
  uint64_t nextOrder = 0;
  std::optional<ShowState> show;
  Ref<GameObject> serviceObject;
};

AdServiceState& State() {
  static AdServiceState state;
  return state;
}

// The one clock behind due times and the ad's end, so they can be compared directly.
double Now() { return Time::realtimeSinceStartup(); }

// Steps the service once a frame.
class AdServiceDriver final : public Component {
 public:
  void Update() override { AdService::Step(); }
};

// The ad itself: pressing it reports a click.
class AdBody final : public Clickable {
 public:
  void PerformClick() override { AdService::PressAd(); }
};

class AdCloseButton final : public Clickable {
 public:
  void PerformClick() override { AdService::PressClose(); }
};

void EnsureServiceObject() {
  AdServiceState& s = State();
  // Without an engine the callback stays pending; the next Queue call made with one creates the
  // driver that delivers it.
  if (!Engine::Exists()) return;
  Scene& scene = Engine::Current().scene();
  // The object of an older engine still alive (one that made this engine inside it) does not step this one.
  if (s.serviceObject && !s.serviceObject->IsDestroying() && &s.serviceObject->scene() == &scene) return;
  GameObject& object = scene.CreateObject(AdService::kServiceObjectName);
  object.AddComponent<AdServiceDriver>();
  s.serviceObject = &object;
}

void Queue(double delaySeconds, const char* name, std::function<void()> deliver) {
  AdServiceState& s = State();
  // The running number keeps callbacks with equal due times in the order they were queued.
  s.pending.push_back({Now() + delaySeconds, s.nextOrder++, name, std::move(deliver)});
  EnsureServiceObject();
}

// An empty text does not count as digits, so an empty game id is refused as well.
bool IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void OpenOverlay(ShowState& show) {
  // The show still runs and times out without an engine; there is just nothing to press.
  if (!Engine::Exists()) return;
  Scene& scene = Engine::Current().scene();
  GameObject& overlay = scene.CreateObject(AdService::kOverlayName);
  overlay.AddComponent<AdBody>();
  // A child of the overlay, so destroying the overlay takes the button with it.
  GameObject& close = scene.CreateObject(AdService::kCloseButtonName, &overlay.transform());
  close.AddComponent<AdCloseButton>();
  show.overlay = &overlay;
}

// Takes the overlay down and completes the show in the given state at the next step.
void EndShow(AdShowCompletionState state) {
  AdServiceState& s = State();
  // Ending twice is harmless: the second call finds no show and reports nothing.
  if (!s.show) return;
  ShowState show = std::move(*s.show);
  // Moving the value out leaves the optional filled, so it is emptied explicitly. This happens
  // before the completion is delivered, which lets a listener start the next show from
  // OnShowComplete.
  s.show.reset();
  if (GameObject* overlay = show.overlay.Get(); overlay && !overlay->IsDestroying() && Engine::Exists()) {
    Engine::Current().scene().Destroy(*overlay);
  }
  Queue(0.0, "OnShowComplete", [listener = show.listener, placementId = show.placementId, state] {
    if (AdShowListener* l = listener.Get()) l->OnShowComplete(placementId, state);
  });
}

// Pointer presses on the overlay, from the frame after it opened (the press that asked for the ad is not
// one on the ad).
void HandlePointer() {
  const AdServiceState& s = State();
  // An ad opened in frame 120 takes presses from frame 121 on.
  if (!s.show || Time::frameCount() <= s.show->openedFrame || !Input::GetPointerDown()) return;
  if (AdService::kCloseButtonRect.Contains(Input::pointerPosition())) {
    AdService::PressClose();
  } else {
    AdService::PressAd();
  }
}

}  // namespace

// This and the other ToString overloads return views of string literals, so the result can be
// kept. A value that matches no case reads "Unknown".
std::string_view ToString(AdInitializationError error) {
  switch (error) {
    case AdInitializationError::InternalError: return "InternalError";
    case AdInitializationError::InvalidArgument: return "InvalidArgument";
    case AdInitializationError::AdBlockerDetected: return "AdBlockerDetected";
  }
  return "Unknown";
}

std::string_view ToString(AdLoadError error) {
  switch (error) {
    case AdLoadError::InitializeFailed: return "InitializeFailed";
    case AdLoadError::InternalError: return "InternalError";
    case AdLoadError::InvalidArgument: return "InvalidArgument";
    case AdLoadError::NoFill: return "NoFill";
    case AdLoadError::Timeout: return "Timeout";
  }
  return "Unknown";
}

std::string_view ToString(AdShowError error) {
  switch (error) {
    case AdShowError::NotInitialized: return "NotInitialized";
    case AdShowError::NotReady: return "NotReady";
    case AdShowError::VideoPlayerError: return "VideoPlayerError";
    case AdShowError::InvalidArgument: return "InvalidArgument";
    case AdShowError::NoConnection: return "NoConnection";
    case AdShowError::AlreadyShowing: return "AlreadyShowing";
    case AdShowError::InternalError: return "InternalError";
  }
  return "Unknown";
}

std::string_view ToString(AdShowCompletionState state) {
  switch (state) {
    case AdShowCompletionState::Skipped: return "Skipped";
    case AdShowCompletionState::Completed: return "Completed";
    case AdShowCompletionState::Unknown: return "Unknown";
  }
  return "Unknown";
}

// The outcome is decided at delivery, not here: even a malformed id fails only after the start-up
// delay, and a failure switch set in the meantime still counts. A failed attempt does not undo an
// earlier success.
void AdService::Initialize(std::string gameId, bool /*testMode*/, AdInitializationListener* listener) {
  Queue(kInitializationSeconds, "OnInitializationComplete",
        [listener = HeldListener<AdInitializationListener>(listener), gameId = std::move(gameId)] {
          AdServiceState& s = State();
          AdInitializationListener* l = listener.Get();
          if (!IsDigits(gameId)) {
            if (l) l->OnInitializationFailed(AdInitializationError::InvalidArgument,
                                             "game id '" + gameId + "' is not a string of digits");
            return;
          }
          if (s.initializationFails) {
            if (l) l->OnInitializationFailed(AdInitializationError::InternalError, "the service could not start");
            return;
          }
          // Set before the listener is told, so it can call Load straight from its callback.
          s.initialized = true;
          if (l) l->OnInitializationComplete();
        });
}

bool AdService::IsInitialized() { return State().initialized; }

void AdService::Load(std::string placementId, AdLoadListener* listener) {
  const HeldListener<AdLoadListener> held(listener);
  // Captures by reference because it runs only within this call; the queued lambda inside takes
  // copies, as it runs later.
  const auto fail = [&](double delay, AdLoadError error, std::string message) {
    Queue(delay, "OnAdFailedToLoad", [held, placementId, error, message = std::move(message)] {
      if (AdLoadListener* l = held.Get()) l->OnAdFailedToLoad(placementId, error, message);
    });
  };
  // Checked at the call, not at delivery: a Load issued right after Initialize, without waiting
  // for its callback, fails.
  if (!State().initialized) return fail(0.0, AdLoadError::InitializeFailed, "the service is not initialised");
  if (placementId.empty()) return fail(0.0, AdLoadError::InvalidArgument, "no placement given");
  Queue(kLoadSeconds, "OnAdLoaded", [held, placementId] {
    AdServiceState& s = State();
    AdLoadListener* l = held.Get();
    // Connection and failure switch are read when the load falls due, so a change during the load
    // counts. A missing connection is reported ahead of a missing ad.
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
      if (l) l->OnAdFailedToLoad(placementId, AdLoadError::Timeout, "no internet connection");
      return;
    }
    if (s.loadsFail) {
      if (l) l->OnAdFailedToLoad(placementId, AdLoadError::NoFill, "no ad available");
      return;
    }
    // Recorded before the callback, so the listener can show the ad from inside it, and recorded
    // even if the listener is gone.
    s.loadedPlacements.insert(placementId);
    if (l) l->OnAdLoaded(placementId);
  });
}

void AdService::Show(std::string placementId, AdShowListener* listener) {
  AdServiceState& s = State();
  const HeldListener<AdShowListener> held(listener);
  const auto fail = [&](AdShowError error, std::string message) {
    Queue(0.0, "OnShowFailure", [held, placementId, error, message = std::move(message)] {
      if (AdShowListener* l = held.Get()) l->OnShowFailure(placementId, error, message);
    });
  };
  if (!s.initialized) return fail(AdShowError::NotInitialized, "the service is not initialised");
  if (placementId.empty()) return fail(AdShowError::InvalidArgument, "no placement given");
  if (s.show) return fail(AdShowError::AlreadyShowing, "an ad is already showing");
  // Last of the checks because it consumes the load: a Show refused for another reason leaves the
  // placement loaded. With one load, a first Show opens, a second during it gets AlreadyShowing,
  // and one after it gets NotReady.
  if (s.loadedPlacements.erase(placementId) == 0) return fail(AdShowError::NotReady, "no ad loaded");

  ShowState& show = s.show.emplace();
  show.placementId = placementId;
  show.listener = held;
  // The length is fixed here; a later SetAdSeconds affects only the next show.
  show.endsAt = Now() + static_cast<double>(s.adSeconds);
  show.openedFrame = Time::frameCount();
  OpenOverlay(show);
  // Queued before any click or completion can be, so the listener hears of the start first, even
  // for an ad of zero seconds.
  Queue(0.0, "OnShowStart", [held, placementId] {
    if (AdShowListener* l = held.Get()) l->OnShowStart(placementId);
  });
}

bool AdService::IsShowing() { return State().show.has_value(); }

int AdService::CountdownSeconds() {
  const AdServiceState& s = State();
  if (!s.show) return 0;
  const double left = s.show->endsAt - Now();
  // Rounds up, so 29.2 seconds left reads 30 and 0.5 reads 1. Taking off the epsilon first keeps a
  // rounding remainder, such as 3.0000000001, from reading 4.
  return left <= kTimeEpsilon ? 0 : static_cast<int>(std::ceil(left - kTimeEpsilon));
}

// Closing counts as skipped however little time is left.
void AdService::PressClose() { EndShow(AdShowCompletionState::Skipped); }

// A click leaves the ad running, and each further press is reported again.
void AdService::PressAd() {
  const AdServiceState& s = State();
  if (!s.show) return;
  Queue(0.0, "OnShowClick", [listener = s.show->listener, placementId = s.show->placementId] {
    if (AdShowListener* l = listener.Get()) l->OnShowClick(placementId);
  });
}

void AdService::Step() {
  AdServiceState& s = State();
  // Handled before the time check, so a close pressed in the very frame the ad runs out still
  // counts as skipped.
  HandlePointer();
  if (s.show && Now() + kTimeEpsilon >= s.show->endsAt) {
    // Queued before the due callbacks are picked out below, so the completion is delivered within
    // this same step.
    EndShow(s.showsEndUnknown ? AdShowCompletionState::Unknown : AdShowCompletionState::Completed);
  }

  // What is due now, in the order it fell due; callbacks queued by these wait for the next step.
  const double now = Now() + kTimeEpsilon;
  std::vector<PendingCallback> due;
  std::vector<PendingCallback> later;
  // The due callbacks move to a local list, so one that queues more work, or calls Reset, does not
  // disturb the loop that is running it.
  for (PendingCallback& callback : s.pending) (callback.dueAt <= now ? due : later).push_back(std::move(callback));
  s.pending = std::move(later);
  std::sort(due.begin(), due.end(), [](const PendingCallback& a, const PendingCallback& b) {
    // Ties are settled by the queue number, which differs for each entry, so an unstable sort
    // still gives a fixed order.
    return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
  });
  for (PendingCallback& callback : due) {
    // Caught one by one, so a listener that throws does not keep the others from being called.
    try {
      callback.deliver();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Ad service callback ") + callback.name + " failed: " + e.what());
    } catch (...) {
      Debug::LogError(std::string("Ad service callback ") + callback.name + " failed");
    }
  }
}

void AdService::Draw(RenderDevice& device) {
  if (!State().show) return;
  constexpr float kWidth = static_cast<float>(Screen::width);
  constexpr float kHeight = static_cast<float>(Screen::height);
  constexpr float kCenterX = kWidth * 0.5f;
  const Color dim = Color::Hex(0xAEB4C2);

  // Fills the whole screen first; what follows is painted over it.
  device.FillRect({0.0f, 0.0f, kWidth, kHeight}, Color::Hex(0x0E1016));
  // The ad's frame, with a bright rule under the title.
  device.FillRect({90.0f, 500.0f, 900.0f, 900.0f}, Color::Hex(0x1B2030));
  // Begins where the frame ends, 500 + 900 = 1400. Heights grow upwards, so the title at 1560
  // stands above it.
  device.FillRect({90.0f, 1400.0f, 900.0f, 10.0f}, Color::Hex(0xF2B33D));
  device.DrawText("Advertisement", {kCenterX, 1560.0f}, 104.0f, Color::White());

  // Read once, so that the number and the singular or plural beneath it agree.
  const int seconds = CountdownSeconds();
  device.DrawText(std::to_string(seconds), {kCenterX, 1000.0f}, 420.0f, Color::White());
  device.DrawText(seconds == 1 ? "second left" : "seconds left", {kCenterX, 640.0f}, 64.0f, dim);
  device.DrawText("Watch to the end for your reward", {kCenterX, 360.0f}, 54.0f, dim);

  // The close button: a light ring round a dark face with a cross.
  const Rect button = kCloseButtonRect;
  constexpr float kRing = 8.0f;
  device.FillRect(button, Color::Hex(0xE8EAF0));
  // Inset by the ring's width on all sides: a button 100 wide would get a face 84 wide.
  device.FillRect({button.x + kRing, button.y + kRing, button.width - 2 * kRing, button.height - 2 * kRing},
                  Color::Hex(0x2A3040));
  device.DrawText("X", button.Center(), 88.0f, Color::White());
}

// Read when a load falls due, so it also decides loads already under way.
void AdService::SetLoadsFail(bool fail) { State().loadsFail = fail; }

// Applies to ads that run to their end; one closed early is still reported as skipped.
void AdService::SetShowsEndUnknown(bool unknown) { State().showsEndUnknown = unknown; }

// Zero is accepted and ends the ad at the next step; anything above the maximum, infinity
// included, is cut to it.
void AdService::SetAdSeconds(float seconds) {
  // NaN and negative lengths fall back to the default.
  State().adSeconds = seconds >= 0.0f ? std::min(seconds, kMaxAdSeconds) : kDefaultAdSeconds;
}

float AdService::AdSeconds() { return State().adSeconds; }

void AdService::SetInitializationFails(bool fails) { State().initializationFails = fails; }

// Back to the initial state, settings included. Pending callbacks are dropped and a running show
// ends without its listener being told.
void AdService::Reset() {
  AdServiceState& s = State();
  if (s.show) {
    if (GameObject* overlay = s.show->overlay.Get(); overlay && !overlay->IsDestroying()) {
      // Destroyed through its own scene, which need not be that of the current engine.
      overlay->scene().Destroy(*overlay);
    }
  }
  // Kept across the reset: if it were forgotten, the next Queue would create a second driver
  // beside the living one, and the service would step twice a frame.
  Ref<GameObject> serviceObject = std::move(s.serviceObject);
  s = AdServiceState{};
  s.serviceObject = std::move(serviceObject);
}

}  // namespace hb
