#pragma once
// The bar along the top of the menu screens: the gold total with the way to buy more, the player's rank and
// how far the next rank is, and the pause button. Gold changes reach it at any time; the rank and its
// progress are read each time the bar is shown.
#include "platform/component.hpp"

namespace hb {

struct GameChannels;

class IntEventChannelSO;
class Transform;
class UIImage;
class UIText;

class UITopBar : public Component {
 public:
  // Set by the scene assembly.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  IntEventChannelSO* PlayerGoldChangedEvent = nullptr;

  // Interface parts, filled by Build.
  UIText* coinsCounter = nullptr;
  UIText* levelCounter = nullptr;
  UIImage* levelProgressBarFill = nullptr;

  // A bar "TopBar" across the top of `parent` (a menu screen's root) with this component.
  static UITopBar& Build(Transform& parent);

  void OnPauseButtonClicked();
  void OnAddCoinsButtonClicked();

  void UpdateCoinsCounter(int amount);
  void UpdateLevelCounter(int level);
  void UpdateLevelProgressBar(float progress);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Hears the gold channel once it is set; the assembly may set it after the bar was made.
  void Listen();

  IntEventChannelSO* listenedTo_ = nullptr;
};

}  // namespace hb
