#pragma once
// The engine: one scene with its physics world and tweens, and the frame that runs them.
//
// One frame, in this order:
//   input -> physics steps (fixed 1/60 s of game time, contact callbacks after each step)
//   -> Start of components that have not started -> Update -> tweens -> routines
//   -> LateUpdate -> end-of-frame routines -> destruction of objects marked during the frame.
// Drawing the frame is the caller's business, after Step.
//
// The engine layer's process-wide services keep their state in one place each (time.cpp, input.cpp, ...).
// Creating an engine starts all of it afresh, so a new engine never sees what an older one left behind:
//   - time: frame 0 at time 0, time scale 1, no target frame rate;
//   - input: nothing held, queued or typed, the focus on the game;
//   - the log: no history (its echo and observer stay);
//   - random numbers: seeded with the engine's seed;
//   - the physics layer matrix: every layer meets every layer;
//   - the ad service stand-in: not initialised, nothing loaded or pending, no overlay, default settings;
//   - the store stand-in: not initialised, no payment sheet (the pending file stays: it is the player's);
//   - the analytics stand-in: not initialised, no events, nobody answering the tracking question;
//   - the notifications stand-in: no channel, the scheduled ones read again from their file;
//   - the wall clock: the system clock;
//   - the device: a desktop on the local network;
//   - the sprite library: no atlas, the default folder;
//   - the localisation tables: none, and no language;
//   - the social SDK stand-in: not initialised, no activations, no hide callback.
// What the application sets before it creates its engine stays: where the content and the saves are (Paths),
// and the preferences (PlayerPrefs), which are the player's and live in a file. Whatever the running game loads
// or sets (atlases, tables, the device's and the ads' settings from the command line) comes after. A scene's own
// life (objects created and destroyed, a new run in the same scene) resets none of this.
#include <cstdint>
#include <memory>

#include "platform/physics_world.hpp"
#include "platform/scene.hpp"
#include "platform/tween.hpp"

namespace hb {

class Engine {
 public:
  // A fresh engine on clean engine-layer state (see above); random numbers use `seed`.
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
