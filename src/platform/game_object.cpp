/*
 * Works out whether each object is effectively active, from its own flag and its parent's, passes
 * a change down the transform tree and tells the scene, which also hears of every component
 * attached here.
 */
#include "platform/game_object.hpp"

#include "platform/scene.hpp"

namespace hb {

GameObject::GameObject(Scene& scene, std::string objectName)
    : scene_(&scene), transform_(*this), name(std::move(objectName)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    // Stored before the scene is told, so its callbacks and the children's refresh below read the
    // new value.
    activeInHierarchy_ = now;
    scene_->OnActiveChanged(*this);
  }
  // Callbacks above may add children; visit the ones there were.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace hb
