#include "platform/scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/log.hpp"
#include "platform/prefetch.hpp"
#include "platform/routine_state.hpp"
#include "platform/time.hpp"

namespace hb {

Scene::Scene() = default;

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  object.serial_ = nextObjectSerial_++;
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Transform* parent) {
  GameObject& root = CreateObject(objectTemplate.name, parent);
  root.transform().SetPosition(position);
  ++buildDepth_;
  try {
    if (objectTemplate.build) objectTemplate.build(root);
  } catch (...) {
    --buildDepth_;
    throw;
  }
  if (--buildDepth_ == 0) {
    std::vector<Ref<Component>> created;
    created.swap(toAwake_);
    for (const Ref<Component>& ref : created) {
      Component* c = ref.Get();
      if (c && !c->destroying_ && c->owner_->activeInHierarchy()) {
        AwakeComponent(*c);
        if (c->enabled_) EnableComponent(*c);
      }
    }
  }
  return root;
}

void Scene::RegisterComponent(Component& component) {
  component.serial_ = nextComponentSerial_++;
  components_.push_back(&component);
  if (component.owner_->destroying_) {
    // Added to an object on its way out: it never comes to life.
    component.destroying_ = true;
    component.finalized_ = true;
    return;
  }
  if (buildDepth_ > 0) {
    toAwake_.emplace_back(&component);
    return;
  }
  if (component.owner_->activeInHierarchy()) {
    AwakeComponent(component);
    if (component.enabled_) EnableComponent(component);
  }
}

void Scene::AwakeComponent(Component& component) {
  if (component.awoken_) return;
  component.awoken_ = true;
  InvokeSafely(component, "Awake", [&] { component.Awake(); });
}

void Scene::EnableComponent(Component& component) {
  if (buildDepth_ > 0 && !component.awoken_) return;  // the template build finishes first
  if (!component.awoken_) AwakeComponent(component);
  if (component.enabledCalled_ || !component.isActiveAndEnabled()) return;
  component.enabledCalled_ = true;
  InvokeSafely(component, "OnEnable", [&] { component.OnEnable(); });
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    toStart_.emplace_back(&component);
  }
}

void Scene::DisableComponent(Component& component) {
  if (!component.enabledCalled_) return;
  component.enabledCalled_ = false;
  InvokeSafely(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::OnActiveChanged(GameObject& object) {
  // Visit the components there were when the change began; callbacks may add more.
  std::vector<Component*> list;
  list.reserve(object.components_.size());
  for (const auto& c : object.components_) list.push_back(c.get());
  for (Component* c : list) {
    if (c->destroying_) continue;
    if (object.activeInHierarchy()) {
      if (c->enabled_) EnableComponent(*c);
    } else {
      DisableComponent(*c);
      StopRoutinesOf(*c);
    }
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroying_) return;
  MarkForDestruction(object);
  destroyPending_ = true;
}

void Scene::MarkForDestruction(GameObject& object) {
  if (!object.destroying_) markedObjects_.push_back(&object);
  object.destroying_ = true;
  for (Transform* child : object.transform().children()) MarkForDestruction(child->gameObject());
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  markedComponents_.push_back(&component);
  destroyPending_ = true;
}

void Scene::Clear() {
  clearing_ = true;
  for (auto& object : objects_) {
    if (!object->destroying_) MarkForDestruction(*object);
  }
  destroyPending_ = true;
  DestroyMarked();
  routines_.clear();
  toStart_.clear();
  toAwake_.clear();
  clearing_ = false;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->transform().parent() && !object->destroying_) roots.push_back(object.get());
  }
  return roots;
}

GameObject* Scene::FindObject(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name == name && !object->destroying_) return object.get();
  }
  return nullptr;
}

namespace {

void CollectNamedDescendants(const Transform& from, std::string_view name, std::vector<GameObject*>& out) {
  for (Transform* child : from.children()) {
    GameObject& object = child->gameObject();
    if (object.IsDestroying()) continue;
    if (object.name == name && std::find(out.begin(), out.end(), &object) == out.end()) out.push_back(&object);
    CollectNamedDescendants(*child, name, out);
  }
}

}  // namespace

std::vector<GameObject*> Scene::FindAllByPath(std::string_view path) const {
  std::vector<GameObject*> current;
  bool first = true;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    std::vector<GameObject*> next;
    if (first) {
      for (const auto& object : objects_) {
        if (object->name == part && !object->destroying_) next.push_back(object.get());
      }
      first = false;
    } else {
      for (GameObject* from : current) CollectNamedDescendants(from->transform(), part, next);
    }
    current.swap(next);
    if (current.empty()) break;
  }
  return current;
}

void Scene::StartPending() {
  std::vector<Ref<Component>> pending;
  pending.swap(toStart_);
  // The frame loops take a component from its start: until then it could not run, and a crowd's hidden parts
  // (an enemy's star waits switched off until the enemy dies) would be walked past every frame for nothing.
  std::vector<Component*> started;
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroying_ || c->owner_->IsDestroying() || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    InvokeSafely(*c, "Start", [&] { c->Start(); });
    started.push_back(c);
  }
  JoinFrameLoops(started);
}

void Scene::JoinInCreationOrder(std::vector<Component*>& list, std::vector<Component*>& joining) {
  if (joining.empty()) return;
  const auto earlier = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
  std::sort(joining.begin(), joining.end(), earlier);
  joining.erase(std::unique(joining.begin(), joining.end()), joining.end());
  const std::size_t before = list.size();
  const bool inOrder = before == 0 || earlier(list.back(), joining.front());
  list.insert(list.end(), joining.begin(), joining.end());
  if (inOrder) return;
  std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(before), list.end(), earlier);
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

void Scene::JoinFrameLoops(const std::vector<Component*>& started) {
  std::vector<Component*> update, late;
  for (Component* c : started) {
    if (c->finalized_) continue;
    if (!c->noUpdate_ && !c->updatesPaused_) update.push_back(c);
    if (!c->noLateUpdate_) late.push_back(c);
  }
  JoinInCreationOrder(updaters_, update);
  JoinInCreationOrder(lateUpdaters_, late);
}

namespace {

bool Runs(const Component& c) {
  return c.started() && c.isActiveAndEnabled() && !c.IsDestroying();
}

}  // namespace

namespace {

// Calls `call` on every component of the list there was when the loop began (those added meanwhile wait for the
// next frame), then drops the ones found to have nothing to run.
template <class Call, class Quiet>
void RunEach(std::vector<Component*>& list, const char* callback, Call call, Quiet quiet) {
  const std::size_t count = list.size();
  bool anyQuiet = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (quiet(*c)) {
      anyQuiet = true;
    } else if (Runs(*c)) {
      InvokeSafely(*c, callback, [&] { call(*c); });
      anyQuiet = anyQuiet || quiet(*c);
    }
  }
  if (anyQuiet) std::erase_if(list, [&](const Component* c) { return quiet(*c); });
}

}  // namespace

void Scene::UpdateAll() {
  updating_ = true;
  RunEach(updaters_, "Update", [](Component& c) { c.Update(); },
          [](const Component& c) { return c.noUpdate_ || c.updatesPaused_; });
  updating_ = false;
  std::vector<Component*> resumed;
  resumed.swap(resumedDuringUpdate_);
  // Those paused again since (or done with for good) stay out.
  std::erase_if(resumed, [](const Component* c) { return c->updatesPaused_ || c->noUpdate_ || c->finalized_; });
  JoinInCreationOrder(updaters_, resumed);
}

void Scene::ResumeUpdates(Component& component) {
  if (component.noUpdate_ || component.finalized_ || !component.started_) return;  // its start puts it in
  if (updating_) {
    // The loop walks the list by position: it changes once the loop is over.
    resumedDuringUpdate_.push_back(&component);
    return;
  }
  std::vector<Component*> one{&component};
  JoinInCreationOrder(updaters_, one);
}

void Scene::LateUpdateAll() {
  RunEach(lateUpdaters_, "LateUpdate", [](Component& c) { c.LateUpdate(); },
          [](const Component& c) { return c.noLateUpdate_; });
}

void Scene::DestroyMarked() {
  while (destroyPending_) {
    destroyPending_ = false;
    // Children added to a marked object since it was marked go with it.
    for (std::size_t i = 0; i < markedObjects_.size(); ++i) MarkForDestruction(*markedObjects_[i]);
    std::vector<GameObject*> marked;
    marked.swap(markedObjects_);
    std::vector<Component*> alone;
    alone.swap(markedComponents_);
    // The objects concerned in the order they were made, each one's dying components in its own order.
    std::vector<GameObject*> concerned = marked;
    for (Component* c : alone) {
      if (!c->finalized_ && !c->owner_->destroying_) concerned.push_back(c->owner_);
    }
    std::sort(concerned.begin(), concerned.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    concerned.erase(std::unique(concerned.begin(), concerned.end()), concerned.end());
    std::vector<Component*> dying;
    for (GameObject* object : concerned) {
      for (const auto& c : object->components_) {
        if (!c->finalized_ && (object->destroying_ || c->destroying_)) dying.push_back(c.get());
      }
    }
    for (Component* c : dying) c->destroying_ = true;
    for (Component* c : dying) DisableComponent(*c);
    for (Component* c : dying) {
      DestroyComponentNow(*c);
      c->finalized_ = true;
    }
    for (GameObject* object : marked) object->transform().DetachFromParent();
    // The scene's lists are searched by address only: nothing that goes is read again. What goes is every
    // finalized component of the objects concerned (those added to an object on its way out never lived).
    std::unordered_set<const Component*> gone;
    for (GameObject* object : concerned) {
      for (const auto& c : object->components_) {
        if (c->finalized_) gone.insert(c.get());
      }
    }
    const auto finalized = [&gone](const Component* c) { return gone.contains(c); };
    std::erase_if(components_, finalized);
    std::erase_if(updaters_, finalized);
    std::erase_if(lateUpdaters_, finalized);
    for (GameObject* object : concerned) {
      if (!object->destroying_) std::erase_if(object->components_, [](const auto& c) { return c->finalized_; });
    }
    // Free the marked objects whose components have all been through OnDestroy (objects marked by the
    // callbacks above get their callbacks in the next pass first).
    const std::unordered_set<const GameObject*> freed(marked.begin(), marked.end());
    std::erase_if(objects_, [&freed](const auto& o) { return freed.contains(o.get()); });
  }
}

void Scene::DestroyComponentNow(Component& component) {
  component.destroying_ = true;
  StopRoutinesOf(component);
  if (component.awoken_) InvokeSafely(component, "OnDestroy", [&] { component.OnDestroy(); });
  // Routines started from OnDestroy have nowhere to run.
  StopRoutinesOf(component);
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
    Debug::LogWarning("Routine couldn't be started because the object '" + owner.gameObject().name +
                      "' is inactive");
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->root = routine.Release();
  state->current = state->root;
  state->owner = Ref<Component>(&owner);
  state->ownerRaw = &owner;
  state->root.promise().state = state.get();
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  const RoutineHandle handle{s.id};
  Resume(s);
  PurgeRoutines();
  return handle;
}

void Scene::Resume(RoutineState& state) {
  state.wait = RoutineWait::None;
  state.running = true;
  state.current.resume();
  state.running = false;
  if (state.wait == RoutineWait::EndOfFrame) waitingForEndOfFrame_ = true;
  if (state.root.done()) {
    if (state.root.promise().exception) {
      if (const Component* owner = state.owner.Get()) {
        ReportCallbackFailure(*owner, "Routine", state.root.promise().exception);
      } else {
        Debug::LogError("A routine of a destroyed component failed");
      }
    }
    state.stopped = true;
    routinesToPurge_ = true;
  }
}

namespace {

// Routines of an object on its way out do not run again.
bool OwnerRuns(const RoutineState& s) {
  const Component* owner = s.owner.Get();
  return owner != nullptr && !owner->IsDestroying();
}

}  // namespace

void Scene::ResumeRoutines() {
  const int64_t frame = Time::frameCount();
  const float gameDelta = Time::deltaTime(), realDelta = Time::unscaledDeltaTime();
  ++iterating_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) Prefetch(routines_[i + kPrefetchAhead].get());
    RoutineState& s = *routines_[i];
    if (s.stopped || s.running || s.suspendedFrame >= frame) continue;
    bool due = false;
    switch (s.wait) {
      case RoutineWait::NextFrame: due = true; break;
      case RoutineWait::FrameTime:
        // As the routine's own loop would: look at the sum, and if it is short, add this frame and wait on.
        due = !(s.summed < s.toSum);
        if (!due) s.summed += s.unscaled ? realDelta : gameDelta;
        break;
      case RoutineWait::GameSeconds: due = Time::time() >= s.until - 1e-9; break;
      case RoutineWait::RealSeconds: due = Time::realtimeSinceStartup() >= s.until - 1e-9; break;
      case RoutineWait::EndOfFrame:
      case RoutineWait::Callback:
      case RoutineWait::None: break;
    }
    // The owner is looked at only for a routine that is due: most of a crowd's walks are waiting for a frame.
    if (due && OwnerRuns(s)) Resume(s);
  }
  --iterating_;
  PurgeRoutines();
}

void Scene::ResumeEndOfFrameRoutines() {
  if (!waitingForEndOfFrame_) {
    PurgeRoutines();
    return;
  }
  waitingForEndOfFrame_ = false;  // set again by those that wait for the next end of a frame
  ++iterating_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.stopped && !s.running && s.wait == RoutineWait::EndOfFrame && OwnerRuns(s)) Resume(s);
  }
  --iterating_;
  PurgeRoutines();
}

RoutineState* Scene::WaitingForCallback(uint64_t routineId, uint64_t ticket) {
  for (auto& s : routines_) {
    if (s->id != routineId) continue;
    const bool waiting = !s->stopped && !s->running && s->wait == RoutineWait::Callback && s->callbackTicket == ticket;
    return waiting ? s.get() : nullptr;
  }
  return nullptr;
}

void Scene::ResumeCalledBack(uint64_t routineId, uint64_t ticket) {
  RoutineState* s = WaitingForCallback(routineId, ticket);
  if (!s || !OwnerRuns(*s)) return;
  Resume(*s);
  PurgeRoutines();
}

void Scene::ReleaseCalledBack(uint64_t routineId, uint64_t ticket) {
  // Only marks the routine: this runs while a callback is being destroyed, possibly in the middle of tidying up.
  if (RoutineState* s = WaitingForCallback(routineId, ticket)) s->wait = RoutineWait::NextFrame;
}

void Scene::StopRoutine(RoutineHandle handle) {
  for (auto& s : routines_) {
    if (s->id == handle.id) {
      s->stopped = true;
      routinesToPurge_ = true;
    }
  }
  PurgeRoutines();
}

void Scene::StopRoutinesOf(const Component& owner) {
  bool any = false;
  for (auto& s : routines_) {
    if (s->ownerRaw == &owner && !s->stopped) {
      s->stopped = true;
      routinesToPurge_ = true;
      any = true;
    }
  }
  if (any) PurgeRoutines();
}

std::size_t Scene::RunningRoutineCount() const {
  std::size_t n = 0;
  for (const auto& s : routines_) n += s->stopped ? 0 : 1;
  return n;
}

void Scene::PurgeRoutines() {
  if (!routinesToPurge_) return;  // nothing stopped since the last tidy: no walk over every routine
  // A stopped routine that is still on the call stack (it stopped itself) goes once it has returned.
  for (auto& s : routines_) {
    if (s->stopped && !s->running && s->root) {
      Routine::Handle root = s->root;
      s->root = {};
      root.destroy();
    }
  }
  if (iterating_ > 0) return;  // the list is being walked; it is tidied when the walk is over
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& s) { return s->stopped && !s->running && !s->root; }),
                  routines_.end());
  routinesToPurge_ = std::any_of(routines_.begin(), routines_.end(), [](const auto& s) { return s->stopped; });
}

}  // namespace hb
