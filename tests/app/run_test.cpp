// Whole runs of World01 driven through the game binary, as the automation harness drives them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <functional>
#include <sstream>

#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Dumps(const test::GameRun& run) { return test::DumpsIn(run.out); }

// The script after a new player's first steps: the first frame shows the hero choice, the first hero starts
// World01.
const std::string kChooseTheFirstHero = "frames 1\nclick UICharacterSelectScreen/Hero0\n";

test::GameRun Play(const std::string& script, const std::string& extraArgs = "", int timeoutSeconds = 60) {
  test::TempDir user;
  return test::RunGameBinary("--headless --seed 3 --data-dir '" + user.Path().string() + "' " + extraArgs + " --script -",
                             kChooseTheFirstHero + script, "", timeoutSeconds);
}

// Plays on for `seconds`, taking the first offer whenever the level-up choice is up.
std::string PlayOn(int seconds) {
  std::string script;
  for (int i = 0; i < seconds; ++i) script += "seconds 1\nclick-if-shown UILevelUpScreen/SkillBox0\n";
  return script;
}

// The hero walking a wide circle, `laps` times, in eight straight stretches of `side` seconds each (the keys
// alone and in pairs), so it keeps ahead of the slow enemies. The level-up choice is looked for every quarter
// second, so the clock stands still only briefly at each of the many level-ups.
std::string WalkCircles(int laps, int side) {
  static const char* const kStretches[] = {"d", "d w", "w", "w a", "a", "a s", "s", "s d"};
  std::string script;
  for (int i = 0; i < laps; ++i) {
    for (const std::string stretch : kStretches) {
      const std::string first = stretch.substr(0, 1);
      const std::string second = stretch.size() > 1 ? stretch.substr(2, 1) : "";
      script += "key " + first + " down\n";
      if (!second.empty()) script += "key " + second + " down\n";
      for (int tick = 0; tick < side * 4; ++tick) {
        script += "seconds 0.25\nclick-if-shown UILevelUpScreen/SkillBox1\n";  // the blue offer: health and defence
      }
      script += "key " + first + " up\n";
      if (!second.empty()) script += "key " + second + " up\n";
    }
  }
  return script;
}

TEST(WholeRun, HalfAMinuteOfWorldOneHasTheClockRunningAndEnemiesAround) {
  const test::GameRun run = Play(PlayOn(30) + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  const nlohmann::json& state = dumps[0];
  EXPECT_TRUE(state["levelRunning"].get<bool>());
  EXPECT_EQ(state["levelId"], "World01");
  // Each level-up holds the clock until the next second's pick.
  EXPECT_GT(state["levelTimer"].get<double>(), 27.0);
  EXPECT_LE(state["levelTimer"].get<double>(), 30.0);
  EXPECT_GT(state["enemies"].get<int>(), 0);
  EXPECT_EQ(state["stats"]["MaxHP"], 20.0);
  EXPECT_EQ(state["unlocked"]["World01"], true);
  EXPECT_EQ(state["unlocked"]["World02"], false);
}

TEST(WholeRun, HoldingDForTwoSecondsWalksAboutTwoUnitsRight) {
  const test::GameRun run = Play("frames 1\nkey d down\nseconds 2\nkey d up\nframes 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = Dumps(run).at(0);
  EXPECT_NEAR(state["hero"]["x"].get<double>(), 2.0, 0.1);
  EXPECT_NEAR(state["hero"]["y"].get<double>(), 0.0, 0.1);
}

// Applies `edit` to one records file of the content copy in `dir`.
void EditRecords(const test::TempDir& dir, const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
  const std::string path = (dir.Path() / "data/records" / file).string();
  nlohmann::json json = nlohmann::json::parse(test::ReadFile(path));
  edit(json);
  test::WriteFile(path, json.dump());
}

// A copy of the shipped content with `edit` applied to one records file; the option that runs on it.
std::string EditedContent(const test::TempDir& dir, const std::string& file,
                          const std::function<void(nlohmann::json&)>& edit) {
  fs::copy(std::string(HB_SOURCE_DIR) + "/data", dir.Path() / "data", fs::copy_options::recursive);
  EditRecords(dir, file, edit);
  return "--content '" + (dir.Path() / "data").string() + "'";
}

TEST(WholeRun, StandingStillAmongABitingHordeCostsHealthThenTheRun) {
  // World01 opens with slimes that only hem the hero in; here they bite like the rest, and the hero's axe stays
  // in its belt.
  test::TempDir dir;
  const std::string content = EditedContent(dir, "enemies.json", [](nlohmann::json& j) {
    j["EnemyTemplateSO"]["Slime"]["Attack"] = 1;
  });
  EditRecords(dir, "weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["AttackDelay"] = 100000; });
  std::string script = "seconds 12\ndump\n";
  // The first fall brings the continue offer, which pauses the game; the player gives up on it.
  for (int i = 0; i < 60; ++i) script += "seconds 1\nclick-if-shown UILevelContinueScreen/ExitButton\n";
  const test::GameRun run = Play(script + "dump\n", content);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_LT(dumps[0]["hero"]["hp"].get<int>(), dumps[0]["hero"]["maxHp"].get<int>());
  EXPECT_FALSE(dumps[1]["levelRunning"].get<bool>()) << "the hero fell twice and the run ended";
  EXPECT_FALSE(dumps[1]["lastLevelWon"].get<bool>());
  EXPECT_EQ(dumps[1]["activeScreen"], "UIRestartLevelScreen");
  EXPECT_GT(dumps[1]["bestTimes"]["World01"].get<double>(), 0.0);
  EXPECT_EQ(dumps[1]["timeScale"], 0.0) << "the final death pauses the game";
}

TEST(WholeRun, SurvivingTheVictoryTimeWinsTheWorld) {
  test::TempDir dir;
  int reward = 0;
  const std::string content = EditedContent(dir, "levels.json", [&reward](nlohmann::json& j) {
    j["LevelSO"][0]["LevelVictoryTime"] = 10;
    reward = j["LevelSO"][0]["LevelCoinsReward"].get<int>();
  });

  const test::GameRun run = Play("frames 1\ndump\n" + PlayOn(12) + "dump\n" +
                                 // 3 s after the victory its screen comes; its button leads to the world map,
                                 // which shows the next world, open now, and starts it.
                                 "seconds 2\ndump\nclick UILevelVictoryScreen/ContinueButton\nframes 2\ndump\n"
                                 "click UIWorldSelectScreen/PlayButton\nframes 2\ndump\n",
                                 content);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 5u);
  const nlohmann::json& before = dumps[0];
  const nlohmann::json& after = dumps[1];
  EXPECT_FALSE(after["levelRunning"].get<bool>());
  EXPECT_TRUE(after["lastLevelWon"].get<bool>());
  EXPECT_EQ(after["gold"].get<int>(), before["gold"].get<int>() + reward);
  EXPECT_EQ(after["unlocked"]["World02"], true);
  EXPECT_NEAR(after["bestTimes"]["World01"].get<double>(), 10.0, 0.02);
  EXPECT_EQ(after["stats"]["AttractionRange"], 0.0) << "the victory modifier holds until the next run";
  EXPECT_EQ(dumps[2]["activeScreen"], "UILevelVictoryScreen");
  EXPECT_EQ(dumps[3]["visibleScreens"], nlohmann::json::array({"UIWorldSelectScreen"}));
  EXPECT_TRUE(dumps[4]["levelRunning"].get<bool>());
  EXPECT_EQ(dumps[4]["levelId"], "World02");
  EXPECT_EQ(dumps[4]["activeScreen"], "UILevelScreen");
  EXPECT_GT(dumps[4]["stats"]["AttractionRange"].get<double>(), 0.0);
}

// The first two waves (to 1:10) with the axe alone and the blue offers; how far a player gets beyond them is the
// balance table's question, asked over many seeds (a single run through the third wave on the axe alone ends
// either way by a few hit points).
TEST(WholeRun, CirclingThroughTheFirstTwoWavesTheAxeKillsAndTheStarsLevelTheHeroUp) {
  const test::GameRun run = Play(WalkCircles(3, 3) + "dump\n", "", 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = Dumps(run).at(0);
  EXPECT_GT(state["levelTimer"].get<double>(), 66.0) << "a level-up holds the clock until the next pick";
  EXPECT_TRUE(state["levelRunning"].get<bool>()) << "the first two waves of World01 are survivable with the axe alone";
  EXPECT_GT(state["kills"].get<int>(), 0);
  EXPECT_GE(state["hero"]["level"].get<int>(), 2);
}

TEST(WholeRun, TheHatchetSkillGivesItsFirstLevelAndHatchetsFlyWithinOneDelay) {
  std::string script = "frames 1\nskill FlyingHatchet\nframes 1\ndump\n";
  for (int i = 0; i < 20; ++i) script += "seconds 0.1\ndump\n";  // the hatchets' delay is 1.6 s
  const test::GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  EXPECT_EQ(dumps.at(0)["stats"]["FlyingHatchets"], 1.0);
  EXPECT_EQ(dumps.at(0)["skills"]["FlyingHatchet"], 1);
  const bool flew = std::any_of(dumps.begin() + 1, dumps.end(),
                                [](const nlohmann::json& d) { return d["weapons"]["hatchetsInFlight"].get<int>() > 0; });
  EXPECT_TRUE(flew);
}

TEST(WholeRun, ThreeDogSkillsGiveOneDogThatBitesHarder) {
  const test::GameRun run = Play("frames 1\nskill ShibaInu\nseconds 0.5\nskill ShibaInu\nseconds 0.5\n"
                                 "skill ShibaInu\nseconds 0.5\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = Dumps(run).at(0);
  EXPECT_EQ(state["skills"]["ShibaInu"], 3);
  EXPECT_EQ(state["weapons"]["dogs"], 1);
  EXPECT_NEAR(state["stats"]["ShibaInu"].get<double>(), 1.2, 1e-4);
}

// The mean brightness (0..255) of a horizontal band of a PNG, left and right of the middle.
double BandBrightness(const std::string& png, int y, int nearX, int farX) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  double sum = 0;
  int count = 0;
  const int row = rgba->h - 1 - y;  // screen positions count from the bottom
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
  for (int x = 0; x < rgba->w; ++x) {
    const int off = std::abs(x - rgba->w / 2);
    if (off < nearX || off > farX) continue;
    sum += (pixels[x * 4] + pixels[x * 4 + 1] + pixels[x * 4 + 2]) / 3.0;
    ++count;
  }
  SDL_FreeSurface(rgba);
  return count ? sum / count : -1;
}

TEST(WholeRun, TheGoodLightSkillShowsTheAuraAroundTheHero) {
  test::TempDir shots;
  const std::string with = (shots.Path() / "with.png").string();
  const std::string without = (shots.Path() / "without.png").string();
  const test::GameRun lit = Play("frames 1\nskill GoodLight\nframes 20\ndump\nscreenshot " + with + "\n");
  const test::GameRun plain = Play("frames 1\nframes 20\nscreenshot " + without + "\n");
  ASSERT_EQ(lit.exitCode, 0) << lit.err;
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_TRUE(Dumps(lit).at(0)["weapons"]["goodLightOn"].get<bool>());
  // The hero stands in the middle of the screen; the aura lights the ground beside it.
  const double litBand = BandBrightness(with, 1000, 120, 230);
  const double plainBand = BandBrightness(without, 1000, 120, 230);
  ASSERT_GE(plainBand, 0);
  EXPECT_GT(litBand, plainBand + 8) << "lit " << litBand << ", plain " << plainBand;
}

TEST(WholeRun, TheWorldCommandStartsARunOfTheNamedWorldWhetherItIsOpenOrNot) {
  // Straight from the hero choice of a first start, then again from the middle of that run.
  test::TempDir user;
  const test::GameRun run = test::RunGameBinary(
      "--headless --seed 3 --data-dir '" + user.Path().string() + "' --script -",
      "frames 1\nworld World02\nframes 2\ndump\nseconds 5\ndump\nworld World03\nframes 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(dumps[0]["levelRunning"].get<bool>());
  EXPECT_EQ(dumps[0]["levelId"], "World02");
  EXPECT_EQ(dumps[0]["visibleScreens"], nlohmann::json::array({"UILevelScreen"}));
  EXPECT_EQ(dumps[0]["timeScale"], 1.0);
  EXPECT_EQ(dumps[0]["unlocked"]["World02"], false) << "the command opens no world";
  EXPECT_GT(dumps[1]["levelTimer"].get<double>(), 4.9);
  EXPECT_GT(dumps[1]["enemies"].get<int>(), 0);
  EXPECT_EQ(dumps[2]["levelId"], "World03");
  EXPECT_LT(dumps[2]["levelTimer"].get<double>(), 0.1) << "a new run, from its start";
  EXPECT_EQ(dumps[2]["kills"], 0);
  EXPECT_EQ(dumps[2]["hero"]["level"], 1);
}

TEST(WholeRun, AnUnknownWorldStopsTheScriptNamingIt) {
  const test::GameRun run = Play("frames 1\nworld World99\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("script line 4: unknown world 'World99'"), std::string::npos) << run.err;
}

TEST(WholeRun, AnUnknownSkillStopsTheScriptNamingIt) {
  const test::GameRun run = Play("frames 1\nskill Telekinesis\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("script line 4: unknown skill 'Telekinesis'"), std::string::npos) << run.err;
}

// Whether a dump shows `screen` among the visible screens.
bool Shows(const nlohmann::json& state, const std::string& screen) {
  for (const auto& name : state["visibleScreens"]) {
    if (name == screen) return true;
  }
  return false;
}

// The index of the first dump from `from` on that satisfies `test`, or the number of dumps.
template <class Test>
std::size_t FirstFrom(const std::vector<nlohmann::json>& dumps, std::size_t from, Test test) {
  while (from < dumps.size() && !test(dumps[from])) ++from;
  return from;
}

TEST(WholeLoop, FirstStartHeroRunLevelUpFallContinueGameOverWorldMapAndTheNextRun) {
  // A new player standing their ground: every choice that comes up is taken as it comes.
  std::string script = "dump\n";
  for (int i = 0; i < 150; ++i) {
    script += "seconds 1\ndump\n"
              "click-if-shown UILevelUpScreen/SkillBox2\n"
              "click-if-shown UILevelContinueScreen/PurchaseButton\n"
              "click-if-shown UIRestartLevelScreen/RestartButton\n"
              "click-if-shown UIWorldSelectScreen/PlayButton\n";
  }
  // A new player starts with an empty purse; this one is given the gold to pay for the continue.
  test::TempDir dir;
  const std::string content = EditedContent(dir, "scene.json", [](nlohmann::json& j) { j["startingGoldAmount"] = 50; });
  test::TempDir user;
  const test::GameRun run = test::RunGameBinary(
      "--headless --seed 3 --data-dir '" + user.Path().string() + "' " + content + " --script -", "frames 1\ndump\n"
      "click UICharacterSelectScreen/Hero0\n" + script, "", 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_FALSE(dumps.empty());

  // First start: the hero choice, with the game held.
  EXPECT_EQ(dumps[0]["activeScreen"], "UICharacterSelectScreen");
  EXPECT_EQ(dumps[0]["timeScale"], 0.0);
  EXPECT_FALSE(dumps[0]["levelRunning"].get<bool>());
  // The run, with the level screen.
  const std::size_t running = FirstFrom(dumps, 1, [](const nlohmann::json& d) { return d["levelRunning"].get<bool>(); });
  ASSERT_LT(running, dumps.size());
  EXPECT_EQ(dumps[running]["activeScreen"], "UILevelScreen");
  // A level-up holds the game over the level screen and offers a skill of each colour.
  const std::size_t levelUp = FirstFrom(dumps, running, [](const nlohmann::json& d) { return Shows(d, "UILevelUpScreen"); });
  ASSERT_LT(levelUp, dumps.size());
  EXPECT_TRUE(Shows(dumps[levelUp], "UILevelScreen"));
  EXPECT_EQ(dumps[levelUp]["timeScale"], 0.0);
  EXPECT_FALSE(dumps[levelUp]["levelUpOffers"][2].is_null()) << "a green offer";
  // The pick: that green skill at level 1 and the game going again.
  const std::string picked = dumps[levelUp]["levelUpOffers"][2].get<std::string>();
  EXPECT_EQ(dumps[levelUp + 1]["skills"][picked], 1);
  EXPECT_EQ(dumps[levelUp + 1]["timeScale"], 1.0);
  // The first fall: the continue offer, paid with 5 gold, heals the hero and goes on.
  const std::size_t fall = FirstFrom(dumps, levelUp, [](const nlohmann::json& d) { return Shows(d, "UILevelContinueScreen"); });
  ASSERT_LT(fall + 1, dumps.size());
  EXPECT_EQ(dumps[fall]["timeScale"], 0.0);
  EXPECT_EQ(dumps[fall + 1]["gold"].get<int>(), dumps[fall]["gold"].get<int>() - 5);
  EXPECT_GT(dumps[fall + 1]["hero"]["hp"].get<int>(), 0);
  EXPECT_TRUE(dumps[fall + 1]["levelRunning"].get<bool>());
  EXPECT_TRUE(dumps[fall + 1]["weapons"]["shown"].get<bool>());
  // The second fall: the game-over screen with the run's figures.
  const std::size_t gameOver = FirstFrom(dumps, fall + 1, [](const nlohmann::json& d) { return Shows(d, "UIRestartLevelScreen"); });
  ASSERT_LT(gameOver + 1, dumps.size());
  EXPECT_FALSE(dumps[gameOver]["levelRunning"].get<bool>());
  EXPECT_GT(dumps[gameOver]["bestTimes"]["World01"].get<double>(), 0.0);
  // Its button leads to the world map, whose play button starts the next run of World01 from its start.
  const std::size_t nextRun = FirstFrom(dumps, gameOver, [](const nlohmann::json& d) { return d["levelRunning"].get<bool>(); });
  ASSERT_LT(nextRun, dumps.size());
  EXPECT_EQ(dumps[nextRun]["levelId"], "World01");
  EXPECT_LT(dumps[nextRun]["levelTimer"].get<double>(), 2.0);
  EXPECT_EQ(dumps[nextRun]["hero"]["level"], 1);
  EXPECT_EQ(dumps[nextRun]["timeScale"], 1.0);
  EXPECT_EQ(dumps[nextRun]["skills"][picked], 0) << "skills start again at every run";
}

// Plays until the first fall, taking every level-up's green offer, then `atTheOffer` once a second.
test::GameRun PlayToTheContinueOffer(const std::string& atTheOffer, const std::string& extraArgs = "") {
  std::string script;
  for (int i = 0; i < 110; ++i) {
    script += "seconds 1\nclick-if-shown UILevelUpScreen/SkillBox2\ndump\n" + atTheOffer;
  }
  return Play(script, extraArgs, 600);
}

TEST(WholeLoop, AWatchedAdContinuesTheRunAndCostsNoGold) {
  const test::GameRun run = PlayToTheContinueOffer("click-if-shown UILevelContinueScreen/AdButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  const std::size_t offer = FirstFrom(dumps, 0, [](const nlohmann::json& d) { return Shows(d, "UILevelContinueScreen"); });
  ASSERT_LT(offer, dumps.size());
  const std::size_t showing = FirstFrom(dumps, offer, [](const nlohmann::json& d) { return d["adShowing"].get<bool>(); });
  ASSERT_LT(showing, dumps.size()) << "the advertisement comes up";
  EXPECT_TRUE(Shows(dumps[showing], "UILevelContinueScreen")) << "the offer waits under it";
  const std::size_t after = FirstFrom(dumps, showing, [](const nlohmann::json& d) { return !d["adShowing"].get<bool>(); });
  ASSERT_LT(after, dumps.size());
  EXPECT_FALSE(Shows(dumps[after], "UILevelContinueScreen"));
  EXPECT_TRUE(dumps[after]["levelRunning"].get<bool>());
  EXPECT_EQ(dumps[after]["gold"], dumps[offer]["gold"]);
  EXPECT_GT(dumps[after]["hero"]["hp"].get<int>(), 0);
}

TEST(WholeLoop, APressOnTheAdvertisementNeverReachesTheOfferBeneathIt) {
  // At the offer: ask for the ad, then tap on the ad the middle of the screen and the places of the offer's gold
  // and give-up buttons beneath it.
  std::string taps;
  for (const char* at : {"540 960", "540 572", "540 390"}) {
    taps += std::string("pointer down ") + at + "\nframes 1\npointer up " + at + "\nframes 1\n";
  }
  const test::GameRun run = PlayToTheContinueOffer(
      "click-if-shown UILevelContinueScreen/AdButton\nframes 2\ndump\n" + taps + "dump\n", "--ad-seconds 600");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  const std::size_t showing = FirstFrom(dumps, 0, [](const nlohmann::json& d) { return d["adShowing"].get<bool>(); });
  ASSERT_LT(showing + 1, dumps.size()) << "the advertisement comes up";
  const nlohmann::json& before = dumps[showing];
  const nlohmann::json& after = dumps[showing + 1];
  EXPECT_TRUE(after["adShowing"].get<bool>());
  EXPECT_EQ(after["gold"], before["gold"]);
  EXPECT_EQ(after["visibleScreens"], before["visibleScreens"]);
  EXPECT_EQ(after["timeScale"], 0.0);
  EXPECT_EQ(after["levelTimer"], before["levelTimer"]);
}

TEST(WholeRun, TheWindowLosingTheFocusUnderTheLevelUpChoiceNeitherPausesAgainNorLetsTheRunGoOn) {
  // Standing until the first level-up; then the player turns to another window and back.
  std::string script;
  for (int i = 0; i < 120; ++i) script += "seconds 1\ndump\n";
  const test::GameRun probe = Play(script);
  ASSERT_EQ(probe.exitCode, 0) << probe.err;
  const auto probed = Dumps(probe);
  const std::size_t choice = FirstFrom(probed, 0, [](const nlohmann::json& d) { return Shows(d, "UILevelUpScreen"); });
  ASSERT_LT(choice, probed.size()) << "a level-up within two minutes";

  const std::string toTheChoice = "seconds " + std::to_string(choice + 1) + "\ndump\n";
  const test::GameRun run = Play(toTheChoice + "focus lost\nseconds 2\nfocus gained\nseconds 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_TRUE(Shows(dumps[0], "UILevelUpScreen"));
  EXPECT_EQ(dumps[1]["timeScale"], 0.0);
  EXPECT_EQ(dumps[1]["levelTimer"], dumps[0]["levelTimer"]);
  EXPECT_EQ(dumps[1]["kills"], dumps[0]["kills"]);
  EXPECT_EQ(dumps[1]["visibleScreens"], dumps[0]["visibleScreens"]);
  EXPECT_FALSE(dumps[1]["paused"].get<bool>()) << "the choice holds the game already";
}

TEST(WholeRun, TheWindowLosingTheFocusDuringARunPausesItUnderTheSettingsUntilPlay) {
  const test::GameRun run = Play(
      "seconds 3\nfocus lost\nseconds 1\ndump\nfocus gained\nseconds 2\ndump\n"
      "click UISettingsScreen/PlayButton\nseconds 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_TRUE(dumps[i]["paused"].get<bool>());
    EXPECT_EQ(dumps[i]["timeScale"], 0.0);
  }
  EXPECT_EQ(dumps[1]["levelTimer"], dumps[0]["levelTimer"]);
  EXPECT_FALSE(dumps[2]["paused"].get<bool>());
  EXPECT_GT(dumps[2]["levelTimer"].get<double>(), dumps[1]["levelTimer"].get<double>());
}

TEST(WholeRun, StandingStillNoStarFollowsTheHeroForMoreThanAFewSeconds) {
  // Enemies die against the hero all the time here; their stars must still reach the hero.
  std::string script;
  for (int i = 0; i < 180; ++i) {
    script += "seconds 1\ndump\nclick-if-shown UILevelUpScreen/SkillBox1\n"
              "click-if-shown UILevelContinueScreen/PurchaseButton\n";
  }
  // The gold for the continue, so the run lasts: a new player starts with an empty purse.
  test::TempDir dir;
  const std::string content = EditedContent(dir, "scene.json", [](nlohmann::json& j) { j["startingGoldAmount"] = 50; });
  const test::GameRun run = Play(script, content, 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  double longest = 0;
  double clock = 0;
  int followed = 0;
  for (const nlohmann::json& d : Dumps(run)) {
    longest = std::max(longest, d["oldestFollowing"].get<double>());
    followed += d["starsFollowing"].get<int>();
    clock = d["levelTimer"].get<double>();
  }
  EXPECT_GT(clock, 60.0) << "long enough to mean something";
  EXPECT_GT(followed, 0) << "stars did fly to the hero";
  EXPECT_LE(longest, 5.0);
}

TEST(WholeLoop, WithoutAConnectionTheAdOpensTheNoticeAndItsButtonGoesBackToTheOffer) {
  const test::GameRun run = PlayToTheContinueOffer(
      "click-if-shown UILevelContinueScreen/AdButton\ndump\nclick-if-shown UINoInternetConnection/Button\n", "--offline");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  const std::size_t notice = FirstFrom(dumps, 0, [](const nlohmann::json& d) { return Shows(d, "UINoInternetConnection"); });
  ASSERT_LT(notice + 1, dumps.size());
  EXPECT_TRUE(Shows(dumps[notice], "UILevelContinueScreen")) << "the offer stays under the notice";
  EXPECT_FALSE(Shows(dumps[notice + 1], "UINoInternetConnection"));
  EXPECT_TRUE(Shows(dumps[notice + 1], "UILevelContinueScreen"));
  EXPECT_FALSE(dumps[notice + 1]["levelRunning"].get<bool>() && dumps[notice + 1]["timeScale"] == 1.0)
      << "no ad, no continue";
}

TEST(WholeRun, TheSameSeedAndScriptGiveTheSameRun) {
  const std::string script = "key a down\nseconds 3\nkey a up\nkey w down\nseconds 3\nkey w up\nseconds 10\ndump\n";
  const test::GameRun first = Play(script);
  const test::GameRun second = Play(script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace hb
