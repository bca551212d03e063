// Buttons, the drop-down list, the text input field and scrolling content.
#include "platform/ui_controls.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "platform/utf8.hpp"

namespace hb {
namespace {

// Whether this frame's press went down on something other than `object` and what is inside it.
bool PressedOutside(GameObject& object) {
  // Without a press in this frame nothing counts as outside, so the raycast runs only on frames
  // where the pointer goes down.
  if (!Input::GetPointerDown()) return false;
  GameObject* hit = UISystem::Raycast(object.scene(), Input::pointerPosition());
  return !hit || !hit->transform().IsChildOf(object.transform());
}

// Walks the subtree depth first and stops at the first graphic found. A fully transparent graphic
// does not hide its children, but an inactive object rules out everything below it.
bool ShowsSomething(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const UIGraphic* graphic : object.GetComponents<UIGraphic>()) {
    if (graphic->enabled() && graphic->color.a > 0.0f) return true;
  }
  for (const Transform* child : object.transform().children()) {
    if (ShowsSomething(child->gameObject())) return true;
  }
  return false;
}

// The focused input field: focusing another one ends its edit.
Ref<UIInputField>& FocusedField() {
  static Ref<UIInputField> field;
  return field;
}

constexpr const char* kHiddenLetter = "\u2022";
constexpr const char* kCaret = "|";
// Half of the blink cycle: the caret is on for 0.5 s, then off for 0.5 s.
constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

// --- UIButton ---

UIGraphic* UIButton::Target() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<UIGraphic>(); }

// The target graphic is tried first because it may be set to one outside this object's subtree,
// which the recursive search would not find.
bool UIButton::IsVisible() const {
  if (!isActiveAndEnabled()) return false;
  const UIGraphic* target = Target();
  if (target && target->isActiveAndEnabled() && target->color.a > 0.0f) return true;
  return ShowsSomething(gameObject());
}

void UIButton::Click() {
  if (onClick) InvokeSafely(*this, "onClick", [&] { onClick(); });
}

// Needs the button to be visible as well, since no raycast has established that the pointer could
// reach it. pressed_ is not touched.
void UIButton::PerformClick() {
  if (IsVisible() && IsInteractable()) Click();
}

void UIButton::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void UIButton::OnPointerUp(const PointerEventData&) { pressed_ = false; }

// Interactability is checked again here because it may have changed between the press and the
// release.
void UIButton::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

// Rewrites tint and feedbackScale on every call, so values set elsewhere do not last. Losing
// interactability during a press clears pressed_, and regaining it does not bring the pressed look
// back.
void UIButton::LateUpdate() {
  if (!IsInteractable()) pressed_ = false;
  if (UIGraphic* target = Target()) {
    target->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::White();
  }
  RectOf(gameObject()).feedbackScale = pressed_ ? pressedScale : 1.0f;
}

// Puts back the neutral look directly, so a button disabled in the middle of a press is not left
// shrunk or tinted.
void UIButton::OnDisable() {
  pressed_ = false;
  if (UIGraphic* target = Target()) target->tint = Color::White();
  RectOf(gameObject()).feedbackScale = 1.0f;
}

// --- UIDropdown ---

void UIDropdown::Start() { RefreshShownValue(); }

// An index that no longer fits, for instance after options has shrunk, gives an empty caption;
// value_ itself is left as it is.
void UIDropdown::RefreshShownValue() {
  if (!captionText) return;
  const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
  captionText->text = valid ? options[static_cast<std::size_t>(value_)] : std::string();
}

// With three options, index 7 becomes 2; with no options the index becomes 0. The caption is
// refreshed even when the index stays the same, and the callback hears the clamped index.
void UIDropdown::SetValue(int index, bool notify) {
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  const bool changed = index != value_;
  // Stored before the callback runs, so a handler that reads value() gets the new choice.
  value_ = index;
  RefreshShownValue();
  if (changed && notify && onValueChanged) InvokeSafely(*this, "onValueChanged", [&] { onValueChanged(index); });
}

void UIDropdown::PerformClick() {
  if (!IsInteractable()) return;
  if (expanded_) {
    Collapse();
  } else {
    Expand();
  }
}

void UIDropdown::OnPointerClick(const PointerEventData&) { PerformClick(); }

void UIDropdown::Update() {
  // The open list is a child of this object, so a press on an option counts as inside and the list
  // survives until the release clicks it. A press on the box itself is also inside; closing here
  // would make the following click open the list again.
  if (expanded_ && PressedOutside(gameObject())) Collapse();
}

void UIDropdown::OnDisable() { Collapse(); }

void UIDropdown::Expand() {
  if (expanded_ || options.empty()) return;
  expanded_ = true;
  RectTransform& own = RectOf(gameObject());
  const float rowHeight = optionHeight > 0.0f ? optionHeight : own.Size().y;
  const int count = static_cast<int>(options.size());

  // The list hangs below the box, over everything else of its canvas.
  GameObject& list = scene().CreateObject("List", &transform());
  RectTransform& listRect = RectOf(list);
  // Both vertical anchors sit on the box's bottom edge and the pivot is the list's top edge, so
  // the list grows downwards. The horizontal anchors span the box, so a width delta of 0 keeps the
  // box's width.
  listRect.anchorMin = {0, 0};
  listRect.anchorMax = {1, 0};
  listRect.pivot = {0.5f, 1.0f};
  listRect.anchoredPosition = {0, 0};
  listRect.sizeDelta = {0, rowHeight * static_cast<float>(count)};
  const Canvas* below = gameObject().GetComponentInParent<Canvas>();
  list.AddComponent<Canvas>().sortingOrder = (below ? below->sortingOrder : 0) + 1000;
  list.AddComponent<UIImage>().color = listColor;
  list_ = &list;

  for (int i = 0; i < count; ++i) {
    GameObject& option = scene().CreateObject("Option" + std::to_string(i), &list.transform());
    RectTransform& rect = RectOf(option);
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1.0f};
    // Rows are measured down from the list's top: with a row height of 40, option 2 starts at -80.
    rect.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
    rect.sizeDelta = {0, rowHeight};
    // The chosen option stands out a little.
    option.AddComponent<UIImage>().color = {1, 1, 1, i == value_ ? 0.18f : 0.04f};
    // The index is captured by value because the loop variable is gone by the time of the click.
    // Choosing the current option again notifies nobody but still closes the list.
    option.AddComponent<UIButton>().onClick = [this, i] {
      SetValue(i);
      Collapse();
    };
    GameObject& label = scene().CreateObject("Label", &option.transform());
    RectOf(label).Stretch(24, 0, 24, 0);
    UIText& text = label.AddComponent<UIText>();
    text.text = options[static_cast<std::size_t>(i)];
    text.richText = false;
    text.fontSize = captionText ? captionText->fontSize : rowHeight * 0.5f;
    text.color = optionTextColor;
    text.alignment = TextAlignment::MiddleLeft;
    text.wrap = false;
    text.bestFit = true;
  }
}

// Can be called when no list is open, as OnDisable does; then there is nothing to destroy.
void UIDropdown::Collapse() {
  expanded_ = false;
  if (GameObject* list = list_.Get()) scene().Destroy(*list);
  list_ = nullptr;
}

// --- UIInputField ---

void UIInputField::Start() { Redraw(); }

void UIInputField::SetText(std::string text) {
  // The limit counts characters while resize needs bytes, so the cut falls between characters and
  // not inside a multi-byte one.
  if (characterLimit > 0) text.resize(utf8::PrefixBytes(text, static_cast<std::size_t>(characterLimit)));
  // Update calls this every frame while focused, so unchanged text must stop here, before the
  // redraw and the callback.
  if (text == text_) return;
  text_ = std::move(text);
  Redraw();
  if (onValueChanged) InvokeSafely(*this, "onValueChanged", [&] { onValueChanged(text_); });
}

void UIInputField::Focus() {
  if (!IsInteractable() || focused_) return;
  // The other field finishes first, so its onEndEdit has run before this one is registered as
  // focused.
  if (UIInputField* other = FocusedField().Get(); other && other != this) other->EndEdit();
  FocusedField() = this;
  focused_ = true;
  caretShown_ = true;
  Redraw();
}

void UIInputField::EndEdit() {
  if (!focused_) return;
  // Focus is given up before onEndEdit runs, so a handler that calls EndEdit again returns at
  // once.
  focused_ = false;
  if (FocusedField().Get() == this) FocusedField() = nullptr;
  Redraw();
  if (onEndEdit) InvokeSafely(*this, "onEndEdit", [&] { onEndEdit(text_); });
}

void UIInputField::OnPointerClick(const PointerEventData&) { Focus(); }

// Closing the screen drops the focus quietly: the edit did not end, it went away.
void UIInputField::OnDisable() {
  if (!focused_) return;
  focused_ = false;
  if (FocusedField().Get() == this) FocusedField() = nullptr;
  // Redraw writes through the plain textComponent pointer, so it is skipped while this component
  // is being destroyed.
  if (!IsDestroying()) Redraw();
}

void UIInputField::Update() {
  if (!focused_) return;
  if (PressedOutside(gameObject())) {
    EndEdit();
    return;
  }
  // Edits are gathered in a copy, so onValueChanged is called at most once for all of a frame's
  // typing, with the final text.
  std::string edited = text_;
  // Typed text, without control characters; the keys that edit come as keys.
  const std::string_view typed = Input::inputString();
  for (std::size_t i = 0; i < typed.size();) {
    // Next moves i past the whole character; the remembered start lets all of its bytes be copied
    // together.
    const std::size_t at = i;
    const char32_t cp = utf8::Next(typed, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    if (characterLimit > 0 && utf8::Count(edited) >= static_cast<std::size_t>(characterLimit)) break;
    edited.append(typed.substr(at, i - at));
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(edited);
  SetText(std::move(edited));
  // Unscaled time keeps the caret blinking while the game is paused: at 3.2 s it is shown, at 3.7
  // s hidden.
  const bool caret = std::fmod(Time::unscaledTime(), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (caret != caretShown_) {
    caretShown_ = caret;
    Redraw();
  }
  // Handled last, so onEndEdit receives what was typed in this same frame.
  if (Input::GetKeyDown(KeyCode::Return)) EndEdit();
}

void UIInputField::Redraw() {
  if (!textComponent) return;
  std::string shown;
  // This case comes before hideText, so the placeholder stays readable in a hidden field. A
  // focused empty field shows only the caret.
  if (text_.empty() && !focused_) {
    shown = placeholder;
  } else if (hideText) {
    for (std::size_t n = utf8::Count(text_); n > 0; --n) shown += kHiddenLetter;
  } else {
    shown = text_;
  }
  if (focused_ && caretShown_) shown += kCaret;
  // What the player types is shown as typed, tags and all.
  textComponent->richText = false;
  textComponent->text = std::move(shown);
  // The placeholder is the text's colour, faded.
  textComponent->tint = text_.empty() && !focused_ ? Color{1, 1, 1, 0.5f} : Color::White();
}

// --- UIScrollRect ---

RectTransform* UIScrollRect::Content() const {
  if (content) return content;
  for (const Transform* child : transform().children()) {
    if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

namespace {

struct ScrollBounds {
  Rect content;  // in the viewport's space
  Vector2 view;
};

// The content's rectangle lies in its parent's space, so the parent's size is the view; the scroll
// rect's own size serves only when there is no parent rect.
ScrollBounds BoundsOf(const RectTransform& content, const RectTransform& viewport) {
  const RectTransform* parent = content.ParentRect();
  return {content.LocalRect(), parent ? parent->Size() : viewport.Size()};
}

// Where the content's lower-left corner may go along one axis: `size` of content in `view` of viewport; content
// that fits stays at the far end (`fitAt`).
float ClampAxis(float position, float size, float view, float fitAt) {
  // For content of 500 in a view of 200 the corner may lie from -300 to 0, so no gap opens at
  // either end.
  if (size <= view) return fitAt;
  return Mathf::Clamp(position, view - size, 0.0f);
}

}  // namespace

Vector2 UIScrollRect::MoveContent(Vector2 step) {
  RectTransform* moved = Content();
  if (!moved) return {};
  const ScrollBounds b = BoundsOf(*moved, RectOf(gameObject()));
  const Rect& r = b.content;
  Vector2 target{r.x, r.y};
  if (horizontal) target.x = ClampAxis(r.x + step.x, r.width, b.view.x, 0.0f);
  // Content that fits is held at the top: a height of 100 in a view of 300 puts its lower edge at
  // 200.
  if (vertical) target.y = ClampAxis(r.y + step.y, r.height, b.view.y, b.view.y - r.height);
  const Vector2 taken = target - Vector2{r.x, r.y};
  // Applied as a difference, so the content's anchors and pivot need not be considered.
  moved->anchoredPosition += taken;
  return taken;
}

// The vertical axis decides when both are enabled. With a height of 500 in a view of 200, a lower
// edge at -300 gives 0, at -150 gives 0.5 and at 0 gives 1. Content that fits gives 0.
float UIScrollRect::normalizedPosition() const {
  const RectTransform* moved = Content();
  if (!moved) return 0.0f;
  const ScrollBounds b = BoundsOf(*moved, RectOf(gameObject()));
  if (vertical) {
    const float range = b.content.height - b.view.y;
    return range > 0 ? Mathf::Clamp01((b.content.y - (b.view.y - b.content.height)) / range) : 0.0f;
  }
  const float range = b.content.width - b.view.x;
  return range > 0 ? Mathf::Clamp01(-b.content.x / range) : 0.0f;
}

void UIScrollRect::SetNormalizedPosition(float position) {
  RectTransform* moved = Content();
  if (!moved) return;
  position = Mathf::Clamp01(position);
  const ScrollBounds b = BoundsOf(*moved, RectOf(gameObject()));
  Vector2 step;
  if (vertical) {
    const float range = std::max(0.0f, b.content.height - b.view.y);
    // The inverse of normalizedPosition: wanted lower edge minus the present one. For 500 in 200,
    // position 0.5 wants -300 + 150 = -150.
    step.y = (b.view.y - b.content.height) + position * range - b.content.y;
  } else if (horizontal) {
    const float range = std::max(0.0f, b.content.width - b.view.x);
    step.x = -position * range - b.content.x;
  }
  // Clears any glide, which would otherwise carry the content away from the position just set.
  velocity_ = {};
  MoveContent(step);
}

void UIScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void UIScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* moved = Content();
  if (!moved) return;
  // Screen pixels into the content's parent space, which may be scaled.
  const RectTransform* parent = moved->ParentRect();
  const Vector2 local = parent ? parent->ScreenMatrix().Inverse().ApplyVector(data.delta) : data.delta;
  const Vector2 taken = MoveContent({horizontal ? local.x : 0.0f, vertical ? local.y : 0.0f});
  // The floor of one millisecond keeps the division below finite when no time has passed.
  const float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  // Averages the old speed with the new one to smooth uneven frames: from rest, 20 units in 0.02 s
  // is 1000 per second and gives 500. Using the step taken means that pushing against an end
  // builds no speed.
  velocity_ = Vector2::Lerp(velocity_, taken / dt, 0.5f);
  lastDragFrame_ = Time::frameCount();
}

void UIScrollRect::LateUpdate() {
  // The frame check keeps a glide step from being added in the same frame as a drag step.
  if (!inertia || Input::GetPointer() || lastDragFrame_ == Time::frameCount()) return;
  if (velocity_.SqrMagnitude() < 1.0f) {
    velocity_ = {};
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  const Vector2 wanted = velocity_ * dt;
  const Vector2 taken = MoveContent(wanted);
  // Reaching an end stops the glide along that axis.
  if (std::fabs(taken.x - wanted.x) > 0.01f) velocity_.x = 0;
  if (std::fabs(taken.y - wanted.y) > 0.01f) velocity_.y = 0;
  // Raising to the power of dt makes the slowdown independent of frame rate: at 0.135, a speed of
  // 1000 falls to 135 after one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace hb
