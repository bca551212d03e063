#pragma once
// The continue offer: the first time the hero falls in a run, the player controller opens this over the level
// screen. The game stands still while it is up. It shows how far the run got toward the world's victory time and
// which world comes next, and offers to go on, healed by the hero's maximum health, after a rewarded video or
// for 5 gold, or to give up (which ends the run as a final death).
#include <functional>
#include <optional>

#include "platform/object.hpp"
#include "ui/ui_screen.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {

struct GameChannels;

class GameObject;
class LevelController;
class Transform;
class UIImage;
class UIText;
class VoidEventChannelSO;

class UILevelContinueScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UILevelContinueScreen";
  static constexpr int kContinuePrice = 5;

  // Interface parts, filled by Build.
  UIImage* BackgroundImage = nullptr;
  GameObject* Frame = nullptr;
  UIImage* progressBar = nullptr;  // filled horizontally: the share of the victory time reached
  UIText* progressLabel = nullptr;
  UIText* currentWorldLabel = nullptr;
  UIText* nextWorldLabel = nullptr;
  UIImage* currentWorldIcon = nullptr;
  UIImage* nextWorldIcon = nullptr;

  // Set by the scene assembly.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* PlayerDiedEvent = nullptr;  // raised when the player gives up
  LevelController* levelController = nullptr;     // the level controller in use when not set
  // Plays a rewarded video and calls the function given only when it was watched to the end.
  std::function<void(std::function<void()>)> playRewardedAd;

  // The screen's objects under `canvas`: the root "UILevelContinueScreen" (hidden) with this component.
  static UILevelContinueScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;

  void OnAdButtonClicked();
  void OnPurchaseButtonClicked();
  void OnExitButtonClicked();
  // Heals, clears the screen of enemies, lets the hero go on and returns to the level screen.
  void ContinueLevel();

  // The share of the victory time the run had reached when the screen opened (0 before the first showing).
  float Progress() const { return progress_; }

 private:
  LevelController* Level() const;
  // Time scale 1, movement allowed, the weapons shown.
  static void UnlockCharacter();

  float progress_ = 0.0f;
  ui::ScreenOpening opening_;
};

}  // namespace hb
