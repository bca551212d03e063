#pragma once
// One of the pizzas circling the hero: hurts what the weapons hurt each time it comes into it.
#include "platform/component.hpp"

namespace hb {

class Collider2D;

class FlyingPizza : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hb
