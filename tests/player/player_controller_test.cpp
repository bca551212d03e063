/*
 * Plays a run of the hero's controller from outside: the tests raise channel events or call its
 * functions, step the engine, and read back health, level, gold, rank, the channel log and the
 * screens shown. The set-up registers counting screens and starts the run, so a test begins with a
 * living hero and an empty log. Much of the state is static and reached through the class, while
 * health belongs to the controller object. Time moves only when a test steps the engine, which is
 * how animations and regeneration are brought to a chosen moment.
 */
#include "player/player_controller.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.hpp"
#include "platform/time.hpp"
#include "player/hero_fixture.hpp"
#include "support/counting_screen.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

using test::CountingScreen;
using test::HeroTest;

// With the screen manager, stand-ins for the screens the hero's controller opens (and the first screen the manager
// shows), and the level controller that keeps the run's clock and kills.
class PlayerControllerTest : public HeroTest {
 protected:
  // The screens are registered and the level controller is created before StartRunWithHero steps
  // the first frames, because starting the run can already ask for them. That call also comes last
  // because it empties the log.
  void SetUp() override {
    HeroTest::SetUp();
    UIController& ui = CreateObject("UIController").AddComponent<UIController>();
    // Pairs a screen name with the address of the field that will point to its screen, so the loop
    // both registers the screen and fills the field.
    for (auto [name, screen] : {std::pair{ScreenNames::kUICharacterSelectScreen, &menu},
                                std::pair{ScreenNames::kUILevelUpScreen, &levelUp},
                                std::pair{ScreenNames::kUILevelContinueScreen, &levelContinue},
                                std::pair{ScreenNames::kUIRestartLevelScreen, &restartLevel},
                                std::pair{ScreenNames::kUIBuyCoinsScreen, &buyCoins}}) {
      *screen = &CreateObject(name).AddComponent<CountingScreen>();
      ui.RegisterScreen(name, **screen);
    }
    CreateObject("LevelController").AddComponent<LevelController>();
    StartRunWithHero();
  }

  // Time for the hero's "Death" animation to play out.
  void FinishDeathAnimation() { engine.StepSeconds(1.0); }

  // Not owned here: these point to components of scene objects and are set during SetUp.
  CountingScreen* menu = nullptr;
  CountingScreen* levelUp = nullptr;
  CountingScreen* levelContinue = nullptr;
  CountingScreen* restartLevel = nullptr;
  CountingScreen* buyCoins = nullptr;
};

TEST_F(PlayerControllerTest, StatisticsAreListedInTheirTableOrderWithTheirBaseValues) {
  const std::vector<std::pair<std::string, float>> expected = {
      {"MaxHP", 20.0f},
      {"HPRegeneration", 0.0f},
      {"MovementSpeed", 1.0f},
      {"Attack", 5.0f},
      {"Defense", 1.0f},
      {"AttractionRange", 0.3f},
      {"HealingReceivedEffectiveness", 0.0f},
      {"ExperienceGainedMultiplier", 1.0f},
      {"GoldGainedMultiplier", 1.0f},
      {"FlyingHatchets", 0.0f},
      {"FlyingPizza", 0.0f},
      {"GoodLight", 0.0f},
      {"ShibaInu", 0.0f},
  };
  // An ASSERT, because the loop indexes the table by the expected list and would run past the end
  // of a shorter one. The null check below stops the test for the same reason before the pointer
  // is used.
  ASSERT_EQ(PlayerController::playerStatistics.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(PlayerController::playerStatistics[i], nullptr);
    EXPECT_EQ(PlayerController::playerStatistics[i]->name, expected[i].first);
    EXPECT_FLOAT_EQ(PlayerController::playerStatistics[i]->GetValue(), expected[i].second);
  }
}

TEST_F(PlayerControllerTest, TheRunStartsAtFullHealthOnLevelOne) {
  // Health, level and experience are moved away from their starting values first, so that the
  // checks prove the restart resets them.
  player->SetCurrentHP(3.0f);
  PlayerController::currentLevel = 4;
  PlayerController::currentLevelExp = 7;
  levelRestarted.RaiseEvent();
  EXPECT_EQ(player->CurrentHP(), 20.0f);
  EXPECT_EQ(PlayerController::CurrentLevel(), 1);
  EXPECT_EQ(PlayerController::CurrentExp(), 0);
  EXPECT_TRUE(player->PlayerCanBeDamaged());
  EXPECT_FALSE(player->ContinueScreenShown());
  // The restart announces level 1 on the level-up channel, so a listener there must not take every
  // event for a gain.
  EXPECT_EQ(log.levelUps, std::vector<int>{1});
  EXPECT_EQ(log.exp.back(), std::make_pair(0, 10));
  EXPECT_EQ(log.hp.back(), std::make_pair(20, 20));
}

// ---- damage ----

struct DefenseCase {
  // The loss is the damage less the whole part of the defence, and at least 1. So 10 against 1.9
  // costs 10 - 1 = 9, and 3 against 5 would be -2 but costs 1.
  int damage;
  float defense;
  float loss;
};

TEST_F(PlayerControllerTest, DefenceTakesWholePointsOffEveryHitButAHitCostsAtLeastOne) {
  const DefenseCase cases[] = {{3, 5.0f, 1.0f}, {10, 1.9f, 9.0f}, {4, 1.0f, 3.0f}, {0, 1.0f, 1.0f}};
  for (const DefenseCase& c : cases) {
    SCOPED_TRACE("damage " + std::to_string(c.damage) + " against defence " + std::to_string(c.defense));
    PlayerController::Defense.Modifiers({});
    // The helper adds to the base Defense of 1, so a wanted 1.9 needs a modifier of 0.9.
    RaiseStatistic("Defense", c.defense - 1.0f);
    player->SetCurrentHP(20.0f);
    playerDamaged.RaiseEvent(c.damage);
    EXPECT_FLOAT_EQ(player->CurrentHP(), 20.0f - c.loss);
  }
}

// The hero falls below zero, not at it. With the base defence of 1 each hit of 1 still costs a
// point, so health goes 1, 0, -1.
TEST_F(PlayerControllerTest, AHitThatLeavesExactlyZeroKeepsTheHeroUpAndTheNextOneFellsIt) {
  player->SetCurrentHP(1.0f);
  playerDamaged.RaiseEvent(1);
  EXPECT_EQ(player->CurrentHP(), 0.0f);
  EXPECT_FALSE(player->ContinueScreenShown());
  EXPECT_TRUE(PlayerMovementController::MovementAllowed);
  EXPECT_TRUE(Playing("Damaged"));

  playerDamaged.RaiseEvent(1);
  EXPECT_EQ(player->CurrentHP(), -1.0f);
  EXPECT_TRUE(player->ContinueScreenShown());
  EXPECT_FALSE(player->PlayerCanBeDamaged());
  EXPECT_FALSE(PlayerMovementController::MovementAllowed);
  EXPECT_TRUE(Playing("Death"));
  // The first fall leads to the continue offer, so the death event must not be raised yet. The
  // health channel carries the negative value as it is.
  EXPECT_EQ(log.died, 0);
  EXPECT_EQ(log.hp.back(), std::make_pair(-1, 20));
}

TEST_F(PlayerControllerTest, TheContinueOfferComesOnceTheDeathAnimationHasEnded) {
  playerDamaged.RaiseEvent(30);
  // Ten frames are about a sixth of a second, well inside the half second of "Death".
  engine.StepFrames(10);
  EXPECT_EQ(levelContinue->shown, 0);

  playerDamaged.RaiseEvent(5);  // dropped while the hero is falling
  // 30 less 1 for defence is 29, and 20 - 29 = -9; the second hit changes nothing.
  EXPECT_EQ(player->CurrentHP(), -9.0f);

  FinishDeathAnimation();
  EXPECT_EQ(levelContinue->shown, 1);
  // The hero can be hurt again once the offer is open, although its health is still below zero.
  EXPECT_TRUE(player->PlayerCanBeDamaged());
  EXPECT_EQ(log.died, 0);
}

TEST_F(PlayerControllerTest, AfterTheContinueTheNextFallEndsTheRunAtOnce) {
  playerDamaged.RaiseEvent(22);  // 21 lost: -1
  FinishDeathAnimation();
  // What accepting the offer does to the hero.
  player->IncreasePlayerHP(static_cast<int>(PlayerController::MaxHP));
  // Set by hand because the counting screen only records that it was shown and does none of the
  // real screen's work.
  PlayerMovementController::MovementAllowed = true;
  EXPECT_EQ(player->CurrentHP(), 19.0f);

  // 21 less 1 takes 20 from 19, which is -1 again. This time there is no offer left, so the death
  // event comes at once.
  playerDamaged.RaiseEvent(21);
  EXPECT_EQ(log.died, 1);
  EXPECT_EQ(levelContinue->shown, 1);
  EXPECT_FALSE(player->PlayerCanBeDamaged());
  EXPECT_FALSE(PlayerMovementController::MovementAllowed);
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "<color=red><b> GAME OVER </b></color>"));

  // A hit after the end must not raise the death event a second time, which would end the run
  // twice.
  playerDamaged.RaiseEvent(5);
  EXPECT_EQ(player->CurrentHP(), -1.0f);
  EXPECT_EQ(log.died, 1);
}

TEST_F(PlayerControllerTest, TheFinalDeathPausesTheGameAndAsksForTheRestartScreenAfterItsAnimation) {
  LevelController::LevelTimer = 42.5f;
  LevelController::LevelEnemiesKilled = 17;
  playerDied.RaiseEvent();
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "<color=red><b> GAME OVER </b></color>"));
  EXPECT_FALSE(player->PlayerCanBeDamaged());
  EXPECT_TRUE(Playing("Death"));
  // Game time still runs at this point, since the death animation has to play out before the
  // pause. Pausing sooner would risk freezing it and never reaching the restart screen.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(restartLevel->shown, 0);

  FinishDeathAnimation();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(restartLevel->shown, 1);
  const std::optional<ScreenParameters>& figures = restartLevel->parameters;
  // The screen receives the clock and kills of the run as parameters; both whole-number figures
  // are expected to equal the kill count.
  EXPECT_EQ(GetFloat(figures, "CurrentTime"), 42.5f);
  EXPECT_EQ(GetInt(figures, "EnemiesDefeated"), 17);
  EXPECT_EQ(GetInt(figures, "ExperienceGathered"), 17);
}

// ---- healing ----

TEST_F(PlayerControllerTest, HealingIsLoggedAndCappedAtMaximumHealth) {
  player->SetCurrentHP(18.0f);
  // Drops what setting the health sent, so that the list holds the events of the heal alone.
  log.hp.clear();
  player->IncreasePlayerHP(5);
  EXPECT_EQ(player->CurrentHP(), 20.0f);
  // The heal is announced twice, first uncapped as 18 + 5 = 23 and then capped at 20, so a
  // listener has to accept a current value above the maximum for a moment.
  EXPECT_EQ(log.hp, (std::vector<std::pair<int, int>>{{23, 20}, {20, 20}}));
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Increasing player hp by 5"));
}

TEST_F(PlayerControllerTest, HealingAFallenHeroBringsItBackWithTheDepthOfTheFallTakenOff) {
  player->SetCurrentHP(-2.0f);
  // Healing adds to the negative health and does not start from zero: -2 + 20 = 18.
  player->IncreasePlayerHP(20);
  EXPECT_EQ(player->CurrentHP(), 18.0f);
}

TEST_F(PlayerControllerTest, RaisingMaximumHealthRefillsHealth) {
  player->SetCurrentHP(7.0f);
  RaiseStatistic("MaxHP", 10.0f);
  // Health jumps to the new maximum of 20 + 10 = 30; it does not just grow by the 10 points
  // gained.
  EXPECT_EQ(player->CurrentHP(), 30.0f);
  EXPECT_EQ(log.hp.back(), std::make_pair(30, 30));
}

// Before the controllers start.
class PlayerControllerStartTest : public HeroTest {};

TEST_F(PlayerControllerStartTest, TheRefillReplacesAnEarlierMaximumHealthCallback) {
  int earlierCalls = 0;
  // Set before the controller starts. The controller assigns the slot without chaining, so this
  // callback is lost and the count stays 0.
  PlayerController::MaxHP.onStatisticModified = [&earlierCalls] { ++earlierCalls; };
  StartRunWithHero();
  RaiseStatistic("MaxHP", 1.0f);
  EXPECT_EQ(earlierCalls, 0);
  EXPECT_EQ(player->CurrentHP(), 21.0f);
}

// Takes its parameter through WithParamInterface because the fixture it extends is already a plain
// Test.
class RegenerationTest : public PlayerControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(RegenerationTest, HealsOnePointEveryFourSeconds) {
  RaiseStatistic("HPRegeneration", GetParam());
  player->SetCurrentHP(10.0f);
  engine.StepSeconds(3.9);
  EXPECT_EQ(player->CurrentHP(), 10.0f);
  // Stops at 12.1 seconds in all, just past the ticks at 4, 8 and 12, so three points are healed.
  // The tenth of a second on either side keeps frame rounding from deciding the result.
  engine.StepSeconds(12.1 - 3.9);
  EXPECT_EQ(player->CurrentHP(), 13.0f);
}

TEST_P(RegenerationTest, WaitsWhileTheHeroIsDownAndHealsOnTheFirstFrameItIsUpAgain) {
  RaiseStatistic("HPRegeneration", GetParam());
  // Zero counts as down for regeneration, even though a hit that leaves zero does not fell the
  // hero.
  player->SetCurrentHP(0.0f);
  engine.StepSeconds(5.0);
  EXPECT_EQ(player->CurrentHP(), 0.0f);
  player->SetCurrentHP(5.0f);
  // The four seconds ran out while the hero was down and the heal stayed due, so one frame is
  // enough for 5 to become 6.
  engine.Step();
  EXPECT_EQ(player->CurrentHP(), 6.0f);
}

// 0.05 of 20 is exactly one point; 0.01 of 20 is less, and still heals one.
INSTANTIATE_TEST_SUITE_P(Shares, RegenerationTest, ::testing::Values(0.05f, 0.01f));

TEST_F(PlayerControllerTest, NoRegenerationWithoutTheStatistic) {
  player->SetCurrentHP(10.0f);
  // Nine seconds cover two ticks. With the statistic at 0 the minimum of one point must not apply.
  engine.StepSeconds(9.0);
  EXPECT_EQ(player->CurrentHP(), 10.0f);
}

// ---- experience ----

TEST_F(PlayerControllerTest, ExperienceNeededToLeaveEachLevel) {
  // The rows bracket levels 20 and 40, where the steps change. The need grows by 10 a level on
  // average from 2 to 19 and by 12 from 20 to 39, with larger jumps between: 195 to 247 and 475 to
  // 610.
  const std::pair<int, int> cases[] = {{1, 10}, {2, 25}, {19, 195}, {20, 247}, {39, 475}, {40, 610}};
  for (const auto& [level, needed] : cases) {
    PlayerController::currentLevel = level;
    EXPECT_EQ(player->ExpForNextLevel(), needed) << "level " << level;
  }
  player->InstantLevelUpMode = true;
  for (const auto& [level, needed] : cases) {
    PlayerController::currentLevel = level;
    EXPECT_EQ(player->ExpForNextLevel(), 1) << "level " << level << " in instant mode";
  }
}

TEST_F(PlayerControllerTest, ALargeGainPassesSeveralLevelsOneAtATime) {
  // Level 1 takes 10 of the 40 and level 2 takes 25, which leaves 5 of the 35 that level 3 needs.
  // Each level passed is announced and opens the screen, but the experience channel hears only the
  // final state.
  experienceCollected.RaiseEvent(40);
  EXPECT_EQ(PlayerController::CurrentLevel(), 3);
  EXPECT_EQ(PlayerController::CurrentExp(), 5);
  EXPECT_EQ(log.levelUps, (std::vector<int>{2, 3}));
  EXPECT_EQ(levelUp->shown, 2);
  EXPECT_EQ(log.exp, (std::vector<std::pair<int, int>>{{5, 35}}));
}

TEST_F(PlayerControllerTest, OnlyTheWholePartOfTheExperienceMultiplierCounts) {
  // The multiplier is cut to a whole number before it is used: 2.5 counts as 2, so 4 becomes 8,
  // and 1.9 still gives 4.
  const std::pair<float, int> cases[] = {{1.0f, 4}, {1.5f, 4}, {1.9f, 4}, {2.5f, 8}};
  for (const auto& [multiplier, gained] : cases) {
    PlayerController::ExperienceGainedMultiplier.Modifiers({});
    RaiseStatistic("ExperienceGainedMultiplier", multiplier - 1.0f);
    // Starting from 0 makes the total equal the gain. The largest gain, 8, stays under the 10 that
    // level 1 needs, so no row levels up.
    PlayerController::currentLevelExp = 0;
    player->AddPlayerExp(4);
    EXPECT_EQ(PlayerController::CurrentExp(), gained) << "multiplier " << multiplier;
  }
  EXPECT_EQ(levelUp->shown, 0);
}

// ---- gold ----

TEST_F(PlayerControllerTest, CoinPickupsCountTheGoldMultiplierTruncatedAndOtherGoldDoesNot) {
  RaiseStatistic("GoldGainedMultiplier", 0.5f);
  // Here the product is cut, not the multiplier: 3 * 1.5 = 4.5 gives 4. With false the multiplier
  // is left out, and 4 + 3 = 7.
  PlayerController::CollectGold(3, true);
  EXPECT_EQ(PlayerController::CurrentGold(), 4);
  PlayerController::CollectGold(3, false);
  EXPECT_EQ(PlayerController::CurrentGold(), 7);
  EXPECT_EQ(log.gold, (std::vector<int>{4, 7}));
}

TEST_F(PlayerControllerTest, PayingExactlyThePurseSucceedsAndEmptiesIt) {
  player->SetCurrentGold(5);
  log.gold.clear();
  // The boundary case: a price equal to the purse is still affordable.
  EXPECT_TRUE(PlayerController::PayGold(5));
  EXPECT_EQ(PlayerController::CurrentGold(), 0);
  EXPECT_EQ(log.gold, std::vector<int>{0});
  EXPECT_EQ(buyCoins->shown, 0);
}

TEST_F(PlayerControllerTest, PayingMoreThanThePurseAsksForTheCoinShopAndChangesNothing) {
  player->SetCurrentGold(4);
  log.gold.clear();
  // A refused payment must leave the purse alone and send no gold event; a caller has to check the
  // result before handing over goods.
  EXPECT_FALSE(PlayerController::PayGold(5));
  EXPECT_EQ(PlayerController::CurrentGold(), 4);
  EXPECT_TRUE(log.gold.empty());
  EXPECT_EQ(buyCoins->shown, 1);
}

TEST_F(PlayerControllerTest, LoadedDataGoesStraightIntoTheFieldsWithoutRaisingAnything) {
  player->startingGoldAmount = 50;
  PlayerController::SetLoadedData(12, 3, 400, false);
  EXPECT_EQ(PlayerController::CurrentGold(), 12);
  EXPECT_EQ(PlayerController::CurrentRank(), 3);
  EXPECT_EQ(PlayerController::currentRankProgress, 400);
  // With true as the last argument the controller's starting amount of 50 replaces the loaded 12.
  // No gold event is sent in either case, so displays must read the value themselves.
  PlayerController::SetLoadedData(12, 3, 400, true);
  EXPECT_EQ(PlayerController::CurrentGold(), 50);
  EXPECT_TRUE(log.gold.empty());
}

TEST_F(PlayerControllerTest, LoadedValuesOutOfRangeAreReadAsTheNearestPossibleOnes) {
  // Money and progress are raised to at least 0 and rank to at least 1, while the largest int
  // passes unchanged. The smallest int is written as a subtraction because 2147483648 does not fit
  // in an int literal.
  const struct {
    int money, rank, progress;
    int gold, expectedRank, expectedProgress;
  } cases[] = {{-5, 0, -1, 0, 1, 0}, {-2147483647 - 1, -2147483647 - 1, -7, 0, 1, 0}, {7, 2147483647, 3, 7, 2147483647, 3}};
  for (const auto& c : cases) {
    PlayerController::SetLoadedData(c.money, c.rank, c.progress, false);
    EXPECT_EQ(PlayerController::CurrentGold(), c.gold) << c.money;
    EXPECT_EQ(PlayerController::CurrentRank(), c.expectedRank) << c.rank;
    EXPECT_EQ(PlayerController::currentRankProgress, c.expectedProgress) << c.progress;
  }
  // Gold added to a full purse stays full.
  PlayerController::SetLoadedData(2147483647 - 3, 1, 0, false);
  // Adding 100 to a purse 3 short of the largest int would overflow, which is undefined for signed
  // numbers, so the sum has to stop at the maximum.
  PlayerController::CollectGold(100, false);
  EXPECT_EQ(PlayerController::CurrentGold(), 2147483647);
}

// ---- rank ----

TEST_F(PlayerControllerStartTest, ProgressNeededToAdvanceFromEachRank) {
  // These functions are static and work without a started controller. From rank 2 to 18 the need
  // grows by 2000 a rank on average, with a jump of 6000 to rank 19 and of 14200 to rank 39.
  const std::pair<int, int> cases[] = {{1, 2000},   {2, 5500},   {18, 37500}, {19, 43500},
                                       {38, 85300}, {39, 99500}, {40, 102000}};
  for (const auto& [rank, needed] : cases) {
    PlayerController::SetCurrentRank(rank);
    EXPECT_EQ(PlayerController::RankProgressToAdvance(), needed) << "rank " << rank;
  }
  PlayerController::SetCurrentRank(1);
  PlayerController::currentRankProgress = 500;
  // 500 of the 2000 that rank 1 needs is a quarter.
  EXPECT_FLOAT_EQ(PlayerController::RankProgressRatio(), 0.25f);
}

TEST_F(PlayerControllerTest, TheKillsOfARunAdvanceTheRank) {
  PlayerController::SetLoadedData(0, 1, 1900, false);
  // Each kill is worth one point of progress: 1900 + 4000 = 5900, less the 2000 of rank 1, leaves
  // 3900, which is short of the 5500 for rank 2.
  LevelController::LevelEnemiesKilled = 4000;
  levelCompleted.RaiseEvent();
  EXPECT_EQ(PlayerController::CurrentRank(), 2);
  EXPECT_EQ(PlayerController::currentRankProgress, 3900);
}

TEST_F(PlayerControllerTest, EnoughKillsPassSeveralRanksAtOnce) {
  PlayerController::SetLoadedData(0, 1, 0, false);
  // The sum is what ranks 1, 2 and 3 need plus 10 left over. It arrives through the death event
  // here, so a lost run counts its kills as a won one does.
  LevelController::LevelEnemiesKilled = 2000 + 5500 + 7500 + 10;
  playerDied.RaiseEvent();
  EXPECT_EQ(PlayerController::CurrentRank(), 4);
  EXPECT_EQ(PlayerController::currentRankProgress, 10);
}

// ---- modifiers ----

TEST_F(PlayerControllerTest, AModifierForAnUnknownStatisticIsLoggedAndIgnored) {
  PlayerController::AddStatisticModifier("Luck", Modifier("Luck", "Skill", ModifierType::Base, 3.0f));
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "No statistic with name Luck found"));
  // Goes through the whole table to make sure the modifier did not land on some other statistic.
  for (const FloatPlayerStatistic* statistic : PlayerController::playerStatistics) {
    EXPECT_TRUE(statistic->Modifiers().empty()) << statistic->name;
  }
}

TEST_F(PlayerControllerTest, RemovingBySourceClearsThatSourceFromEveryStatistic) {
  PlayerController::AddStatisticModifier("Attack", Modifier("AxeLevel", "Skill", ModifierType::Additive, 2.0f));
  PlayerController::AddStatisticModifier("ShibaInu", Modifier("Dog", "Skill", ModifierType::Base, 1.0f));
  PlayerController::AddStatisticModifier("Attack", Modifier("Sword", "Items", ModifierType::Additive, 3.0f));
  // Both "Skill" modifiers go, though they sit on different statistics and have different names,
  // while the "Items" one stays: 5 + 3 = 8.
  PlayerController::RemoveModiersFromAllStatistics("Skill");
  EXPECT_EQ(PlayerController::Attack.GetValue(), 8.0f);
  EXPECT_EQ(PlayerController::ShibaInu.GetValue(), 0.0f);
}

// ---- life of the controller ----

TEST_F(PlayerControllerTest, ANewerControllerReplacesTheOlderOne) {
  // The Ref can still be asked whether its object is alive after the destruction, which a raw
  // pointer cannot.
  const Ref<PlayerController> older(player);
  PlayerController& newer = AddPlayerController(CreateObject("PlayerController (reloaded)"));
  // The newer controller takes over at creation; the older one is gone only after the next step.
  EXPECT_EQ(PlayerController::instance, &newer);
  engine.Step();
  EXPECT_FALSE(older.IsAlive());
  EXPECT_EQ(PlayerController::instance, &newer);
  // A second listener would apply each hit twice. The hit of 4 costs 3 after defence, so the new
  // controller goes from 20 to 17.
  EXPECT_EQ(playerDamaged.OnEventRaised.Count(), 1u);
  playerDamaged.RaiseEvent(4);
  EXPECT_EQ(newer.CurrentHP(), 17.0f);
}

TEST_F(PlayerControllerTest, ADestroyedControllerLeavesNoListenerOrCallbackBehind) {
  Destroy(player->gameObject());
  engine.Step();
  EXPECT_EQ(PlayerController::instance, nullptr);
  for (const std::size_t count :
       {playerDamaged.OnEventRaised.Count(), experienceCollected.OnEventRaised.Count(),
        levelRestarted.OnEventRaised.Count(), levelCompleted.OnEventRaised.Count()}) {
    EXPECT_EQ(count, 0u);
  }
  EXPECT_EQ(playerDied.OnEventRaised.Count(), 1u);  // only the test's own log
  log.hp.clear();
  // MaxHP is static and outlives the controller, so a callback left in its slot would run on a
  // destroyed object. The empty log shows that no refill was attempted.
  RaiseStatistic("MaxHP", 5.0f);
  EXPECT_TRUE(log.hp.empty());
}

}  // namespace
}  // namespace hb
