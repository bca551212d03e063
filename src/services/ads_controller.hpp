#pragma once
// Rewarded video ads: the controller initialises the ad service when the game starts, keeps one rewarded
// ad loaded (loading again after every show and after every failed load), and plays it when the game asks,
// calling the game's reward once the ad has been watched to its end. Without an internet connection, and
// when a show ends without telling whether it was watched, the player gets the no-connection notice.
#include <functional>
#include <string>

#include "frame/class_state.hpp"
#include "platform/ad_service.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace hb {

// The ad service's identifiers for this game, one per store. Configuration: change them here only.
namespace AdsConfig {
inline constexpr const char* kIOSGameId = "5021373";
inline constexpr const char* kAndroidGameId = "5021372";
}  // namespace AdsConfig

class AdsController : public Component,
                      public AdInitializationListener,
                      public AdLoadListener,
                      public AdShowListener {
 public:
  static constexpr const char* AndroidRewardedPlacementId = "Rewarded_Android";
  static constexpr const char* IOSRewardedPlacementId = "Rewarded_IOS";
  static constexpr const char* kNoInternetScreen = "UINoInternetConnection";

  std::string IOSGameId = AdsConfig::kIOSGameId;
  std::string AndroidGameId = AdsConfig::kAndroidGameId;
  std::string gameId;
  std::string rewardedAddPlacementId;

  // The controller in use: the newest one created.
  static Ref<AdsController> instance;

  bool rewardedAdLoaded = false;
  bool loadingAd = false;
  // The reward of the ad asked for last; called when that ad has been watched to its end.
  std::function<void()> actionOnFinish;

  // Plays the rewarded ad if one is loaded, or starts loading one; `onFinish` is the reward. Without an
  // internet connection it opens the no-connection notice instead and keeps nothing.
  static void PlayRewardedVideoAd(std::function<void()> onFinish);

  // Asks the service for a rewarded ad, once the service is initialised.
  void LoadAd();
  void ShowAd(const std::string& placementId);

  // For the game's state dump.
  static bool adLoaded();
  static bool adLoading();
  // The service's overlay is up.
  static bool adShowing();

  // Back to a fresh process: no controller in use. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"AdsController", &ResetStatics};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& placementId, AdShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override;
};

}  // namespace hb
