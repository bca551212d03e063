#include "player/character.hpp"

#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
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

}  // namespace hb
