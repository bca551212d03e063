#pragma once
// Tweens: a value that moves from where it is to a target over time along an easing curve, with an
// optional delay, loops and a callback at the end; sequences play several tweens on one timeline.
// The engine advances every tween once a frame, after Update and before routines.
//
//   Tweens::To([&] { return image.color.a; }, [&](float a) { image.color.a = a; }, 0.0f, 0.3f)
//       .SetEase(Ease::OutQuad)
//       .SetLink(image)
//       .OnComplete([&] { ... });
//
// What tweeny does here and what we do ourselves: tweeny supplies the easing curves and the
// interpolation between the start and the end value (its easing functions). Its own timeline counts
// whole milliseconds in 16 bits and has no delays, loops, yoyo, sequences, choice of game or real
// time, or tie to an object's life, so the timeline is ours (tween.cpp): time in seconds, delays,
// loops played forwards and backwards, placing tweens on a sequence's timeline, the clock each tween
// follows and killing tweens whose linked component is gone.
//
// Handles are cheap to copy; every copy refers to the same tween. A default handle refers to none and
// ignores every call.
#include <functional>
#include <memory>
#include <vector>

namespace hb {

class Component;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  InBack,
  OutElastic,
  OutBounce,
  InOutSine,
};

enum class LoopType {
  Restart,  // every loop plays again from the start
  Yoyo,     // every other loop plays backwards
};

namespace detail {
struct Playable;
}

// Settings and control shared by tweens and sequences. Settings are made before the first frame;
// a tween's own settings before it is put into a sequence.
template <class Self>
class TweenHandle {
 public:
  // How many times it plays (1 by default; -1 forever). Inside a sequence, forever counts as once.
  Self& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Follow real time instead of game time, so it goes on while the time scale is 0.
  // A sequence decides for the tweens in it.
  Self& SetUpdate(bool unscaledTime);
  // Seconds to wait before starting; the start value is read once the delay is over.
  Self& SetDelay(float seconds);
  // Called once, when it has played to the end (never for endless loops unless killed completing).
  Self& OnComplete(std::function<void()> onComplete);
  // Killed, without completing, once the component (or its object) has been destroyed.
  Self& SetLink(const Component& component);

  // Stops it for good; with `complete` it first jumps to its end and calls OnComplete.
  // Endless loops complete at the end of the loop they are in.
  void Kill(bool complete = false);
  // Not yet completed or killed (waiting out its delay counts as active).
  bool IsActive() const;
  // Active and past its delay: it is moving its values.
  bool IsPlaying() const;

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::Playable> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::Playable> state_;
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);

 private:
  friend class Tweens;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::Playable> state) : TweenHandle(std::move(state)) {}
};

// Several tweens on one timeline. A tween put into a sequence is played by the sequence only.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  // At the end of the sequence so far.
  Sequence& Append(const Tween& tween);
  // At `atTime` seconds from the start of the sequence, whatever is there already.
  Sequence& Insert(float atTime, const Tween& tween);
  // Together with the tween added last.
  Sequence& Join(const Tween& tween);
  // Empty time at the end.
  Sequence& AppendInterval(float seconds);

 private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<detail::Playable> state) : TweenHandle(std::move(state)) {}
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

class Tweens {
 public:
  // Moves a value from what `getter` returns when the tween starts to `endValue` in `duration` seconds,
  // passing every step to `setter`. It starts with the running engine's next tween step.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static hb::Sequence Sequence();
};

// The running tweens, advanced by the engine every frame.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update();

 private:
  friend class Tweens;
  void Add(std::shared_ptr<detail::Playable> playable);

  std::vector<std::shared_ptr<detail::Playable>> playing_;
};

}  // namespace hb
