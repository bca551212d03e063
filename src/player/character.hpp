#pragma once
// A hero the player can choose, and the parts of the spawned hero that the rest of the game uses.
#include <string>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

class AnimationController;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;

class Character : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  ObjectTemplate UIPreviewTemplate;
  ObjectTemplate CharacterTemplate;  // its root carries a CharacterGO
  std::string NameLocalizationKey;
};

class CharacterGO : public Component {
 public:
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

 private:
  Ref<AnimationController> myAnimator;
  Ref<Rigidbody2D> myRigidbody;
};

}  // namespace hb
