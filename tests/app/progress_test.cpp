// Progress that outlives the process, driven through the game binary: a second start on the same data folder
// finds what the first one won, bought and equipped; a damaged save is set aside and the last good one comes
// back; a game killed at any moment leaves a save that loads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/save_database.hpp"
#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

using test::DumpsIn;
using test::ShortWorldContent;

std::vector<nlohmann::json> Dumps(const std::string& out) { return DumpsIn(out); }

class SavedProgress : public ::testing::Test {
 protected:
  test::GameRun Run(const std::string& script, const std::string& extra = "") {
    return test::RunGameBinary("--headless --seed 5 --content '" + content_.Path() + "' --data-dir '" +
                                   data_.Path().string() + "' " + extra + " --script -",
                               script);
  }
  nlohmann::json LastDump(const test::GameRun& run) {
    const std::vector<nlohmann::json> dumps = Dumps(run.out);
    EXPECT_FALSE(dumps.empty()) << run.err;
    return dumps.empty() ? nlohmann::json::object() : dumps.back();
  }
  // A first process that wins World01 with the first hero and quits.
  nlohmann::json WinFirstWorld() {
    const test::GameRun run = Run("frames 2\nclick UICharacterSelectScreen/Hero0\nseconds 5\ndump\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json won = LastDump(run);
    EXPECT_TRUE(won.value("lastLevelWon", false)) << won.dump();
    return won;
  }
  std::string SavePath() const { return data_ / "save.json"; }

  ShortWorldContent content_{3.0f};
  test::TempDir data_;
};

TEST_F(SavedProgress, ASecondStartFindsTheWorldWonTheHeroTheGoldAndTheBestTimeOfTheFirst) {
  const nlohmann::json won = WinFirstWorld();
  ASSERT_GT(won["gold"].get<int>(), 0);

  const nlohmann::json back = LastDump(Run("frames 3\ndump\n"));
  EXPECT_EQ(back["activeScreen"], "UIWorldSelectScreen");
  EXPECT_EQ(back["selectedCharacter"], "Knight");
  EXPECT_EQ(back["unlocked"]["World02"], true);
  EXPECT_EQ(back["gold"], won["gold"]);
  EXPECT_EQ(back["rank"], won["rank"]);
  EXPECT_EQ(back["rankProgress"], won["rankProgress"]);
  EXPECT_EQ(back["bestTimes"]["World01"], won["bestTimes"]["World01"]);
  EXPECT_GE(back["bestTimes"]["World01"].get<double>(), 3.0);
  EXPECT_EQ(back["save"]["outcome"], "loaded");
}

TEST_F(SavedProgress, AnItemEquippedThroughTheHeroMenuIsStillEquippedAtTheNextStartAndAddsItsBonus) {
  WinFirstWorld();
  // The starting items are 0 and 1; the given one is 2: a Rare great axe of level 3 gives 6 + 6 + 3 - 1 = 14.
  const test::GameRun equip = Run(
      "frames 3\nitem GreatAxe Rare 3\nclick UIWorldSelectScreen/HeroButton\nframes 1\n"
      "click UIHeroMenuScreen/WeaponItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item2\nframes 1\n"
      "click UIAllItemsScreen/EquipButton\nframes 1\ndump\nquit\n");
  ASSERT_EQ(equip.exitCode, 0) << equip.err;
  const nlohmann::json equipped = LastDump(equip);
  EXPECT_EQ(equipped["equipped"]["Weapon"], 2) << equipped["items"].dump();
  EXPECT_EQ(equipped["itemsScreen"]["category"], "Weapon");

  const nlohmann::json back = LastDump(Run("frames 3\ndump\n"));
  ASSERT_EQ(back["items"].size(), 3u);
  EXPECT_EQ(back["equipped"]["Weapon"], 2);
  EXPECT_EQ(back["items"][2]["template"], "GreatAxe");
  EXPECT_EQ(back["items"][2]["rarity"], "Rare");
  EXPECT_EQ(back["items"][2]["attack"], 14);
  // The hero's attack is his base of 5 with the item's bonus on top.
  EXPECT_EQ(back["stats"]["Attack"], 19.0);
}

TEST_F(SavedProgress, ATruncatedSaveIsMovedAsideAndTheBackupRestored) {
  WinFirstWorld();
  // A second process writes once more, so the backup holds the won world too.
  ASSERT_EQ(Run("frames 3\nitem LuckyCoin Good 1\nframes 1\nquit\n").exitCode, 0);
  const std::string text = test::ReadFile(SavePath());
  test::WriteFile(SavePath(), text.substr(0, text.size() / 2));

  const test::GameRun run = Run("frames 3\ndump\n", "--log");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json back = LastDump(run);
  EXPECT_EQ(back["save"]["outcome"], "restored backup");
  EXPECT_EQ(back["unlocked"]["World02"], true);
  EXPECT_TRUE(fs::exists(SavePath() + ".broken"));
  EXPECT_EQ(test::ReadFile(SavePath() + ".broken"), text.substr(0, text.size() / 2));
  EXPECT_NE(run.err.find(".broken"), std::string::npos) << run.err;
}

TEST_F(SavedProgress, ABrokenSaveWithoutAGoodBackupStartsFromTheFirstSaveAndSaysSo) {
  WinFirstWorld();
  test::WriteFile(SavePath(), "{\"Items\": ");
  test::WriteFile(SavePath() + ".bak", "not a save");
  const test::GameRun run = Run("frames 3\ndump\n", "--log");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json back = LastDump(run);
  EXPECT_EQ(back["save"]["outcome"], "started from Data");
  EXPECT_EQ(back["activeScreen"], "UICharacterSelectScreen");
  EXPECT_EQ(back["items"].size(), 2u);
  EXPECT_EQ(test::ReadFile(SavePath() + ".broken"), "{\"Items\": ");
  EXPECT_NE(run.err.find("starting from Data"), std::string::npos) << run.err;
}

TEST_F(SavedProgress, AResetOfTheProgressKeepsTheSettingsAndLoadsTheSceneAgain) {
  WinFirstWorld();
  // Settings and treasure times of the player, as the settings screen and the shop keep them.
  nlohmann::json saved = nlohmann::json::parse(test::ReadFile(SavePath()));
  saved["Settings"]["AudioController"]["MusicOn"] = false;
  saved["RealTimeDelays"]["ShopController"]["SmallTreasureAvailableAt"] = "12/25/2026 10:00:00";
  test::WriteFile(SavePath(), saved.dump(2));

  const test::GameRun run = Run("frames 3\nitem GreatAxe Legendary 2\nframes 1\nreset-progress\nframes 3\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json reset = LastDump(run);
  EXPECT_EQ(reset["activeScreen"], "UICharacterSelectScreen");
  EXPECT_EQ(reset["unlocked"]["World02"], false);
  EXPECT_EQ(reset["bestTimes"]["World01"], 0.0);
  EXPECT_EQ(reset["gold"], 0);
  // No items, and nothing of them left on the hero.
  EXPECT_TRUE(reset["items"].empty());
  EXPECT_EQ(reset["stats"]["Attack"], 5.0);
  const nlohmann::json after = nlohmann::json::parse(test::ReadFile(SavePath()));
  EXPECT_EQ(after["Settings"]["AudioController"]["MusicOn"], false);
  EXPECT_EQ(after["RealTimeDelays"]["ShopController"]["SmallTreasureAvailableAt"], "12/25/2026 10:00:00");
}

// A session that saves on every frame, killed at a random moment, fifty times: the file always loads, and it
// holds at least the progress the game had reported before the kill.
TEST(SaveUnderKill, AKilledGameAlwaysLeavesASaveThatLoadsWithTheReportedProgress) {
  std::string script = "frames 1\n";
  for (int i = 0; i < 400; ++i) script += "item IronAxe Normal 1\nframes 1\ndump\n";
  const auto play = [&script](const std::string& dataDir, const std::string& prefix) {
    return test::RunGameBinary("--headless --seed 1 --data-dir '" + dataDir + "' --script -", script, prefix);
  };
  // The kills fall within the first two seconds, or within the whole session where it is shorter: a fast build
  // finishes in little more than one, and a kill after the end would cut nothing short.
  constexpr double kLongestWindow = 2.0;
  const auto begin = std::chrono::steady_clock::now();
  {
    test::TempDir data;
    play(data.Path().string(), "timeout -s KILL " + std::to_string(kLongestWindow));
  }
  const double window =
      std::min(kLongestWindow, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  std::mt19937 random(20261225u);
  std::uniform_real_distribution<double> share(0.05, 0.9);
  int killedMidway = 0;
  for (int round = 0; round < 50; ++round) {
    test::TempDir data;
    const std::string delay = std::to_string(share(random) * window);
    const test::GameRun killed = play(data.Path().string(), "timeout -s KILL " + delay);
    const std::vector<nlohmann::json> dumps = Dumps(killed.out);
    // The last whole line is what the game had reported; a line cut by the kill is no report.
    std::size_t reported = 0;
    for (const nlohmann::json& dump : dumps) {
      if (!dump.is_discarded()) reported = dump["items"].size();
    }
    if (killed.exitCode != 0) ++killedMidway;
    // Loaded as the next start loads it: the file, or its backup when the kill fell between two renames.
    SaveDatabase save((data.Path() / "save.json").string());
    const SaveLoadResult loaded = save.Load();
    if (reported == 0 && loaded == SaveLoadResult::Missing) continue;  // killed before the first write
    ASSERT_TRUE(loaded == SaveLoadResult::Loaded || loaded == SaveLoadResult::RestoredBackup)
        << "round " << round << " after " << delay << " s";
    EXPECT_GE(save.TableEntries("Items").size(), reported) << "round " << round << " after " << delay << " s";
  }
  // Most rounds must really have been cut short, or the test proves nothing.
  EXPECT_GT(killedMidway, 25);
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// The hero menu and the item list, played by taps as a returning player plays them.
class HeroMenuScreens : public SavedProgress {
 protected:
  // The starting axe (0) and boots (1), then greaves (2) and a legendary hat (3).
  std::vector<nlohmann::json> Play(const std::string& taps) {
    WinFirstWorld();
    const test::GameRun run =
        Run("frames 3\nitem IronGreaves Normal 1\nitem WizardHat Legendary 2\nclick UIWorldSelectScreen/HeroButton\n"
            "frames 1\ndump\n" + taps + "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Dumps(run.out);
  }
};

TEST_F(HeroMenuScreens, ASlotListsOnlyItsItemsAndItsNewMarksGoWhenTheListIsLeft) {
  const std::vector<nlohmann::json> d = Play(
      "click UIHeroMenuScreen/FeetItemsButton\nframes 1\ndump\nclick UIAllItemsScreen/ItemHolderContent/Item2\n"
      "frames 1\ndump\nclick UIAllItemsScreen/BackButton\nframes 1\nclick UIAllItemsScreen/BackButton\nframes 1\n"
      "dump\nclick UIHeroMenuScreen/AllItemsButton\nframes 1\ndump\n");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0]["heroMenu"]["slots"]["Feet"]["newMark"], true);
  EXPECT_EQ(d[0]["heroMenu"]["slots"]["Head"]["newMark"], true);
  EXPECT_EQ(d[0]["heroMenu"]["attack"], "ATK 5");
  EXPECT_EQ(d[1]["itemsScreen"]["title"], "Boots");
  EXPECT_EQ(d[1]["itemsScreen"]["tiles"], (nlohmann::json{"Item1", "Item2"}));
  // Looking at an item clears its mark in memory only; leaving the list clears the slot's marks for good.
  EXPECT_EQ(d[2]["items"][2]["isNew"], false);
  EXPECT_EQ(d[2]["items"][1]["isNew"], true);
  EXPECT_EQ(d[3]["activeScreen"], "UIHeroMenuScreen");
  EXPECT_EQ(d[3]["heroMenu"]["slots"]["Feet"]["newMark"], false);
  EXPECT_EQ(d[3]["heroMenu"]["slots"]["Head"]["newMark"], true);
  EXPECT_EQ(d[4]["itemsScreen"]["title"], "All items");
  EXPECT_EQ(d[4]["itemsScreen"]["tiles"], (nlohmann::json{"Item0", "Item1", "Item2", "Item3"}));
}

TEST_F(HeroMenuScreens, EquippingFromAllItemsReturnsToTheItemsSlotAndTheHeroMenuShowsIt) {
  const std::vector<nlohmann::json> d = Play(
      "click UIHeroMenuScreen/AllItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item3\nframes 1\n"
      "dump\nclick UIAllItemsScreen/EquipButton\nframes 1\ndump\nclick UIAllItemsScreen/BackButton\nframes 1\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  const nlohmann::json& hat = d[1]["itemsScreen"]["details"];
  EXPECT_EQ(hat["upgradeShown"], false) << "a legendary item has no upgrade";
  EXPECT_EQ(hat["equipShown"], true);
  EXPECT_EQ(hat["defence"], "DEF -");
  EXPECT_EQ(hat["attack"], "ATK 10");  // 1 + 8 + 2 - 1
  EXPECT_EQ(d[2]["itemsScreen"]["title"], "Helmets");
  EXPECT_EQ(d[2]["itemsScreen"]["tiles"], (nlohmann::json{"Item3"}));
  EXPECT_EQ(d[2]["equipped"]["Head"], 3);
  EXPECT_EQ(d[3]["heroMenu"]["slots"]["Head"]["filled"], true);
  EXPECT_EQ(d[3]["heroMenu"]["attack"], "ATK 15");
}

TEST_F(HeroMenuScreens, ASaleIsConfirmedFirstPaysItsPriceAndTheListLosesTheItem) {
  const std::vector<nlohmann::json> d = Play(
      "click UIHeroMenuScreen/AllItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item1\nframes 1\n"
      "click UIAllItemsScreen/SellButton\nframes 1\ndump\nclick UIAllItemsScreen/CancelSellButton\nframes 1\ndump\n"
      "click UIAllItemsScreen/SellButton\nframes 1\nclick UIAllItemsScreen/ConfirmSellButton\nframes 1\ndump\n"
      "click UIAllItemsScreen/SoldConfirmButton\nframes 1\ndump\n");
  ASSERT_EQ(d.size(), 5u);
  const int gold = d[0]["gold"];
  EXPECT_EQ(d[1]["itemsScreen"]["details"]["sellPrice"], "5");
  EXPECT_EQ(d[2]["itemsScreen"]["view"], "details:main");
  EXPECT_EQ(d[3]["itemsScreen"]["view"], "sold");
  EXPECT_EQ(d[3]["gold"], gold + 5);
  EXPECT_EQ(d[3]["items"].size(), 3u);
  EXPECT_EQ(d[4]["itemsScreen"]["view"], "list");
  EXPECT_EQ(d[4]["itemsScreen"]["tiles"], (nlohmann::json{"Item0", "Item1", "Item2"}));
}

TEST_F(HeroMenuScreens, AnUpgradeIsPaidAndShownAndWithoutTheGoldNothingChanges) {
  const std::string upgrade =
      "click UIAllItemsScreen/UpgradeButton\nframes 1\ndump\nclick UIAllItemsScreen/ConfirmUpgradeButton\nframes 1\ndump\n";
  const std::vector<nlohmann::json> d = Play(
      "click UIHeroMenuScreen/AllItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item0\nframes 1\n" +
      upgrade + "click UIAllItemsScreen/UpgradedConfirmButton\nframes 1\n"
      "click UIAllItemsScreen/ItemHolderContent/Item0\nframes 1\n" + upgrade);
  ASSERT_EQ(d.size(), 5u);
  const int gold = d[0]["gold"];
  ASSERT_GE(gold, 50);
  ASSERT_LT(gold, 50 + 65) << "this run's purse pays the first upgrade only";
  EXPECT_EQ(d[1]["itemsScreen"]["details"]["upgradePrice"], "50");
  EXPECT_EQ(d[2]["itemsScreen"]["view"], "upgraded");
  EXPECT_EQ(d[2]["gold"], gold - 50);
  EXPECT_EQ(d[2]["items"][0]["rarity"], "Good");
  EXPECT_EQ(d[2]["items"][0]["attack"], 5);
  EXPECT_EQ(d[3]["itemsScreen"]["details"]["upgradePrice"], "65");
  // Too little gold: the coin shop opens instead, and the item stays as it was.
  EXPECT_EQ(d[4]["activeScreen"], "UIBuyCoinsScreen");
  EXPECT_EQ(d[4]["items"][0]["rarity"], "Good");
  EXPECT_EQ(d[4]["gold"], gold - 50);
}

// An equipped item's skill is given at every run's start as a picked one is: the dog comes with its whistle.
TEST_F(SavedProgress, AnEquippedItemsSkillReachesTheWeaponsAndTheSummonsAtTheRunsStart) {
  WinFirstWorld();
  const test::GameRun run = Run(
      "frames 3\nitem DogWhistle Normal 1\nitem HatchetBelt Normal 1\nclick UIWorldSelectScreen/HeroButton\nframes 1\n"
      "click UIHeroMenuScreen/AllItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item2\nframes 1\n"
      "click UIAllItemsScreen/EquipButton\nframes 1\nclick UIAllItemsScreen/BackButton\nframes 1\n"
      "click UIHeroMenuScreen/WeaponItemsButton\nframes 1\nclick UIAllItemsScreen/ItemHolderContent/Item3\nframes 1\n"
      "click UIAllItemsScreen/EquipButton\nframes 1\nworld World01\nseconds 3\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = LastDump(run);
  EXPECT_EQ(state["skills"]["ShibaInu"], 1);
  EXPECT_EQ(state["skills"]["FlyingHatchet"], 1);
  EXPECT_GE(state["weapons"]["dogs"].get<int>(), 1);
  EXPECT_EQ(state["stats"]["FlyingHatchets"], 1.0);
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// The shop through the binary, as a returning player uses it.
class ShopThroughTheGame : public SavedProgress {
 protected:
  static constexpr const char* kClock = "--clock 2026-12-25T10:00:00+00:00 --ad-seconds 0.2";
};

TEST_F(ShopThroughTheGame, ATreasureBoughtForGoldPutsItsItemsInTheInventory) {
  const int gold = WinFirstWorld()["gold"];
  ASSERT_GE(gold, 100);
  const test::GameRun run = Run(
      "frames 3\nclick UIWorldSelectScreen/ShopButton\nframes 1\ndump\nclick UIShopMenu/SmallTreasure/BuyButton\n"
      "frames 1\ndump\nseconds 4\ndump\nclick UIShopMenu/OpenChestTab/ContinueButton\nframes 1\ndump\nquit\n",
      kClock);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run.out);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["shop"]["offers"]["SmallTreasure"]["cost"], "100");
  // Paid for: the item is in the collection and the save before the reveal shows it.
  EXPECT_EQ(d[1]["gold"], gold - 100);
  EXPECT_EQ(d[1]["items"].size(), 3u);
  EXPECT_EQ(d[1]["shop"]["opening"]["shown"], 0);
  EXPECT_EQ(d[2]["shop"]["opening"]["shown"], 1);
  EXPECT_EQ(d[2]["shop"]["opening"]["continueShown"], true);
  EXPECT_NE(d[2]["shop"]["opening"]["itemName"], "");
  EXPECT_FALSE(d[3]["shop"].contains("opening")) << "the offers are back";
  EXPECT_EQ(LastDump(Run("frames 2\ndump\n"))["items"].size(), 3u);
}

TEST_F(ShopThroughTheGame, TheFreeSmallTreasureOpensAgainAfterAnHourOfTheWallClock) {
  WinFirstWorld();
  const test::GameRun run = Run(
      "seconds 1\nclick UIWorldSelectScreen/ShopButton\nframes 1\nclick UIShopMenu/SmallTreasure/AdButton\n"
      "seconds 1\ndump\nseconds 4\nclick UIShopMenu/OpenChestTab/ContinueButton\nframes 1\nclock +3590\nframes 1\n"
      "click UIShopMenu/PlayButton\nframes 1\nclick UIWorldSelectScreen/ShopButton\nframes 1\ndump\nclock +10\nframes 1\n"
      "click UIShopMenu/PlayButton\nframes 1\nclick UIWorldSelectScreen/ShopButton\nframes 1\ndump\nquit\n",
      kClock);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run.out);
  ASSERT_EQ(d.size(), 3u);
  // The wall clock runs on with the frames: an hour from the opening, less the second since.
  EXPECT_EQ(d[0]["shop"]["smallAvailableIn"], 3599);
  EXPECT_EQ(d[0]["items"].size(), 3u);
  // Moved on by all but the last seconds of the hour: still waiting, the countdown shown.
  EXPECT_GT(d[1]["shop"]["smallAvailableIn"].get<int>(), 0);
  EXPECT_NE(d[1]["shop"]["offers"]["SmallTreasure"]["countdown"], "");
  EXPECT_EQ(d[1]["shop"]["offers"]["SmallTreasure"]["freeShown"], false);
  EXPECT_LE(d[2]["shop"]["smallAvailableIn"].get<int>(), 0);
  EXPECT_EQ(d[2]["shop"]["offers"]["SmallTreasure"]["freeShown"], true);
  EXPECT_EQ(d[2]["analyticsEvents"].back(), "SmallTreasure_OpenFree");
}

TEST_F(ShopThroughTheGame, OfflineACoinPackShowsTheNoConnectionNoticeAndReachesNoStore) {
  WinFirstWorld();
  const nlohmann::json state = LastDump(Run(
      "seconds 1\nclick UIWorldSelectScreen/TopBar/AddCoinsButton\nframes 1\n"
      "click UIBuyCoinsScreen/com.hordebreak.coins.pile\nframes 2\ndump\n",
      "--offline"));
  EXPECT_EQ(state["activeScreen"], "UINoInternetConnection");
  EXPECT_EQ(state["shop"]["overlay"], false);
}

// The payment sheet's three ends: paid, cancelled, declined by the device. Only a payment brings gold, and what
// a process credited is what the next one finds.
TEST_F(ShopThroughTheGame, OnlyAPaidCoinPackBringsGoldACancelledOrDeclinedOneChangesNothing) {
  const int gold = WinFirstWorld()["gold"];
  struct Case {
    const char* options;
    const char* button;
    int gained;
  };
  for (const Case& c : {Case{"", "BuyButton", 600}, Case{"", "CancelButton", 0},
                        Case{"--store-fail-purchase", "BuyButton", 0}}) {
    SCOPED_TRACE(std::string(c.options) + " " + c.button);
    test::TempDir copy;
    fs::copy(data_.Path(), copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string run = "--headless --seed 5 --content '" + content_.Path() + "' --data-dir '" +
                            copy.Path().string() + "' " + c.options + " --script -";
    const test::GameRun buy = test::RunGameBinary(
        run, std::string("seconds 1\nclick UIWorldSelectScreen/TopBar/AddCoinsButton\nframes 1\n"
                         "click UIBuyCoinsScreen/com.hordebreak.coins.pile\nframes 1\ndump\nclick StoreOverlay/") +
                 c.button + "\nseconds 1\ndump\nquit\n");
    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    const std::vector<nlohmann::json> d = Dumps(buy.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["shop"]["overlay"], true) << "the payment sheet asks first";
    EXPECT_EQ(d[0]["gold"], gold);
    EXPECT_EQ(d[1]["shop"]["overlay"], false);
    EXPECT_EQ(d[1]["gold"], gold + c.gained);
    EXPECT_TRUE(d[1]["shop"]["pendingPurchases"].empty());
    EXPECT_EQ(d[1]["activeScreen"], "UIBuyCoinsScreen") << "the coin screen stays for another try";
    const std::vector<nlohmann::json> next = Dumps(test::RunGameBinary(run, "seconds 1\ndump\nquit\n").out);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["gold"], gold + c.gained);
  }
}

TEST_F(ShopThroughTheGame, TheCoinScreenOpenedFromARunHoldsTheRunUntilItCloses) {
  const test::GameRun run = Run(
      "frames 2\nclick UICharacterSelectScreen/Hero0\nseconds 1\nclick UILevelScreen/AddCoinsButton\nframes 2\ndump\n"
      "seconds 2\ndump\nclick UIBuyCoinsScreen/BackButton\nframes 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run.out);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["activeScreen"], "UIBuyCoinsScreen");
  EXPECT_EQ(d[0]["timeScale"], 0.0);
  EXPECT_EQ(d[1]["levelTimer"], d[0]["levelTimer"]) << "the run's clock stood still";
  EXPECT_EQ(d[2]["activeScreen"], "UILevelScreen");
  EXPECT_EQ(d[2]["timeScale"], 1.0);
}

TEST_F(SavedProgress, TheAnalyticsFileIsWrittenOnlyAfterTheTrackingQuestionWasAllowed) {
  const std::string path = data_ / "analytics.jsonl";
  const std::string win = "frames 2\nclick UICharacterSelectScreen/Hero0\nseconds 5\ndump\nquit\n";
  const nlohmann::json asked = LastDump(Run(win, "--platform iphone"));
  EXPECT_EQ(asked["analyticsEvents"], (nlohmann::json{"FINISHED_W_1"})) << "kept in memory all the same";
  EXPECT_FALSE(fs::exists(path)) << "nobody answered: nothing is written";
  fs::remove_all(data_.Path());
  fs::create_directories(data_.Path());
  LastDump(Run(win, "--platform iphone --tracking allow"));
  ASSERT_TRUE(fs::exists(path));
  const std::string lines = test::ReadFile(path);
  EXPECT_EQ(nlohmann::json::parse(lines.substr(0, lines.find('\n')))["event"], "FINISHED_W_1");

  // The answer is kept: later sessions add the shop's events and a lost run's, after the first session's.
  const test::GameRun shop = Run(
      "seconds 1\nclick UIWorldSelectScreen/ShopButton\nframes 1\nclick UIShopMenu/SmallTreasure/BuyButton\nframes 1\n",
      "--platform iphone");
  ASSERT_EQ(shop.exitCode, 0) << shop.err;
  test::TempDir bitey;
  fs::copy(content_.Path(), bitey.Path(), fs::copy_options::recursive);
  const auto edit = [&bitey](const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json json = nlohmann::json::parse(test::ReadFile(bitey / file));
    change(json);
    test::WriteFile(bitey / file, json.dump());
  };
  edit("records/levels.json", [](nlohmann::json& j) { j["LevelSO"][0]["LevelVictoryTime"] = 600; });
  edit("records/enemies.json", [](nlohmann::json& j) { j["EnemyTemplateSO"]["Slime"]["Attack"] = 1000; });
  edit("records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["AttackDelay"] = 100000; });
  std::string lose = "frames 2\nclick UIWorldSelectScreen/PlayButton\n";
  for (int i = 0; i < 40; ++i) lose += "seconds 1\nclick-if-shown UILevelContinueScreen/ExitButton\n";
  const nlohmann::json lost = LastDump(test::RunGameBinary("--headless --seed 5 --content '" + bitey.Path().string() +
                                                               "' --data-dir '" + data_.Path().string() +
                                                               "' --platform iphone --script -",
                                                           lose + "dump\nquit\n"));
  ASSERT_EQ(lost["activeScreen"], "UIRestartLevelScreen") << "the hero fell twice";
  std::vector<std::string> events;
  std::istringstream file(test::ReadFile(path));
  for (std::string line; std::getline(file, line);) events.push_back(nlohmann::json::parse(line)["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"FINISHED_W_1", "SmallTreasure_OpenCoins", "DEATH_W_1"}));
}

// Runs the game on a script and kills it with SIGKILL as soon as it has printed `lines` lines.
void RunAndKillAfterLines(const std::vector<std::string>& args, const std::string& script, int lines) {
  test::TempDir dir;
  const std::string in = dir / "script.txt";
  test::WriteFile(in, script);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(::open(in.c_str(), O_RDONLY), 0);
    ::dup2(out[1], 1);
    ::close(out[0]);
    if (::chdir(HB_SOURCE_DIR) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(HB_GAME_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(HB_GAME_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  int seen = 0;
  char c = 0;
  while (seen < lines && ::read(out[0], &c, 1) == 1) seen += c == '\n';
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
}

// Bought gold is never lost and never given twice, wherever the game is killed after the payment.
TEST_F(ShopThroughTheGame, ACoinPackKilledRightAfterThePaymentIsCreditedOnceAtTheNextStart) {
  const int gold = WinFirstWorld()["gold"];
  const std::string script = "seconds 1\nclick UIWorldSelectScreen/TopBar/AddCoinsButton\nframes 1\n"
                             "click UIBuyCoinsScreen/com.hordebreak.coins.pile\nframes 1\nclick StoreOverlay/BuyButton\n";
  std::string frames;
  for (int i = 0; i < 60; ++i) frames += "frames 1\ndump\n";
  // Killed one, two, three and five frames after the confirmation: before the store's answer, between its answer
  // and the credit, after the credit.
  for (const int after : {1, 2, 3, 5}) {
    test::TempDir copy;
    fs::copy(data_.Path(), copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    RunAndKillAfterLines({"--headless", "--seed", "5", "--content", content_.Path(), "--data-dir", copy.Path().string(),
                          "--script", "-"},
                         script + frames, after);
    const test::GameRun next = test::RunGameBinary(
        "--headless --content '" + content_.Path() + "' --data-dir '" + copy.Path().string() + "' --script -",
        "seconds 2\ndump\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<nlohmann::json> d = Dumps(next.out);
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back()["gold"], gold + 600) << "killed " << after << " frames after the payment";
    EXPECT_TRUE(d.back()["shop"]["pendingPurchases"].empty()) << after;
  }
}

}  // namespace
}  // namespace hb
