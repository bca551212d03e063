/*
 * Passes whatever enters the pizza to StrikeDamagable and ignores the result, so a hit does not
 * use the pizza up.
 */
#include "skills/flying_pizza.hpp"

#include "skills/weapons_controller.hpp"

namespace hb {

void FlyingPizza::OnTriggerEnter2D(Collider2D& other) {
  WeaponsController::StrikeDamagable(other, WeaponsController::AttackDamage(),
                                     WeaponsController::weaponsWtextController.Get());
}

}  // namespace hb
