// A gamepad, driven headless through the harness's pad commands (queued as the window queues a controller's
// events): the stick and the d-pad steer the hero, the d-pad walks the focus of the level-up choice and A takes
// the focused offer, Start pauses, and a pad taken away mid-run leaves nothing held.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_process.hpp"

namespace hb {
namespace {

// The dumps of a new player's run: the first hero chosen, then `script`.
std::vector<nlohmann::json> RunAfterHeroChoice(const std::string& script) {
  const test::GameRun run =
      test::RunGameBinary("--headless --script -", "frames 1\nclick UICharacterSelectScreen/Hero0\nframes 1\n" + script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return test::DumpsIn(run.out);
}

double HeroX(const nlohmann::json& dump) { return dump["hero"]["x"].get<double>(); }
double HeroY(const nlohmann::json& dump) { return dump["hero"]["y"].get<double>(); }

// Walking for 16 s reaches the first level-up choice.
constexpr const char* kToTheLevelUp = "key d down\nseconds 2\nkey d up\nseconds 14\n";

TEST(Gamepad, TheStickAndTheDpadSteerTheHero) {
  const struct {
    const char* name;
    const char* input;
    int dx, dy;  // the sign each coordinate moves by
  } cases[] = {
      {"stick right", "pad stick 1 0", 1, 0},
      {"stick down", "pad stick 0 -0.8", 0, -1},
      {"stick up and left", "pad stick -0.6 0.6", -1, 1},
      {"stick inside its dead zone", "pad stick 0.2 -0.1", 0, 0},
      {"d-pad left", "pad down left", -1, 0},
      {"d-pad up and right", "pad down up\npad down right", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dumps = RunAfterHeroChoice(std::string("pad added\ndump\n") + c.input + "\nseconds 1\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const double dx = HeroX(dumps[1]) - HeroX(dumps[0]);
    const double dy = HeroY(dumps[1]) - HeroY(dumps[0]);
    const auto sign = [](double d) { return d > 0.05 ? 1 : d < -0.05 ? -1 : 0; };
    EXPECT_EQ(sign(dx), c.dx) << dx;
    EXPECT_EQ(sign(dy), c.dy) << dy;
  }
}

TEST(Gamepad, TheDpadWalksTheLevelUpFocusAndATakesTheFocusedOffer) {
  auto dumps = RunAfterHeroChoice(std::string(kToTheLevelUp) + "dump\npad added\nframes 1\n" +
                                        "dump\n"
                                        "pad press down\nframes 1\ndump\n"
                                        "pad press down\nframes 1\npad press down\nframes 1\ndump\n"
                                        "pad press up\nframes 1\npad stick 0 0.9\nframes 1\npad stick 0 0\nframes 1\n"
                                        "pad press left\nframes 1\ndump\n"
                                        "pad press right\nframes 1\ndump\n"
                                        "pad press a\nframes 1\ndump\n");
  ASSERT_EQ(dumps.size(), 7u);
  // Without a pad there is no focus (and no outline on the screen).
  ASSERT_EQ(dumps[0]["activeScreen"], "UILevelUpScreen") << dumps[0].dump();
  EXPECT_TRUE(dumps[0]["focus"].is_null());
  dumps.erase(dumps.begin());
  EXPECT_EQ(dumps[0]["focus"], "UILevelUpScreen/SkillBox0");
  EXPECT_EQ(dumps[1]["focus"], "UILevelUpScreen/SkillBox1");
  EXPECT_EQ(dumps[2]["focus"], "UILevelUpScreen/SkillBox2");  // the last box keeps the focus
  EXPECT_EQ(dumps[3]["focus"], "UILevelUpScreen/SkillBox0");  // up, a flick of the stick, left
  EXPECT_EQ(dumps[4]["focus"], "UILevelUpScreen/SkillBox1");
  // The d-pad on the choice moved no hero.
  EXPECT_EQ(dumps[4]["hero"], dumps[0]["hero"]);
  const std::string taken = dumps[4]["levelUpOffers"][1];
  EXPECT_EQ(dumps[5]["skills"][taken], dumps[4]["skills"][taken].get<int>() + 1);
  EXPECT_NE(dumps[5]["activeScreen"], "UILevelUpScreen");
  EXPECT_TRUE(dumps[5]["focus"].is_null());
  // The pick sounded as a click on it does.
  EXPECT_NE(dumps[5]["audio"].dump().find("SkillUnlock01"), std::string::npos) << dumps[5]["audio"].dump();
}

TEST(Gamepad, StartPausesTheRunAndStartAgainGoesOn) {
  const auto dumps = RunAfterHeroChoice("pad added\nseconds 1\npad press start\nframes 1\ndump\n"
                                        "pad press start\nframes 1\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["paused"].get<bool>());
  EXPECT_EQ(dumps[0]["activeScreen"], "UISettingsScreen");
  EXPECT_FALSE(dumps[1]["paused"].get<bool>());
  EXPECT_EQ(dumps[1]["activeScreen"], "UILevelScreen");
}

TEST(Gamepad, APadTakenAwayMidRunLeavesNoDirectionHeld) {
  const auto dumps = RunAfterHeroChoice("pad added\npad down right\npad stick 0 1\nseconds 1\n"
                                        "pad removed\nframes 1\ndump\nseconds 1\ndump\n"
                                        "pad added\nseconds 1\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_GT(HeroY(dumps[0]), 0.5);  // it walked while the pad was there
  EXPECT_EQ(dumps[1]["hero"]["x"], dumps[0]["hero"]["x"]);
  EXPECT_EQ(dumps[1]["hero"]["y"], dumps[0]["hero"]["y"]);
  EXPECT_EQ(dumps[2]["hero"]["x"], dumps[0]["hero"]["x"]);  // plugged in again, nothing held
  EXPECT_EQ(dumps[2]["hero"]["y"], dumps[0]["hero"]["y"]);
}

TEST(Gamepad, BadPadLinesStopTheScript) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"pad stick 2 0", "pad stick needs numbers from -1 to 1"},
      {"pad stick nan 0", "pad stick needs numbers from -1 to 1"},
      {"pad press x", "unknown pad button 'x'"},
      {"pad", "usage: pad"},
      {"pad added now", "usage: pad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const test::GameRun run = test::RunGameBinary("--headless --script -", std::string(c.line) + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(std::string("script line 1: ") + c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace hb
