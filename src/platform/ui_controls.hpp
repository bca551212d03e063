#pragma once
// The interactive pieces of the user interface: buttons, a drop-down list, a text input field and scrolling
// content. They take the pointer through the UI system (ui_system.hpp), which sends each press, drag and release
// to the topmost raycast target under the pointer and its handlers, and the harness clicks them by object path.
#include <functional>
#include <string>
#include <vector>

#include "platform/clickable.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace hb {

class GameObject;
class RectTransform;
class UIGraphic;
class UIText;

// What a pointer handler hears, in reference pixels (origin bottom-left).
struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 pressPosition;  // where it went down
  Vector2 delta;          // moved since the last event
};

// Handlers: a component implementing these on the object hit by a press (or on one of its ancestors: the
// nearest one that handles the event) receives it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A release over the same object the press went down on.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A button: its graphic darkens and shrinks a little while pressed; a release over it calls onClick. A button
// that is not interactable is drawn dimmed and ignores the pointer.
class UIButton : public Clickable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  std::function<void()> onClick;
  UIGraphic* targetGraphic = nullptr;  // tinted by the state; the one on the same object when not set
  float pressedScale = 0.94f;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.75f};

  // Active, enabled, and something of it shows (its graphic, or a graphic inside it, is not fully transparent).
  bool IsVisible() const override;
  void PerformClick() override;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  // Shows the state: the pressed scale and the tint of the target graphic.
  void LateUpdate() override;
  void OnDisable() override;

 private:
  UIGraphic* Target() const;
  void Click();
  bool pressed_ = false;
};

// A closed box showing the chosen option; a click opens the list of options below it, a click on one chooses
// it (onValueChanged hears the new index) and closes the list.
class UIDropdown : public Clickable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  UIText* captionText = nullptr;  // shows the chosen option
  std::function<void(int)> onValueChanged;
  // The open list's look: option rows of this height (0: the dropdown's own), light text on a dark panel.
  float optionHeight = 0.0f;
  Color listColor{0.13f, 0.1f, 0.16f, 0.96f};
  Color optionTextColor{1.0f, 0.97f, 0.88f, 1.0f};

  int value() const { return value_; }
  // Chooses an option (clamped to the list); `notify` calls onValueChanged when the value changes.
  void SetValue(int index, bool notify = true);
  bool IsExpanded() const { return expanded_; }
  // Opens or closes the list; the harness clicks an option by its path "<dropdown>/Option<N>".
  void PerformClick() override;
  void OnPointerClick(const PointerEventData& data) override;
  // Shows the chosen option in the caption (after the options change).
  void RefreshShownValue();
  void Start() override;
  // A press anywhere but on the open list closes it.
  void Update() override;
  void OnDisable() override;

 private:
  void Expand();
  void Collapse();
  int value_ = 0;
  bool expanded_ = false;
  Ref<GameObject> list_;
};

// A one-line text entry: a click focuses it and typed text goes into it (backspace removes, return ends the
// edit and calls onEndEdit); a click elsewhere also ends it.
class UIInputField : public Clickable, public IPointerClickHandler {
 public:
  UIText* textComponent = nullptr;  // shows the text, or the placeholder while empty
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit (counted in UTF-8 characters)
  bool hideText = false;   // shows dots instead of the letters (passwords)
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }
  void Focus();
  void EndEdit();
  void PerformClick() override { Focus(); }
  void OnPointerClick(const PointerEventData& data) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Redraw();
  std::string text_;
  bool focused_ = false;
  bool caretShown_ = false;
};

// Content taller (or wider) than its viewport, dragged by the pointer. The content is the first child's rect
// transform unless set; the viewport clips what is drawn to the scroll rect's own rectangle.
// The content never leaves its bounds: its edges stay at or beyond the viewport's, and content smaller than the
// viewport stays at its top (or left) end. Let go, it glides on and slows down; a press stops it.
class UIScrollRect : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  RectTransform* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of its speed a glide keeps after a second

  // 0 at the top (or left) end, 1 at the bottom (or right) end.
  float normalizedPosition() const;
  void SetNormalizedPosition(float position);
  RectTransform* Content() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void LateUpdate() override;

 private:
  // Moves the content by a step of its parent's space, within the bounds; returns the step taken.
  Vector2 MoveContent(Vector2 step);
  Vector2 velocity_;
  int64_t lastDragFrame_ = -1;
};

}  // namespace hb
