#pragma once
// Tweens (filled in by the tween module).
namespace hb {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  void Update();
};

}  // namespace hb
