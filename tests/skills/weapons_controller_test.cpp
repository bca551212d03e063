/*
 * Exercises the weapons controller's own work: dealing damage to what overlaps a collider, hiding
 * and showing the hero's weapon parts, and reacting to a fall or a new run. Area hits are called
 * directly with a chosen damage, so no swing or cooldown takes part. Visibility is read from the
 * parts on the hero and from the static isWeaponShown flag, which must change together.
 */
#include "skills/weapons_controller.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class WeaponsControllerTest : public WeaponsTest {
 protected:
  void HitAxeArea(int damage) { weapons->DamageEnemiesInsideCollider(WeaponAoE().GetComponent<BoxCollider2D>(), damage); }

  Vector3 AxeAreaCenter() const { return Hero().transform().position() + kAxeAreaCenter; }
};

// The area reaches 0.5 from its centre, so the targets offset by 0.3 are inside it and each is
// spared for its own reason: broken, on another layer, allied or dying. Only the chest 3 units
// away is spared by distance.
TEST_F(WeaponsControllerTest, AnAreaHitHurtsOnlyWhatTheHeroMayDamageOnTheDamagableLayer) {
  StartRun();
  const Vector3 c = AxeAreaCenter();
  TestChest& chest = PlaceChest(c + Vector3{-0.3f, -0.3f, 0.0f});
  TestChest& brokenChest = PlaceChest(c + Vector3{0.3f, -0.3f, 0.0f});
  brokenChest.breakable = false;
  TestChest& elsewhere = PlaceChest(c + Vector3{0.0f, 0.3f, 0.0f}, 0);
  TestChest& outside = PlaceChest(c + Vector3{3.0f, 0.0f, 0.0f});
  Enemy& ally = SpawnEnemy(dog, c + Vector3{-0.3f, 0.3f, 0.0f});
  Enemy& dying = SpawnEnemy(grunt, c + Vector3{0.3f, 0.3f, 0.0f});
  dying.KillEnemy();

  HitAxeArea(9);

  EXPECT_EQ(chest.hits, std::vector<int>{9});
  EXPECT_TRUE(brokenChest.hits.empty());
  EXPECT_TRUE(elsewhere.hits.empty());
  EXPECT_TRUE(outside.hits.empty());
  EXPECT_EQ(ally.CurrentHP(), dog.MaxHP);
  // KillEnemy leaves the health as it was, so a full value here means the hit passed the dying
  // enemy by.
  EXPECT_EQ(dying.CurrentHP(), grunt.MaxHP);
  // One number, starting just over the chest's collider (which draws nothing here).
  ASSERT_EQ(numbers->ActiveCount(), 1);
  const TextRenderer* shown = nullptr;
  for (const TextRenderer* text : engine.scene().FindComponents<TextRenderer>()) {
    if (text->gameObject().activeInHierarchy()) shown = text;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "9");
  EXPECT_EQ(shown->color, Color::White());
  const Vector3 above = chest.transform().GetChild(0)->position() + Vector3{0.0f, numbers->textAboveTarget, 0.0f};
  EXPECT_EQ(shown->transform().position(), above);
}

TEST_F(WeaponsControllerTest, AThingIsHitOncePerColliderInTheAreaAndAtMostFiftyCollidersAreHit) {
  StartRun();
  const Vector3 c = AxeAreaCenter();
  TestChest& twoPieces = PlaceChest(c);
  // Child 0 is the chest's art with its box; this adds a second collider under the same damagable,
  // which is then hurt once for each.
  CreateObject("SecondPiece", &twoPieces.transform()).layer = IDamagable::kLayer;
  twoPieces.transform().GetChild(1)->gameObject().AddComponent<CircleCollider2D>(0.1f);
  HitAxeArea(3);
  EXPECT_EQ(twoPieces.hits, (std::vector<int>{3, 3}));

  Destroy(twoPieces.gameObject());
  engine.Step();
  std::vector<TestChest*> crowd;
  // The last chest sits 0.004 * 59 = 0.236 from the centre and its box adds 0.15, so all 60 lie
  // within the 0.5 reach and only the cap can leave some out.
  for (int i = 0; i < 60; ++i) crowd.push_back(&PlaceChest(c + Vector3{0.004f * static_cast<float>(i), 0.0f, 0.0f}));
  HitAxeArea(1);
  const std::size_t hitCount = std::accumulate(crowd.begin(), crowd.end(), std::size_t{0},
                                           [](std::size_t sum, const TestChest* chest) { return sum + chest->hits.size(); });
  EXPECT_EQ(hitCount, static_cast<std::size_t>(WeaponsController::kMaxTargetsPerHit));
}

TEST_F(WeaponsControllerTest, HidingTakesEveryWeaponPartOffAndShowingBringsBackTheAxeAndTheAuraIfTaken) {
  struct Case {
    float goodLight;
    bool auraShown;
  };
  StartRun();
  for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.goodLight);
    PlayerController::AddStatisticModifier("GoodLight", Modifier("aura", "Test", ModifierType::Base, c.goodLight));
    // Forced on first, since a part that was already hidden would pass the check below without
    // HideWeapon doing anything.
    for (GameObject* part : {&WeaponAoE(), &Aura(), &PizzaHolder()}) part->SetActive(true);
    WeaponsController::HideWeapon();
    EXPECT_FALSE(WeaponsController::isWeaponShown);
    for (const GameObject* part : {Hero().WeaponGFX, &WeaponAoE(), &Aura(), &PizzaHolder()}) {
      EXPECT_FALSE(part->activeSelf()) << part->name;
    }

    WeaponsController::ShowWeapon();
    EXPECT_TRUE(WeaponsController::isWeaponShown);
    EXPECT_TRUE(Hero().WeaponGFX->activeSelf());
    EXPECT_FALSE(WeaponAoE().activeSelf());
    EXPECT_EQ(Aura().activeSelf(), c.auraShown);
    EXPECT_FALSE(PizzaHolder().activeSelf());  // the pizzas come back on their own cycle
  }
}

TEST_F(WeaponsControllerTest, TheHerosFirstFallPutsTheWeaponsAway) {
  StartRun();
  for (GameObject* part : {&WeaponAoE(), &Aura(), &PizzaHolder()}) part->SetActive(true);
  playerDamaged.RaiseEvent(1000);
  ASSERT_TRUE(player->ContinueScreenShown()) << "the hero has fallen";
  EXPECT_FALSE(WeaponsController::isWeaponShown);
  for (const GameObject* part : {Hero().WeaponGFX, &WeaponAoE(), &Aura(), &PizzaHolder()}) {
    EXPECT_FALSE(part->activeSelf()) << part->name;
  }
}

// Both the skill manager and the weapons answer the restart. Showing the weapons brings the aura
// back while its statistic is above zero, so the skill's modifier has to be removed first or the
// new run would begin with the aura on.
TEST_F(WeaponsControllerTest, ANewRunHidesTheAuraBecauseTheSkillResetComesFirst) {
  SkillSO& goodLight = AddSkillRecord("GoodLight", SkillType::Blue, "GoodLight", {1.0f, 1.2f});
  StartRun();
  TakeSkill(goodLight);
  ASSERT_TRUE(Aura().activeSelf());

  levelRestarted.RaiseEvent();

  EXPECT_EQ(goodLight.SkillLevel, 0);
  EXPECT_FALSE(Aura().activeSelf());
  EXPECT_TRUE(Hero().WeaponGFX->activeSelf());
}

// Uses StartControllers instead of StartRun, so there is no hero and the component has no drivers,
// channels or text controller. Each call must cope with those gaps, and the shown flag still has
// to flip.
TEST_F(WeaponsControllerTest, AControllerWithoutItsSceneDataOrHeroDoesNothingHarmful) {
  SkillSO& hatchet = AddSkillRecord("FlyingHatchet", SkillType::Red, "FlyingHatchets", {1.0f});
  SkillSO& pizza = AddSkillRecord("FlyingPizza", SkillType::Red, "FlyingPizza", {1.0f});
  SkillSO& aura = AddSkillRecord("GoodLight", SkillType::Red, "GoodLight", {1.0f});
  StartControllers();
  WeaponsController& bare = CreateObject("BareWeapons").AddComponent<WeaponsController>();
  LevelController::LevelRunning = true;
  engine.Step();
  // The cast gives the list one element type; a bare nullptr would stop it from being deduced.
  for (SkillSO* skill : {&hatchet, &pizza, &aura, static_cast<SkillSO*>(nullptr)}) bare.OnSkillAcquired(skill);
  bare.DamageEnemiesInsideCollider(nullptr, 5);
  WeaponsController::HideWeapon();
  EXPECT_FALSE(WeaponsController::isWeaponShown);
  WeaponsController::ShowWeapon();
  EXPECT_TRUE(WeaponsController::isWeaponShown);
  engine.StepFrames(5);
  EXPECT_FALSE(Debug::Contains(LogLevel::Error, "failed"));
}

}  // namespace
}  // namespace hb::test
