#pragma once
// The hub between runs: one world previewed at a time, arrows to step through the worlds, the chosen hero, and
// a play button that starts a run in the previewed world when that world is open. The hero and shop buttons
// lead to the hero menu and the shop.
#include <optional>

#include "platform/math.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class UITopBar;

class GameController;
class GameObject;
class LevelController;
class LevelSO;
class Transform;
class UIImage;
class UIText;

class UIWorldSelectScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIWorldSelectScreen";
  // The grey over a world that is still locked.
  static constexpr Color kLockedTint{0.39f, 0.39f, 0.39f, 1.0f};

  // Interface parts, filled by Build.
  UIImage* Background = nullptr;  // the drifting menu backdrop; its material scrolls with the screen manager
  Transform* LevelPreviewHolder = nullptr;
  Transform* HeroPreviewHolder = nullptr;
  UIText* PreviewedLevelName = nullptr;
  GameObject* LockedLabel = nullptr;
  UIText* UnlockInfo = nullptr;
  GameObject* PlayButton = nullptr;
  // The world previewed, as stepped by the arrows: not wrapped; every world lookup wraps it.
  int previewedIndex = 0;

  // Set by the scene assembly.
  LevelController* levelController = nullptr;  // the level controller in use when not set
  GameController* gameController = nullptr;    // prepares the new run when play is pressed
  UITopBar* topBar = nullptr;                  // built with the screen; its gold channel is scene data

  // The screen's objects under `canvas`: the root "UIWorldSelectScreen" (hidden) with this component.
  static UIWorldSelectScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // The hero preview, then the world preview.
  void SetUp(LevelSO* level);
  void SetUpPreview(LevelSO* level);

  void OnLeftArrowClicked();
  void OnRightArrowClicked();
  void OnPlayButtonClicked();
  void OnHeroButtonClicked();
  void OnShopButtonClicked();

  // The previewed world's place in the list of worlds (0 to the number of worlds - 1); 0 without worlds.
  int WrappedPreviewedIndex() const;
  // The previewed world; null without worlds.
  LevelSO* PreviewedLevel() const;
  // Whether the previewed world can be started now.
  bool PreviewedLevelOpen() const;

 private:
  LevelController* Level() const;
  static bool IsOpen(LevelSO& level);
};

}  // namespace hb
