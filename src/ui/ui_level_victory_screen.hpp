#pragma once
// The victory screen: opened over the level screen a few seconds after a run is won, with the run's figures,
// the menu music and applause. Its continue button clears every screen and goes to the world selection.
#include <functional>
#include <optional>
#include <string>

#include "ui/ui_screen.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {

class GameObject;
class LevelController;
class Transform;
class UIImage;
class UIText;

class UILevelVictoryScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UILevelVictoryScreen";
  static constexpr const char* kMusic = "MusicMenu01";
  static constexpr const char* kApplause = "LargeCrowdApplause";

  // Interface parts, filled by Build.
  UIImage* BackgroundImage = nullptr;
  GameObject* Frame = nullptr;
  UIText* WorldLabel = nullptr;
  UIText* TimeLabel = nullptr;
  UIText* RewardLabel = nullptr;
  UIText* EnemiesLabel = nullptr;
  UIText* ExpLabel = nullptr;

  // Set by the scene assembly.
  LevelController* levelController = nullptr;  // the level controller in use when not set
  // Told of the track the screen has the audio controller play.
  std::function<void(const std::string&)> playMusic;

  // The screen's objects under `canvas`: the root "UILevelVictoryScreen" (hidden) with this component.
  static UILevelVictoryScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnContinueButtonClicked();

 private:
  ui::ScreenOpening opening_;
};

}  // namespace hb
