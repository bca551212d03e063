#pragma once
// A small run for the weapons' tests: the hero's controllers (from the hero fixture) with a hero armed as the
// content loader builds one, the horde controller with an enemy kind and the allied dog, damage numbers,
// sounds, the skill manager, the weapons with their four drivers and the summons, created in the scene's
// order. Every test starts from a clean process.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "enemies/damagable.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_template_so.hpp"
#include "enemies/horde_fixture.hpp"
#include "frame/event_channels.hpp"
#include "frame/layers.hpp"
#include "level/level_controller.hpp"
#include "platform/collider_2d.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/trail_renderer.hpp"
#include "player/hero_fixture.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/axe_controller.hpp"
#include "skills/flying_hatchet.hpp"
#include "skills/flying_hatchets_controller.hpp"
#include "skills/flying_pizza.hpp"
#include "skills/flying_pizza_controller.hpp"
#include "skills/good_light_controller.hpp"
#include "skills/player_good_light_animation.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_so.hpp"
#include "skills/summons_controller.hpp"
#include "skills/weapon.hpp"
#include "skills/weapons_controller.hpp"
#include "ui/level_on_screen_text_controller.hpp"

namespace hb::test {

// Something the weapons hurt that is not an enemy (a chest): counts its hits and reports them as dealt.
class TestChest : public Component, public IDamagable {
 public:
  bool breakable = true;
  std::vector<int> hits;

  void ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) override {
    hits.push_back(damage);
    if (onDamageTaken) onDamageTaken(damage);
  }
  bool PlayerCanDamage() const override { return breakable; }
};

class WeaponsTest : public HeroTest {
 protected:
  static constexpr int kPizzaCount = 5;
  static constexpr float kPizzaOrbit = 1.0f;
  static constexpr float kPizzaRadius = 0.2f;
  // The axe area: a unit box whose centre is one unit right of the hero.
  static constexpr Vector3 kAxeAreaCenter{1.0f, 0.0f, 0.0f};
  // The aura: a capsule that is a circle of radius 1 around the hero at scale 1.
  static constexpr float kAuraRadius = 1.0f;

  void SetUp() override {
    HeroTest::SetUp();
    knight.CharacterTemplate = ArmedHeroTemplate("Knight");
    grunt.EnemyBody = EnemyBody("Grunt");
    grunt.MaxHP = 100;
    dog.EnemyBody = EnemyBody("Dog");
    dog.MaxHP = 100;
    dog.IsAlly = true;
    hatchetWeapon.AttackDelay = 1.0f;
    pizzaWeapon.AttackDelay = 1.0f;
    lightWeapon.AttackDelay = 1.0f;
  }

  // Everything goes before the records and channels of this fixture do.
  void TearDown() override { engine.scene().Clear(); }

  // The run: controllers started, the hero spawned, the level running, weapons shown as a new run shows them.
  void StartRun() {
    StartControllers();
    GameObject& horde = CreateObject("EnemyController");
    enemies = &horde.AddComponent<EnemyController>();
    enemies->LevelCompleted = &levelCompleted;
    enemies->LevelRestarted = &levelRestarted;
    enemies->PlayerDamagedEvent = &playerDamaged;
    enemies->EnemyDiedEvent = &enemyDied;
    enemies->enemyHolder = &CreateObject("Enemies").transform();
    EnemyController::EnemyMovementAllowed = false;
    audio = &CreateObject("AudioController").AddComponent<AudioController>();
    numbers = &CreateObject("LevelOnScreenTextController").AddComponent<LevelOnScreenTextController>();
    numbers->textElementTemplate = {"DamageText", [](GameObject& root) { root.AddComponent<TextRenderer>(); }};

    skillManager = &CreateObject("SkillManager").AddComponent<SkillManager>();
    skillManager->levelRestartedEvent = &levelRestarted;
    skillManager->skillSelectedEvent = &skillSelected;
    for (SkillSO& skill : skillRecords) skillManager->skills.push_back(&skill);

    GameObject& weaponsObject = CreateObject("WeaponsController");
    weapons = &weaponsObject.AddComponent<WeaponsController>();
    axe = &weaponsObject.AddComponent<AxeController>();
    hatchets = &weaponsObject.AddComponent<FlyingHatchetsController>();
    pizzas = &weaponsObject.AddComponent<FlyingPizzaController>();
    light = &weaponsObject.AddComponent<GoodLightController>();
    weapons->PlayerDiedEvent = &playerDied;
    weapons->LevelVictoryEvent = &levelCompleted;
    weapons->LevelRestarted = &levelRestarted;
    weapons->SkillAcquired = &skillSelected;
    weapons->textController = numbers;
    weapons->axeController = axe;
    weapons->flyingHatchetsController = hatchets;
    weapons->flyingPizzaController = pizzas;
    weapons->goodLightController = light;
    axe->axe = &axeWeapon;
    axe->MainWeaponCooldownChangedEvent = &cooldownChanged;
    hatchets->flyingHatchet = &hatchetWeapon;
    hatchets->flyingHatchetTemplate = HatchetTemplate();
    pizzas->flyingPizza = &pizzaWeapon;
    light->goodLight = &lightWeapon;

    summons = &CreateObject("SummonsController").AddComponent<SummonsController>();
    summons->LevelRestarted = &levelRestarted;
    summons->SkillAcquired = &skillSelected;
    summons->enemyController = enemies;
    summons->shibaInuTemplate = &dog;

    cooldownChanged.OnEventRaised.Add(&cooldowns, &Heard<int>::On);
    PlayerSpawnController::Spawn(&knight);
    engine.Step();
    levelRestarted.RaiseEvent();
    LevelController::LevelRunning = true;
  }

  // A skill record kept by the fixture (and listed by the skill manager when added before StartRun).
  SkillSO& AddSkillRecord(const std::string& name, SkillType type, const std::string& statistic,
                          std::vector<float> values) {
    SkillSO& skill = skillRecords.emplace_back(name);
    skill.Id = name;
    skill.SkillType = type;
    skill.ModifiedStatistic = statistic;
    skill.ModifierName = name + " skill";
    skill.ModifierType = ModifierType::Base;
    skill._maxLevel = static_cast<int>(values.size());
    skill.ModifierValues = std::move(values);
    return skill;
  }

  // Takes a skill as the level-up screen does, then lets a frame pass so the weapons hear of it.
  void TakeSkill(SkillSO& skill) {
    SkillManager::AddSkill(&skill);
    engine.Step();
  }

  Enemy& SpawnEnemy(EnemyTemplateSO& kind, Vector3 position) { return *enemies->SpawnEnemy(&kind, position, 1); }

  // A chest on the damagable layer, its collider on a child (as a chest's art carries it), with no body.
  TestChest& PlaceChest(Vector3 position, int layer = IDamagable::kLayer) {
    GameObject& chest = CreateObject("Chest");
    chest.transform().SetPosition(position);
    TestChest& damagable = chest.AddComponent<TestChest>();
    GameObject& art = CreateObject("ChestArt", &chest.transform());
    art.layer = layer;
    art.AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
    return damagable;
  }

  GameObject& WeaponAoE() const { return *Hero().WeaponAoE; }
  GameObject& Aura() const { return *Hero().GoodLightSkillObject; }
  GameObject& PizzaHolder() const { return *Hero().FlyingPizzaSkillObject; }
  GameObject& Pizza(std::size_t i) const { return PizzaHolder().transform().GetChild(i)->gameObject(); }

  // The world frames that pass while `seconds` of game time go by at 60 frames a second.
  void RunSeconds(double seconds) { engine.StepSeconds(seconds); }

  // Channels and records of the weapons; they outlive the scene (TearDown clears it).
  EnemyEventChannelSO enemyDied{"EnemyDied"};
  SkillEventChannelSO skillSelected{"SkillSelected"};
  IntEventChannelSO cooldownChanged{"MainWeaponCooldownChanged"};
  Heard<int> cooldowns;
  Weapon axeWeapon{"Axe"};
  Weapon hatchetWeapon{"FlyingHatchet"};
  Weapon pizzaWeapon{"FlyingPizza"};
  Weapon lightWeapon{"GoodLight"};
  EnemyTemplateSO grunt{"Grunt"};
  EnemyTemplateSO dog{"ShibaInu"};
  std::deque<SkillSO> skillRecords;
  Sprite enemySprite;
  const FrameAnimationSO enemyLoop{"enemyLoop", {&enemySprite, &enemySprite}, 8.0f, true};
  const FrameAnimationSO enemyOnce{"enemyOnce", {&enemySprite, &enemySprite}, 8.0f, false};
  // A slow fall (two seconds), so a dying enemy stays in the way long enough to be flown through.
  const FrameAnimationSO enemyDeath{"enemyDeath", {&enemySprite, &enemySprite, &enemySprite, &enemySprite}, 2.0f, false};

  EnemyController* enemies = nullptr;
  AudioController* audio = nullptr;
  LevelOnScreenTextController* numbers = nullptr;
  SkillManager* skillManager = nullptr;
  WeaponsController* weapons = nullptr;
  AxeController* axe = nullptr;
  FlyingHatchetsController* hatchets = nullptr;
  FlyingPizzaController* pizzas = nullptr;
  GoodLightController* light = nullptr;
  SummonsController* summons = nullptr;

 private:
  // The hero as the content loader builds it, with the weapon parts filled in: every part starts hidden.
  ObjectTemplate ArmedHeroTemplate(const std::string& name) {
    return {name, [this](GameObject& root) {
              root.tag = kPlayerTag;
              root.layer = kHeroLayer;
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic)
                  .SetConstraints(RigidbodyConstraints2D::FreezeRotation);
              root.AddComponent<CircleCollider2D>(0.25f);
              CharacterGO& hero = root.AddComponent<CharacterGO>();

              GameObject& rotatable = CreateObject("Rotatable", &root.transform());
              SpriteRenderer& picture = rotatable.AddComponent<SpriteRenderer>();
              AnimationController& animator = rotatable.AddComponent<AnimationController>();
              for (const FrameAnimationSO* animation : {&idle, &walk, &swing, &hurt, &death}) {
                animator._animations[animation->name]._animationSetups.push_back({&picture, animation});
              }
              hero.Rotatable = &rotatable;

              GameObject& spawnPoint = CreateObject("ProjectileSpawnPoint", &rotatable.transform());
              spawnPoint.transform().SetLocalPosition(kSpawnPointOffset);
              hero.ProjectileSpawnPont = &spawnPoint;

              GameObject& gfx = CreateObject("WeaponGFX", &root.transform());
              hero.WeaponGFX = &gfx;

              GameObject& area = CreateObject("WeaponAoE", &root.transform());
              area.transform().SetLocalPosition(kAxeAreaCenter);
              area.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f}).SetTrigger(true);
              hero.WeaponAoE = &area;

              GameObject& aura = CreateObject("GoodLight", &root.transform());
              aura.AddComponent<CapsuleCollider2D>(Vector2{2 * kAuraRadius, 2 * kAuraRadius}).SetTrigger(true);
              SpriteRenderer& glow = aura.AddComponent<SpriteRenderer>();
              AnimationController& auraAnimator = aura.AddComponent<AnimationController>();
              auraAnimator._animations["Idle"]._animationSetups.push_back({&glow, &idle});
              aura.AddComponent<PlayerGoodLightAnimation>().goodLightAnimationController = &auraAnimator;
              hero.GoodLightSkillObject = &aura;

              GameObject& holder = CreateObject("FlyingPizza", &root.transform());
              for (int i = 0; i < kPizzaCount; ++i) {
                GameObject& pizza = CreateObject("Pizza" + std::to_string(i), &holder.transform());
                const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / kPizzaCount;
                pizza.transform().SetLocalPosition({kPizzaOrbit * std::cos(angle), kPizzaOrbit * std::sin(angle), 0});
                pizza.AddComponent<CircleCollider2D>(kPizzaRadius).SetTrigger(true);
                pizza.AddComponent<FlyingPizza>();
              }
              hero.FlyingPizzaSkillObject = &holder;

              for (GameObject* part : {&gfx, &area, &aura, &holder}) part->SetActive(false);
            }};
  }

  ObjectTemplate EnemyBody(const std::string& name) {
    return EnemyTestBody(name, enemyLoop, enemyLoop, enemyOnce, enemyDeath);
  }

  static ObjectTemplate HatchetTemplate() {
    return {"FlyingHatchet", [](GameObject& root) {
              root.AddComponent<FlyingHatchet>();
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
              root.AddComponent<CircleCollider2D>(0.15f).SetTrigger(true);
              root.AddComponent<TrailRenderer>();
            }};
  }
};

}  // namespace hb::test
