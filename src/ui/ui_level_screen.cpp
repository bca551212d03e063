#include "ui/ui_level_screen.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "level/level_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/rect_transform.hpp"
#include "platform/screen.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "player/player_controller.hpp"
#include "ui/time_text.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_realtime_wait.hpp"

namespace hb {
namespace {

constexpr float kTopRow = -210.0f;  // the clock, the pause button and the gold, below the experience bar
// The hero stands in the middle of the screen with the feet there: the bars hang just under the feet.
constexpr float kHealthBarY = -36.0f;
constexpr float kCooldownBarY = -66.0f;
constexpr float kHeroBarWidth = 150.0f;
constexpr float kDangerEdgeBorder = 180.0f;  // texture pixels of the red edge's sliced rim
constexpr float kDangerEdgeOverscan = 4.0f;  // its clear outermost pixels lie just off the screen
constexpr int kConfettiPieces = 36;
constexpr int kConfettiSprites = 6;

void SetText(UIText* label, const std::string& text) {
  if (label) label->text = text;
}

void SetFill(UIImage* bar, float fill) {
  if (bar) bar->fillAmount = fill;
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The object holding a bar's trough and fill, given the fill.
GameObject* WholeBar(UIImage* fill) {
  if (!fill) return nullptr;
  Transform* const bar = fill->transform().parent();
  return bar ? &bar->gameObject() : &fill->gameObject();
}

// A text over the world: light, outlined, readable on any ground.
UIText& HudLabel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 float fontSize, TextAlignment alignment = TextAlignment::MiddleCenter) {
  UIText& label = ui::Label(parent, name, "", anchor, position, size, fontSize, ui::style::kLight, alignment);
  label.effect = UIText::Effect::Outline;
  label.effectDistance = 4.0f;
  label.wrap = false;
  return label;
}

// A picture that lets presses through to the joystick's touch area.
UIImage& Decoration(Transform& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  UIImage& image = ui::Picture(parent, name, sprite, anchor, position, size);
  image.raycastTarget = false;
  image.preserveAspect = true;
  return image;
}

// A fixed scatter of numbers in [0, 1), the same on every run.
float Scatter(int index, int salt) {
  const float value = std::sin(static_cast<float>(index * 127 + salt * 311) * 12.9898f) * 43758.5453f;
  return value - std::floor(value);
}

void BuildConfetti(GameObject& holder) {
  UIConfetti& confetti = holder.AddComponent<UIConfetti>();
  for (int i = 0; i < kConfettiPieces; ++i) {
    const float size = 26.0f + 22.0f * Scatter(i, 1);
    UIImage& piece = Decoration(holder.transform(), "Piece" + std::to_string(i),
                                "confetti_" + std::to_string(i % kConfettiSprites), {0.0f, 0.0f}, {0.0f, 0.0f},
                                {size, size});
    UIConfetti::Piece entry;
    entry.rect = &piece.rectTransform();
    entry.start = {40.0f + (static_cast<float>(Screen::width) - 80.0f) * Scatter(i, 2),
                   static_cast<float>(Screen::height) * (1.0f + Scatter(i, 3))};
    entry.fallSpeed = 260.0f + 240.0f * Scatter(i, 4);
    entry.spinSpeed = (Scatter(i, 5) < 0.5f ? -1.0f : 1.0f) * (120.0f + 300.0f * Scatter(i, 6));
    entry.sway = 20.0f + 40.0f * Scatter(i, 7);
    confetti.pieces.push_back(entry);
  }
}

void BuildJoystick(Transform& top, UILevelScreen& screen) {
  UIImage& base = Decoration(top, "JoystickBase", "joystick_base", {0.5f, 0.0f}, {0.0f, 380.0f}, {300.0f, 300.0f});
  UIImage& knob =
      Decoration(base.transform(), "JoystickTop", "joystick_knob", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
  screen.JoystickBase = &base.gameObject();
  screen.JoystickTop = &knob.gameObject();
}

}  // namespace

UILevelScreen& UILevelScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UILevelScreen& screen = root.AddComponent<UILevelScreen>();

  // Behind everything: the see-through area that takes the joystick's touches.
  UIImage& touchArea = Shade(root.transform(), "JoystickTouchArea", Color::Clear());
  touchArea.raycastTarget = true;
  touchArea.gameObject().AddComponent<UIJoystickTouchArea>().screen = &screen;

  // The heads-up display, hidden under any screen shown over this one.
  GameObject& hud = Node(root.transform(), "Hud");
  screen.Hud = &hud;
  Transform& top = hud.transform();

  // Under the rest: the red edge of low health.
  UIImage& danger = Picture(top, "DangerEdge", "danger_edge", {0.5f, 0.5f}, {}, {}, kDangerEdgeBorder);
  RectOf(danger.gameObject()).Stretch(-kDangerEdgeOverscan, -kDangerEdgeOverscan, -kDangerEdgeOverscan, -kDangerEdgeOverscan);
  danger.raycastTarget = false;
  danger.gameObject().SetActive(false);
  screen.DangerEdge = &danger;

  // Just under the feet of the hero, who stays in the middle of the screen: health, then the main weapon's
  // cooldown, each with a dark rim so they stand out over the horde.
  screen.PlayerHPBar = &OutlinedBar(top, "PlayerHPBar", "bar_fill_red", {0.5f, 0.5f}, {0.0f, kHealthBarY},
                                    {kHeroBarWidth, 26.0f}, 4.0f);
  screen.PlayerWeaponCooldownBar = &OutlinedBar(top, "PlayerWeaponCooldownBar", "bar_fill_yellow", {0.5f, 0.5f},
                                                {0.0f, kCooldownBarY}, {kHeroBarWidth, 16.0f}, 3.0f);

  // The joystick at rest, low in the middle, where a thumb finds it.
  BuildJoystick(top, screen);

  // Across the top: the experience bar with the player level written on it.
  screen.PlayerLevelProgressBar =
      &Bar(top, "PlayerLevelProgressBar", "bar_fill_blue", {0.5f, 1.0f}, {0.0f, -100.0f}, {1000.0f, 56.0f});
  screen.PlayerLevelDisplay =
      &HudLabel(top, "PlayerLevelDisplay", {0.5f, 1.0f}, {0.0f, -100.0f}, {400.0f, 56.0f}, style::kSmallSize);

  // The top row: pause on the left, the clock in the middle, the gold and the way to more gold on the right.
  Button(top, "PauseButton", "button_blue", "", {0.0f, 1.0f}, {100.0f, kTopRow}, {120.0f, 120.0f},
         [&screen] { screen.OnPauseButtonClicked(); }, "icon_pause");
  screen.LevelTimer = &HudLabel(top, "LevelTimer", {0.5f, 1.0f}, {0.0f, kTopRow}, {270.0f, 110.0f}, 88.0f);
  screen.LevelTimer->bestFit = true;
  screen.LevelTimer->minFontSize = 56.0f;
  Decoration(top, "CoinIcon", "icon_coin", {1.0f, 1.0f}, {-370.0f, kTopRow}, {76.0f, 76.0f});
  screen.PlayerCoinsCounter = &HudLabel(top, "PlayerCoinsCounter", {1.0f, 1.0f}, {-235.0f, kTopRow}, {180.0f, 80.0f},
                                        54.0f, TextAlignment::MiddleLeft);
  screen.PlayerCoinsCounter->bestFit = true;
  Button(top, "AddCoinsButton", "button_green", "", {1.0f, 1.0f}, {-90.0f, kTopRow}, {110.0f, 110.0f},
         [&screen] { screen.OnAddCoinsButtonClicked(); }, "icon_plus");

  // Below the pause button: the kills of this run.
  Decoration(top, "SkullIcon", "icon_skull", {0.0f, 1.0f}, {100.0f, -330.0f}, {76.0f, 76.0f});
  screen.DeathsCounter = &HudLabel(top, "DeathsCounter", {0.0f, 1.0f}, {270.0f, -330.0f}, {240.0f, 80.0f}, 54.0f,
                                   TextAlignment::MiddleLeft);
  screen.DeathsCounter->bestFit = true;

  // Over everything, hidden until a run is won.
  GameObject& confetti = Node(root.transform(), "Confetti");
  BuildConfetti(confetti);
  confetti.SetActive(false);
  screen.Confetti = &confetti;
  return screen;
}

// ---- showing ----

void UILevelScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  RefreshHud();
}

void UILevelScreen::HideScreen() { gameObject().SetActive(false); }

void UILevelScreen::OnShownScreensChanged() { RefreshHud(); }

void UILevelScreen::LateUpdate() { RefreshHud(); }

void UILevelScreen::RefreshHud() {
  const UIController* const ui = UIController::Instance();
  SetActive(Hud, !(ui && ui->IsCovered(kScreenName)));
}

bool UILevelScreen::HudShown() const { return gameObject().activeInHierarchy() && Hud && Hud->activeSelf(); }

bool UILevelScreen::DangerShown() const { return HudShown() && DangerEdge && DangerEdge->gameObject().activeSelf(); }

void UILevelScreen::ShowDanger(bool shown) {
  if (DangerEdge) DangerEdge->gameObject().SetActive(shown);
}

void UILevelScreen::Start() {
  AddListeners();
  originalJoystickPosition = JoystickBaseScreenPosition();
  joystickInUse = false;
  OnLevelStarted();
}

void UILevelScreen::OnDestroy() { RemoveListeners(); }

void UILevelScreen::OnDisable() {
  // A blink cut short by hiding the screen must not leave the experience bar hidden.
  if (PlayerLevelProgressBar) PlayerLevelProgressBar->gameObject().SetActive(true);
}

void UILevelScreen::AddListeners() {
  if (listening_) return;
  listening_ = true;
  if (PlayerHPChangedChannel) PlayerHPChangedChannel->OnEventRaised.Add(this, &UILevelScreen::UpdatePlayerHPBar);
  if (PlayerExpGainedEvent) {
    PlayerExpGainedEvent->OnEventRaised.Add(this, &UILevelScreen::UpdatePlayerLevelProgressBar);
  }
  if (PlayerLevelUpEvent) PlayerLevelUpEvent->OnEventRaised.Add(this, &UILevelScreen::OnPlayerLevelUp);
  if (PlayerGoldChangedEvent) PlayerGoldChangedEvent->OnEventRaised.Add(this, &UILevelScreen::UpdatePlayerGoldDisplay);
  if (MainWeaponCooldownChangedEvent) {
    MainWeaponCooldownChangedEvent->OnEventRaised.Add(this, &UILevelScreen::UpdatePlayerWeaponCooldownBar);
  }
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Add(this, &UILevelScreen::OnEnemyDied);
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Add(this, &UILevelScreen::OnPlayerDeath);
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &UILevelScreen::OnLevelStarted);
  if (LevelCompleted) LevelCompleted->OnEventRaised.Add(this, &UILevelScreen::OnLevelCompleted);
}

void UILevelScreen::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  if (PlayerHPChangedChannel) PlayerHPChangedChannel->OnEventRaised.Remove(this, &UILevelScreen::UpdatePlayerHPBar);
  if (PlayerExpGainedEvent) {
    PlayerExpGainedEvent->OnEventRaised.Remove(this, &UILevelScreen::UpdatePlayerLevelProgressBar);
  }
  if (PlayerLevelUpEvent) PlayerLevelUpEvent->OnEventRaised.Remove(this, &UILevelScreen::OnPlayerLevelUp);
  if (PlayerGoldChangedEvent) {
    PlayerGoldChangedEvent->OnEventRaised.Remove(this, &UILevelScreen::UpdatePlayerGoldDisplay);
  }
  if (MainWeaponCooldownChangedEvent) {
    MainWeaponCooldownChangedEvent->OnEventRaised.Remove(this, &UILevelScreen::UpdatePlayerWeaponCooldownBar);
  }
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Remove(this, &UILevelScreen::OnEnemyDied);
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Remove(this, &UILevelScreen::OnPlayerDeath);
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &UILevelScreen::OnLevelStarted);
  if (LevelCompleted) LevelCompleted->OnEventRaised.Remove(this, &UILevelScreen::OnLevelCompleted);
}

void UILevelScreen::Update() {
  // Every held frame, also when the direction has not changed: the hero walks only while it hears one.
  if (joystickInUse && LevelMovementChannel) LevelMovementChannel->RaiseEvent(moveDirection);
  SetText(LevelTimer, ClockText(LevelController::LevelTimer));
  if (DangerEdge && DangerEdge->gameObject().activeSelf()) {
    const double phase = Time::unscaledTime() / static_cast<double>(kDangerPulseSeconds);
    const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase));
    DangerEdge->color.a = kDangerLowAlpha + (kDangerHighAlpha - kDangerLowAlpha) * wave;
  }
}

std::string UILevelScreen::ClockText(float seconds) {
  // The same text as the end screens' times: minutes below ten have a leading 0 exactly when the run is shorter
  // than ten minutes.
  return TimeText(seconds);
}

// ---- the run ----

void UILevelScreen::OnLevelStarted() {
  SetActive(Confetti, false);
  moveDirection = Vector3{};
  UpdateDeathsCounter(0);
  SetActive(JoystickBase, true);
  SetActive(WholeBar(PlayerHPBar), true);
  ShowDanger(false);
  if (blink_) StopRoutine(blink_);
  blink_ = {};
  if (PlayerLevelProgressBar) PlayerLevelProgressBar->gameObject().SetActive(true);
  SetLevelBarFill(0.0f);
  UpdatePlayerLevelDisplay(1);
  UpdatePlayerGoldDisplay(PlayerController::CurrentGold());
}

void UILevelScreen::OnPlayerDeath() {
  SetActive(JoystickBase, false);
  SetActive(WholeBar(PlayerHPBar), false);
  ShowDanger(false);
}

void UILevelScreen::OnLevelCompleted() {
  SetActive(JoystickBase, false);
  SetActive(Confetti, true);
}

void UILevelScreen::OnEnemyDied(Enemy*) { UpdateDeathsCounter(LevelController::LevelEnemiesKilled); }

// ---- the display ----

void UILevelScreen::UpdatePlayerHPBar(int currentHP, int maxHP) {
  SetFill(PlayerHPBar, static_cast<float>(currentHP) / static_cast<float>(maxHP));
  // A fallen hero (below 0) is past warning; one left on exactly 0 still stands.
  ShowDanger(currentHP >= 0 && static_cast<float>(currentHP) < kLowHealthShare * static_cast<float>(maxHP));
}

void UILevelScreen::UpdatePlayerLevelProgressBar(int currentEXP, int maxEXP) {
  SetLevelBarFill(static_cast<float>(currentEXP) / static_cast<float>(maxEXP));
}

void UILevelScreen::UpdatePlayerWeaponCooldownBar(int currentPercent) {
  SetFill(PlayerWeaponCooldownBar, static_cast<float>(currentPercent) / 100.0f);
}

void UILevelScreen::UpdatePlayerGoldDisplay(int currentCoins) { SetText(PlayerCoinsCounter, std::to_string(currentCoins)); }

void UILevelScreen::UpdateDeathsCounter(int deaths) { SetText(DeathsCounter, std::to_string(deaths)); }

void UILevelScreen::UpdatePlayerLevelDisplay(int currentLevel) {
  SetText(PlayerLevelDisplay, std::string(lv) + std::to_string(currentLevel));
}

void UILevelScreen::SetLevelBarFill(float fill) { SetFill(PlayerLevelProgressBar, fill); }

void UILevelScreen::OnPlayerLevelUp(int currentLevel) {
  if (gameObject().activeInHierarchy() && PlayerLevelProgressBar) {
    // A second level gained in the same pause blinks once, not twice out of step.
    if (blink_) StopRoutine(blink_);
    PlayerLevelProgressBar->gameObject().SetActive(true);
    blink_ = StartRoutine(BlinkObject(PlayerLevelProgressBar->gameObject(), kLevelBarBlinkHalfPeriod));
  }
  UpdatePlayerLevelDisplay(currentLevel);
}

Routine UILevelScreen::BlinkObject(GameObject& bar, float halfPeriod) {
  const Ref<GameObject> target(&bar);
  lastInterval = Time::realtimeSinceStartup();
  co_await WaitForEndOfFrame{};
  // Full while the level-up choice is open; a game that goes on has no choice open and no blink.
  SetLevelBarFill(1.0f);
  if (Time::timeScale() != 0.0f) {
    SetLevelBarFill(0.0f);
    co_return;
  }
  while (target) {
    target->SetActive(false);
    co_await WaitRealtime(halfPeriod, lastInterval);
    if (!target) break;
    target->SetActive(true);
    co_await WaitRealtime(halfPeriod, lastInterval);
    if (Time::timeScale() != 0.0f) {
      SetLevelBarFill(0.0f);
      break;
    }
  }
  blink_ = {};
}


// ---- buttons ----

// The settings screen holds the game while it shows; without one, the pause overlay does.
void UILevelScreen::OnPauseButtonClicked() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (ui->IsRegistered(ScreenNames::kUISettingsScreen)) {
    ui->ShowUIScreen(ScreenNames::kUISettingsScreen);
  } else {
    ui->ShowUIScreen(ScreenNames::kUIPauseOverlay, false);
  }
}

void UILevelScreen::OnAddCoinsButtonClicked() {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(ScreenNames::kUIBuyCoinsScreen);
}

// ---- the joystick ----

Vector3 UILevelScreen::JoystickBaseScreenPosition() const {
  if (!JoystickBase) return originalJoystickPosition;
  const Vector2 pivot = RectOf(*JoystickBase).ScreenPivot();
  return {pivot.x, pivot.y, 0.0f};
}

void UILevelScreen::PlaceJoystickBase(Vector3 screenPosition) {
  Vector3 p{screenPosition.x, screenPosition.y, originalJoystickPosition.z};
  const float right = static_cast<float>(Screen::width) - joystickBaseLocationMargin;
  if (p.x < joystickBaseLocationMargin) p.x = joystickBaseLocationMargin;
  if (p.x > right) p.x = right;
  // No limit at the top: the hero may be steered from anywhere above the margin.
  if (p.y < joystickBaseLocationMargin) p.y = joystickBaseLocationMargin;
  if (JoystickBase) RectOf(*JoystickBase).SetScreenPivot({p.x, p.y});
}

void UILevelScreen::MoveJoystickTop(Vector3 screenPosition) {
  Vector3 offset = screenPosition - adjustedBasePosition;
  if (offset.SqrMagnitude() > joystickTopMovementMaxDistanceSqr) {
    const Vector3 direction = offset.Normalized();
    moveDirection = direction;
    offset = direction * joystickTopMovementMaxDistance;
  }
  // Within the limit the direction stays what it was: small moves of the thumb do not turn the hero.
  if (JoystickTop) RectOf(*JoystickTop).anchoredPosition = {offset.x * 0.25f, offset.y * 0.25f};
}

void UILevelScreen::OnPointerDown(const PointerEventData& data) {
  PlaceJoystickBase({data.position.x, data.position.y, 0.0f});
  adjustedBasePosition = JoystickBaseScreenPosition();
  joystickInUse = true;
}

void UILevelScreen::OnDrag(const PointerEventData& data) { MoveJoystickTop({data.position.x, data.position.y, 0.0f}); }

void UILevelScreen::OnPointerUp(const PointerEventData&) {
  PlaceJoystickBase(originalJoystickPosition);
  // Let go, the knob rests in the middle of the base and the held direction is dropped, so the next press
  // starts from standing rather than from a direction the thumb no longer points.
  if (JoystickTop) RectOf(*JoystickTop).anchoredPosition = {0.0f, 0.0f};
  moveDirection = Vector3{};
  joystickInUse = false;
}

void UIJoystickTouchArea::OnPointerDown(const PointerEventData& data) {
  if (screen) screen->OnPointerDown(data);
}

void UIJoystickTouchArea::OnDrag(const PointerEventData& data) {
  if (screen) screen->OnDrag(data);
}

void UIJoystickTouchArea::OnPointerUp(const PointerEventData& data) {
  if (screen) screen->OnPointerUp(data);
}

// ---- confetti ----

void UIConfetti::OnEnable() {
  elapsed_ = 0.0f;
  Update();
}

void UIConfetti::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  // Each piece falls through a band a little taller than the screen and comes back in at the top.
  const float band = static_cast<float>(Screen::height) + 200.0f;
  for (const Piece& piece : pieces) {
    if (!piece.rect) continue;
    const float fallen = std::fmod(piece.start.y + 100.0f - piece.fallSpeed * elapsed_, band);
    const float y = (fallen < 0.0f ? fallen + band : fallen) - 100.0f;
    const float x = piece.start.x + piece.sway * std::sin(elapsed_ * 2.0f + piece.start.x);
    piece.rect->anchoredPosition = {x, y};
    Transform& t = piece.rect->transform();
    t.SetLocalEulerAngles({0.0f, 0.0f, std::fmod(piece.spinSpeed * elapsed_, 360.0f)});
  }
}

void UILevelScreen::BindChannels(GameChannels& channels) {
  LevelMovementChannel = &channels.levelMovement;
  PlayerHPChangedChannel = &channels.playerHPChanged;
  LevelRestarted = &channels.levelRestarted;
  PlayerDiedEvent = &channels.playerDied;
  EnemyDiedEvent = &channels.enemyDied;
  PlayerExpGainedEvent = &channels.playerExpGained;
  PlayerLevelUpEvent = &channels.playerLevelUp;
  LevelCompleted = &channels.levelCompleted;
  MainWeaponCooldownChangedEvent = &channels.mainWeaponCooldownChanged;
  PlayerGoldChangedEvent = &channels.playerGoldChanged;
}

}  // namespace hb
