/*
 * Builds the level-up choice in code and runs it while the game stands still. ShowScreen sets the
 * time scale to 0, starts the opening animation, then either draws three new offers or redraws the
 * present ones. Each box binds a skill and a callback in SetUp, and Refresh paints it from that
 * skill. A click raises the skill channel first and then calls back to the screen, which asks the
 * UI controller for the level screen; HideScreen sets the time scale back to 1. Since scaled time
 * is stopped, the turning light and the blinking star run on real time.
 */
#include "ui/ui_level_up_screen.hpp"

#include <string>
#include <utility>

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/rect_transform.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_focus.hpp"
#include "platform/ui_graphic.hpp"
#include "player/player_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_so.hpp"
#include "ui/ui_animations.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_realtime_wait.hpp"

namespace hb {
namespace {

constexpr int kStarCount = 5;
// Indexed by box, like kPlates, so both follow the red, blue, green order of SetUpBoxes. The steps
// of 440 leave 40 pixels between boxes 400 high.
constexpr float kBoxY[3] = {290.0f, -150.0f, -590.0f};
constexpr const char* kPlates[3] = {"plate_red", "plate_blue", "plate_green"};
constexpr Vector2 kIconPosition{-320.0f, 10.0f};

// The light effect's timing.
constexpr float kTurnTime = 3.0f;
constexpr float kPulseTime = 0.3f;
// Single legs, out or back. Ten legs of 0.3 s fill the 3 s turn exactly, and an even count ends at
// scale 1, so the endless loop restarts without a jump. Change kTurnTime, kPulseTime and kPulses
// together.
constexpr int kPulses = 10;
constexpr float kPulseScale = 1.4f;

// Four parabola arcs, each shifted so that it meets the next at 1. With t = 0.5 the second arc
// applies: 0.5 - 1.5 / 2.75 is about -0.045, its square times n is 0.015625, and the result is
// 0.765625. Expects t from 0 to 1 and gives 0 and 1 at the ends.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The bounce at the start of the move, mirrored from the one at its end.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// A picture that takes no presses, so a tap on it is left to the button on the box's plate.
UIImage& Decoration(Transform& parent, const std::string& name, const std::string& sprite, Vector2 position,
                    Vector2 size) {
  UIImage& image = ui::Picture(parent, name, sprite, {0.5f, 0.5f}, position, size);
  image.raycastTarget = false;
  image.preserveAspect = true;
  return image;
}

// Builds one box with its button on the plate itself, so the whole plate is the tap area. The
// index must be 0 to 2, as it picks the height and the first plate colour from the tables.
UILevelUpSkillBox& BuildBox(Transform& parent, int index) {
  using namespace ui;
  UIImage& plate = Picture(parent, "SkillBox" + std::to_string(index), "panel", {0.5f, 0.5f},
                           {0.0f, kBoxY[index]}, {980.0f, 400.0f}, 48.0f);
  GameObject& object = plate.gameObject();
  UILevelUpSkillBox& box = object.AddComponent<UILevelUpSkillBox>();
  UIButton& button = object.AddComponent<UIButton>();
  button.targetGraphic = &plate;
  // The box is captured by reference, which holds because button and box are components of the
  // same object.
  button.onClick = [&box] { box.OnBoxClicked(); };
  Transform& t = object.transform();

  box.OnStar = UISprite("star_on");
  box.OffStar = UISprite("star_off");
  box.RedBackground = UISprite("plate_red");
  box.BlueBackground = UISprite("plate_blue");
  box.GreenBackground = UISprite("plate_green");

  // The icon on its plate, with light turning behind both.
  box.SkillIconLightEffectTransform = &Decoration(t, "LightEffect", "light_rays", kIconPosition, {400.0f, 400.0f})
                                           .transform();
  // Only a starting sprite: Refresh replaces it by the type of the skill offered.
  box.IconBackground = &Decoration(t, "IconBackground", kPlates[index], kIconPosition, {250.0f, 250.0f});
  UIImage& icon = Node(t, "IconForeground", {0.5f, 0.5f}, kIconPosition, {180.0f, 180.0f}).AddComponent<UIImage>();
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  box.IconForeground = &icon;

  UIImage& ribbon = Decoration(t, "NewLabel", "new_label", {-420.0f, 150.0f}, {180.0f, 80.0f});
  UIText& ribbonText = Label(ribbon.transform(), "Text", ui::Key("UI.NEW"), {0.5f, 0.5f},
                             {0.0f, 4.0f}, {150.0f, 60.0f}, style::kSmallSize, style::kLight);
  ribbonText.effect = UIText::Effect::Outline;
  ribbonText.bestFit = true;
  box.NewLabel = &ribbon.gameObject();

  // Right of the icon: name, what the next level does, and the stars.
  UIText& title = Label(t, "Title", "", {0.5f, 0.5f}, {150.0f, 130.0f}, {620.0f, 90.0f}, 56.0f, style::kInk,
                        TextAlignment::MiddleLeft);
  // A long name is shrunk to stay on its one line instead of running into the description.
  title.bestFit = true;
  title.wrap = false;
  box.Title = &title;
  UIText& description = Label(t, "Description", "", {0.5f, 0.5f}, {150.0f, -5.0f}, {620.0f, 180.0f},
                              style::kSmallSize, style::kInk, TextAlignment::UpperLeft);
  description.wrap = true;
  description.bestFit = true;
  description.minFontSize = 24.0f;
  box.Description = &description;
  // Centres run from -130 to 206 in steps of 84, which leaves 12 pixels between stars 72 wide.
  // Refresh takes the star count from this list, not from kStarCount.
  for (int i = 0; i < kStarCount; ++i) {
    box.Stars.push_back(&Decoration(t, "Star" + std::to_string(i), "star_off",
                                    {-130.0f + 84.0f * static_cast<float>(i), -140.0f}, {72.0f, 72.0f}));
  }
  return box;
}

}  // namespace

// ---- the screen ----

UILevelUpScreen& UILevelUpScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UILevelUpScreen& screen = root.AddComponent<UILevelUpScreen>();
  Transform& top = root.transform();

  // The dimming stops every press, so the joystick under it rests while the choice is open.
  screen.LevelUpBackground = &Shade(top, "LevelUpBackground", style::kDim);
  screen.LevelUpBackground->raycastTarget = true;

  UIImage& banner = Picture(top, "TitleFrame", "frame_title", {0.5f, 0.5f}, {0.0f, 610.0f}, {820.0f, 170.0f}, 56.0f);
  banner.raycastTarget = false;
  UIText& title = Label(banner.transform(), "TitleLabel", "", {0.5f, 0.5f}, {0.0f, 6.0f}, {740.0f, 130.0f},
                        style::kTitleSize, style::kLight);
  title.effect = UIText::Effect::Outline;
  title.bestFit = true;
  screen.TitleLabel = &title;

  for (int i = 0; i < 3; ++i) screen.levelUpBoxes[static_cast<std::size_t>(i)] = &BuildBox(top, i);
  // A pad walks the offers top to bottom; a hidden box is passed by.
  UIFocusGroup& focus = root.AddComponent<UIFocusGroup>();
  for (UILevelUpSkillBox* box : screen.levelUpBoxes) focus.buttons.push_back(box->gameObject().GetComponent<UIButton>());
  return screen;
}

void UILevelUpScreen::BindChannels(GameChannels& channels) { SetSkillSelectedEvent(&channels.skillSelected); }

// Reaches only boxes that exist already, so it has to be called after Build has filled
// levelUpBoxes.
void UILevelUpScreen::SetSkillSelectedEvent(SkillEventChannelSO* channel) {
  for (UILevelUpSkillBox* box : levelUpBoxes) {
    if (box) box->skillSelectedEvent = channel;
  }
}

void UILevelUpScreen::ShowScreen(const std::optional<ScreenParameters>& parameters) {
  bool redrawSkills = false;
  if (parameters) {
    // The last pair of that name counts.
    for (const ScreenParameter& parameter : *parameters) {
      if (parameter.first != "RedrawSkills") continue;
      // A value that is not a bool is passed over and leaves the result of an earlier pair
      // standing. With no such pair at all the boxes are only refreshed.
      if (const bool* value = std::get_if<bool>(&parameter.second)) redrawSkills = *value;
    }
  }

  Time::SetTimeScale(0.0f);
  // Must come before the boxes are set up: Refresh starts a star's blink only when its box is
  // active in the hierarchy.
  gameObject().SetActive(true);

  if (LevelUpBackground) {
    // Opened again while it is still opening (two levels from one gain): the fade starts over from the full
    // colour, not from wherever the first fade had got to.
    if (opening_) StopRoutine(opening_);
    if (backgroundColor_) {
      LevelUpBackground->color = *backgroundColor_;
    } else {
      // First opening: the colour is kept before the fade touches it, as the full colour for later
      // openings.
      backgroundColor_ = LevelUpBackground->color;
    }
    std::vector<GameObject*> elements;
    for (UILevelUpSkillBox* box : levelUpBoxes) {
      if (box) elements.push_back(&box->gameObject());
    }
    opening_ = StartRoutine(
        UIAnimations::ShowScreenRoutine(*LevelUpBackground, elements, kBackgroundFadeTime, kBoxGrowTime));
    LevelUpBackground->gameObject().SetActive(true);
  }

  if (TitleLabel) {
    TitleLabel->SetLocalized("UI.LEVEL", "", " " + std::to_string(PlayerController::CurrentLevel()));
  }
  Debug::Log(std::string("Showing level up screen. Redrawing skills: ") + (redrawSkills ? "True" : "False"));

  // Kept as the last step, because SetUpBoxes asks for the level screen at once when there is
  // nothing to offer, while this call is still running.
  if (redrawSkills) {
    SetUpBoxes();
  } else {
    RefreshBoxes();
  }
}

void UILevelUpScreen::HideScreen() {
  Debug::Log("Hiding level up screen");
  if (LevelUpBackground) LevelUpBackground->gameObject().SetActive(false);
  // Sets normal speed outright; whatever time scale was in force before the screen opened is not
  // remembered.
  Time::SetTimeScale(1.0f);
  gameObject().SetActive(false);
}

void UILevelUpScreen::SetUpBoxes() {
  // The manager set on the screen goes before the global one. With neither, all three draws are
  // null and the screen closes as if nothing were left to learn.
  const SkillManager* manager = skillManager ? skillManager : SkillManager::instance;
  const auto draw = [manager](SkillType type) { return manager ? manager->GetRandomSkill(type, false) : nullptr; };
  SkillSO* const red = draw(SkillType::Red);
  SkillSO* const blue = draw(SkillType::Blue);
  SkillSO* const green = draw(SkillType::Green);
  // Same order as levelUpBoxes and kPlates; a null entry hides its box.
  const std::array<SkillSO*, 3> offers{red, blue, green};
  for (std::size_t i = 0; i < levelUpBoxes.size(); ++i) {
    if (levelUpBoxes[i]) levelUpBoxes[i]->SetUp([this] { OnSkillSelected(); }, offers[i]);
  }
  // Nothing left to learn: the screen closes without a choice.
  if (!red && !blue && !green) OnSkillSelected();
}

void UILevelUpScreen::RefreshBoxes() {
  for (UILevelUpSkillBox* box : levelUpBoxes) {
    if (box) box->Refresh();
  }
}

void UILevelUpScreen::OnSkillSelected() {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(ScreenNames::kUILevelScreen);
}

std::array<SkillSO*, 3> UILevelUpScreen::Offers() const {
  std::array<SkillSO*, 3> offers{};
  for (std::size_t i = 0; i < levelUpBoxes.size(); ++i) {
    const UILevelUpSkillBox* box = levelUpBoxes[i];
    // A hidden box still holds its former skill, so its active flag decides. The box's own flag is
    // read, not the hierarchy's, so the answer stays the same while the whole screen is hidden.
    offers[i] = box && box->gameObject().activeSelf() ? box->skill : nullptr;
  }
  return offers;
}

// ---- one box ----

void UILevelUpSkillBox::SetUp(std::function<void()> onSelected, SkillSO* mySkill) {
  // Activated before Refresh, which would otherwise find the box inactive and leave the star
  // unblinking.
  gameObject().SetActive(mySkill != nullptr);
  if (!mySkill) return;
  StartLightEffect();
  skill = mySkill;
  Refresh();
  onBoxSelected = std::move(onSelected);
}

void UILevelUpSkillBox::StartLightEffect() {
  skillIconEffectsSequence.Kill(false);
  skillIconEffectsSequence = Sequence();
  if (!SkillIconLightEffectTransform) return;
  Transform& effect = *SkillIconLightEffectTransform;
  // A sequence stopped in mid-pulse can leave the light enlarged, so the scale is put back. The
  // angle is not: the new turn starts from wherever the light stands.
  effect.SetLocalScale({1.0f, 1.0f, 1.0f});

  // Both tweens move a share from 0 to 1 and place the effect from it, so the turn stays relative to where it
  // started and the pulse can use a bounce at its start.
  const Ref<GameObject> target(&effect.gameObject());
  const float startAngle = effect.localEulerAngles().z;
  Tween turn = Tweens::To([] { return 0.0f; },
                          [target, startAngle](float share) {
                            if (!target) return;
                            Vector3 angles = target->transform().localEulerAngles();
                            // A full turn ends on the angle it began with: from 30 degrees, half
                            // way is -150 and the end is -330, which is 30 again.
                            angles.z = startAngle - 360.0f * share;
                            target->transform().SetLocalEulerAngles(angles);
                          },
                          1.0f, kTurnTime);
  turn.SetEase(Ease::Linear);
  Tween pulse = Tweens::To([] { return 0.0f; },
                           [target](float share) {
                             if (!target) return;
                             // Goes from 1 to 1.4. Half way InBounce gives 0.234375, so the scale
                             // is about 1.09.
                             const float scale = 1.0f + (kPulseScale - 1.0f) * InBounce(share);
                             target->transform().SetLocalScale({scale, scale, scale});
                           },
                           1.0f, kPulseTime);
  // Linear, because InBounce already shapes the share; a second ease would distort the bounce.
  pulse.SetEase(Ease::Linear).SetLoops(kPulses, LoopType::Yoyo);

  Sequence sequence = Tweens::Sequence();
  // The pulse is inserted at 0 to run beside the turn, not after it. SetUpdate(true) keeps the
  // sequence going at time scale 0, and the link ends it with the box.
  sequence.Append(turn).Insert(0.0f, pulse).SetUpdate(true).SetLoops(-1, LoopType::Restart).SetLink(*this);
  skillIconEffectsSequence = sequence;
}

// Stops the former blink first, or it would go on switching a star that is now meant to be
// steadily lit or unlit. At level 2 with five stars, stars 0 and 1 are lit, star 2 blinks and
// stars 3 and 4 are unlit. From level 5 up all are lit and none blinks.
void UILevelUpSkillBox::Refresh() {
  StopAllRoutines();
  if (!skill) return;

  if (IconBackground) {
    switch (skill->SkillType) {
      case SkillType::Green: IconBackground->sprite = GreenBackground; break;
      case SkillType::Blue: IconBackground->sprite = BlueBackground; break;
      default: IconBackground->sprite = RedBackground; break;
    }
  }
  if (IconForeground) IconForeground->sprite = skill->Icon;
  // The description of the level this pick would give.
  if (Title) Title->SetLocalized(skill->NameLocalizationKey);
  if (Description) {
    // The key ends in the level to be reached: a skill at level 0 shows the text whose key ends in
    // 1.
    Description->SetLocalized(skill->DescriptionLocalizationKey + std::to_string(skill->SkillLevel + 1));
  }

  const int level = skill->SkillLevel;
  Debug::Log("Setting up stars of skill box " + gameObject().name + " for skill " + skill->Id + ". The skill level is " +
             std::to_string(level));
  if (NewLabel) NewLabel->SetActive(level == 0);
  const int count = static_cast<int>(Stars.size());
  for (int i = 0; i < level && i < count; ++i) {
    if (UIImage* star = Stars[static_cast<std::size_t>(i)]) star->sprite = OnStar;
  }
  if (level >= 0 && level < count) {
    if (UIImage* star = Stars[static_cast<std::size_t>(level)]) {
      // A hidden box has nothing to blink; its star shows unlit until it is offered again.
      star->sprite = OffStar;
      if (gameObject().activeInHierarchy()) StartRoutine(BlinkStar(*star));
    }
  }
  for (int i = level + 1; i < count; ++i) {
    // Only a negative level gets here with i below 0; every star is then unlit.
    if (i < 0) continue;
    if (UIImage* star = Stars[static_cast<std::size_t>(i)]) star->sprite = OffStar;
  }
}

// Switches the star every 0.2 s until it is destroyed or the box is no longer active. The star is
// tested again after each wait, since it may go away in the meantime.
Routine UILevelUpSkillBox::BlinkStar(UIImage& star) {
  const Ref<UIImage> target(&star);
  Debug::Log("Starting blinking star " + star.gameObject().name + " of skill box " + gameObject().name +
             " for skill " + (skill ? skill->Id : std::string()));
  // Taken anew for each blink, so the first wait counts from now and not from a time left by an
  // earlier one.
  lastInterval = Time::realtimeSinceStartup();
  while (target && gameObject().activeInHierarchy()) {
    target->sprite = OffStar;
    co_await WaitRealtime(BlinkDurationTime, lastInterval);
    if (!target) break;
    target->sprite = OnStar;
    co_await WaitRealtime(BlinkDurationTime, lastInterval);
  }
}


void UILevelUpSkillBox::OnBoxClicked() {
  skillIconEffectsSequence.Kill(false);
  AudioController::Play("SkillUnlock01", true);
  // Announced before the callback, so the pick is out before the screen is asked to close.
  if (skill && skillSelectedEvent) skillSelectedEvent->RaiseEvent(skill);
  // Copied: closing the screen may set the box up again before the call returns.
  if (const std::function<void()> selected = onBoxSelected) selected();
}

}  // namespace hb
