/*
 * Drives the skill manager through its two ways in: AddSkill, which raises a level at once, and
 * the selection channel, which first drops a pick that follows another too closely. A level taken
 * shows as one modifier on the player statistic the skill names, so the tests read both the level
 * and the statistic. Records must be added before StartRun, because that is when the fixture hands
 * them to the manager, and the random draw and the full listing work from that list.
 */
#include "skills/skill_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/time.hpp"
#include "player/player_controller.hpp"
#include "skills/weapons_fixture.hpp"

namespace hb::test {
namespace {

class SkillManagerTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    might = &AddSkillRecord("Might", SkillType::Red, "Attack", {1.1f, 1.2f, 1.3f});
  }

  // The skill modifiers on a statistic, by name.
  static std::vector<Modifier> SkillModifiers(const FloatPlayerStatistic& statistic) {
    // Filtering by source keeps modifiers from elsewhere, such as those RaiseStatistic adds, out
    // of the count.
    std::vector<Modifier> found;
    for (const auto& [name, modifier] : statistic.Modifiers()) {
      if (modifier.source == SkillSO::ModifierSource) found.push_back(modifier);
    }
    return found;
  }

  static std::vector<std::string> Ids(const std::vector<SkillSO*>& skills) {
    std::vector<std::string> ids;
    for (const SkillSO* skill : skills) ids.push_back(skill->Id);
    return ids;
  }

  SkillSO* might = nullptr;
};

// Level 2 reads the second value, 1.2. Had the first level's modifier stayed beside it, attack
// would be 5 + 1.1 + 1.2 = 7.3 instead of 6.2.
TEST_F(SkillManagerTest, EachLevelReplacesTheSkillsModifierWithThatLevelsValue) {
  StartRun();
  SkillManager::AddSkill(might);
  SkillManager::AddSkill(might);

  EXPECT_EQ(might->SkillLevel, 2);
  const std::vector<Modifier> modifiers = SkillModifiers(PlayerController::Attack);
  ASSERT_EQ(modifiers.size(), 1u);
  EXPECT_EQ(modifiers[0].name, "Might skill");
  EXPECT_EQ(modifiers[0].modifierType, ModifierType::Base);
  EXPECT_FLOAT_EQ(modifiers[0].value, 1.2f);
  EXPECT_FLOAT_EQ(PlayerController::Attack.GetValue(), 5.0f + 1.2f);
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Gained a skill Might, now at 2 level"));
}

// Two ways to run out of values: Might has taken all three of its levels, while Haste claims three
// levels but carries one value, so its level count alone would still allow a second.
TEST_F(SkillManagerTest, ASkillWithNoValueLeftForItsNextLevelIsRefusedWithAWarning) {
  SkillSO& shortOfValues = AddSkillRecord("Haste", SkillType::Blue, "MovementSpeed", {0.5f});
  shortOfValues._maxLevel = 3;
  StartRun();
  for (int i = 0; i < 3; ++i) SkillManager::AddSkill(might);
  SkillManager::AddSkill(&shortOfValues);

  struct Case {
    SkillSO* skill;
    int level;
    const FloatPlayerStatistic* statistic;
    float value;
  };
  for (const Case c : {Case{might, 3, &PlayerController::Attack, 5.0f + 1.3f},
                       Case{&shortOfValues, 1, &PlayerController::MovementSpeed, 1.0f + 0.5f}}) {
    SCOPED_TRACE(c.skill->Id);
    // Cleared so that the single entry expected below can only come from the refused call.
    Debug::Clear();
    SkillManager::AddSkill(c.skill);
    EXPECT_EQ(c.skill->SkillLevel, c.level);
    EXPECT_FLOAT_EQ(c.statistic->GetValue(), c.value);
    ASSERT_EQ(Debug::Entries().size(), 1u);
    EXPECT_EQ(Debug::Entries()[0].level, LogLevel::Warning);
  }
}

TEST_F(SkillManagerTest, ANullSkillIsAnErrorAndChangesNothing) {
  StartRun();
  SkillManager::AddSkill(nullptr);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Something is wrong, because skill was null"));
  EXPECT_TRUE(WeaponsController::newlyAcquiredSkills == std::nullopt || WeaponsController::newlyAcquiredSkills->empty());
}

// Attack ends at 5 + 2 = 7: Might's 1.1 is gone and the raise from another source stays.
TEST_F(SkillManagerTest, ANewRunTakesEverySkillBackToLevelZeroAndLeavesOtherModifiers) {
  SkillSO& pizza = AddSkillRecord("FlyingPizza", SkillType::Green, "FlyingPizza", {1.0f, 2.0f});
  StartRun();
  SkillManager::AddSkill(might);
  SkillManager::AddSkill(&pizza);
  RaiseStatistic("Attack", 2.0f);

  levelRestarted.RaiseEvent();

  EXPECT_EQ(might->SkillLevel, 0);
  EXPECT_EQ(pizza.SkillLevel, 0);
  for (const FloatPlayerStatistic* statistic : PlayerController::playerStatistics) {
    EXPECT_TRUE(SkillModifiers(*statistic).empty()) << statistic->name;
  }
  EXPECT_FLOAT_EQ(PlayerController::Attack.GetValue(), 7.0f);
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Resetting skills"));
}

TEST_F(SkillManagerTest, TwoPicksWithinAFifthOfASecondOfRealTimeCountOnce) {
  StartRun();
  RunSeconds(1.0);
  Time::SetTimeScale(0.0f);  // the level-up screen pauses the game; the guard runs on real time
  skillSelected.RaiseEvent(might);
  engine.Step(0.1);
  skillSelected.RaiseEvent(might);
  EXPECT_EQ(might->SkillLevel, 1);
  // This pick comes 0.25 s after the first but only 0.15 s after the dropped one. It counts, so
  // the wait is measured from the last accepted pick, and a dropped tap doesn't prolong it.
  engine.Step(0.15);
  skillSelected.RaiseEvent(might);
  EXPECT_EQ(might->SkillLevel, 2);
}

// With no earlier pick there is nothing to be too close to, so the guard must not treat the start
// of the game as one.
TEST_F(SkillManagerTest, TheFirstPickCountsHoweverSoonAfterTheStartItComes) {
  StartRun();
  skillSelected.RaiseEvent(might);  // within the first fifth of a second of the game
  EXPECT_EQ(might->SkillLevel, 1);
  skillSelected.RaiseEvent(might);
  EXPECT_EQ(might->SkillLevel, 1) << "a second tap right after is still dropped";
}

TEST_F(SkillManagerTest, ARandomSkillIsOneOfItsTypeWithTheAskedLevelStateOrNone) {
  SkillSO& focus = AddSkillRecord("Focus", SkillType::Green, "Defense", {1.0f});
  SkillSO& luck = AddSkillRecord("Luck", SkillType::Green, "GoldGainedMultiplier", {0.1f, 0.2f});
  StartRun();
  SkillManager::AddSkill(&focus);  // now fully levelled

  // The choice is random, so a single draw could miss the fully levelled Focus by luck; twenty
  // make a wrong candidate likely to show.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(skillManager->GetRandomSkill(SkillType::Green, false), &luck);
  EXPECT_EQ(skillManager->GetRandomSkill(SkillType::Green, true), &focus);
  EXPECT_EQ(skillManager->GetRandomSkill(SkillType::Blue, false), nullptr);

  SkillManager::AddSkill(&luck);
  SkillManager::AddSkill(&luck);
  EXPECT_EQ(skillManager->GetRandomSkill(SkillType::Green, false), nullptr);
}

// With three equally likely candidates, the chance that 60 draws leave one out is about 3 *
// (2/3)^60, less than one in ten billion.
TEST_F(SkillManagerTest, ARandomSkillCanBeAnyOfTheCandidates) {
  AddSkillRecord("Might2", SkillType::Red, "Attack", {1.0f});
  AddSkillRecord("Might3", SkillType::Red, "Attack", {1.0f});
  StartRun();
  std::vector<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    const std::string id = skillManager->GetRandomSkill(SkillType::Red, false)->Id;
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
  }
  EXPECT_EQ(seen.size(), 3u);
}

// The records are added with their types mixed, so neither plain insertion order nor sorting by
// name would give the expected list. Luck has one value and is full after one pick, which moves it
// from the first listing to the second.
TEST_F(SkillManagerTest, AllSkillsAreListedRedThenBlueThenGreenEachInListOrder) {
  AddSkillRecord("Focus", SkillType::Green, "Defense", {1.0f});
  AddSkillRecord("Haste", SkillType::Blue, "MovementSpeed", {0.5f});
  AddSkillRecord("Fury", SkillType::Red, "Attack", {1.0f});
  SkillSO& luck = AddSkillRecord("Luck", SkillType::Green, "GoldGainedMultiplier", {0.1f});
  AddSkillRecord("Vigour", SkillType::Blue, "MaxHP", {2.0f, 3.0f});
  StartRun();
  SkillManager::AddSkill(&luck);

  EXPECT_EQ(Ids(skillManager->GetAllSkills(false)),
            (std::vector<std::string>{"Might", "Fury", "Haste", "Vigour", "Focus"}));
  EXPECT_EQ(Ids(skillManager->GetAllSkills(true)), (std::vector<std::string>{"Luck"}));
}

}  // namespace
}  // namespace hb::test
