#pragma once
// The user interface's drawing and pointer routing. Every object with a Canvas is the root of an interface
// tree drawn over the world; canvases are drawn by their sorting order (then creation order), each tree in
// hierarchy order. The event system component routes the primary pointer: a press goes to the topmost active
// raycast target under it (the one drawn last), and that press's drag and release go to the same object; a
// press over no target reaches nothing (the world below does not get it either: the scene reads Input itself).
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace hb {

class RenderDevice;
class Scene;
class GameObject;

// A canvas at the top of the hierarchy covers the screen. One further down (an open drop-down list) starts a
// tree of its own, drawn by its own sorting order and left out of the tree around it.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  void Awake() override;
};

class UISystem {
 public:
  // Draws every active canvas tree of the scene.
  static void Draw(Scene& scene, RenderDevice& device);
  // The topmost active, enabled raycast target under a screen point, or null.
  static GameObject* Raycast(Scene& scene, Vector2 screenPoint);
  // Whether some image of the interface hides the whole screen now (a menu's solid backdrop): then nothing drawn
  // before the interface can be seen, and the world need not be drawn at all.
  static bool CoversScreen(Scene& scene);
};

// Reads the primary pointer each frame and delivers presses, drags and releases to the handlers. Create it
// before the screens so that it runs first in every frame.
//
// A drag starts once the pointer has moved `kDragThreshold` pixels from where it went down; from then on the
// release is no click (a finger scrolling a list does not press the button it started on).
class UIEventSystem : public Component {
 public:
  static constexpr float kDragThreshold = 10.0f;

  void Update() override;
  // The object the current press went down on, while the pointer is held.
  GameObject* pressed() const;
  bool IsDragging() const { return dragging_; }

 private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  // Lets go of the held press without a click (its object hears the pointer go up).
  void CancelPress();

  Ref<GameObject> pressed_;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  bool dragging_ = false;
};

}  // namespace hb
