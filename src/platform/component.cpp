/*
 * Passes a component's requests on to the scene of the object that owns it, keeping in the
 * component the flags that decide whether the scene is called. Switching, resuming and routine
 * calls all travel through owner_; only some check it for null, so the others need a component
 * already attached to an object. When a callback throws, the failure becomes one log line built
 * from the class and object names.
 */
#include "platform/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"

namespace hb {
namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && text) ? text.get() : mangled;
  // Log lines name the class as its developer wrote it, without the namespaces around it.
  for (const std::string_view prefix : {std::string_view("hb::"), std::string_view("(anonymous namespace)::")}) {
    for (std::size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
      name.erase(at, prefix.size());
    }
  }
  return name;
}

}  // namespace

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  // Without an owner, on an inactive object or during destruction, only the flag changes.
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
  if (enable) {
    owner_->scene().EnableComponent(*this);
  } else {
    owner_->scene().DisableComponent(*this);
  }
}

bool Component::IsDestroying() const { return destroying_ || (owner_ && owner_->IsDestroying()); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::PauseUpdates() { updatesPaused_ = true; }

void Component::ResumeUpdates() {
  if (!updatesPaused_) return;
  // Cleared before the scene is told; a second resume then returns early.
  updatesPaused_ = false;
  owner_->scene().ResumeUpdates(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner_->scene().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { owner_->scene().StopRoutine(handle); }

void Component::StopAllRoutines() { owner_->scene().StopRoutinesOf(*this); }

std::string Component::TypeName() const { return Demangle(typeid(*this).name()); }

void ReportCallbackFailure(const Component& component, const char* callback, std::exception_ptr failure) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  // The object is asked for its name only while the component is alive; otherwise the log shows
  // '?'.
  const std::string objectName = component.IsAlive() ? component.gameObject().name : std::string("?");
  Debug::LogError(std::string(callback) + " of " + component.TypeName() + " on '" + objectName + "' failed: " + what);
}

}  // namespace hb
