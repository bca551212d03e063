#pragma once
// The level-up choice: opened over the level screen when the hero gains a player level, it pauses the game and
// offers three skills, a red, a blue and a green one, each in its own box. A tap on a box takes that skill
// (announced on the skill-selected channel) and goes back to the level screen, which lets the game run again.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/tween.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

struct GameChannels;

class GameObject;
class SkillEventChannelSO;
class SkillManager;
class SkillSO;
class Transform;
class UIImage;
class UIText;
struct Sprite;

// One offer: the skill's plate and icon with light turning behind it, its name, what the next level does, a
// star per level (the one the pick would earn blinks) and a "new" label for a skill not taken yet.
class UILevelUpSkillBox : public Component {
 public:
  static constexpr float BlinkDurationTime = 0.2f;  // seconds of each half of a star's blink, real time

  // Set by the scene assembly.
  SkillEventChannelSO* skillSelectedEvent = nullptr;

  // Interface parts and sprites, filled by Build.
  UIImage* IconBackground = nullptr;
  UIImage* IconForeground = nullptr;
  UIText* Title = nullptr;
  UIText* Description = nullptr;
  GameObject* NewLabel = nullptr;
  std::vector<UIImage*> Stars;  // one per skill level
  const Sprite* OnStar = nullptr;
  const Sprite* OffStar = nullptr;
  const Sprite* RedBackground = nullptr;
  const Sprite* GreenBackground = nullptr;
  const Sprite* BlueBackground = nullptr;
  Transform* SkillIconLightEffectTransform = nullptr;

  // The light effect's running sequence (none before the first offer).
  Sequence skillIconEffectsSequence;
  // The skill offered; null until the first offer.
  SkillSO* skill = nullptr;
  std::function<void()> onBoxSelected;

  // Binds an offer: a box without a skill is hidden and keeps what it had.
  void SetUp(std::function<void()> onSelected, SkillSO* mySkill);
  // Draws the box again from its skill's current level.
  void Refresh();
  // The box's button.
  void OnBoxClicked();

 private:
  void StartLightEffect();
  Routine BlinkStar(UIImage& star);

  double lastInterval = 0.0;
};

class UILevelUpScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UILevelUpScreen";
  static constexpr float kBackgroundFadeTime = 0.25f;
  static constexpr float kBoxGrowTime = 0.2f;

  // Set by the scene assembly; the game's skill manager is used when it is not set.
  SkillManager* skillManager = nullptr;

  // Interface parts, filled by Build.
  UIText* TitleLabel = nullptr;
  UIImage* LevelUpBackground = nullptr;  // the dimming, also the background of the opening animation
  std::array<UILevelUpSkillBox*, 3> levelUpBoxes{};  // red, blue, green

  // The screen's objects under `canvas`: the root "UILevelUpScreen" (hidden) with this component and the boxes
  // "SkillBox0", "SkillBox1" and "SkillBox2", each a button.
  static UILevelUpScreen& Build(Transform& canvas);

  // Sets the skill-selected channel of the three boxes.
  void SetSkillSelectedEvent(SkillEventChannelSO* channel);
  // The boxes raise the scene's skill-selected channel.
  void BindChannels(GameChannels& channels);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // Back to the level screen.
  void OnSkillSelected();

  // The skill each box offers now; null for a hidden box.
  std::array<SkillSO*, 3> Offers() const;

 private:
  void SetUpBoxes();
  void RefreshBoxes();

  RoutineHandle opening_;
  std::optional<Color> backgroundColor_;  // the dimming as it shows once faded in
};

}  // namespace hb
