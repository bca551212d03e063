#pragma once
// A hero the player can choose, and the parts of the spawned hero that the rest of the game uses.
#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

class AnimationController;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;

class Character : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  ObjectTemplate UIPreviewTemplate;
  ObjectTemplate CharacterTemplate;  // its root carries a CharacterGO
  std::string NameLocalizationKey;
};

class CharacterGO : public Component {
 public:
  // A hurt hero's body turns this red and fades back to its own colours over kHurtSeconds of game time.
  static constexpr Color kHurtTint{1.0f, 0.45f, 0.42f, 1.0f};
  static constexpr float kHurtSeconds = 0.35f;

  GameObject* Rotatable = nullptr;
  GameObject* WeaponGFX = nullptr;
  GameObject* WeaponAoE = nullptr;
  CircleCollider2D* AttractionZoneCollider = nullptr;
  GameObject* ProjectileSpawnPont = nullptr;
  GameObject* GoodLightSkillObject = nullptr;
  GameObject* FlyingPizzaSkillObject = nullptr;

  // Looked up on the hero's root object when first read, then kept.
  AnimationController* MyAnimator();
  Rigidbody2D* MyRigidbody();
  // The picture of the hero's body: the sprite renderer on Rotatable.
  SpriteRenderer* BodyRenderer() const;

  // Turns the body red at once; it fades back by itself.
  void ShowHurt();
  bool IsShowingHurt() const { return hurtLeft_ > 0.0f; }

  void Update() override;

 private:
  void TintBody(float redness);

  Ref<AnimationController> myAnimator;
  Ref<Rigidbody2D> myRigidbody;
  float hurtLeft_ = 0.0f;
};

}  // namespace hb
