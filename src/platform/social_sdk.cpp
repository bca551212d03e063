/*
 * Keeps one process-wide state behind the static calls: Init stores the hide callback in it, and
 * NotifyShown calls that callback when the shown flag flips.
 */
#include "platform/social_sdk.hpp"

#include <utility>

namespace hb {
namespace {

struct SocialSdkState {
  bool initialized = false;
  bool initFails = false;
  bool shown = true;
  int activateAppCount = 0;
  std::function<void(bool)> onHide;
};

SocialSdkState& State() {
  static SocialSdkState state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHide) {
  SocialSdkState& s = State();
  s.initialized = !s.initFails;
  if (s.initialized) s.onHide = std::move(onHide);
  // Runs after a failed Init too, so the caller learns the outcome from IsInitialized.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++State().activateAppCount; }

int SocialSdk::ActivateAppCount() { return State().activateAppCount; }

void SocialSdk::NotifyShown(bool shown) {
  SocialSdkState& s = State();
  if (s.shown == shown) return;
  // Stored before the call, so a callback that reports the same state again returns at once
  // instead of recursing.
  s.shown = shown;
  if (s.onHide) s.onHide(shown);
}

void SocialSdk::SetInitFails(bool fails) { State().initFails = fails; }

// Also clears initFails and puts shown back to true, so the next change is NotifyShown(false).
void SocialSdk::Reset() { State() = SocialSdkState{}; }

}  // namespace hb
