#pragma once
// The ordered listener list of an event channel: pairs of (target object, member operation of that target).
//
// Delivery walks the list as it was when the raise began. The list is copy-on-write: the entries live in an
// immutable vector behind a shared pointer, Add and Remove build a new vector and swap it in, and a raise only
// takes another reference to the current one. So a listener that adds or removes listeners during a raise changes
// the next raise, not the one under way, and a raise never copies the entries.
//
// Nothing is caught around listeners: an exception thrown by one goes on to the raiser and the later listeners of
// that raise are not called. A target that derives from hb::Object and has been destroyed is skipped.
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object.hpp"

namespace hb {

template <class... Args>
class EventListenerList {
 public:
  // Appends (target, operation); the same pair added twice is called twice per raise. `target` must not be null.
  template <class T>
  void Add(T* target, void (T::*operation)(Args...)) {
    auto next = std::make_shared<std::vector<Entry>>();
    if (entries_) {
      next->reserve(entries_->size() + 1);
      next->assign(entries_->begin(), entries_->end());
    }
    next->push_back(MakeEntry(target, operation));
    entries_ = std::move(next);
  }

  // Deletes the last entry equal to (target, operation); leaves the list as it was when there is none.
  template <class T>
  void Remove(T* target, void (T::*operation)(Args...)) {
    if (!entries_) return;
    const Entry probe = MakeEntry(target, operation);
    const std::vector<Entry>& current = *entries_;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (!Same(current[i], probe)) continue;
      auto next = std::make_shared<std::vector<Entry>>();
      next->reserve(current.size() - 1);
      next->insert(next->end(), current.begin(), current.begin() + static_cast<std::ptrdiff_t>(i));
      next->insert(next->end(), current.begin() + static_cast<std::ptrdiff_t>(i) + 1, current.end());
      entries_ = std::move(next);
      return;
    }
  }

  // Calls every entry of the list as it is now, in the order added, each with the same arguments.
  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) {
      if (entry.life && !entry.life->alive) continue;  // a destroyed listener never runs
      entry.call(entry, args...);
    }
  }

  // The targets in the order a raise calls them (a target added twice is there twice), to check the wiring.
  std::vector<const void*> Targets() const {
    std::vector<const void*> targets;
    if (entries_) {
      for (const Entry& entry : *entries_) targets.push_back(entry.target);
    }
    return targets;
  }

  std::size_t Count() const { return entries_ ? entries_->size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  // Member-function pointers of any class fit here (the most general representation is the one for a class that
  // is only declared).
  struct UnknownClass;
  static constexpr std::size_t kOperationSize = sizeof(void (UnknownClass::*)(Args...));

  struct Entry {
    void* target = nullptr;
    std::shared_ptr<const LifeToken> life;  // set only when the target is an hb::Object
    const std::type_info* operationType = nullptr;  // the type of the member pointer, so also the target's class
    void (*call)(const Entry&, Args...) = nullptr;
    bool (*sameOperation)(const Entry&, const Entry&) = nullptr;  // valid only between entries of one type
    unsigned char operation[kOperationSize] = {};
  };

  template <class T>
  using Operation = void (T::*)(Args...);

  template <class T>
  static Operation<T> LoadOperation(const Entry& entry) {
    Operation<T> op = nullptr;
    std::memcpy(&op, entry.operation, sizeof(op));
    return op;
  }

  template <class T>
  static void Call(const Entry& entry, Args... args) {
    (static_cast<T*>(entry.target)->*LoadOperation<T>(entry))(args...);
  }

  template <class T>
  static bool SameOperation(const Entry& a, const Entry& b) {
    return LoadOperation<T>(a) == LoadOperation<T>(b);
  }

  template <class T>
  static Entry MakeEntry(T* target, Operation<T> operation) {
    static_assert(sizeof(Operation<T>) <= kOperationSize, "member-function pointer larger than expected");
    static_assert(std::is_trivially_copyable_v<Operation<T>>);
    Entry entry;
    entry.target = static_cast<void*>(target);
    if constexpr (std::is_convertible_v<T*, const Object*>) {
      if (target != nullptr) entry.life = target->Life();
    }
    entry.operationType = &typeid(Operation<T>);
    entry.call = &Call<T>;
    entry.sameOperation = &SameOperation<T>;
    std::memcpy(entry.operation, &operation, sizeof(operation));
    return entry;
  }

  static bool Same(const Entry& a, const Entry& b) {
    return a.target == b.target && *a.operationType == *b.operationType && a.sameOperation(a, b);
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace hb
