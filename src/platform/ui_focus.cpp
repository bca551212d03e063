#include "platform/ui_focus.hpp"

#include <algorithm>

#include "platform/ad_service.hpp"
#include "platform/clickable.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/store_service.hpp"
#include "platform/ui_graphic.hpp"

namespace hb {
namespace {

// Thick and bright enough to read at phone size over every plate colour, a little outside the button.
constexpr float kOutlineThickness = 14.0f;
constexpr float kOutlineMargin = 10.0f;
constexpr Color kOutlineColor{1.0f, 0.86f, 0.12f, 1.0f};

// The groups shown, in the order they were shown: the last one listens.
std::vector<UIFocusGroup*>& Shown() {
  static std::vector<UIFocusGroup*> shown;
  return shown;
}

void Forget(UIFocusGroup* group) {
  auto& shown = Shown();
  shown.erase(std::remove(shown.begin(), shown.end(), group), shown.end());
}

bool Pressed(GamepadButton direction) {
  return Input::GetGamepadButtonDown(direction) || Input::GetGamepadStickFlick(direction);
}

}  // namespace

// Without a pad there is no focus to show: a finger or a mouse sees the screens as they always were.
UIFocusGroup* UIFocusGroup::Current() {
  return Shown().empty() || Input::GamepadCount() == 0 ? nullptr : Shown().back();
}

std::optional<std::string> UIFocusGroup::FocusedPath() {
  const UIFocusGroup* group = Current();
  const Clickable* button = group ? group->Focused() : nullptr;
  if (!button) return std::nullopt;
  return group->gameObject().name + "/" + button->gameObject().name;
}

bool UIFocusGroup::Usable(std::size_t index) const {
  const Clickable* button = index < buttons.size() ? buttons[index] : nullptr;
  return button && button->IsVisible() && button->IsInteractable();
}

Clickable* UIFocusGroup::Focused() const { return Usable(focused_) ? buttons[focused_] : nullptr; }

void UIFocusGroup::MoveFocus(int step) {
  for (long i = static_cast<long>(focused_) + step; i >= 0 && i < static_cast<long>(buttons.size()); i += step) {
    if (Usable(static_cast<std::size_t>(i))) {
      focused_ = static_cast<std::size_t>(i);
      return;
    }
  }
}

void UIFocusGroup::OnEnable() {
  Forget(this);
  Shown().push_back(this);
  focused_ = 0;
}

void UIFocusGroup::OnDisable() {
  Forget(this);
  if (outline_) outline_->SetActive(false);
}

void UIFocusGroup::OnDestroy() { Forget(this); }

void UIFocusGroup::Update() {
  // Buttons come and go while a screen is shown (a level-up box without an offer): the focus finds the first one.
  if (!Usable(focused_)) {
    focused_ = 0;
    if (!Usable(0)) MoveFocus(1);
  }
  if (Current() != this || AdService::IsShowing() || StoreService::IsShowing()) return;
  if (Pressed(GamepadButton::Up) || Pressed(GamepadButton::Left)) MoveFocus(-1);
  if (Pressed(GamepadButton::Down) || Pressed(GamepadButton::Right)) MoveFocus(1);
  if (Input::GetGamepadButtonDown(GamepadButton::A)) {
    if (Clickable* button = Focused()) button->PerformClick();
  }
}

void UIFocusGroup::LateUpdate() { PlaceOutline(); }

// Four bars around the button, a child of it so that it grows and turns with the button (screens open by
// scaling their frame), drawn over it.
GameObject& UIFocusGroup::Outline() {
  if (outline_) return *outline_;
  GameObject& outline = gameObject().scene().CreateObject("FocusOutline", &gameObject().transform());
  RectOf(outline).Stretch(-kOutlineMargin, -kOutlineMargin, -kOutlineMargin, -kOutlineMargin);
  struct Bar {
    const char* name;
    Vector2 anchorMin, anchorMax, size;
  };
  const Bar bars[] = {
      {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kOutlineThickness}},
      {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kOutlineThickness}},
      {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {kOutlineThickness, 0.0f}},
      {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kOutlineThickness, 0.0f}},
  };
  for (const Bar& bar : bars) {
    GameObject& part = gameObject().scene().CreateObject(bar.name, &outline.transform());
    RectTransform& rect = RectOf(part);
    rect.anchorMin = bar.anchorMin;
    rect.anchorMax = bar.anchorMax;
    rect.pivot = {(bar.anchorMin.x + bar.anchorMax.x) * 0.5f, (bar.anchorMin.y + bar.anchorMax.y) * 0.5f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = bar.size;
    UIImage& image = part.AddComponent<UIImage>();
    image.color = kOutlineColor;
    image.raycastTarget = false;
  }
  outline_ = &outline;
  return outline;
}

void UIFocusGroup::PlaceOutline() {
  Clickable* button = Current() == this ? Focused() : nullptr;
  if (!button) {
    if (outline_) outline_->SetActive(false);
    return;
  }
  GameObject& outline = Outline();
  Transform& under = button->gameObject().transform();
  if (outline.transform().parent() != &under) {
    outline.transform().SetParent(&under, false);
    RectOf(outline).Stretch(-kOutlineMargin, -kOutlineMargin, -kOutlineMargin, -kOutlineMargin);
  }
  outline.SetActive(true);
}

}  // namespace hb
