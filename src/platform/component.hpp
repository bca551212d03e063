#pragma once
// Components: the behaviour attached to scene objects. The engine calls them, in this order of life:
// Awake (created), OnEnable, Start (once, before their first frame), Update (every frame), LateUpdate
// (after all per-frame updates), OnDisable, OnDestroy; and on physics contacts.
#include <exception>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/routine.hpp"

namespace hb {

class GameObject;
class Transform;
class Scene;
class Collider2D;

struct ContactPoint2D {
  Vector2 point;
  // Points away from the other collider, towards the one that receives the callback.
  Vector2 normal;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // this object's collider
  Collider2D* otherCollider = nullptr;  // the one it touched
  GameObject* gameObject = nullptr;     // the other collider's object
  std::vector<ContactPoint2D> contacts;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // Marked for destruction at the end of this frame (itself or its object).
  bool IsDestroying() const;

  // An Update with nothing to do for a while (a star lying on the ground) takes the component out of the
  // frame's Update loop; resumed, it is called again from the next pass of the loop, in its place among the
  // others (the order they were made in). Both may be called at any time, from an Update too.
  void PauseUpdates();
  void ResumeUpdates();

  // Routines owned by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // The class name, for log lines.
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component that does not override these is asked once and then never again: the base versions note
  // that there is nothing to run, and the scene's frame loops pass it by.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not run since
  bool destroying_ = false;
  bool finalized_ = false;  // OnDestroy has run; freed with the next tidy-up
  bool noUpdate_ = false;      // its class has no Update of its own
  bool updatesPaused_ = false;
  uint64_t serial_ = 0;  // the order the scene took it in, which its Update loop keeps
  bool noLateUpdate_ = false;  // nor a LateUpdate
};

// Calls into a component, catching what it throws: the failure is written to the debug log as an error
// naming the callback, the component and its object, and the caller goes on.
void ReportCallbackFailure(const Component& component, const char* callback, std::exception_ptr failure);

template <class F>
void InvokeSafely(const Component& component, const char* callback, F&& call) {
  try {
    call();
  } catch (...) {
    ReportCallbackFailure(component, callback, std::current_exception());
  }
}

}  // namespace hb
