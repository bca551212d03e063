/*
 * Drives the hero's weapons and turns area strikes into damage. An accepted skill reaches
 * OnSkillAcquired from the skill channel and again from the static stack at the next Update, which
 * sets up or grows the matching weapon. While the level runs and the weapons are shown, Update
 * passes the frame time to the weapon controllers. The function they strike with leads back to
 * DamageEnemiesInsideCollider, which hands what it finds to StrikeDamagable. The shown flag and
 * the waiting skills are static, so they outlast a single controller.
 */
#include "skills/weapons_controller.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "enemies/damagable.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "level/level_controller.hpp"
#include "platform/collider_2d.hpp"
#include "platform/game_object.hpp"
#include "platform/time.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "presentation/damage_numbers.hpp"
#include "skills/axe_controller.hpp"
#include "skills/flying_hatchets_controller.hpp"
#include "skills/flying_pizza_controller.hpp"
#include "skills/good_light_controller.hpp"
#include "skills/skill_so.hpp"

namespace hb {
namespace {

// Lets callers pass a hero part that was never set; null is skipped.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

CharacterGO* WeaponsController::Hero() { return PlayerSpawnController::SpawnedCharacter; }

int WeaponsController::AttackDamage() { return static_cast<int>(PlayerController::Attack); }

// The layer is tested on the struck object itself, while the IDamagable may sit on a parent. A
// child collider on another layer is therefore ignored even if its parent can be hurt.
bool WeaponsController::StrikeDamagable(Collider2D& struck, int damage, DamageNumbers* text) {
  GameObject& object = struck.gameObject();
  if (object.layer != IDamagable::kLayer) return false;
  IDamagable* damagable = object.GetComponentInParent<IDamagable>();
  if (!damagable || !damagable->PlayerCanDamage()) return false;
  // The number starts just over the picture of what was struck.
  const Vector3 where = text ? text->AboveOf(object) : struck.transform().position();
  // The callback holds a Ref and a position worked out beforehand, so it needs neither the struck
  // object nor a living text controller when it runs. It shows the amount reported as dealt, which
  // may differ from the damage asked for.
  const Ref<DamageNumbers> shown(text);
  damagable->ReceiveDamage(damage, [shown, where](int dealt) {
    if (DamageNumbers* numbers = shown.Get()) {
      numbers->ShowOnScreenText(std::to_string(dealt), where, Color::White());
    }
  });
  return true;
}

void WeaponsController::DamageEnemiesInsideCollider(Collider2D* collider, int damage) {
  if (!collider) return;
  // The fixed array caps one strike at kMaxTargetsPerHit; with 60 colliders inside, at most 50 are
  // handled.
  std::array<Collider2D*, kMaxTargetsPerHit> found{};
  const int count = Physics2D::OverlapCollider(*collider, attackFilters, std::span<Collider2D*>(found));
  // Whatever a hit sets off happens after the query: nothing found here is freed before the frame ends.
  for (int i = 0; i < count; ++i) {
    if (Collider2D* struck = found[static_cast<std::size_t>(i)]) StrikeDamagable(*struck, damage, textController);
  }
}

std::function<void(Collider2D*, int)> WeaponsController::DamageInsideColliderFunction() {
  // The weapons keep this function, so it holds a Ref instead of a bare this, which could dangle
  // after the controller is destroyed.
  const Ref<WeaponsController> self(this);
  return [self](Collider2D* collider, int damage) {
    if (WeaponsController* weapons = self.Get()) weapons->DamageEnemiesInsideCollider(collider, damage);
  };
}

// Static, so that AddSkill can queue a skill without knowing a controller. The stack is created on
// first use and waits until an Update drains it.
void WeaponsController::CheckForAcquiredSkills(SkillSO* skill) {
  if (!newlyAcquiredSkills) newlyAcquiredSkills.emplace();
  newlyAcquiredSkills->push(skill);
}

// Reads the skill's level and the GoodLight statistic, so the skill manager must have applied the
// pick first. Skills with other names pass through without effect.
void WeaponsController::OnSkillAcquired(SkillSO* skill) {
  if (!skill) return;
  CharacterGO* hero = Hero();
  // Hatchets and pizzas take over the axe's current count so that their timing lines up with its
  // swings; without an axe they start from 0.
  const float axeTimer = axeController ? axeController->CurrentTimer() : 0.0f;
  if (skill->name == "GoodLight") {
    GameObject* aura = hero ? hero->GoodLightSkillObject : nullptr;
    if (!aura) return;
    // Only a hidden aura is set up. A further level, or the same pick arriving a second time,
    // leaves the running strike timer alone and just sets the scale again.
    if (!aura->activeSelf()) {
      aura->SetActive(true);
      if (goodLightController) goodLightController->SetUp(0.0f, DamageInsideColliderFunction());
    }
    const float scale = PlayerController::GoodLight;
    aura->transform().SetLocalScale({scale, scale, scale});
  } else if (skill->name == "FlyingHatchet") {
    if (flyingHatchetsController) flyingHatchetsController->SetUp(axeTimer);
  } else if (skill->name == "FlyingPizza") {
    GameObject* holder = hero ? hero->FlyingPizzaSkillObject : nullptr;
    if (!holder) return;
    if (!holder->activeSelf()) {
      if (flyingPizzaController) flyingPizzaController->SetUp(axeTimer);
      holder->SetActive(true);
      // All pizzas are hidden when the ring comes back, or those left active from an earlier run
      // would show beyond the current level.
      for (Transform* child : holder->transform().children()) child->gameObject().SetActive(false);
    }
    const std::vector<Transform*>& pizzas = holder->transform().children();
    // Level 3 shows the first three pizzas, and a level above the number of children is held to
    // that number. A negative level becomes 0 before the cast, which would otherwise turn it into
    // a huge unsigned count.
    const std::size_t shown = std::min(pizzas.size(), static_cast<std::size_t>(std::max(skill->SkillLevel, 0)));
    for (std::size_t i = 0; i < shown; ++i) {
      pizzas[i]->gameObject().SetActive(true);
      pizzas[i]->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
  }
}

void WeaponsController::HideWeapon() {
  if (CharacterGO* hero = Hero()) {
    SetActive(hero->WeaponGFX, false);
    SetActive(hero->WeaponAoE, false);
    SetActive(hero->GoodLightSkillObject, false);
    SetActive(hero->FlyingPizzaSkillObject, false);
  }
  // Set even when there is no hero, so Update stops the weapons either way.
  isWeaponShown = false;
}

void WeaponsController::ShowWeapon() {
  if (CharacterGO* hero = Hero()) {
    SetActive(hero->WeaponGFX, true);
    // The axe's area stays hidden here, because enabling it would play a sweep without a swing.
    SetActive(hero->WeaponAoE, false);
    SetActive(hero->GoodLightSkillObject, static_cast<float>(PlayerController::GoodLight) > 0.0f);
  }
  isWeaponShown = true;
}

void WeaponsController::Awake() { Front<HeroWeapons>::Register(*this); }

// The channels must be bound by now, since a null one is skipped and not tried again. The axe is
// set up here because it needs no skill, unlike the other three weapons.
void WeaponsController::Start() {
  isWeaponShown = true;
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Add(this, &WeaponsController::OnHideWeaponEvent);
  if (LevelVictoryEvent) LevelVictoryEvent->OnEventRaised.Add(this, &WeaponsController::OnHideWeaponEvent);
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &WeaponsController::OnShowWeaponEvent);
  if (SkillAcquired) SkillAcquired->OnEventRaised.Add(this, &WeaponsController::OnSkillAcquired);
  weaponsWtextController = textController;
  attackFilters = ContactFilter2D::NoFilter();
  if (axeController) axeController->SetUp(0.0f, DamageInsideColliderFunction());
}

void WeaponsController::OnDestroy() {
  if (PlayerDiedEvent) PlayerDiedEvent->OnEventRaised.Remove(this, &WeaponsController::OnHideWeaponEvent);
  if (LevelVictoryEvent) LevelVictoryEvent->OnEventRaised.Remove(this, &WeaponsController::OnHideWeaponEvent);
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &WeaponsController::OnShowWeaponEvent);
  if (SkillAcquired) SkillAcquired->OnEventRaised.Remove(this, &WeaponsController::OnSkillAcquired);
}

void WeaponsController::Update() {
  while (newlyAcquiredSkills && !newlyAcquiredSkills->empty()) {
    SkillSO* skill = newlyAcquiredSkills->top();
    // Popped before it is handled, so a skill pushed meanwhile would be taken by this same loop
    // and not removed by mistake.
    newlyAcquiredSkills->pop();
    OnSkillAcquired(skill);
  }
  // Waiting skills are handled before this check, so a skill taken while the level stands still
  // does not have to wait for it to run.
  if (!isWeaponShown || !LevelController::LevelRunning) return;
  // All four weapons get the same time step, so timers lined up at set-up advance together.
  const float deltaTime = Time::deltaTime();
  if (flyingHatchetsController) flyingHatchetsController->DoUpdate(deltaTime);
  if (flyingPizzaController) flyingPizzaController->DoUpdate(deltaTime);
  if (axeController) axeController->DoUpdate(deltaTime);
  if (goodLightController) goodLightController->DoUpdate(deltaTime);
}

// Dropping the whole stack also forgets skill pointers that might belong to a scene already gone.
void WeaponsController::ResetStatics() {
  isWeaponShown = true;
  weaponsWtextController = nullptr;
  newlyAcquiredSkills.reset();
}

// Call it before Start and not again until OnDestroy, which removes the listeners from whatever
// channels the fields hold then.
void WeaponsController::BindChannels(GameChannels& channels) {
  PlayerDiedEvent = &channels.playerDied;
  LevelVictoryEvent = &channels.levelCompleted;
  LevelRestarted = &channels.levelRestarted;
  SkillAcquired = &channels.skillSelected;
}

}  // namespace hb
