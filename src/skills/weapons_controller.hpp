#pragma once
// The hero's weapons: the axe, the flying hatchets, the flying pizzas and the good light. This controller
// shows and hides them with the run, hands newly taken skills to them, drives them every frame while the
// level runs, and deals the area hits of the axe and the good light.
#include <functional>
#include <optional>
#include <stack>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics_2d.hpp"
#include "player/hero_weapons.hpp"

namespace hb {

struct GameChannels;

class AxeController;
class CharacterGO;
class Collider2D;
class DamageNumbers;
class FlyingHatchetsController;
class FlyingPizzaController;
class GoodLightController;
class SkillEventChannelSO;
class SkillSO;
class VoidEventChannelSO;

// Registered as the hero's weapons (player/hero_weapons.hpp) when it is created, so the hero's fall hides them.
class WeaponsController : public Component, public HeroWeapons {
 public:
  // Scene data. Listener order on LevelRestarted: the skill manager's reset must come before this
  // controller's ShowWeapon (the aura shows only while "GoodLight" is above 0), so the scene creates the
  // skill manager first.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* PlayerDiedEvent = nullptr;
  VoidEventChannelSO* LevelVictoryEvent = nullptr;
  VoidEventChannelSO* LevelRestarted = nullptr;
  SkillEventChannelSO* SkillAcquired = nullptr;
  DamageNumbers* textController = nullptr;
  AxeController* axeController = nullptr;
  FlyingHatchetsController* flyingHatchetsController = nullptr;
  FlyingPizzaController* flyingPizzaController = nullptr;
  GoodLightController* goodLightController = nullptr;

  // Everything the weapons may hit is found through this filter: every layer, triggers included.
  ContactFilter2D attackFilters = ContactFilter2D::NoFilter();

  // Class-wide state.
  inline static bool isWeaponShown = true;  // the weapons act only while true
  // The damage numbers of the projectiles, which have no controller of their own to ask.
  inline static Ref<DamageNumbers> weaponsWtextController;
  // Skills taken since the last frame, handed to the weapons at the next one (newest first).
  inline static std::optional<std::stack<SkillSO*>> newlyAcquiredSkills;

  static constexpr int kMaxTargetsPerHit = 50;

  // Hurts every thing the weapons may hit whose collider overlaps `collider` (at most kMaxTargetsPerHit
  // colliders; a thing with several colliders in the area is hit once per collider), with a damage number.
  void DamageEnemiesInsideCollider(Collider2D* collider, int damage);
  // The same, as a function the weapons keep; it does nothing once this controller is gone.
  std::function<void(Collider2D*, int)> DamageInsideColliderFunction();

  // Hurts what `struck` belongs to, if it is a thing the weapons hurt (an IDamagable on its object or a
  // parent, on the damagable layer, that the hero may damage now), and shows the damage dealt over the
  // collider with `text` when there is one. False when nothing was hurt.
  static bool StrikeDamagable(Collider2D& struck, int damage, DamageNumbers* text);
  // What one hit of the axe, a hatchet or a pizza deals: the "Attack" statistic, cut to a whole number.
  static int AttackDamage();

  // The spawned hero, whose parts the weapons show, hide and swing; none before the first spawn.
  static CharacterGO* Hero();

  static void CheckForAcquiredSkills(SkillSO* skill);
  void OnSkillAcquired(SkillSO* skill);

  // The weapons leave the hero (a fall, the end of a run) and stop acting.
  static void HideWeapon();
  // The weapons come back (a new run, or the hero continues). The pizzas show up on their own cycle.
  static void ShowWeapon();
  void HideHeroWeapons() override { HideWeapon(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Back to a fresh process: weapons shown, no damage numbers, no skills waiting. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"WeaponsController", &ResetStatics};

 private:
  void OnHideWeaponEvent() { HideWeapon(); }
  void OnShowWeaponEvent() { ShowWeapon(); }
};

}  // namespace hb
