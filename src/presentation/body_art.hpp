#pragma once
// The art every body built from the records is dressed in: its keyed frame animations on one renderer, played by
// an animator, and a soft shadow at its feet.
#include <string>
#include <vector>

namespace hb {

class AnimationController;
class FrameAnimationSO;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;

// One frame animation under the key its animator plays it by ("Idle", "Death", ...).
struct KeyedAnimation {
  std::string key;
  const FrameAnimationSO* animation = nullptr;
};
using KeyedAnimations = std::vector<KeyedAnimation>;

// An animator on `root` that plays every animation of `animations` (at least one) on `renderer`; the renderer
// shows the first frame of the first animation until one plays.
AnimationController& AddAnimator(GameObject& root, SpriteRenderer& renderer, const KeyedAnimations& animations);

// The root of a walking body: tagged and layered, on a dynamic body of `mass` that contacts never turn.
Rigidbody2D& AddUprightBody(GameObject& root, const char* tag, int layer, float mass);

// A "Shadow" object under `root`: `shadow` under every body, faded to `alpha` and scaled by `scale`.
void AddShadow(GameObject& root, const Sprite* shadow, float alpha, float scale);

}  // namespace hb
