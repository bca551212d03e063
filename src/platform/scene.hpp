#pragma once
// The scene: every live object, the per-frame callback phases and the routine scheduler.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/routine.hpp"

namespace hb {

// A value that builds an object tree: the builder adds components and children to the new root.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject& root)> build;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies a template into the scene at a world position, under `parent` (or at the top level).
  // Its components are created once the whole tree is built, as when an engine copies a prefab.
  GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Transform* parent = nullptr);

  // Marks the object (with its descendants) or the component for destruction at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys every object now (scene unload).
  void Clear();

  // Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }
  GameObject* FindObject(std::string_view name) const;
  // "/"-separated names; each one is looked up among the descendants, at any depth, of the one before
  // (the first among all objects). Every match, in creation order.
  std::vector<GameObject*> FindAllByPath(std::string_view path) const;

  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (auto* typed = dynamic_cast<T*>(c); typed && !c->destroying_) found.push_back(typed);
    }
    return found;
  }

  // Frame phases, called by the engine in this order.
  void StartPending();
  void UpdateAll();
  void ResumeRoutines();
  void LateUpdateAll();
  void ResumeEndOfFrameRoutines();
  void DestroyMarked();

  // Routine scheduling (components call these through StartRoutine/StopRoutine).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  std::size_t RunningRoutineCount() const;
  // A routine waiting for a callback (WaitForCallback, by its `ticket`): called back, it goes on now, inside the
  // call; dropped, it goes on at the next routine pass. Nothing when it has ended, its owner is on its way out or
  // it waits for something else by now.
  void ResumeCalledBack(uint64_t routineId, uint64_t ticket);
  void ReleaseCalledBack(uint64_t routineId, uint64_t ticket);

 private:
  friend class GameObject;
  friend class Component;

  void RegisterComponent(Component& component);
  void ResumeUpdates(Component& component);
  void JoinFrameLoops(const std::vector<Component*>& started);
  // Adds `joining` to a list kept in creation order, each in its own place, once.
  static void JoinInCreationOrder(std::vector<Component*>& list, std::vector<Component*>& joining);
  void AwakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void OnActiveChanged(GameObject& object);
  void MarkForDestruction(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Resume(RoutineState& state);
  void PurgeRoutines();
  RoutineState* WaitingForCallback(uint64_t routineId, uint64_t ticket);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The started components whose classes may have an Update / a LateUpdate, in creation order: a class without one
  // is dropped after its first frame, so a crowd's many quiet parts cost the frame loops nothing.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  uint64_t nextComponentSerial_ = 1;
  bool updating_ = false;                  // the Update loop is running
  std::vector<Component*> resumedDuringUpdate_;  // put back into the loop's list once the loop is over
  std::vector<Ref<Component>> toStart_;
  std::vector<Ref<Component>> toAwake_;  // created while a template was being built
  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t nextRoutineId_ = 1;
  int buildDepth_ = 0;
  int iterating_ = 0;
  bool routinesToPurge_ = false;  // a routine stopped since the list was last tidied
  // A routine went to wait for the end of the frame since that pass last ran (routines wait only when they
  // stop running, which is always in Resume): without one, the pass need not walk every routine.
  bool waitingForEndOfFrame_ = false;
  bool destroyPending_ = false;
  // What waits for the end of the frame: every object marked for destruction (with its subtree), and every
  // component destroyed on its own, so the tidy-up looks at them alone rather than at the whole scene.
  std::vector<GameObject*> markedObjects_;
  std::vector<Component*> markedComponents_;
  uint64_t nextObjectSerial_ = 0;
  bool clearing_ = false;
};

}  // namespace hb
