/*
 * Builds the pieces that several screens have in common and hands back pointers to the parts a
 * screen fills later. FiguresPanel stands on EndScreenPanel and FigureRow; the caller keeps the
 * returned labels and writes to them through SetText and ShowWorldTitle, which accept a missing
 * label. ScreenOpening is the one piece with a state of its own, kept from one opening to the
 * next.
 */
#include "ui/ui_screen_parts.hpp"

#include <utility>
#include <vector>

#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_focus.hpp"
#include "platform/ui_graphic.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "ui/ui_animations.hpp"
#include "ui/ui_builder.hpp"

namespace hb::ui {

void ScreenOpening::Start(Component& screen, UIImage* background, GameObject* frame) {
  if (!background || !frame) return;
  // Read at the first opening only, before any fade of this object has touched the colour.
  if (!backgroundColor_) backgroundColor_ = background->color;
  // The old routine is stopped before the colour is put back; left running, it would animate the
  // same background and frame as the new one.
  if (routine_) screen.StopRoutine(routine_);
  // The routine is handed only the image, so the full colour has to be on it before the fade
  // starts.
  background->color = *backgroundColor_;
  routine_ = screen.StartRoutine(UIAnimations::ShowScreenRoutine(*background, *frame));
}

// Banner and title widths follow the panel's: a width of 960 gives a banner of 825.6 and a title
// of 633.6.
EndScreenFrame EndScreenPanel(Transform& root, Vector2 size, const std::string& titleKey) {
  EndScreenFrame parts;
  parts.background = &Shade(root, "Background", style::kDim);
  GameObject& frame = Node(root, "Frame", {0.5f, 0.5f}, {0.0f, 20.0f}, size);
  parts.frame = &frame;
  Picture(frame.transform(), "Panel", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size, 48.0f);
  // The title on a banner across the panel's top edge.
  Picture(frame.transform(), "TitleBanner", "frame_title", {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x * 0.86f, 170.0f},
          56.0f)
      .raycastTarget = false;
  UIText& title = Label(frame.transform(), "Title", ui::Key(titleKey), {0.5f, 1.0f}, {0.0f, -20.0f},
                        {size.x * 0.66f, 120.0f}, style::kTitleSize, style::kLight);
  title.effect = UIText::Effect::Outline;
  return parts;
}

FiguresPanelParts FiguresPanel(Transform& root, const std::string& titleKey, const std::array<FigureRowLayout, 4>& rows,
                               const std::string& buttonName, const std::string& buttonKey,
                               std::function<void()> onClick) {
  FiguresPanelParts parts;
  parts.frame = EndScreenPanel(root, {960.0f, 1280.0f}, titleKey);
  Transform& f = parts.frame.frame->transform();
  parts.worldLabel = &Label(f, "WorldLabel", "", {0.5f, 1.0f}, {0.0f, -220.0f}, {840.0f, 90.0f}, style::kTextSize);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows are 120 apart, starting 380 below the frame's top: -380, -500, -620, -740. The results
    // keep the order of `rows`, which callers rely on when they read figures by index.
    parts.figures[i] =
        &FigureRow(f, rows[i].name, rows[i].icon, rows[i].captionKey, -380.0f - 120.0f * static_cast<float>(i));
  }
  parts.button = &Button(f, buttonName, "button_green", ui::Key(buttonKey), {0.5f, 0.0f}, {0.0f, 170.0f},
                         {700.0f, 160.0f}, std::move(onClick));
  // The one button takes a pad's A.
  root.gameObject().AddComponent<UIFocusGroup>().buttons = {parts.button};
  return parts;
}

std::string WorldText(int number) { return Localization::Translate("UI.WORLD") + " " + std::to_string(number); }

std::string WorldTitle(int number) {
  const LevelController* level = LevelController::Instance;
  // Worlds count from 1, the level list from 0. With five levels, 1 to 5 reach GetLevel as 0 to 4,
  // while 0 and 6 get the number alone.
  if (!level || number < 1 || number > static_cast<int>(level->gameLevels.size())) return WorldText(number);
  return WorldText(number) + " \u00B7 " + level->GetLevel(number - 1)->LevelName();
}

void ShowWorldTitle(UIText* label, int number) {
  // The function captures the number and not the finished text, so each evaluation builds the
  // title anew.
  if (label) label->SetLocalized([number] { return WorldTitle(number); });
}

void SetText(UIText* label, const std::string& text) {
  if (label) label->text = text;
}

UIText& FigureRow(Transform& frame, const std::string& name, const std::string& icon, const std::string& captionKey,
                  float y) {
  Picture(frame, name + "Icon", icon, {0.5f, 1.0f}, {-360.0f, y}, {76.0f, 76.0f}).raycastTarget = false;
  // Caption and value are aligned to opposite sides, so values of different lengths in the rows
  // end at one right edge.
  Label(frame, name + "Caption", ui::Key(captionKey), {0.5f, 1.0f}, {-140.0f, y}, {340.0f, 90.0f},
        style::kTextSize, style::kInk, TextAlignment::MiddleLeft);
  return Label(frame, name, "", {0.5f, 1.0f}, {210.0f, y}, {380.0f, 90.0f}, style::kTextSize, style::kInk,
               TextAlignment::MiddleRight);
}

void ClearChildren(Transform& holder) {
  // A copy: destruction may change the list of children.
  const std::vector<Transform*> children = holder.children();
  for (Transform* child : children) holder.gameObject().scene().Destroy(child->gameObject());
}

GameObject& PlacePreview(Transform& holder, const ObjectTemplate& preview) {
  GameObject& copy = holder.gameObject().scene().Instantiate(preview, holder.position(), &holder);
  RectOf(copy).Stretch();
  // Searched for in the children as well, since the animator need not sit on the preview's root.
  if (auto* animator = copy.GetComponentInChildren<AnimationUIController>()) animator->PlayAnimation("Idle", true, 0);
  return copy;
}

}  // namespace hb::ui
