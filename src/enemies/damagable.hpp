#pragma once
// What the hero's weapons can hit: enemies and breakable chests, all on the damagable layer.
#include <functional>

#include "frame/layers.hpp"

namespace hb {

class IDamagable {
 public:
  static constexpr int kLayer = kDamagableLayer;

  virtual ~IDamagable() = default;
  // Applies a hit; `onDamageTaken`, when given, hears the damage actually dealt.
  virtual void ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) = 0;
  // Whether the hero's weapons may hit this now.
  virtual bool PlayerCanDamage() const = 0;
};

}  // namespace hb
