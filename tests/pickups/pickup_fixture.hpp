#pragma once
// A run for the pickups' tests: the hero of the hero tests, spawned at the origin and tagged as the game tags
// it (its body "Player", its attraction zone "AttractionZone" on the zone layer, which the enemies' layer
// ignores), the level camera with its controller, the audio controller, and pickups built in code as a level
// places them: a kinematic body, a small trigger circle and the animator on a child.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "enemies/damagable.hpp"
#include "frame/layers.hpp"
#include "level/camera_controller.hpp"
#include "pickups/experience.hpp"
#include "pickups/pickup.hpp"
#include "platform/camera.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/physics_2d.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "player/hero_fixture.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "support/every_sound.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb::test {

inline constexpr float kPickupRadius = 0.15f;
// The hero's body circle in the hero tests' template.
inline constexpr float kHeroBodyRadius = 0.25f;

class PickupTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    Physics2D::IgnoreLayerCollision(IDamagable::kLayer, kAttractionZoneLayer);
    cameraObject.transform().SetPosition({0.0f, 0.0f, CameraController::kCameraZ});
    cameraController.levelCamera = &camera;
    StartRunWithHero();
    Hero().gameObject().tag = kPlayerTag;
    GameObject& zone = Hero().AttractionZoneCollider->gameObject();
    zone.tag = kAttractionZoneTag;
    zone.layer = kAttractionZoneLayer;
  }

  // A pickup of class T as a level places it; `configure` sets its fields before it wakes.
  template <class T>
  ObjectTemplate PickupTemplate(std::function<void(T&)> configure = {}, VoidEventChannelSO* restart = nullptr) {
    return {"Pickup", [this, configure, restart](GameObject& root) {
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
              root.AddComponent<CircleCollider2D>(kPickupRadius).SetTrigger(true);
              GameObject& visuals = root.scene().CreateObject("Visuals", &root.transform());
              SpriteRenderer& picture = visuals.AddComponent<SpriteRenderer>();
              AnimationController& animator = visuals.AddComponent<AnimationController>();
              for (const std::string& key : PickupAnimationKeys()) {
                animator._animations[key]._animationSetups.push_back({&picture, &pickupLoop});
              }
              T& pickup = root.AddComponent<T>();
              pickup.LevelRestarted = restart;
              if (configure) configure(pickup);
            }};
  }

  template <class T>
  T& Place(Vector3 position, std::function<void(T&)> configure = {}) {
    return *Instantiate(PickupTemplate<T>(std::move(configure), &levelRestarted), position).template GetComponent<T>();
  }

  // Close enough to the hero at the origin for its body to touch the pickup.
  static constexpr Vector3 kOnTheHero{kHeroBodyRadius, 0.0f, 0.0f};
  // Inside the attraction zone's edge, well clear of the body.
  static Vector3 InTheZone() { return {kTemplateAttractionRadius, 0.0f, 0.0f}; }

  // Steps frames until `done` holds, at most `limit`; returns whether it came to hold.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }

  // The hero (and the position everybody reads) jumps to `position`.
  void MoveHeroTo(Vector3 position) {
    Hero().MyRigidbody()->SetPosition(position.xy());
    PlayerMovementController::PlayerPosition = position;
  }

  static std::array<std::string, 5> PickupAnimationKeys() {
    return {IdlePickup::kIdleKey, ExperienceData::AnimationKey(StarType::Common),
            ExperienceData::AnimationKey(StarType::Rare), ExperienceData::AnimationKey(StarType::Epic),
            ExperienceData::AnimationKey(StarType::Legendary)};
  }

  // 8 sprites a second: each one shows for 8 engine frames.
  std::array<Sprite, 2> pickupSprites{};
  const FrameAnimationSO pickupLoop{"PickupLoop", {&pickupSprites[0], &pickupSprites[1]}, 8.0f, true};

  AudioController& audio = test::GiveEverySound(CreateObject("Audio").AddComponent<AudioController>());
  GameObject& cameraObject = CreateObject("LevelCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  CameraController& cameraController = CreateObject("CameraController").AddComponent<CameraController>();
};

}  // namespace hb::test
