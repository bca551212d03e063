#pragma once
// Keyed sprite-frame animations. Game code asks a controller to play an animation by key ("Idle",
// "Movement", "Death", ...), optionally stopping the others, with a priority that keeps important
// animations (death over damage over movement) from being cut off, and optionally with a callback
// for when the animation has finished.
//
// The world controller and the interface one (animation_ui_controller.hpp) share all of this; they
// differ in the targets they draw on and the clock they follow: the world one advances in game time
// and freezes while the time scale is 0, the interface one advances in real time.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "presentation/animation_setup.hpp"

namespace hb {

enum class AnimationClock { Game, Unscaled };

// What a walker's request of its walk every frame reads comes first, in one cache line of its own.
template <class Element, AnimationClock Clock>
class alignas(64) BasicAnimationController : public Component {
 public:
  using Setup = BasicAnimationSetup<Element>;

 private:
  // The animation last asked for by key. Keys are only ever added to `_animations`, so it stays valid.
  Setup* lastAsked = nullptr;
  int priorityOfPlaying = 0;
  bool lastAskedPlaying = false;  // lastAsked->IsPlaying(), kept up to date by the setup
  Setup* priorityAnimation = nullptr;
  std::string lastAskedKey;

 public:
  // Editor data: every key this controller's users request. Filled while the object is built, added to later
  // at most, never taken from.
  std::map<std::string, Setup> _animations;

  // Starts the animation `key` unless it is already playing or a higher-priority animation still plays.
  // `onAnimationFinished` is called once when the animation's longest sequence ends by itself; never
  // for a looping animation and never when the animation is stopped.
  void PlayAnimation(const std::string& key, bool stopOtherAnimations, int priority = 0,
                     std::function<void()> onAnimationFinished = {});
  // The same start, awaited in a routine: `co_await animator.PlayToEnd("Death", true, 3)` goes on with true once
  // the animation has played to its end, inside the frame routine that ends it (where PlayAnimation's callback
  // runs). It gives false at once when the animation does not start (an unknown key, the same animation already
  // playing, a higher priority holding it off), and at the next routine pass when it is stopped before its end
  // (a looping one only ends that way). Await it where it is made: it starts the animation when awaited.
  WaitForCallback PlayToEnd(const std::string& key, bool stopOtherAnimations, int priority = 0);
  // Stops a running animation; its targets keep the sprite they showed last.
  void StopAnimation(const std::string& key);
  void StopAllAnimations();
  bool IsAnimationNotPlaying(const std::string& key) const;

  // The priority of the last animation started with a priority above 0 (0 once the gate was reset).
  int PriorityOfPlaying() const { return priorityOfPlaying; }

  // Played, stopping the others, each time the object is enabled; empty means none.
  std::string _animationKeyToPlayOnEnable;

  void Start() override;
  void OnEnable() override;
  // The frame routines end when the object is switched off, and so do the animations they played: switched on
  // again, the object starts from a clean slate instead of animations that count as playing but never move.
  void OnDisable() override;

 private:
  void StartSequences(const std::string& key, Setup& setup, std::function<void()> onAnimationFinished);

  // Key -> the frame routines of that animation; kept after the animation ended by itself.
  std::optional<std::map<std::string, std::vector<RoutineHandle>>> runningAnimations;
};

// Both flavours are compiled once, in animation_controller.cpp.
extern template class BasicAnimationController<AnimationSetupElement, AnimationClock::Game>;
extern template class BasicAnimationController<AnimationUISetupElement, AnimationClock::Unscaled>;

// Drives sprite renderers in the game world, in game time.
class AnimationController final : public BasicAnimationController<AnimationSetupElement, AnimationClock::Game> {};

}  // namespace hb
