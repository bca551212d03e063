#pragma once
// The flying pizzas: a cycle of six steps of AttackDelay seconds each. At the first step the pizzas grow in
// around the hero and start circling, at the fifth they shrink away and stop; the pizza holder on the hero
// carries one child per pizza, as many active as the skill's level.
#include <optional>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/routine.hpp"

namespace hb {

class GameObject;
class Weapon;

class FlyingPizzaController : public Component {
 public:
  static constexpr int kCycleSteps = 6;
  static constexpr int kGrowStep = 0;
  static constexpr int kShrinkStep = 4;
  static constexpr float kScaleDuration = 0.25f;

  // Scene data.
  Weapon* flyingPizza = nullptr;  // AttackDelay: the length of one cycle step
  float spinningSpeed = 150.0f;   // degrees a second, the holder about the hero
  float pizzaPieceRotationMultiplier = 1.5f;  // each pizza about itself, relative to the holder

  // The hero's pizza holder, taken at set-up.
  Ref<GameObject> flyingPizzaSkillObject;
  float flyingPizzaDelay = 0.0f;
  int cycleStep = 0;
  std::optional<RoutineHandle> spinningRoutine;

  void SetUp(float syncTimer);
  void DoUpdate(float deltaTime);

  int CycleStep() const { return cycleStep; }

 private:
  // Scales the holder from `start` to `end` over `duration` seconds of game time.
  Routine ScaleFlyingPizzas(float start, float end, float duration);
  // Turns the holder and each active pizza every frame for as long as the holder is active.
  Routine SpinFlyingPizzas(float speed);
};

}  // namespace hb
