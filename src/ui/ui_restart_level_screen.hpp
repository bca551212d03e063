#pragma once
// The game-over screen: opened over the level screen after the final death, with the figures of the run that
// ended. The game stays paused until the next run starts; the restart button goes to the world selection.
#include <cstddef>
#include <optional>

#include "ui/ui_screen.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {

class GameObject;
class Transform;
class UIImage;
class UIText;

class UIRestartLevelScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIRestartLevelScreen";
  // The figures sent with the screen: "WorldNumber", "CurrentTime", "BestTime", "EnemiesDefeated",
  // "ExperienceGathered".
  static constexpr std::size_t kParameterCount = 5;

  // Interface parts, filled by Build.
  UIImage* BackgroundImage = nullptr;
  GameObject* Frame = nullptr;
  UIText* WorldLabel = nullptr;
  UIText* TimeLabel = nullptr;
  UIText* BestTimeLabel = nullptr;
  UIText* EnemiesLabel = nullptr;
  UIText* ExpLabel = nullptr;

  // The screen's objects under `canvas`: the root "UIRestartLevelScreen" (hidden) with this component.
  static UIRestartLevelScreen& Build(Transform& canvas);

  // Fills the labels from the figures that are there; a label whose figure is missing keeps its text.
  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnRestartButtonClicked();

 private:
  ui::ScreenOpening opening_;
};

}  // namespace hb
