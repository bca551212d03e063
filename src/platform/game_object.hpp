#pragma once
// Scene objects: a name, a tag, a physics layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/transform.hpp"

namespace hb {

class Scene;

class GameObject final : public Object {
  // What a frame's passes over a crowd read, together at the front: the flags, the layer and the transform.
  Scene* scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;

 public:
  int layer = 0;

 private:
  Transform transform_;

 public:
  GameObject(Scene& scene, std::string objectName);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Marked for destruction at the end of this frame.
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) found.push_back(typed);
    }
    return found;
  }

  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* c : GetComponents<T>()) found.push_back(c);
    for (const Transform* child : transform_.children()) child->gameObject().CollectInChildren(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();

  std::vector<std::unique_ptr<Component>> components_;
  uint64_t serial_ = 0;  // its place in the scene's order of creation
};

}  // namespace hb
