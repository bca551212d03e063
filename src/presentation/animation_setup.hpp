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

  BasicAnimationSetup() = default;
  // A copy plays what the original plays; the watcher stays with its own slot (see WatchPlaying).
  BasicAnimationSetup(const BasicAnimationSetup& other)
      : _animationSetups(other._animationSetups), allowed(other.allowed), _isPlaying(other._isPlaying) {}
  BasicAnimationSetup& operator=(const BasicAnimationSetup& other) {
    _animationSetups = other._animationSetups;
    allowed = other.allowed;
    SetIsPlaying(other._isPlaying);
    return *this;
  }

  bool IsPlaying() const { return _isPlaying; }
  void SetIsPlaying(bool playing) {
    _isPlaying = playing;
    if (watcher_) *watcher_ = playing;
  }

  void StopAnimation() {
    SetIsPlaying(false);
    allowed = false;
  }

  // Keeps `*watcher` equal to IsPlaying() from now on (null: no longer): a controller asked for the same
  // animation every frame reads its own copy instead of this setup.
  void WatchPlaying(bool* watcher) {
    watcher_ = watcher;
    if (watcher_) *watcher_ = _isPlaying;
  }

 private:
  bool _isPlaying = false;
  bool* watcher_ = nullptr;
};

using AnimationSetup = BasicAnimationSetup<AnimationSetupElement>;
using AnimationUISetup = BasicAnimationSetup<AnimationUISetupElement>;

}  // namespace hb
