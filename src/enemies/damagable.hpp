#pragma once
// What the hero's weapons can hit: enemies and breakable chests, all on physics layer 6.
#include <functional>

namespace hb {

class IDamagable {
 public:
  static constexpr int kLayer = 6;

  virtual ~IDamagable() = default;
  // Applies a hit; `onDamageTaken`, when given, hears the damage actually dealt.
  virtual void ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) = 0;
  // Whether the hero's weapons may hit this now.
  virtual bool PlayerCanDamage() const = 0;
};

}  // namespace hb
