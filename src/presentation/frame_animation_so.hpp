#pragma once
// A sprite sequence made in the editor: the frames one renderer shows for one animation, how many of
// them it shows per second and whether it starts over when it reaches the last one.
#include <string>
#include <utility>
#include <vector>

#include "platform/object.hpp"

namespace hb {

struct Sprite;

class FrameAnimationSO : public ScriptableObject {
 public:
  FrameAnimationSO() = default;
  FrameAnimationSO(std::string assetName, std::vector<const Sprite*> animationFrames, float animationSpeed,
                   bool looping)
      : ScriptableObject(std::move(assetName)),
        _animationFrames(std::move(animationFrames)),
        _animationSpeed(animationSpeed),
        _looping(looping) {}

  // At least one sprite; sprites live as long as the sprite library.
  const std::vector<const Sprite*>& AnimationFrames() const { return _animationFrames; }
  // Frames per second, above 0.
  float AnimationSpeed() const { return _animationSpeed; }
  bool Looping() const { return _looping; }

 private:
  std::vector<const Sprite*> _animationFrames;
  float _animationSpeed = 1.0f;
  bool _looping = false;
};

}  // namespace hb
