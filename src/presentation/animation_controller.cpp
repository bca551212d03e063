/*
 * Plays animations by key, with one frame routine for each element of the setup. A request passes
 * the priority gate, finds its setup, is dropped if that setup is already playing, and otherwise
 * starts the routines. The routine of the longest sequence reports the end by clearing the setup's
 * playing flag, which the controller reads through a watched copy. The handles kept in
 * runningAnimations let a stop reach the routines; since a stopped routine never gets to its own
 * end, the stop clears the flag itself.
 */
#include "presentation/animation_controller.hpp"

#include <cstddef>
#include <utility>

#include "platform/log.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

void ShowFrame(const AnimationSetupElement& element, const Sprite* frame) {
  // Without a renderer the frame is not shown, but the routine's timing and its callback go on.
  if (SpriteRenderer* renderer = element._animatedRenderer.Get()) renderer->sprite = frame;
}

void ShowFrame(const AnimationUISetupElement& element, const Sprite* frame) {
  if (Image* image = element._animatedImage.Get()) image->sprite = frame;
}

// Seconds one pass through the element's sequence takes; 0 without a sequence.
template <class Element>
float SequenceLength(const Element& element) {
  const FrameAnimationSO* sequence = element._frameAnimation;
  if (!sequence) return 0.0f;
  // 5 frames at a speed of 10 last 0.5 seconds.
  return static_cast<float>(sequence->AnimationFrames().size()) / sequence->AnimationSpeed();
}

// The element whose sequence lasts longest (the first among equals); none if no sequence lasts at all.
template <class Element>
std::optional<std::size_t> LongestSequence(const std::vector<Element>& elements) {
  std::optional<std::size_t> longest;
  float longestLength = 0.0f;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const float length = SequenceLength(elements[i]);
    // Strictly longer, so lengths of 0.5, 0.8 and 0.8 choose index 1, and a length of 0 is never
    // chosen.
    if (length > longestLength) {
      longestLength = length;
      longest = i;
    }
  }
  return longest;
}

// Shows one element's frames one after the other, each for 1 / speed seconds of the controller's clock.
// Only the longest element of an animation calls back and marks the animation as no longer playing.
// Every frame shown waits at least one engine frame, so bad data (no frames, a speed of 0 or below)
// can never spin the main thread: a sequence without frames simply ends.
template <class Element, AnimationClock Clock>
Routine PlayFrames(BasicAnimationSetup<Element>* setup, Element element, std::function<void()> onFinished,
                   bool longest) {
  setup->allowed = true;
  setup->SetIsPlaying(true);
  const FrameAnimationSO* sequence = element._frameAnimation;
  const std::size_t frameCount = sequence ? sequence->AnimationFrames().size() : 0;
  const float frameLength = frameCount > 0 ? 1.0f / sequence->AnimationSpeed() : 0.0f;
  std::size_t frame = 0;
  for (;;) {
    // Tested only after the last frame has had its full time: with 3 frames, `frame` reaches 3
    // after the third wait, then either starts over at 0 or ends the routine.
    if (frame >= frameCount) {
      frame = 0;
      if (frameCount == 0 || !sequence->Looping() || !setup->allowed) break;
    }
    ShowFrame(element, sequence->AnimationFrames()[frame]);
    ++frame;
    co_await WaitForFrameTime{frameLength, Clock == AnimationClock::Unscaled};
  }
  // The playing flag falls only after the callback, so a request for the same key from inside it
  // is ignored unless the animation is stopped first.
  if (onFinished) onFinished();
  if (longest) setup->SetIsPlaying(false);
}

}  // namespace

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::Start() {
  // PlayAnimation may have made the map already; a second emplace would lose the handles of what
  // it started.
  if (!runningAnimations) runningAnimations.emplace();
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::OnEnable() {
  if (!_animationKeyToPlayOnEnable.empty()) PlayAnimation(_animationKeyToPlayOnEnable, true, 0);
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::OnDisable() {
  StopAllAnimations();
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::PlayAnimation(const std::string& key, bool stopOtherAnimations,
                                                             int priority, std::function<void()> onAnimationFinished) {
  // While an animation of priority 3 plays, a request of priority 1 is refused and one of 3 or
  // more passes. Once it has ended or been stopped, the next lower request resets the gate to 0.
  if (priority < priorityOfPlaying) {
    if (priorityAnimation && priorityAnimation->IsPlaying()) return;
    priorityOfPlaying = 0;
  }
  // A walker asks for its walk every frame: the last animation asked for is found without the search.
  if (!lastAsked || key != lastAskedKey) {
    const auto found = _animations.find(key);
    if (found == _animations.end()) {
      Debug::LogError("There is no animation with key " + key);
      return;
    }
    // The old setup must let go of the flag first, or its later changes would overwrite the state
    // of the new one.
    if (lastAsked) lastAsked->WatchPlaying(nullptr);
    lastAsked = &found->second;
    lastAsked->WatchPlaying(&lastAskedPlaying);
    lastAskedKey = key;
  }
  // A repeated request leaves the running frames alone instead of starting them over; its callback
  // and priority are dropped.
  if (lastAskedPlaying) return;
  Setup& setup = *lastAsked;
  if (!runningAnimations) runningAnimations.emplace();
  if (stopOtherAnimations) StopAllAnimations();
  if (priority > 0) {
    priorityAnimation = &setup;
    priorityOfPlaying = priority;
  }
  // An animation that ended by itself leaves its old handles under the key.
  runningAnimations->erase(key);
  StartSequences(key, setup, std::move(onAnimationFinished));
}

template <class Element, AnimationClock Clock>
WaitForCallback BasicAnimationController<Element, Clock>::PlayToEnd(const std::string& key, bool stopOtherAnimations,
                                                                   int priority) {
  // The key is captured by value because the start happens later, when the result is awaited.
  return WaitForCallback{[this, key, stopOtherAnimations, priority](std::function<void()> onFinished) {
    PlayAnimation(key, stopOtherAnimations, priority, std::move(onFinished));
  }};
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::StartSequences(const std::string& key, Setup& setup,
                                                              std::function<void()> onAnimationFinished) {
  const std::optional<std::size_t> longest = LongestSequence(setup._animationSetups);
  std::vector<RoutineHandle> routines;
  routines.reserve(setup._animationSetups.size());
  for (std::size_t i = 0; i < setup._animationSetups.size(); ++i) {
    // An empty `longest` equals no index, so the callback is moved out at most once.
    const bool isLongest = longest == i;
    std::function<void()> callback = isLongest ? std::move(onAnimationFinished) : std::function<void()>{};
    routines.push_back(
        StartRoutine(PlayFrames<Element, Clock>(&setup, setup._animationSetups[i], std::move(callback), isLongest)));
  }
  (*runningAnimations)[key] = std::move(routines);
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::StopAnimation(const std::string& key) {
  if (!runningAnimations || !runningAnimations->contains(key)) {
    Debug::LogWarning("Trying to stop animation that is not playing!");
    return;
  }
  for (const RoutineHandle routine : runningAnimations->at(key)) StopRoutine(routine);
  // Without this the setup would count as playing for good, and each later request for it would be
  // ignored.
  if (const auto found = _animations.find(key); found != _animations.end()) found->second.StopAnimation();
  runningAnimations->erase(key);
}

template <class Element, AnimationClock Clock>
void BasicAnimationController<Element, Clock>::StopAllAnimations() {
  if (!runningAnimations) return;
  // Walks _animations and not runningAnimations, because StopAnimation erases from the latter and
  // would invalidate the iterator.
  for (const auto& animation : _animations) {
    if (runningAnimations->contains(animation.first)) StopAnimation(animation.first);
  }
}

template <class Element, AnimationClock Clock>
bool BasicAnimationController<Element, Clock>::IsAnimationNotPlaying(const std::string& key) const {
  // A key in the map is no proof of playing, as it outlives an animation that ended by itself; the
  // setup's flag decides.
  if (!runningAnimations || !runningAnimations->contains(key)) return true;
  const auto found = _animations.find(key);
  return found == _animations.end() || !found->second.IsPlaying();
}

// The member bodies are defined here and not in the header, so a further flavour needs its own
// line.
template class BasicAnimationController<AnimationSetupElement, AnimationClock::Game>;
template class BasicAnimationController<AnimationUISetupElement, AnimationClock::Unscaled>;

}  // namespace hb
