#pragma once
// Anything the player can press: buttons of the user interface and clickable things in the world.
// The automation harness clicks through this interface, so a scripted click behaves like a finger.
#include "platform/component.hpp"

namespace hb {

class Clickable : public Component {
 public:
  bool interactable = true;

  // Shown on screen right now (its object is active and nothing hides it).
  virtual bool IsVisible() const { return isActiveAndEnabled(); }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Presses and releases it, as a pointer on it would.
  virtual void PerformClick() = 0;
};

}  // namespace hb
