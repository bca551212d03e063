#include "platform/tween.hpp"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/time.hpp"

namespace hb {
namespace detail {

// What tweens and sequences have in common: their settings, where they are in their life and the loop
// arithmetic. Times are seconds, kept in double so that long runs do not drift.
struct Playable {
  virtual ~Playable() = default;

  // One loop, in seconds.
  virtual double LoopLength() const = 0;
  // Reached for the first time: a tween reads its start value here.
  virtual void Begin() = 0;
  // Shows the state `time` seconds after the delay.
  virtual void GoTo(double time) = 0;

  bool Endless() const { return loops < 0; }
  // From the end of the delay to the end of the last loop (one loop when endless).
  double PlayLength() const { return LoopLength() * (Endless() ? 1 : loops); }
  double TotalLength() const { return delay + PlayLength(); }
  bool LinkLost() const { return link && !link->alive; }

  bool IsActive() const {
    if (killed) return false;
    if (!nested) return true;
    const std::shared_ptr<Playable> owner = parent.lock();
    return owner && owner->IsActive();
  }

  // The loop `time` falls in; a time on a boundary between two loops still belongs to the first.
  int64_t LoopAt(double time) const {
    const double length = LoopLength();
    if (length <= 0 || time <= 0) return 0;
    const int64_t loop = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(time / length - 1e-9)) - 1);
    return Endless() ? loop : std::min<int64_t>(loop, loops - 1);
  }

  double EndOfLoopAt(double time) const { return static_cast<double>(LoopAt(time) + 1) * LoopLength(); }

  // Settings.
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onComplete;
  std::shared_ptr<LifeToken> link;

  // Put into a sequence, which plays it from then on.
  bool nested = false;
  std::weak_ptr<Playable> parent;

  // Life.
  double elapsed = 0;  // when played on its own: seconds since its first step, delay included
  bool started = false;
  bool killed = false;
  bool calledBack = false;
};

}  // namespace detail

namespace {

using detail::Playable;

float Eased(Ease ease, float position, float from, float to) {
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear: return easing::linear.run(position, from, to);
    case Ease::InQuad: return easing::quadraticIn.run(position, from, to);
    case Ease::OutQuad: return easing::quadraticOut.run(position, from, to);
    case Ease::InOutQuad: return easing::quadraticInOut.run(position, from, to);
    case Ease::InCubic: return easing::cubicIn.run(position, from, to);
    case Ease::OutCubic: return easing::cubicOut.run(position, from, to);
    case Ease::InOutCubic: return easing::cubicInOut.run(position, from, to);
    case Ease::OutBack: return easing::backOut.run(position, from, to);
    case Ease::InBack: return easing::backIn.run(position, from, to);
    case Ease::OutElastic: return easing::elasticOut.run(position, from, to);
    case Ease::OutBounce: return easing::bounceOut.run(position, from, to);
    case Ease::InOutSine: return easing::sinusoidalInOut.run(position, from, to);
  }
  return to;
}

void CallBackOnce(Playable& playable) {
  if (playable.calledBack) return;
  playable.calledBack = true;
  if (!playable.onComplete) return;
  // A copy: the callback may replace the tween's own callback while it runs.
  const std::function<void()> callback = playable.onComplete;
  callback();
}

void StartOnce(Playable& playable) {
  if (playable.started) return;
  playable.started = true;
  playable.Begin();
}

class TweenState final : public Playable {
 public:
  TweenState(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue), duration_(duration) {}

  double LoopLength() const override { return duration_; }
  void Begin() override { startValue_ = getter_ ? getter_() : 0.0f; }

  void GoTo(double time) override {
    float position = 1.0f;
    if (duration_ > 0) {
      const int64_t loop = LoopAt(time);
      const double offset = time - static_cast<double>(loop) * duration_;
      position = static_cast<float>(std::clamp(offset / duration_, 0.0, 1.0));
      if (loopType == LoopType::Yoyo && loop % 2 == 1) position = 1.0f - position;
    }
    if (setter_) setter_(Eased(ease, position, startValue_, endValue_));
  }

  Ease ease = Ease::Linear;

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float startValue_ = 0;
  float endValue_;
  double duration_;
};

// Plays a tween that belongs to a sequence at `local` seconds from its place on the sequence's timeline.
void SeekNested(Playable& tween, double local) {
  if (tween.killed) return;
  if (tween.LinkLost()) {
    tween.killed = true;
    return;
  }
  local = std::clamp(local, 0.0, tween.TotalLength());
  if (!tween.started && local < tween.delay) return;
  StartOnce(tween);
  tween.GoTo(std::max(0.0, local - tween.delay));
  if (local >= tween.TotalLength()) CallBackOnce(tween);
}

class SequenceState final : public Playable {
 public:
  double LoopLength() const override { return length_; }
  void Begin() override {}

  // Played on its own a sequence only goes forwards; loops are walked one by one so that every tween
  // passed over is shown at its end, and a restarting loop first puts every tween back at its start.
  void GoTo(double target) override {
    if (length_ <= 0) {
      PlayLoop(0, 0);
      return;
    }
    target = std::max(target, time_);
    for (;;) {
      const double loopStart = static_cast<double>(loop_) * length_;
      const bool lastLoop = !Endless() && loop_ >= loops - 1;
      if (target <= loopStart + length_ || lastLoop) {
        PlayLoop(Position(time_ - loopStart), Position(std::min(target, loopStart + length_) - loopStart));
        time_ = target;
        return;
      }
      PlayLoop(Position(time_ - loopStart), Position(length_));
      ++loop_;
      time_ = static_cast<double>(loop_) * length_;
      if (loopType == LoopType::Restart) PlayLoop(length_, 0);
    }
  }

  void Place(double start, const std::shared_ptr<Playable>& tween, const std::shared_ptr<Playable>& self) {
    if (!tween || tween->nested || tween->killed) {
      Debug::LogWarning("A tween that is already in a sequence or no longer active can't be added to a sequence");
      return;
    }
    tween->nested = true;
    tween->parent = self;
    if (tween->Endless()) tween->loops = 1;
    start = std::max(0.0, start);
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                                     [](double s, const Entry& entry) { return s < entry.start; });
    entries_.insert(at, Entry{start, tween});
    lastStart_ = start;
    length_ = std::max(length_, start + tween->TotalLength());
  }

  void AddInterval(double seconds) { length_ += std::max(0.0, seconds); }
  double Length() const { return length_; }
  double LastStart() const { return lastStart_; }

 private:
  struct Entry {
    double start;
    std::shared_ptr<Playable> tween;
  };

  // Where in the loop an offset from its start lies: backwards in every other yoyo loop.
  double Position(double offset) const {
    return loopType == LoopType::Yoyo && loop_ % 2 == 1 ? length_ - offset : offset;
  }

  // Moves within one loop. Every tween whose span overlaps the move is shown where the move ends, in
  // the direction of the move, so that of several tweens on one value the one met last wins.
  void PlayLoop(double from, double to) {
    if (to >= from) {
      for (const Entry& entry : entries_) {
        if (entry.start <= to && entry.start + entry.tween->TotalLength() >= from) {
          SeekNested(*entry.tween, to - entry.start);
        }
      }
      return;
    }
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->start <= from && it->start + it->tween->TotalLength() >= to) SeekNested(*it->tween, to - it->start);
    }
  }

  std::vector<Entry> entries_;  // by start time; equal starts in the order added
  double length_ = 0;
  double lastStart_ = 0;
  double time_ = 0;  // where the timeline is, from the end of the delay
  int64_t loop_ = 0;
};

// One frame of a tween or sequence played on its own.
void Advance(Playable& playable, double deltaTime) {
  playable.elapsed += deltaTime;
  if (playable.elapsed < playable.delay) return;
  StartOnce(playable);
  const double time = playable.elapsed - playable.delay;
  const bool goesOn = playable.LoopLength() > 0 && (playable.Endless() || time < playable.PlayLength());
  if (goesOn) {
    playable.GoTo(time);
    return;
  }
  playable.GoTo(playable.PlayLength());
  playable.killed = true;
  CallBackOnce(playable);
}

void KillPlayable(Playable& playable, bool complete) {
  if (!playable.IsActive()) return;
  if (!complete || playable.LinkLost()) {
    playable.killed = true;
    return;
  }
  StartOnce(playable);
  const double now = std::max(0.0, playable.elapsed - playable.delay);
  playable.GoTo(playable.Endless() ? playable.EndOfLoopAt(now) : playable.PlayLength());
  playable.killed = true;
  CallBackOnce(playable);
}

void ReportFailure(std::exception_ptr failure) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(std::move(failure));
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Debug::LogError("A tween failed and was killed: " + what);
}

}  // namespace

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType loopType) {
  if (state_) {
    state_->loops = loops < 0 ? -1 : std::max(loops, 1);
    state_->loopType = loopType;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
  if (state_) state_->unscaled = unscaledTime;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> onComplete) {
  if (state_) state_->onComplete = std::move(onComplete);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetLink(const Component& component) {
  if (state_) state_->link = component.Life();
  return static_cast<Self&>(*this);
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  if (state_) KillPlayable(*state_, complete);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  return state_ && state_->IsActive();
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  return IsActive() && state_->started;
}

template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween& Tween::SetEase(Ease ease) {
  if (state_) static_cast<TweenState&>(*state_).ease = ease;
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (state_) {
    auto& sequence = static_cast<SequenceState&>(*state_);
    sequence.Place(sequence.Length(), tween.state_, state_);
  }
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (state_) static_cast<SequenceState&>(*state_).Place(atTime, tween.state_, state_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (state_) {
    auto& sequence = static_cast<SequenceState&>(*state_);
    sequence.Place(sequence.LastStart(), tween.state_, state_);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (state_) static_cast<SequenceState&>(*state_).AddInterval(seconds);
  return *this;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  auto state = std::make_shared<TweenState>(std::move(getter), std::move(setter), endValue, std::max(0.0f, duration));
  Engine::Current().tweens().Add(state);
  return Tween(std::move(state));
}

hb::Sequence Tweens::Sequence() {
  auto state = std::make_shared<SequenceState>();
  Engine::Current().tweens().Add(state);
  return hb::Sequence(std::move(state));
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Handles may outlive the engine; they then read as no longer active.
  for (const auto& playable : playing_) playable->killed = true;
}

void TweenManager::Add(std::shared_ptr<detail::Playable> playable) { playing_.push_back(std::move(playable)); }

void TweenManager::Update() {
  // Tweens made by callbacks during this walk take their first step next frame.
  const std::size_t count = playing_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Playable> playable = playing_[i];
    if (playable->killed || playable->nested) continue;
    if (playable->LinkLost()) {
      playable->killed = true;
      continue;
    }
    const double deltaTime = playable->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    try {
      Advance(*playable, deltaTime);
    } catch (...) {
      playable->killed = true;
      ReportFailure(std::current_exception());
    }
  }
  std::erase_if(playing_, [](const auto& playable) { return playable->killed || playable->nested; });
}

}  // namespace hb
