// What a player sees of what happens, in the frames the game binary saves: the opening, the hero being hurt, low
// health, and the heads-up display under the screens shown over a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_process.hpp"
#include "support/screenshot.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using test::Screenshot;

constexpr int kMiddleX = 540;
constexpr int kFeetY = 960;           // the hero stands in the middle of the screen, on its feet
constexpr float kPixelsPerUnit = 1920.0f / 8.8f;  // the run camera shows 8.8 units of height

struct Played {
  test::GameRun game;
  std::vector<nlohmann::json> dumps;
};

// The game on a fresh save folder with the script on its standard input, and every dump it printed.
Played RunGame(const std::string& script, const std::string& extraArgs = "") {
  test::TempDir user;
  Played run;
  run.game = test::RunGameBinary(
      "--headless --seed 3 --data-dir '" + user.Path().string() + "' " + extraArgs + " --script -", script, "", 300);
  std::istringstream lines(run.game.out);
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(nlohmann::json::parse(line));
  return run;
}

const std::string kFirstHero = "frames 1\nclick UICharacterSelectScreen/Hero0\n";

// The number of the first dump from `from` on that passes `test`, or the number of dumps.
std::size_t First(const std::vector<nlohmann::json>& dumps, const std::function<bool(const nlohmann::json&)>& test,
                  std::size_t from = 0) {
  while (from < dumps.size() && !test(dumps[from])) ++from;
  return from;
}

// A copy of the game's data in which the slimes bite and the axe stays in its belt, so the hero stands in a
// biting crowd and its health goes down; the option that plays it.
std::string BitingCrowd(const test::TempDir& dir) {
  fs::copy(std::string(HB_SOURCE_DIR) + "/data", dir.Path() / "data", fs::copy_options::recursive);
  const auto edit = [&dir](const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    const std::string path = (dir.Path() / "data/records" / file).string();
    nlohmann::json json = nlohmann::json::parse(test::ReadFile(path));
    change(json);
    test::WriteFile(path, json.dump());
  };
  edit("enemies.json", [](nlohmann::json& j) { j["EnemyTemplateSO"]["Slime"]["Attack"] = 1; });
  edit("weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["AttackDelay"] = 100000; });
  return "--content '" + (dir.Path() / "data").string() + "'";
}

// The first hero standing in the biting crowd for `frames` frames, with a dump after each.
Played StandInTheCrowd(const std::string& content, int frames) {
  std::string script = kFirstHero;
  for (int i = 0; i < frames; ++i) script += "frames 1\ndump\n";
  return RunGame(script, content);
}

// The same run, saving the frames numbered `at` (as the dumps count them) into `dir`, as "<frame>.png".
void SaveFrames(const std::string& content, const std::vector<int>& at, const test::TempDir& dir) {
  std::string script = kFirstHero;
  int done = 1;
  for (const int frame : at) {
    script += "frames " + std::to_string(frame - done) + "\nscreenshot " + dir / (std::to_string(frame) + ".png") + "\n";
    done = frame;
  }
  const Played run = RunGame(script, content);
  ASSERT_EQ(run.game.exitCode, 0) << run.game.err;
}

// The frame before `frame` and `frame` itself of that run.
struct BeforeAndAfter {
  Screenshot before;
  Screenshot after;
};
BeforeAndAfter FramesAround(const std::string& content, int frame) {
  test::TempDir shots;
  SaveFrames(content, {frame - 1, frame}, shots);
  return {Screenshot(shots / (std::to_string(frame - 1) + ".png")), Screenshot(shots / (std::to_string(frame) + ".png"))};
}

bool HeroLossColoured(Pixel p) { return p.r > 200 && p.g < 120 && p.b < 110; }
bool BarRed(Pixel p) { return p.r > 170 && p.g < 110 && p.b < 110; }
bool Dark(Pixel p) { return p.r < 50 && p.g < 50 && p.b < 60; }

TEST(WhatThePlayerSees, AHitTurnsTheHeroRedAndItsLossRisesOverItsHeadInItsOwnColour) {
  test::TempDir dir;
  const std::string content = BitingCrowd(dir);
  const Played probe = StandInTheCrowd(content, 700);
  ASSERT_EQ(probe.game.exitCode, 0) << probe.game.err;
  const std::size_t hit = First(probe.dumps, [](const nlohmann::json& d) { return d["hero"]["hp"] < d["hero"]["maxHp"]; });
  ASSERT_LT(hit, probe.dumps.size()) << "the crowd bites within the time";
  const auto [before, after] = FramesAround(content, probe.dumps[hit]["frame"].get<int>());
  ASSERT_TRUE(before.ok() && after.ok());
  // The hero's body, from the feet to the top of the head.
  const auto bodyRedness = [](const Screenshot& s) {
    return s.Mean(kMiddleX - 70, kFeetY, kMiddleX + 70, kFeetY + 240, Screenshot::Redness);
  };
  EXPECT_GT(bodyRedness(after), bodyRedness(before) + 20.0) << "before " << bodyRedness(before);
  // The loss, over the head, in red: nothing of that colour there before.
  const int overHead = kFeetY + static_cast<int>(1.3f * kPixelsPerUnit);  // clear of the plume
  const auto lossPixels = [overHead](const Screenshot& s) {
    return s.Count(kMiddleX - 120, overHead, kMiddleX + 120, overHead + 130, HeroLossColoured);
  };
  EXPECT_LT(lossPixels(before), 20);
  EXPECT_GT(lossPixels(after), 150);
}

TEST(WhatThePlayerSees, TheHerosHealthBarHangsJustUnderTheFeetWithADarkRimOverTheCrowd) {
  test::TempDir dir;
  const std::string content = BitingCrowd(dir);
  test::TempDir shots;
  SaveFrames(content, {300}, shots);  // five seconds in, the crowd has closed in round the hero
  const Screenshot frame(shots / "300.png");
  ASSERT_TRUE(frame.ok());
  // Down the middle from the feet: the red of a full bar within 45 pixels, with dark rows above and below it.
  int top = -1, bottom = -1;
  for (int y = kFeetY; y > kFeetY - 80; --y) {
    if (!BarRed(frame.At(kMiddleX, y))) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0) << "no bar under the feet";
  EXPECT_GT(top, kFeetY - 45);
  EXPECT_TRUE(Dark(frame.At(kMiddleX, top + 4)) || Dark(frame.At(kMiddleX, top + 6)));
  EXPECT_TRUE(Dark(frame.At(kMiddleX, bottom - 4)) || Dark(frame.At(kMiddleX, bottom - 6)));
  // And nothing of it down where it used to float among the horde.
  EXPECT_EQ(frame.Count(kMiddleX - 60, kFeetY - 140, kMiddleX + 60, kFeetY - 100, BarRed), 0);
}

TEST(WhatThePlayerSees, UnderThirtyPercentOfItsHealthTheScreenEdgeGlowsRed) {
  test::TempDir dir;
  const std::string content = BitingCrowd(dir);
  const Played probe = StandInTheCrowd(content, 700);
  ASSERT_EQ(probe.game.exitCode, 0) << probe.game.err;
  const auto low = [](const nlohmann::json& d) {
    const int hp = d["hero"]["hp"].get<int>();
    return hp >= 0 && hp * 10 < d["hero"]["maxHp"].get<int>() * 3;
  };
  const std::size_t first = First(probe.dumps, low);
  ASSERT_LT(first, probe.dumps.size()) << "the hero gets that low within the time";
  for (std::size_t i = 0; i < probe.dumps.size(); ++i) {
    EXPECT_EQ(probe.dumps[i]["lowHealthEdge"].get<bool>(), low(probe.dumps[i])) << "frame " << probe.dumps[i]["frame"];
  }
  const auto [healthy, weak] = FramesAround(content, probe.dumps[first]["frame"].get<int>());
  ASSERT_TRUE(healthy.ok() && weak.ok());
  // The left and right edges, along the middle of the screen, and the middle itself.
  const auto edges = [](const Screenshot& s) {
    return (s.Mean(0, 500, 40, 1400, Screenshot::Redness) + s.Mean(1040, 500, 1080, 1400, Screenshot::Redness)) / 2.0;
  };
  EXPECT_GT(edges(weak), edges(healthy) + 50.0) << "healthy " << edges(healthy);
  EXPECT_NEAR(weak.Mean(300, 1300, 780, 1500, Screenshot::Redness),
              healthy.Mean(300, 1300, 780, 1500, Screenshot::Redness), 12.0)
      << "the middle of the screen stays as it was";
}

TEST(WhatThePlayerSees, TheHudGoesUnderTheLevelUpChoiceThePauseAndTheContinueOfferAndComesBackAfter) {
  // A level-up, with its pick, in the game as shipped.
  std::string script = kFirstHero;
  for (int i = 0; i < 40; ++i) script += "seconds 1\ndump\n";
  const Played probe = RunGame(script);
  ASSERT_EQ(probe.game.exitCode, 0) << probe.game.err;
  const auto choosing = [](const nlohmann::json& d) {
    for (const auto& screen : d["visibleScreens"]) {
      if (screen == "UILevelUpScreen") return true;
    }
    return false;
  };
  const std::size_t choice = First(probe.dumps, choosing);
  ASSERT_LT(choice, probe.dumps.size()) << "a level-up within the time";
  EXPECT_TRUE(probe.dumps[choice - 1]["hudShown"].get<bool>());
  EXPECT_FALSE(probe.dumps[choice]["hudShown"].get<bool>());

  test::TempDir shots;
  const Played run = RunGame(kFirstHero + "seconds " + std::to_string(choice + 1) + "\nscreenshot " + shots / "choice.png" +
                          "\ndump\nclick UILevelUpScreen/SkillBox0\nframes 1\nscreenshot " + shots / "after.png" +
                          "\ndump\n"
                          // The pause (the settings screen), and back.
                          "click UILevelScreen/PauseButton\nframes 1\ndump\nclick UISettingsScreen/PlayButton\nframes 1\ndump\n");
  ASSERT_EQ(run.game.exitCode, 0) << run.game.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_FALSE(run.dumps[0]["hudShown"].get<bool>());
  EXPECT_TRUE(run.dumps[1]["hudShown"].get<bool>());
  EXPECT_TRUE(run.dumps[2]["paused"].get<bool>());
  EXPECT_FALSE(run.dumps[2]["hudShown"].get<bool>());
  EXPECT_TRUE(run.dumps[3]["hudShown"].get<bool>());
  // The pause button's blue face, top left (blue, even dimmed, where the grass is green): gone under the choice, back
  // after the pick.
  const auto pauseBlue = [](const Screenshot& s) {
    return s.Count(60, 1670, 140, 1750, [](Pixel p) { return p.b > p.r + 40 && p.b > p.g + 20; });
  };
  const Screenshot underChoice(shots / "choice.png");
  const Screenshot afterPick(shots / "after.png");
  ASSERT_TRUE(underChoice.ok() && afterPick.ok());
  EXPECT_LT(pauseBlue(underChoice), 50);
  EXPECT_GT(pauseBlue(afterPick), 1500);

  // The continue offer after a fall in the biting crowd.
  test::TempDir dir;
  const Played fall = StandInTheCrowd(BitingCrowd(dir), 900);
  ASSERT_EQ(fall.game.exitCode, 0) << fall.game.err;
  const std::size_t offer = First(fall.dumps, [](const nlohmann::json& d) {
    for (const auto& screen : d["visibleScreens"]) {
      if (screen == "UILevelContinueScreen") return true;
    }
    return false;
  });
  ASSERT_LT(offer, fall.dumps.size()) << "the offer comes within the time";
  EXPECT_FALSE(fall.dumps[offer]["hudShown"].get<bool>());
}

TEST(WhatThePlayerSees, TheFirstFrameIsTheTitleWhichFadesOutByItselfTheSameOnEveryRun) {
  test::TempDir shots;
  const auto script = [&shots](const std::string& tag) {
    return "screenshot " + shots / (tag + "0.png") + "\nframes 1\ndump\nframes 90\nscreenshot " + shots / (tag + "91.png") +
           "\nframes 90\ndump\nscreenshot " + shots / (tag + "181.png") + "\n";
  };
  const Played first = RunGame(script("a"));
  const Played second = RunGame(script("b"));
  ASSERT_EQ(first.game.exitCode, 0) << first.game.err;
  ASSERT_EQ(first.dumps.size(), 2u);
  EXPECT_TRUE(first.dumps[0]["title"].get<bool>());
  EXPECT_EQ(first.dumps[0]["activeScreen"], "UICharacterSelectScreen") << "the hero choice is there, under it";
  EXPECT_FALSE(first.dumps[1]["title"].get<bool>()) << "gone after three seconds";

  const Screenshot opening(shots / "a0.png");
  const Screenshot later(shots / "a181.png");
  ASSERT_TRUE(opening.ok() && later.ok());
  // Not the empty field: the title's deep blue backdrop in the corners, the name's red banner across the lower middle.
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{1070, 1900}}) {
    const Pixel p = opening.At(x, y);
    EXPECT_TRUE(p.b > p.g && p.b > p.r && p.r < 60) << x << ", " << y;
  }
  const auto bannerRed = [](const Screenshot& s) {
    return s.Count(100, 600, 980, 700, [](Pixel p) { return p.r > 180 && p.g < 100 && p.b < 110; });
  };
  EXPECT_GT(bannerRed(opening), 20000);
  EXPECT_LT(bannerRed(later), 2000) << "the hero choice alone";

  // Frame for frame the same on every run, mid-fade included.
  EXPECT_EQ(first.game.out, second.game.out);
  for (const char* frame : {"0", "91", "181"}) {
    EXPECT_EQ(test::ReadFile(shots / (std::string("a") + frame + ".png")),
              test::ReadFile(shots / (std::string("b") + frame + ".png")))
        << "frame " << frame;
  }
}

TEST(WhatThePlayerSees, APressOnTheTitleSkipsItAndGoesNoFurther) {
  // The press lands where the first hero's button lies under the title.
  const Played run = RunGame("frames 1\npointer down 540 1440\nframes 1\npointer up 540 1440\nframes 1\ndump\n");
  ASSERT_EQ(run.game.exitCode, 0) << run.game.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_FALSE(run.dumps[0]["title"].get<bool>());
  EXPECT_EQ(run.dumps[0]["activeScreen"], "UICharacterSelectScreen") << "no hero was chosen by it";
}

}  // namespace
}  // namespace hb
