#include "player/character.hpp"

#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "presentation/animation_controller.hpp"

namespace hb {

// The animator usually sits on the picture below the root, so the search goes down from the root.
AnimationController* CharacterGO::MyAnimator() {
  if (!myAnimator) myAnimator = gameObject().GetComponentInChildren<AnimationController>();
  return myAnimator.Get();
}

Rigidbody2D* CharacterGO::MyRigidbody() {
  if (!myRigidbody) myRigidbody = gameObject().GetComponent<Rigidbody2D>();
  return myRigidbody.Get();
}

SpriteRenderer* CharacterGO::BodyRenderer() const { return Rotatable ? Rotatable->GetComponent<SpriteRenderer>() : nullptr; }

void CharacterGO::ShowHurt() {
  hurtLeft_ = kHurtSeconds;
  TintBody(1.0f);
}

void CharacterGO::Update() {
  if (hurtLeft_ <= 0.0f) return;
  hurtLeft_ -= Time::deltaTime();
  TintBody(hurtLeft_ > 0.0f ? hurtLeft_ / kHurtSeconds : 0.0f);
}

void CharacterGO::TintBody(float redness) {
  SpriteRenderer* body = BodyRenderer();
  if (!body) return;
  // The body's own opacity stays as it is.
  body->color = {Mathf::Lerp(1.0f, kHurtTint.r, redness), Mathf::Lerp(1.0f, kHurtTint.g, redness),
                 Mathf::Lerp(1.0f, kHurtTint.b, redness), body->color.a};
}

}  // namespace hb
