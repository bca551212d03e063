/*
 * Puts together the animator, shadow and physics body that a character's game object needs.
 */
#include "presentation/body_art.hpp"

#include "frame/layers.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"
#include "presentation/animation_controller.hpp"

namespace hb {

AnimationController& AddAnimator(GameObject& root, SpriteRenderer& renderer, const KeyedAnimations& animations) {
  // The list must hold an animation and that animation a frame, because front() on an empty vector
  // is undefined.
  renderer.sprite = animations.front().animation->AnimationFrames().front();
  AnimationController& animator = root.AddComponent<AnimationController>();
  for (const KeyedAnimation& a : animations) {
    // Animations that share a key are added side by side under it, and each setup keeps the
    // renderer's address, so the renderer has to stay alive while the animator uses it.
    animator._animations[a.key]._animationSetups.push_back({&renderer, a.animation});
  }
  return animator;
}

void AddShadow(GameObject& root, const Sprite* shadow, float alpha, float scale) {
  // As a child of the root, the shadow moves with the body.
  GameObject& shadowObject = CreateObject("Shadow", &root.transform());
  SpriteRenderer& renderer = shadowObject.AddComponent<SpriteRenderer>();
  renderer.sprite = shadow;
  renderer.color = {1, 1, 1, alpha};
  renderer.sortingOrder = kShadowSortingOrder;
  shadowObject.transform().SetLocalScale({scale, scale, 1});
}

Rigidbody2D& AddUprightBody(GameObject& root, const char* tag, int layer, float mass) {
  root.tag = tag;
  root.layer = layer;
  Rigidbody2D& body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
  body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  body.SetMass(mass);
  return body;
}

}  // namespace hb
