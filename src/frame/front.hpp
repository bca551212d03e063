#pragma once
// A front: how a controller on a lower floor reaches one on a higher floor without including it (the floors are
// listed in docs/ARCHITECTURE.md). The small interface lives low, beside the front; the higher controller
// implements it and registers itself; the lower one asks the front and does nothing while none is registered.
// The front holds its implementation weakly, so once that object is destroyed the front is empty again.
#include <memory>

#include "platform/object.hpp"

namespace hb {

template <class Interface>
class Front {
 public:
  // `implementation` is an engine object that implements the interface; it takes the place of the one before.
  template <class T>
  static void Register(T& implementation) {
    implementation_ = &implementation;
    life_ = implementation.Life();
  }

  // The registered implementation; null when none was registered or it has been destroyed.
  static Interface* Get() { return life_ && life_->alive ? implementation_ : nullptr; }

  // Empty again, as in a fresh process (each front registers this with ClassState beside its interface).
  static void Reset() {
    implementation_ = nullptr;
    life_.reset();
  }

 private:
  inline static Interface* implementation_ = nullptr;
  inline static std::shared_ptr<LifeToken> life_;
};

}  // namespace hb
