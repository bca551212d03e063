// The run clock, victory, unlocks, best times and the data the save link hands over.
#include "level/level_controller.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/level_fixture.hpp"
#include "level/level_so.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"

namespace hb {
namespace {

// Quarter seconds add up exactly in floats, so the clock lands on the victory time itself.
constexpr double kQuarter = 0.25;

// Adds stepping and an unlock snapshot to the shared fixture. The run's clock, kill count and win
// flag are static on LevelController, so tests that play several runs in a row put them back
// between cases.
class LevelControllerTest : public test::LevelRunFixture {
 protected:
  // The shared worlds are won after 1.0 second, so four quarters win a run and three leave it at
  // 0.75.
  void StepQuarters(int quarters) {
    for (int i = 0; i < quarters; ++i) engine.Step(kQuarter);
  }

  // Lists the flags in the order of the worlds. Reading is not neutral: Unlocked() sets the stored
  // flag of a world that is open at the start.
  std::vector<bool> UnlockedFlags() {
    std::vector<bool> flags;
    for (const auto& world : worlds) flags.push_back(world->Unlocked());
    return flags;
  }
};

// What the run looked like when the level-completed channel was raised.
struct CompletionWitness {
  // The starting values are ones the victory test rejects, so a field that was not filled in
  // cannot pass as a good one.
  bool heard = false;
  bool won = false;
  bool running = true;
  int gold = -1;
  float attractionRange = -1.0f;
  float bestTime = -1.0f;

  // Copies the state at the moment of the raise, because gold, attraction range and best time
  // change right after it. It goes through Instance, so a controller must exist by then.
  void OnLevelCompleted() {
    heard = true;
    won = LevelController::LastLevelWon;
    running = LevelController::LevelRunning;
    gold = PlayerController::CurrentGold();
    attractionRange = PlayerController::AttractionRange;
    bestTime = LevelController::Instance->GetBestTime(LevelController::Instance->CurrentLevelID());
  }
};

TEST_F(LevelControllerTest, WorldIndicesWrapAtBothEnds) {
  LevelController& controller = AddLevelController();
  const int n = static_cast<int>(worlds.size());
  struct Case {
    int index;
    int expected;
  };
  // With three worlds, -1 and -4 both give 2, 3 gives 0 and 5 gives 2. A bare % would leave -1 as
  // -1, so negative indices need care.
  for (const Case& c : {Case{-1, n - 1}, Case{-n - 1, n - 1}, Case{0, 0}, Case{n, 0}, Case{n + 2, 2}}) {
    EXPECT_EQ(controller.GetLevel(c.index), worlds[static_cast<std::size_t>(c.expected)].get()) << "index " << c.index;
  }

  // StartLevel wraps as well and stores the wrapped index: 5 becomes 2, which is World03.
  controller.StartLevel(n + 2);
  EXPECT_EQ(controller.CurrentLevelIndex, 2);
  EXPECT_EQ(controller.CurrentLevelID(), "World03");
  EXPECT_TRUE(LevelController::LevelRunning);
}

TEST_F(LevelControllerTest, StartingALevelKeepsTheClockAndTheKills) {
  LevelController& controller = AddLevelController();
  // Both values must survive StartLevel; zeroing them is the job of the restart event.
  LevelController::LevelTimer = 0.5f;
  LevelController::LevelEnemiesKilled = 4;

  controller.StartLevel(1);

  EXPECT_FLOAT_EQ(LevelController::LevelTimer, 0.5f);
  EXPECT_EQ(LevelController::LevelEnemiesKilled, 4);
}

TEST_F(LevelControllerTest, TheRunIsWonInTheFrameTheClockReachesTheVictoryTime) {
  LevelController& controller = AddLevelController();
  controller.StartLevel(0);

  StepQuarters(3);
  EXPECT_FLOAT_EQ(LevelController::LevelTimer, 0.75f);
  EXPECT_TRUE(LevelController::LevelRunning);
  EXPECT_FALSE(LevelController::LastLevelWon);

  // The fourth quarter brings the clock to exactly 1.0, so reaching the victory time is enough; it
  // need not be passed.
  StepQuarters(1);
  EXPECT_EQ(LevelController::LevelTimer, kVictoryTime);
  EXPECT_TRUE(LevelController::LastLevelWon);
  EXPECT_FALSE(LevelController::LevelRunning);

  StepQuarters(4);
  EXPECT_EQ(LevelController::LevelTimer, kVictoryTime) << "the clock stops with the run";
}

TEST_F(LevelControllerTest, TheClockAdvancesWithScaledTime) {
  struct Case {
    float timeScale;
    float expected;
  };
  LevelController& controller = AddLevelController();
  controller.StartLevel(0);
  // Three quarters give 0.75 times the scale, so 0.5 yields 0.375. No case gets to 1.0, which is
  // why one StartLevel serves the whole loop.
  for (const Case& c : {Case{1.0f, 0.75f}, Case{0.5f, 0.375f}, Case{0.0f, 0.0f}}) {
    // Without this the second case would go on from 0.75 to 1.125 and win the run.
    LevelController::LevelTimer = 0.0f;
    Time::SetTimeScale(c.timeScale);

    StepQuarters(3);

    EXPECT_FLOAT_EQ(LevelController::LevelTimer, c.expected) << "time scale " << c.timeScale;
    EXPECT_TRUE(LevelController::LevelRunning) << "time scale " << c.timeScale;
  }
}

TEST_F(LevelControllerTest, VictoryAnnouncesTheWinBeforeItPaysAndRecords) {
  CompletionWitness witness;
  levelCompleted.OnEventRaised.Add(&witness, &CompletionWitness::OnLevelCompleted);
  LevelController& controller = AddLevelController();
  controller.StartLevel(0);

  StepQuarters(4);

  ASSERT_TRUE(witness.heard);
  EXPECT_TRUE(witness.won);
  EXPECT_FALSE(witness.running);
  EXPECT_EQ(witness.gold, 0) << "the reward comes after the announcement";
  EXPECT_FLOAT_EQ(witness.attractionRange, 0.3f);
  EXPECT_EQ(witness.bestTime, 0.0f) << "the best time is recorded last";

  EXPECT_EQ(PlayerController::CurrentGold(), 100);
  EXPECT_EQ(static_cast<float>(PlayerController::AttractionRange), 0.0f) << "pickups stop flying in";
  EXPECT_EQ(controller.GetBestTime("World01"), kVictoryTime) << "a won run counts its full time";
}

TEST_F(LevelControllerTest, TheRewardIgnoresTheGoldMultiplier) {
  // World index 1 pays 200; a reward sent through this multiplier would come out different.
  PlayerController::GoldGainedMultiplier.AddModifier(Modifier("Greed", "Item", ModifierType::Multiplier, 3.0f));
  LevelController& controller = AddLevelController();
  controller.StartLevel(1);

  StepQuarters(4);

  EXPECT_EQ(PlayerController::CurrentGold(), 200);
}

TEST_F(LevelControllerTest, VictoryUnlocksTheNextWorldExceptAfterTheLast) {
  struct Case {
    int world;
    std::vector<bool> unlocked;
    int reward;
  };
  // World01 reads as unlocked in each row because it is open from the start. Winning index 0 adds
  // World02, index 1 adds World03, and index 2 adds none.
  const std::vector<Case> cases = {
      {0, {true, true, false}, 100},
      {1, {true, false, true}, 200},
      {2, {true, false, false}, 300},
  };
  LevelController& controller = AddLevelController();
  for (const Case& c : cases) {
    // Unlocks and gold pile up across runs, so they are put back first; otherwise the second case
    // would start with World02 open and end with 300 gold.
    for (const auto& world : worlds) world->ResetUnlockedStatus();
    PlayerController::currentGold = 0;
    // The restart zeroes the clock, which the last win left at 1.0, and clears the win flag. It
    // leaves the run stopped, so StartLevel has to come after it.
    levelRestarted.RaiseEvent();
    controller.StartLevel(c.world);

    StepQuarters(4);

    ASSERT_TRUE(LevelController::LastLevelWon) << "won world index " << c.world;
    EXPECT_EQ(UnlockedFlags(), c.unlocked) << "won world index " << c.world;
    EXPECT_EQ(PlayerController::CurrentGold(), c.reward) << "won world index " << c.world;
    EXPECT_EQ(controller.GetBestTime(controller.CurrentLevelID()), kVictoryTime) << "won world index " << c.world;
  }
}

TEST_F(LevelControllerTest, ADeathKeepsTheLongestRunOfTheWorld) {
  struct Case {
    std::optional<float> storedBefore;
    float diedAt;
    float expected;
  };
  // An empty first field means no entry. The longer run stays: 12.5 against 40 keeps 40, 50
  // against 40 gives 50.
  const std::vector<Case> cases = {{std::nullopt, 12.5f, 12.5f}, {40.0f, 12.5f, 40.0f}, {40.0f, 50.0f, 50.0f}};
  LevelController& controller = AddLevelController();
  for (const Case& c : cases) {
    LevelController::bestTimes.clear();
    if (c.storedBefore) LevelController::bestTimes["World02"] = *c.storedBefore;
    controller.StartLevel(1);
    // The clock is set by hand and no frame follows before the death: with a victory time of 1.0,
    // the next frame would win the run.
    LevelController::LevelTimer = c.diedAt;

    playerDied.RaiseEvent();

    EXPECT_EQ(controller.GetBestTime("World02"), c.expected) << "died at " << c.diedAt;
    EXPECT_FALSE(LevelController::LevelRunning);
  }
  EXPECT_FALSE(LevelController::LastLevelWon);
  EXPECT_EQ(PlayerController::CurrentGold(), 0) << "a death pays nothing";
  EXPECT_EQ(UnlockedFlags(), (std::vector<bool>{true, false, false})) << "a death unlocks nothing";
}

TEST_F(LevelControllerTest, AWorldNeverPlayedHasNoBestTimeWhateverIsSelected) {
  LevelController& controller = AddLevelController();
  EXPECT_EQ(controller.GetBestTime("World01"), 0.0f) << "before anything was stored";

  LevelController::bestTimes["World01"] = 30.0f;
  // The lookup goes by the ID passed in. World02 stays at 0 even while it is the selected world,
  // and World01 keeps its 30 when another is.
  for (int selected = 0; selected < 3; ++selected) {
    controller.StartLevel(selected);
    EXPECT_EQ(controller.GetBestTime("World02"), 0.0f) << "selected " << selected;
    EXPECT_EQ(controller.GetBestTime("World01"), 30.0f) << "selected " << selected;
  }
}

TEST_F(LevelControllerTest, EveryEnemyDeathIsCounted) {
  AddLevelController();

  // The event carries no enemy here; the count needs just the raise, and no StartLevel has come
  // before it.
  for (int i = 0; i < 3; ++i) enemyDied.RaiseEvent(nullptr);

  EXPECT_EQ(LevelController::LevelEnemiesKilled, 3);
}

TEST_F(LevelControllerTest, ARestartClearsTheRunAndGivesBackTheAttractionRange) {
  PlayerController::AttractionRange.AddModifier(Modifier("Magnet", "Skill", ModifierType::Additive, 0.2f));
  LevelController& controller = AddLevelController();
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Level started")) << "the first run starts with the controller";
  controller.StartLevel(0);
  enemyDied.RaiseEvent(nullptr);
  StepQuarters(4);
  ASSERT_TRUE(LevelController::LastLevelWon);
  // Before the win the range is 0.3 + 0.2 = 0.5. The victory modifier takes off 0.3 and leaves the
  // Magnet's 0.2.
  ASSERT_FLOAT_EQ(PlayerController::AttractionRange, 0.2f);
  // Drops the first run's message, so the next one found must come from the restart.
  Debug::Clear();

  levelRestarted.RaiseEvent();

  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Level started"));
  EXPECT_EQ(LevelController::LevelTimer, 0.0f);
  EXPECT_EQ(LevelController::LevelEnemiesKilled, 0);
  EXPECT_FALSE(LevelController::LastLevelWon);
  EXPECT_FALSE(LevelController::LevelRunning) << "only StartLevel sets the run going";
  EXPECT_FLOAT_EQ(PlayerController::AttractionRange, 0.5f) << "the victory modifier goes, the others stay";
  EXPECT_EQ(PlayerController::AttractionRange.Modifiers().count("LevelVictoryModifier"), 0u);
}

TEST_F(LevelControllerTest, AWorldOpenAtStartUnlocksItselfWhenRead) {
  LevelSO& first = *worlds[0];
  LevelSO& second = *worlds[1];

  // This read must come before the start flag is cleared, since it is what stores the unlock.
  EXPECT_TRUE(first.Unlocked());
  EXPECT_FALSE(second.Unlocked());

  // The stored flag is now set, so it holds even without the editor's start flag.
  first.UnlockedAtStart = false;
  EXPECT_TRUE(first.Unlocked());
  second.SetUnlocked(true);
  EXPECT_TRUE(second.Unlocked());
  second.ResetUnlockedStatus();
  EXPECT_FALSE(second.Unlocked());
}

TEST_F(LevelControllerTest, LoadedDataUnlocksTheNamedWorldsInAnyOrder) {
  LevelController& controller = AddLevelController();
  // An old entry that the loaded map lacks, so merging instead of replacing would show.
  LevelController::bestTimes["World03"] = 99.0f;
  const std::map<std::string, float> loadedTimes = {{"World01", 42.0f}};
  const std::vector<std::pair<std::string, bool>> unlocks = {
      {"World03", true}, {"World77", true}, {"World02", false}, {"World01", true}};

  // 7 wraps to 1. The flags are matched by name, so World03 ahead of World01 in the list makes no
  // difference.
  LevelController::SetLoadedData(loadedTimes, unlocks, 7);

  EXPECT_EQ(UnlockedFlags(), (std::vector<bool>{true, false, true})) << "an unknown world changes nothing";
  EXPECT_EQ(LevelController::bestTimes, loadedTimes) << "the loaded times replace the old ones";
  EXPECT_EQ(controller.CurrentLevelIndex, 1) << "a stored index past the last world wraps round the three";
}

TEST_F(LevelControllerTest, AStoredWorldIndexOfAnySizeWrapsAndANegativeBestTimeReadsAsNone) {
  LevelController& controller = AddLevelController();
  // 2147483647 leaves 1 when divided by 3. The smallest int leaves -2, and adding 3 gives 1. It is
  // written as a difference because 2147483648 does not fit an int.
  const struct {
    int stored;
    int expected;
  } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 2}, {-4, 2}, {2147483647, 1}, {-2147483647 - 1, 1}};
  for (const auto& c : cases) {
    LevelController::SetLoadedData({{"World01", -5.0f}}, {}, c.stored);
    EXPECT_EQ(controller.CurrentLevelIndex, c.expected) << c.stored;
  }
  // at() throws on a missing key, so the -5 has been kept as an entry with time 0, not dropped.
  EXPECT_EQ(LevelController::bestTimes.at("World01"), 0.0f);
}

TEST_F(LevelControllerTest, AProgressResetForgetsBestTimesAndUnlocks) {
  LevelController& controller = AddLevelController();
  for (const auto& world : worlds) world->SetUnlocked(true);
  LevelController::bestTimes = {{"World01", 60.0f}, {"World02", 20.0f}};

  controller.OnDatabaseReset();

  EXPECT_TRUE(LevelController::bestTimes.empty());
  // After the reset the start flag decides again: World01 is open, the other two are locked.
  for (const auto& world : worlds) EXPECT_EQ(world->Unlocked(), world->UnlockedAtStart) << world->LevelID;
}

TEST_F(LevelControllerTest, ASecondControllerLeavesTheFirstInCharge) {
  LevelController& first = AddLevelController();
  LevelController& second = CreateObject("Duplicate").AddComponent<LevelController>();

  EXPECT_EQ(LevelController::Instance, &first);
  EXPECT_TRUE(second.IsDestroying());
  // The frame gives the removal time to finish; the second controller's teardown must not clear
  // Instance.
  engine.Step();
  EXPECT_EQ(LevelController::Instance, &first);
}

}  // namespace
}  // namespace hb
