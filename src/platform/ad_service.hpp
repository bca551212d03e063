#pragma once
// A local stand-in for the phone's rewarded-video advertising SDK, with the SDK's calls and callbacks.
//
// Every callback comes on the main thread from the service's per-frame step, never inside the call that
// caused it: initialising completes after kInitializationSeconds of real time, a load after kLoadSeconds
// (it fails when the device is offline or when loads are set to fail), and a show puts up a full-screen
// overlay that counts down the ad's length in real time, so an ad plays to its end while the game's time
// scale is 0. The countdown's end closes the overlay and completes the show; the close button before the
// end skips it.
//
// The step runs by itself: the first call makes a scene object "AdService" in the running engine whose
// per-frame update is Step(). The overlay is a scene object "AdOverlay" with a child "CloseButton"; both carry
// a Clickable (the ad itself, and the close button), and a pointer press on the screen does the same. The
// frontends draw it with Draw() after everything else.
//
// A listener that is also an engine object (a component) is not called once it has been destroyed.
#include <string>
#include <string_view>

#include "platform/math.hpp"

namespace hb {

class RenderDevice;

enum class AdInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class AdLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing,
                         InternalError };
enum class AdShowCompletionState { Skipped, Completed, Unknown };

std::string_view ToString(AdInitializationError error);
std::string_view ToString(AdLoadError error);
std::string_view ToString(AdShowError error);
std::string_view ToString(AdShowCompletionState state);

class AdInitializationListener {
 public:
  virtual ~AdInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string& message) = 0;
};

class AdShowListener {
 public:
  virtual ~AdShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, AdShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

class AdService {
 public:
  static constexpr double kInitializationSeconds = 0.3;
  static constexpr double kLoadSeconds = 0.5;
  static constexpr float kDefaultAdSeconds = 5.0f;
  static constexpr float kMaxAdSeconds = 3600.0f;
  static constexpr const char* kServiceObjectName = "AdService";
  static constexpr const char* kOverlayName = "AdOverlay";
  static constexpr const char* kCloseButtonName = "CloseButton";
  // The close button, in reference pixels (origin bottom-left): the top-right corner, finger-sized.
  static constexpr Rect kCloseButtonRect{890.0f, 1730.0f, 150.0f, 150.0f};

  // `gameId` is the game's identifier with the service: a string of digits. Anything else fails.
  // Test mode plays the same local ad.
  static void Initialize(std::string gameId, bool testMode, AdInitializationListener* listener);
  static bool IsInitialized();
  static void Load(std::string placementId, AdLoadListener* listener);
  // Shows the ad loaded for the placement; the load is used up by the show.
  static void Show(std::string placementId, AdShowListener* listener);

  // The overlay is up.
  static bool IsShowing();
  // Whole seconds left on the overlay's countdown, as drawn (0 when nothing is showing).
  static int CountdownSeconds();
  // The player presses the close button (skips the show) or the ad itself (reports a click).
  // Nothing while no ad is showing.
  static void PressClose();
  static void PressAd();

  // Delivers every callback that is due and runs the countdown. The service's object calls it every frame.
  static void Step();
  // The overlay over everything else; nothing while no ad is showing.
  static void Draw(RenderDevice& device);

  // Settings (command line and tests).
  static void SetLoadsFail(bool fail);
  static void SetShowsEndUnknown(bool unknown);
  // Seconds of real time an ad plays; bad values fall back to the default, long ones stop at kMaxAdSeconds.
  static void SetAdSeconds(float seconds);
  static float AdSeconds();
  static void SetInitializationFails(bool fails);
  // Forgets everything: not initialised, nothing loaded, pending callbacks dropped, the overlay closed,
  // default settings.
  static void Reset();
};

}  // namespace hb
