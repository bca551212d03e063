/*
 * Runs the cycle in which the pizzas grow, circle and shrink, by scaling and turning one holder
 * object on the hero. SetUp takes the holder and DoUpdate counts the steps, starting routines that
 * carry the motion on from frame to frame. Both routines fetch the holder anew each frame and end
 * when it is gone.
 */
#include "skills/flying_pizza_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/time.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "skills/weapon.hpp"
#include "skills/weapons_controller.hpp"

namespace hb {
namespace {

void SetUniformScale(GameObject& object, float scale) { object.transform().SetLocalScale({scale, scale, scale}); }

void TurnAboutZ(Transform& transform, float degrees) {
  Vector3 euler = transform.localEulerAngles();
  euler.z += degrees;
  transform.SetLocalEulerAngles(euler);
}

}  // namespace

void FlyingPizzaController::SetUp(float syncTimer) {
  cycleStep = 0;
  flyingPizzaDelay = syncTimer;
  CharacterGO* hero = WeaponsController::Hero();
  flyingPizzaSkillObject = hero ? hero->FlyingPizzaSkillObject : nullptr;
  // Scale zero hides the pizzas without touching the holder's active flag, which DoUpdate reads as
  // a sign that the weapons were hidden.
  if (GameObject* holder = flyingPizzaSkillObject.Get()) SetUniformScale(*holder, 0.0f);
}

void FlyingPizzaController::DoUpdate(float deltaTime) {
  if (static_cast<float>(PlayerController::FlyingPizza) <= 0.0f || !flyingPizza) return;
  flyingPizzaDelay += deltaTime;
  if (flyingPizzaDelay < flyingPizza->AttackDelay) return;
  GameObject* holder = flyingPizzaSkillObject.Get();
  // The timer is not reset on this path, so the step is not used up.
  if (!holder) return;
  // Hidden with the other weapons (a fall): the cycle starts over.
  if (!holder->activeSelf()) {
    cycleStep = 0;
    holder->SetActive(true);
  }
  flyingPizzaDelay = 0.0f;
  // With an AttackDelay of 2 seconds, the shrinking starts 8 seconds after the growing and the
  // next growing 4 seconds later; the steps between only pass time.
  if (cycleStep == kGrowStep) {
    StartRoutine(ScaleFlyingPizzas(0.0f, 1.0f, kScaleDuration));
    // One turning routine at a time, even if the holder came back before the last one noticed it was gone.
    if (spinningRoutine) StopRoutine(*spinningRoutine);
    spinningRoutine = StartRoutine(SpinFlyingPizzas(spinningSpeed));
  } else if (cycleStep == kShrinkStep) {
    StartRoutine(ScaleFlyingPizzas(1.0f, 0.0f, kScaleDuration));
    if (spinningRoutine) StopRoutine(*spinningRoutine);
    spinningRoutine.reset();
  }
  cycleStep = (cycleStep + 1) % kCycleSteps;
}

Routine FlyingPizzaController::ScaleFlyingPizzas(float start, float end, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    timer += Time::deltaTime();
    GameObject* holder = flyingPizzaSkillObject.Get();
    if (!holder) co_return;
    // The clamp makes the last pass land exactly on the end value: a timer of 0.26 over 0.25
    // counts as 1.
    SetUniformScale(*holder, start + (end - start) * Mathf::Clamp01(timer / duration));
    co_await NextFrame{};
  }
}

// Runs on this controller's object, which stays active, and watches the holder, which the weapons hide.
Routine FlyingPizzaController::SpinFlyingPizzas(float speed) {
  for (;;) {
    GameObject* holder = flyingPizzaSkillObject.Get();
    if (!holder || !holder->activeInHierarchy()) co_return;
    const float turn = Time::deltaTime() * speed;
    TurnAboutZ(holder->transform(), turn);
    for (Transform* pizza : holder->transform().children()) {
      // This turn is added to the holder's own: at 150 degrees a second and a multiplier of 1.5, a
      // pizza turns 225 within the holder and 375 in all.
      if (pizza->gameObject().activeSelf()) TurnAboutZ(*pizza, turn * pizzaPieceRotationMultiplier);
    }
    co_await NextFrame{};
  }
}

}  // namespace hb
