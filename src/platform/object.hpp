#pragma once
// Base of every engine object (scene objects, components, data records) and the weak reference
// that tells a destroyed object from a live one.
#include <memory>
#include <string>

namespace hb {

// Shared between an object and every reference to it; outlives the object.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  // Called by the engine when the object leaves the scene, before its memory goes.
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A reference that knows whether its target still exists. Reads as null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference, as with pointers
  Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}  // NOLINT: like a pointer
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Token()) {}  // NOLINT: upcast

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // The pointer as it was stored, live or not: for identity comparisons only.
  T* Raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& Token() const { return life_; }

  bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return ptr_ == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

// An engine-owned data record (an editor asset): has a name and lives for the process.
class ScriptableObject : public Object {
 public:
  ScriptableObject() = default;
  explicit ScriptableObject(std::string assetName) : name(std::move(assetName)) {}
  std::string name;
};

}  // namespace hb
