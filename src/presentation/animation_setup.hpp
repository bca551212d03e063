#pragma once
// One keyed animation: several sprite sequences played together, each on its own target (for example
// a body and its shadow). The world flavour drives sprite renderers, the interface flavour UI images.
#include <vector>

#include "platform/image.hpp"
#include "platform/object.hpp"
#include "platform/sprite_renderer.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb {

struct AnimationSetupElement {
  Ref<SpriteRenderer> _animatedRenderer;
  const FrameAnimationSO* _frameAnimation = nullptr;
};

struct AnimationUISetupElement {
  Ref<Image> _animatedImage;
  const FrameAnimationSO* _frameAnimation = nullptr;
};

template <class Element>
class BasicAnimationSetup {
 public:
  std::vector<Element> _animationSetups;
  // Looping may go on; cleared when the animation is stopped.
  bool allowed = false;

  bool IsPlaying() const { return _isPlaying; }
  void SetIsPlaying(bool playing) { _isPlaying = playing; }

  void StopAnimation() {
    _isPlaying = false;
    allowed = false;
  }

 private:
  bool _isPlaying = false;
};

using AnimationSetup = BasicAnimationSetup<AnimationSetupElement>;
using AnimationUISetup = BasicAnimationSetup<AnimationUISetupElement>;

}  // namespace hb
