#pragma once
// The level's floating numbers and notices, as the game's rules ask for them: the hits the weapons land, what the
// hero loses, a word over a chest. LevelOnScreenTextController (in ui/) draws them and registers itself as the
// numbers in use when it starts; a controller that holds none, or finds none registered, shows nothing.
#include <string>

#include "frame/class_state.hpp"
#include "frame/front.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class GameObject;

class DamageNumbers : public Component {
 public:
  // The front is empty in a fresh process.
  inline static const ClassState::Registration frontReset{"DamageNumbers", &Front<DamageNumbers>::Reset};

  // A hit's number, starting at the world position in `color`.
  virtual void ShowOnScreenText(const std::string& text, Vector3 position, Color color) = 0;
  // What the hero lost, just over the hero's head.
  virtual void ShowHeroDamage(int damage) = 0;
  // A smaller word in a quiet colour over a place.
  virtual void ShowNotice(const std::string& text, Vector3 position) = 0;
  // Where a number about `target` starts.
  virtual Vector3 AboveOf(const GameObject& target) const = 0;

  // The numbers in use: the last ones started that are still there.
  static DamageNumbers* Current() { return Front<DamageNumbers>::Get(); }
};

}  // namespace hb
