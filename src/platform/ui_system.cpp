// Drawing the interface trees and routing the pointer to their handlers.
#include "platform/ui_system.hpp"

#include <algorithm>
#include <vector>

#include "platform/ad_service.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/rect_transform.hpp"
#include "platform/renderer.hpp"
#include "platform/scene.hpp"
#include "platform/screen.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"

namespace hb {
namespace {

// The canvases to draw, back to front: by sorting order, then creation order.
std::vector<Canvas*> CanvasesInOrder(Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.FindComponents<Canvas>()) {
    if (canvas->isActiveAndEnabled() && !canvas->gameObject().IsDestroying()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

bool StartsOwnTree(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->enabled();
}

// Walks a canvas tree in drawing order: an object's graphics, then its children; a scroll rect clips its
// children to itself.
template <class Visitor>
void Walk(GameObject& object, Visitor& visitor) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<UIGraphic*>(component.get());
    if (graphic && graphic->enabled() && !graphic->IsDestroying()) visitor.Graphic(*graphic);
  }
  const UIScrollRect* scroll = object.GetComponent<UIScrollRect>();
  const bool clips = scroll && scroll->enabled();
  if (clips) visitor.PushClip(RectOf(object));
  for (Transform* child : object.transform().children()) {
    if (!StartsOwnTree(child->gameObject())) Walk(child->gameObject(), visitor);
  }
  if (clips) visitor.PopClip();
}

template <class Visitor>
void WalkCanvases(Scene& scene, Visitor& visitor) {
  for (Canvas* canvas : CanvasesInOrder(scene)) {
    visitor.BeginTree();
    Walk(canvas->gameObject(), visitor);
  }
}

Rect Intersect(Rect a, Rect b) {
  const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

struct Drawer {
  RenderDevice& device;
  std::vector<Rect> clips;

  void BeginTree() {
    clips.clear();
    device.SetClipRect(nullptr);
  }
  void Graphic(UIGraphic& graphic) { graphic.DrawUI(device); }
  void PushClip(const RectTransform& rect) {
    const std::array<Vector2, 4> corners = rect.ScreenCorners();
    const Rect bounds = BoundsOf(corners.data(), 4);
    clips.push_back(clips.empty() ? bounds : Intersect(clips.back(), bounds));
    device.SetClipRect(&clips.back());
  }
  void PopClip() {
    clips.pop_back();
    device.SetClipRect(clips.empty() ? nullptr : &clips.back());
  }
};

struct Hitter {
  Vector2 point;
  std::vector<const RectTransform*> clips;
  GameObject* hit = nullptr;

  void BeginTree() { clips.clear(); }
  void Graphic(UIGraphic& graphic) {
    if (!graphic.raycastTarget) return;
    for (const RectTransform* clip : clips) {
      if (!clip->Contains(point)) return;
    }
    if (graphic.rectTransform().Contains(point)) hit = &graphic.gameObject();  // later ones are on top
  }
  void PushClip(const RectTransform& rect) { clips.push_back(&rect); }
  void PopClip() { clips.pop_back(); }
};

struct Coverer {
  int clips = 0;
  bool covered = false;

  void BeginTree() { clips = 0; }
  void Graphic(UIGraphic& graphic) {
    if (covered || clips > 0 || !graphic.FillsItsRectSolidly()) return;
    const RectTransform& rect = graphic.rectTransform();
    // The centres of the screen's corner pixels: a rectangle stretched over the screen holds them however its
    // edges round.
    const float left = 0.5f, bottom = 0.5f, right = Screen::width - 0.5f, top = Screen::height - 0.5f;
    covered = rect.Contains({left, bottom}) && rect.Contains({right, bottom}) && rect.Contains({right, top}) &&
              rect.Contains({left, top});
  }
  void PushClip(const RectTransform&) { ++clips; }
  void PopClip() { --clips; }
};

// The nearest enabled component of type T on the object or its ancestors.
template <class T>
T* FindHandler(GameObject* object, Component** owner) {
  for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      if (!component->isActiveAndEnabled() || component->IsDestroying()) continue;
      if (auto* handler = dynamic_cast<T*>(component.get())) {
        *owner = component.get();
        return handler;
      }
    }
  }
  return nullptr;
}

// Calls `F(handler)` on the nearest handler of type T, catching what it throws like any other callback.
template <class T, class F>
void Send(GameObject* object, const char* callback, F&& call) {
  Component* owner = nullptr;
  if (T* handler = FindHandler<T>(object, &owner)) InvokeSafely(*owner, callback, [&] { call(*handler); });
}

}  // namespace

void Canvas::Awake() {
  RectTransform& rect = RectOf(gameObject());
  if (!rect.ParentRect()) rect.Stretch();
}

void UISystem::Draw(Scene& scene, RenderDevice& device) {
  Drawer drawer{device, {}};
  WalkCanvases(scene, drawer);
  device.SetClipRect(nullptr);
  device.Flush();
}

GameObject* UISystem::Raycast(Scene& scene, Vector2 screenPoint) {
  Hitter hitter{screenPoint, {}, nullptr};
  WalkCanvases(scene, hitter);
  return hitter.hit;
}

bool UISystem::CoversScreen(Scene& scene) {
  Coverer coverer;
  WalkCanvases(scene, coverer);
  return coverer.covered;
}

GameObject* UIEventSystem::pressed() const { return pressed_.Get(); }

void UIEventSystem::Update() {
  // A full-screen advertisement lies over every canvas: its presses are the ad's, never the game's, and a press
  // held when it came up ends there without a click. (This system is the scene's first object, so it sees the
  // ad before the ad's own step handles the press that closes it.)
  if (AdService::IsShowing()) {
    CancelPress();
    return;
  }
  const Vector2 position = Input::pointerPosition();
  if (Input::GetPointerDown()) Press(position);
  if (Input::GetPointer() && pressed_) Move(position);
  // A tap shorter than a frame goes down and up in the same one.
  if (Input::GetPointerUp()) Release(position);
}

void UIEventSystem::Press(Vector2 position) {
  pressed_ = UISystem::Raycast(scene(), position);
  pressPosition_ = lastPosition_ = position;
  dragging_ = false;
  const PointerEventData data{position, position, {}};
  Send<IPointerDownHandler>(pressed_.Get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UIEventSystem::Move(Vector2 position) {
  if (position == lastPosition_) return;
  if (!dragging_ && Vector2::Distance(position, pressPosition_) < kDragThreshold) return;
  dragging_ = true;
  const PointerEventData data{position, pressPosition_, position - lastPosition_};
  lastPosition_ = position;
  Send<IDragHandler>(pressed_.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void UIEventSystem::CancelPress() {
  GameObject* pressed = pressed_.Get();
  pressed_ = nullptr;
  dragging_ = false;
  if (!pressed) return;
  const PointerEventData data{lastPosition_, pressPosition_, {}};
  Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void UIEventSystem::Release(Vector2 position) {
  const Ref<GameObject> pressedRef = pressed_;
  pressed_ = nullptr;
  GameObject* pressed = pressedRef.Get();
  if (!pressed) return;
  const PointerEventData data{position, pressPosition_, position - lastPosition_};
  Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (dragging_) return;
  // The up handler may have removed the object; a click needs it still there and the pointer still over it.
  if (!pressedRef || pressed->IsDestroying()) return;
  GameObject* over = UISystem::Raycast(scene(), position);
  if (!over || !over->transform().IsChildOf(pressed->transform())) return;
  Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace hb
