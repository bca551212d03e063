#pragma once
// Reuses short-lived objects (projectiles, hit effects, damage numbers) instead of creating and
// destroying them every frame. The pool owns the idle entries; the game owns the active ones.
#include <concepts>
#include <functional>
#include <list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/log.hpp"

namespace hb {

// How idle entries are stored. Both hand out the most recently released entry first (it is the
// one most likely still warm in the cache); the list keeps its nodes so releasing never allocates.
enum class PoolKind { Stack, LinkedList };

template <class T>
class ObjectPool {
 public:
  using CreateFunc = std::function<T()>;
  using Action = std::function<void(T&)>;

  static constexpr const char* kDoubleReleaseMessage =
      "Trying to release an object that has already been released to the pool.";

  // `createFunc` is required; the actions may be empty. `defaultCapacity` only reserves room;
  // `maxSize` is how many idle entries are kept before released ones are destroyed instead.
  explicit ObjectPool(CreateFunc createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                      Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
                      int maxSize = 10000, PoolKind kind = PoolKind::Stack)
      : create_(std::move(createFunc)),
        onGet_(std::move(actionOnGet)),
        onRelease_(std::move(actionOnRelease)),
        onDestroy_(std::move(actionOnDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize),
        kind_(kind) {
    if (!create_) throw std::invalid_argument("ObjectPool needs a function that creates entries");
    if (maxSize_ < 1) throw std::invalid_argument("ObjectPool maxSize must be at least 1");
    Reserve(defaultCapacity);
  }

  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Idle entries are destroyed with the pool; active ones belong to whoever holds them.
  ~ObjectPool() { Clear(); }

  T Get() {
    T item = HasIdle() ? TakeIdle() : CreateNew();
    if (onGet_) onGet_(item);
    return item;
  }

  void Release(T item) {
    if (collectionCheck_ && IsIdle(item)) {
      Debug::LogError(kDoubleReleaseMessage);
      return;
    }
    if (onRelease_) onRelease_(item);
    if (CountInactive() >= maxSize_) {
      Destroy(item);
      return;
    }
    PutIdle(std::move(item));
  }

  // Destroys every idle entry.
  void Clear() {
    for (T& item : stack_) Destroy(item);
    stack_.clear();
    for (std::optional<T>& node : idle_) Destroy(*node);
    // The nodes themselves stay for reuse; only their entries go.
    for (std::optional<T>& node : idle_) node.reset();
    spare_.splice(spare_.end(), idle_);
  }

  int CountAll() const { return countAll_; }
  int CountInactive() const { return static_cast<int>(kind_ == PoolKind::Stack ? stack_.size() : idle_.size()); }
  // Never below zero, even when the game releases entries it did not get from this pool.
  int CountActive() const { return countAll_ > CountInactive() ? countAll_ - CountInactive() : 0; }

 private:
  void Reserve(int capacity) {
    if (capacity <= 0) return;
    if (kind_ == PoolKind::Stack) {
      stack_.reserve(static_cast<std::size_t>(capacity));
    } else {
      spare_.resize(static_cast<std::size_t>(capacity));
    }
  }

  T CreateNew() {
    T item = create_();
    ++countAll_;
    return item;
  }

  void Destroy(T& item) {
    if (onDestroy_) onDestroy_(item);
    if (countAll_ > 0) --countAll_;
  }

  bool HasIdle() const { return CountInactive() > 0; }

  T TakeIdle() {
    if (kind_ == PoolKind::Stack) {
      T item = std::move(stack_.back());
      stack_.pop_back();
      return item;
    }
    T item = std::move(*idle_.front());
    idle_.front().reset();
    spare_.splice(spare_.begin(), idle_, idle_.begin());
    return item;
  }

  void PutIdle(T&& item) {
    if (kind_ == PoolKind::Stack) {
      stack_.push_back(std::move(item));
      return;
    }
    if (spare_.empty()) spare_.emplace_back();
    idle_.splice(idle_.begin(), spare_, spare_.begin());
    idle_.front().emplace(std::move(item));
  }

  // Entries that cannot be compared cannot be checked; they are taken on trust.
  bool IsIdle([[maybe_unused]] const T& item) const {
    if constexpr (std::equality_comparable<T>) {
      for (const T& idle : stack_) {
        if (idle == item) return true;
      }
      for (const std::optional<T>& node : idle_) {
        if (*node == item) return true;
      }
    }
    return false;
  }

  CreateFunc create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  PoolKind kind_;
  int countAll_ = 0;
  std::vector<T> stack_;              // PoolKind::Stack: idle entries, most recent at the back
  std::list<std::optional<T>> idle_;  // PoolKind::LinkedList: idle entries, most recent at the front
  std::list<std::optional<T>> spare_; // PoolKind::LinkedList: empty nodes kept for reuse
};

}  // namespace hb
