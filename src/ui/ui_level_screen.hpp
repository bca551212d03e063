#pragma once
// The in-run display and the run's only touch input. A floating joystick: a press anywhere puts its base
// under the finger, dragging moves the knob, and the direction is sent on the level-movement channel every
// frame the finger stays down. Around it the heads-up display: the run clock, the kills, the gold, the hero's
// health and weapon cooldown bars under the hero, and the experience bar with the player level across the top.
// Everything it shows comes from channels and the level controller's run clock; it calls no game logic.
//
// The display is one object, "Hud", hidden whenever another screen lies over the level screen (the level-up
// choice, the continue offer, the end screens, a pause overlay) and back as soon as the level screen is on top
// again, so no banner or dialog covers its buttons and counters. While the hero's health is under 30 % the
// edge of the screen glows red.
//
// The interface is drawn in reference pixels, so a screen position and the position of an interface object
// are the same thing: the joystick works with the screen pivots of its rect transforms, depth 0.
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ui_controls.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

struct GameChannels;

class Enemy;
class EnemyEventChannelSO;
class GameObject;
class IntEventChannelSO;
class RectTransform;
class Transform;
class TwoIntEventChannelSO;
class UIImage;
class UIText;
class Vector3EventChannelSO;
class VoidEventChannelSO;

class UILevelScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UILevelScreen";

  // Channels, set by the scene assembly; the movement channel is raised, the others are heard.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  Vector3EventChannelSO* LevelMovementChannel = nullptr;
  TwoIntEventChannelSO* PlayerHPChangedChannel = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  VoidEventChannelSO* PlayerDiedEvent = nullptr;
  EnemyEventChannelSO* EnemyDiedEvent = nullptr;
  TwoIntEventChannelSO* PlayerExpGainedEvent = nullptr;
  IntEventChannelSO* PlayerLevelUpEvent = nullptr;
  VoidEventChannelSO* LevelCompleted = nullptr;
  IntEventChannelSO* MainWeaponCooldownChangedEvent = nullptr;
  IntEventChannelSO* PlayerGoldChangedEvent = nullptr;

  // Interface parts, filled by Build. The knob is placed in the base's space.
  GameObject* Hud = nullptr;  // everything below but the touch area and the confetti
  UIImage* DangerEdge = nullptr;  // the red edge of low health
  GameObject* Confetti = nullptr;
  GameObject* JoystickBase = nullptr;
  GameObject* JoystickTop = nullptr;
  UIImage* PlayerHPBar = nullptr;  // shown and hidden through its parent, the whole bar
  UIImage* PlayerWeaponCooldownBar = nullptr;
  UIText* LevelTimer = nullptr;
  UIText* DeathsCounter = nullptr;
  UIImage* PlayerLevelProgressBar = nullptr;
  UIText* PlayerLevelDisplay = nullptr;
  UIText* PlayerCoinsCounter = nullptr;

  // Pixels of the reference screen.
  static constexpr float joystickBaseLocationMargin = 300.0f;
  static constexpr float joystickTopMovementMaxDistance = 100.0f;
  float joystickTopMovementMaxDistanceSqr = 10000.0f;
  static constexpr const char* lv = "LV";
  static constexpr float kLevelBarBlinkHalfPeriod = 0.2f;
  // Under this share of its maximum the hero's health shows as a red edge of the screen.
  static constexpr float kLowHealthShare = 0.3f;
  // The red edge pulses between these opacities once in this many seconds of real time.
  static constexpr float kDangerPulseSeconds = 0.9f;
  static constexpr float kDangerLowAlpha = 0.55f;
  static constexpr float kDangerHighAlpha = 1.0f;

  // The screen's objects under `canvas`: the root "UILevelScreen" (hidden) with this component.
  static UILevelScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnShownScreensChanged() override;

  // The joystick's touch area sends its press, drag and release here.
  void OnPointerDown(const PointerEventData& data);
  void OnDrag(const PointerEventData& data);
  void OnPointerUp(const PointerEventData& data);

  void OnPauseButtonClicked();
  void OnAddCoinsButtonClicked();

  // Listeners.
  void UpdatePlayerHPBar(int currentHP, int maxHP);
  void UpdatePlayerLevelProgressBar(int currentEXP, int maxEXP);
  void OnPlayerLevelUp(int currentLevel);
  void UpdatePlayerGoldDisplay(int currentCoins);
  void UpdatePlayerWeaponCooldownBar(int currentPercent);
  void UpdateDeathsCounter(int deaths);
  void UpdatePlayerLevelDisplay(int currentLevel);
  void OnEnemyDied(Enemy* enemy);
  void OnPlayerDeath();
  void OnLevelStarted();
  void OnLevelCompleted();

  // The clock as the screen writes it: whole minutes, with a leading 0 below ten, and two-digit seconds.
  static std::string ClockText(float seconds);

  // For the state dump and tests.
  // The display is shown: the screen is shown and no other screen lies over it.
  bool HudShown() const;
  bool DangerShown() const;
  bool JoystickInUse() const { return joystickInUse; }
  Vector3 MoveDirection() const { return moveDirection; }
  Vector3 OriginalJoystickPosition() const { return originalJoystickPosition; }

  void Start() override;
  void Update() override;
  // Also here, after every update of the frame: a screen hidden by itself rather than by the manager.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Puts the base's pivot at a screen position, kept away from the left, right and bottom edges.
  void PlaceJoystickBase(Vector3 screenPosition);
  // Moves the knob toward a screen position relative to the base as it was placed by the last press.
  void MoveJoystickTop(Vector3 screenPosition);
  Vector3 JoystickBaseScreenPosition() const;
  Routine BlinkObject(GameObject& bar, float halfPeriod);
  void SetLevelBarFill(float fill);
  // Shows the display unless another screen lies over this one.
  void RefreshHud();
  void ShowDanger(bool shown);
  void AddListeners();
  void RemoveListeners();

  Vector3 originalJoystickPosition;
  bool joystickInUse = false;
  Vector3 adjustedBasePosition;
  Vector3 moveDirection;
  double lastInterval = 0.0;
  RoutineHandle blink_;
  bool listening_ = false;
};

// The full-screen, see-through area behind the level screen that takes the joystick's touches.
class UIJoystickTouchArea : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  UILevelScreen* screen = nullptr;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
};

// Confetti over a won run: pieces that fall and spin in real time while the object is shown, each starting
// again above the screen once it has fallen out at the bottom.
class UIConfetti : public Component {
 public:
  struct Piece {
    RectTransform* rect = nullptr;
    Vector2 start;       // where it is when the confetti is shown
    float fallSpeed = 0;  // pixels a second
    float spinSpeed = 0;  // degrees a second
    float sway = 0;       // pixels to each side
  };
  std::vector<Piece> pieces;

  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace hb
