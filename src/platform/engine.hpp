#pragma once
// The engine: one scene with its physics world and tweens, and the frame that runs them.
//
// One frame, in this order:
//   input -> physics steps (fixed 1/60 s of game time, contact callbacks after each step)
//   -> Start of components that have not started -> Update -> tweens -> routines
//   -> LateUpdate -> end-of-frame routines -> destruction of objects marked during the frame.
// Drawing the frame is the caller's business, after Step.
#include <cstdint>
#include <memory>

#include "platform/physics_world.hpp"
#include "platform/scene.hpp"
#include "platform/tween.hpp"

namespace hb {

class Engine {
 public:
  // A fresh engine: time, input and the log history start over and random numbers use `seed`.
  explicit Engine(uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running (the newest one alive).
  static Engine& Current();
  static bool Exists();

  Scene& scene() { return *scene_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }

  // One frame that took `realSeconds` of real time (fixed frames pass 1/60).
  void Step(double realSeconds = 1.0 / 60.0);
  void StepFrames(int frames);
  void StepSeconds(double seconds);

 private:
  Engine* previous_ = nullptr;
  // Declared so that the scene goes first: its components still reach physics and tweens on the way out.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scene> scene_;
};

// Shorthands for the running engine's scene, as game code uses them.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Transform* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace hb
