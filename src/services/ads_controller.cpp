/*
 * Keeps a rewarded ad ready and pays its reward, with the ad service calling back on this same
 * object. Two flags hold the state: Update starts a load while neither is set, LoadAd raises
 * loadingAd, and the load callbacks lower it. A play request stores the reward and shows the ad if
 * one is loaded; OnShowComplete then runs the reward and clears rewardedAdLoaded, so a later
 * Update loads the next ad. Awake picks the placement id that loading and showing depend on, and
 * Start initialises the service.
 */
#include "services/ads_controller.hpp"

#include <string_view>
#include <utility>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

std::string ErrorLine(std::string_view what, const std::string& placementId, std::string_view error,
                      const std::string& message) {
  return std::string(what) + " " + placementId + ": " + std::string(error) + " - " + message;
}

// The notice that the ad could not be watched for want of a connection, over whatever is on screen.
void ShowNoInternetNotice() {
  UIController* ui = UIController::Instance();
  if (!ui) {
    Debug::LogWarning("No screen manager to show the no-connection notice");
    return;
  }
  ui->ShowUIScreen(std::string(AdsController::kNoInternetScreen), false, std::nullopt, true);
}

}  // namespace

Ref<AdsController> AdsController::instance;

void AdsController::Awake() {
  if (AdsController* older = instance.Get(); older && older != this) Destroy(*older);
  // Set after the older controller is told to go, so the new one ends up registered even if the
  // older one's OnDestroy clears the reference first.
  instance = Ref<AdsController>(this);
  rewardedAdLoaded = false;
  loadingAd = false;
  rewardedAddPlacementId = Device::CurrentPlatform() == RuntimePlatform::IPhonePlayer ? IOSRewardedPlacementId
                                                                                       : AndroidRewardedPlacementId;
}

void AdsController::Start() {
  rewardedAdLoaded = false;
  gameId = Device::CurrentPlatform() == RuntimePlatform::IPhonePlayer ? IOSGameId : AndroidGameId;
  Debug::Log("Initialising");
  AdService::Initialize(gameId, false, this);
}

void AdsController::Update() {
  if (AdService::IsInitialized() && !loadingAd && !rewardedAdLoaded) LoadAd();
}

void AdsController::OnDestroy() {
  // A replaced controller may be destroyed after its successor registered, and must not clear the
  // successor's reference.
  if (instance == this) instance = nullptr;
}

void AdsController::OnInitializationComplete() { Debug::Log("Ads initialised"); }

void AdsController::OnInitializationFailed(AdInitializationError error, const std::string& message) {
  Debug::Log("Ads initialisation failed: " + std::string(ToString(error)) + " - " + message);
}

void AdsController::LoadAd() {
  // Returning before loadingAd is raised matters: a raised flag with no load under way would keep
  // Update from ever starting one.
  if (!AdService::IsInitialized()) return;
  // Raised before the service is called, so that a callback arriving during Load has the last word
  // on the flag.
  loadingAd = true;
  Debug::Log("Loading Ad: " + rewardedAddPlacementId);
  AdService::Load(rewardedAddPlacementId, this);
}

void AdsController::OnAdLoaded(const std::string& /*placementId*/) {
  loadingAd = false;
  rewardedAdLoaded = true;
}

void AdsController::OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string& message) {
  // With both flags down, the next Update asks for an ad again.
  loadingAd = false;
  rewardedAdLoaded = false;
  Debug::Log(ErrorLine("Error loading Ad Unit", placementId, ToString(error), message));
}

void AdsController::PlayRewardedVideoAd(std::function<void()> onFinish) {
  AdsController* self = instance.Get();
  const bool loaded = self && self->rewardedAdLoaded;
  const bool loading = self && self->loadingAd;
  const NetworkReachability reachability = Device::InternetReachability();
  Debug::Log("Trying to play video ad. System initialised: " + std::string(BoolText(AdService::IsInitialized())) +
             ". Internet reachability " + std::string(ToString(reachability)) + ", ad loaded " +
             std::string(BoolText(loaded)) + " and ad is loading " + std::string(BoolText(loading)));
  // Checked before the reward is stored, so an offline request leaves the earlier reward in place,
  // and shows the notice even when an ad is already loaded.
  if (reachability == NetworkReachability::NotReachable) {
    ShowNoInternetNotice();
    return;
  }
  if (!self) {
    Debug::LogWarning("No ads controller in the scene: the ad cannot play");
    return;
  }
  self->actionOnFinish = std::move(onFinish);
  if (self->rewardedAdLoaded) {
    self->ShowAd(self->rewardedAddPlacementId);
  } else if (!self->loadingAd) {
    self->LoadAd();
  }
}

void AdsController::ShowAd(const std::string& placementId) { AdService::Show(placementId, this); }

void AdsController::OnShowFailure(const std::string& placementId, AdShowError error, const std::string& message) {
  Debug::Log(ErrorLine("Error showing Ad Unit", placementId, ToString(error), message));
}

void AdsController::OnShowStart(const std::string& placementId) { Debug::Log("Ad show start " + placementId); }

void AdsController::OnShowClick(const std::string& placementId) { Debug::Log("Ad show click " + placementId); }

void AdsController::OnShowComplete(const std::string& placementId, AdShowCompletionState state) {
  // Cleared before the reward runs, so a reward that asks for another ad starts a load instead of
  // showing the used one.
  rewardedAdLoaded = false;
  Debug::Log("Ad completed " + placementId + ": " + std::string(ToString(state)));
  if (placementId != rewardedAddPlacementId) return;
  if (state == AdShowCompletionState::Completed) {
    // A copy: the reward may ask for the next ad, which replaces the stored one.
    const std::function<void()> reward = actionOnFinish;
    // Calling an empty std::function throws, and a request may have passed none.
    if (reward) reward();
  } else if (state == AdShowCompletionState::Unknown) {
    ShowNoInternetNotice();
  }
}

bool AdsController::adLoaded() { return instance && instance->rewardedAdLoaded; }

bool AdsController::adLoading() { return instance && instance->loadingAd; }

bool AdsController::adShowing() { return AdService::IsShowing(); }

void AdsController::ResetStatics() { instance = nullptr; }

}  // namespace hb
