#pragma once
// The hero's weapons as the hero's own rules see them: the first fall puts them away until the player continues.
// WeaponsController (in skills/) registers itself; with none registered there is nothing to put away.
#include "frame/class_state.hpp"
#include "frame/front.hpp"

namespace hb {

class HeroWeapons {
 public:
  // The front is empty in a fresh process.
  inline static const ClassState::Registration frontReset{"HeroWeapons", &Front<HeroWeapons>::Reset};

  // The weapons leave the hero and stop acting.
  virtual void HideHeroWeapons() = 0;

  static void Hide() {
    if (HeroWeapons* weapons = Front<HeroWeapons>::Get()) weapons->HideHeroWeapons();
  }

 protected:
  ~HeroWeapons() = default;
};

}  // namespace hb
