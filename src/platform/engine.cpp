/*
 * Builds and tears down the engine, runs its frames and gives game code shortcuts into the current
 * scene. Engines form a stack: each remembers the one that was current before it and puts it back
 * when destroyed, so they must be destroyed in reverse order of creation. The services are shared
 * by the whole process, so creating a nested engine resets them for the outer one too, and
 * destroying it does not bring their old state back.
 */
#include "platform/engine.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/ad_service.hpp"
#include "platform/audio.hpp"
#include "platform/browser.hpp"
#include "platform/analytics_service.hpp"
#include "platform/notification_service.hpp"
#include "platform/device.hpp"
#include "platform/input.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/physics_2d.hpp"
#include "platform/random.hpp"
#include "platform/social_sdk.hpp"
#include "platform/sprite_library.hpp"
#include "platform/store_service.hpp"
#include "platform/time.hpp"
#include "platform/wall_clock.hpp"

namespace hb {
namespace {

Engine* current = nullptr;

// Every engine-layer service a new engine starts afresh (engine.hpp lists what each one forgets).
void ResetEngineLayer(uint64_t seed) {
  Time::Reset();
  Input::Reset();
  Debug::Clear();
  Random::InitState(seed);
  Physics2D::Reset();
  AdService::Reset();
  StoreService::Reset();
  AnalyticsService::Reset();
  NotificationService::Reset();
  WallClock::Reset();
  Device::Reset();
  SpriteLibrary::Clear();
  Localization::Reset();
  SocialSdk::Reset();
  AudioDevice::Reset();
  Browser::Reset();
}

}  // namespace

Engine::Engine(uint64_t seed) : previous_(current) {
  ResetEngineLayer(seed);
  // Set before the parts are built, so Current() already answers in their constructors, though the
  // parts themselves may still be null.
  current = this;
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>();
  scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
  // Cleared while scene_ is still set and this engine is current, so components being destroyed
  // can still reach the scene, physics and tweens.
  scene_->Clear();
  scene_.reset();
  tweens_.reset();
  physics_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Step(double realSeconds) {
  Input::BeginFrame();
  Time::AdvanceFrame(realSeconds);
  // Must follow AdvanceFrame, which sets this frame's deltaTime.
  physics_->Simulate(Time::deltaTime());
  scene_->StartPending();
  scene_->UpdateAll();
  tweens_->Update();
  scene_->ResumeRoutines();
  scene_->LateUpdateAll();
  scene_->ResumeEndOfFrameRoutines();
  scene_->DestroyMarked();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.5 s runs 30 frames, 0.02 s (1.2) runs one and 0.008 s (0.48)
  // none.
  StepFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

GameObject& CreateObject(std::string name, Transform* parent) {
  // Throws std::logic_error through Current() when no engine exists.
  return Engine::Current().scene().CreateObject(std::move(name), parent);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Transform* parent) {
  return Engine::Current().scene().Instantiate(objectTemplate, position, parent);
}

// Uses the object's own scene, which need not be the current engine's.
void Destroy(GameObject& object) { object.scene().Destroy(object); }
void Destroy(Component& component) { component.scene().Destroy(component); }

}  // namespace hb
