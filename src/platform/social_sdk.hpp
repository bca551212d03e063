#pragma once
// A local stand-in for the phone's social SDK: it initialises at once, remembers that the app was activated,
// and reports when the SDK's own screens hide the game and show it again (NotifyShown stands for the SDK doing
// that). The window losing its focus is not the SDK: the game hears that through Input.
#include <functional>

namespace hb {

class SocialSdk {
 public:
  static bool IsInitialized();
  // Initialises (at once, unless a test asked for a failure) and then calls `onInitComplete`. `onHide` hears
  // every later change of whether the game is shown.
  static void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHide);
  static void ActivateApp();
  // How often the app was reported as activated since the last Reset.
  static int ActivateAppCount();

  // Window side: the game is shown (true) or hidden (false). Only a change reaches the hide callback, so a
  // window that reports the same state twice does not undo a pause twice.
  static void NotifyShown(bool shown);

  // Tests: the next Init completes without initialising, as when the device has no SDK.
  static void SetInitFails(bool fails);
  // Not initialised, no activations, no hide callback: as every new engine starts.
  static void Reset();
};

}  // namespace hb
