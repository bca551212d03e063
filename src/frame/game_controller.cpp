#include "frame/game_controller.hpp"

#include "frame/game_channels.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/social_sdk.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

void OnSocialSdkInitComplete() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    // The game runs on without the SDK; there is no retry.
    Debug::Log("Social SDK failed to initialize");
  }
}

// The SDK's own screens cover the game: pause under them. Coming back always resumes, even over a screen that
// had paused the game before.
void OnSocialSdkHide(bool isShown) { Time::SetTimeScale(isShown ? 1.0f : 0.0f); }

}  // namespace

void GameController::Awake() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  SocialSdk::Init(OnSocialSdkInitComplete, OnSocialSdkHide);
}

void GameController::Start() {
  Localization::SetLanguage(kStartLanguage);
  Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameController::ReloadMainScene() {
  if (LevelRestarted) {
    LevelRestarted->RaiseEvent();
  } else {
    Debug::LogError("GameController has no LevelRestarted channel");
  }
  Time::SetTimeScale(1.0f);
  if (grantEquippedItemSkills) grantEquippedItemSkills();
}

void GameController::ResetStatics() { AllLevelsUnlockedDebugOption = false; }

void GameController::BindChannels(GameChannels& channels) {
  LevelRestarted = &channels.levelRestarted;
}

}  // namespace hb
