#include "app/harness.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/clickable.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/time.hpp"
#include "support/game_process.hpp"

namespace hb {
namespace {

using app::Harness;
using app::HarnessHooks;

struct CountingButton : Clickable {
  int clicks = 0;
  void PerformClick() override { ++clicks; }
};

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result RunScript(Harness& harness, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int code = harness.Run(in, out, err);
  return {code, out.str(), err.str()};
}

TEST(AutomationHarness, FramesAdvanceTheFixedClockAndDumpShowsIt) {
  Engine engine;
  Harness harness(engine, {});
  const Result r = RunScript(harness, "# warm up\nframes 90   # a second and a half\nseconds 0.5\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["realTime"], 2.0);
  EXPECT_EQ(state["gameTime"], 2.0);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_TRUE(state["activeScreen"].is_null());
}

TEST(AutomationHarness, BadLinesStopTheRunNamingTheirLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\nfrobnicate\n", "script line 2: unknown command 'frobnicate'"},
      {"frames -3\n", "script line 1: frames needs a whole number >= 0, got '-3'"},
      {"frames ten\n", "script line 1: frames needs a whole number >= 0, got 'ten'"},
      {"\n\nkey hyperspace down\n", "script line 3: unknown key 'hyperspace'"},
      {"key w sideways\n", "script line 1: usage: key NAME down|up"},
      {"pointer down 5000 10\n", "script line 1: pointer position outside the 1080x1920 screen"},
      {"click Nowhere/Button\n", "script line 1: no object found at 'Nowhere/Button'"},
      {"screenshot shot.jpg\n", "script line 1: screenshot file must end in .png"},
  };
  for (const auto& c : cases) {
    Engine engine;
    Harness harness(engine, {});
    const Result r = RunScript(harness, c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
  }
}

TEST(AutomationHarness, QuitStopsBeforeTheRestOfTheScript) {
  Engine engine;
  Harness harness(engine, {});
  const Result r = RunScript(harness, "frames 3\nquit\nfrobnicate\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST(AutomationHarness, ClickPressesOnlyAVisibleInteractableButton) {
  Engine engine;
  GameObject& screen = CreateObject("Screen");
  GameObject& hidden = CreateObject("Play", &screen.transform());
  hidden.AddComponent<CountingButton>();
  hidden.SetActive(false);
  GameObject& locked = CreateObject("Locked", &screen.transform());
  locked.AddComponent<CountingButton>().interactable = false;
  CreateObject("Label", &screen.transform());
  Harness harness(engine, {});

  EXPECT_EQ(RunScript(harness, "click Screen/Play\n").err, "script line 1: 'Screen/Play' is not visible\n");
  EXPECT_EQ(RunScript(harness, "click Screen/Locked\n").err, "script line 1: 'Screen/Locked' is not interactable\n");
  EXPECT_EQ(RunScript(harness, "click Screen/Label\n").err, "script line 1: 'Screen/Label' is not a button\n");

  hidden.SetActive(true);
  const Result r = RunScript(harness, "click Screen/Play\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(hidden.GetComponent<CountingButton>()->clicks, 1);
}

TEST(AutomationHarness, KeysAndPointerReachTheNextFrame) {
  Engine engine;
  Harness harness(engine, {});
  ASSERT_EQ(RunScript(harness, "key d down\npointer down 540 960\nframes 1\n").code, 0);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 960}));
}

TEST(GameBinary, HeadlessScriptPrintsTheSameBytesEveryTime) {
  test::TempDir data;
  const std::string args = "--headless --seed 7 --data-dir '" + data.Path().string() + "' --script -";
  const std::string script = "key d down\nframes 60\nkey d up\nframes 60\ndump\n";
  const test::GameRun first = test::RunGameBinary(args, script);
  const test::GameRun second = test::RunGameBinary(args, script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(nlohmann::json::parse(first.out)["frame"], 120);
  EXPECT_EQ(first.out, second.out);
}

TEST(GameBinary, RejectsUnknownOptionsAndBadScriptsWithANonZeroExit) {
  test::TempDir data;
  const test::GameRun unknown = test::RunGameBinary("--frobnicate");
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.err.find("Usage: hordebreak"), std::string::npos) << unknown.err;

  const test::GameRun misspelt = test::RunGameBinary(
      "--headless --data-dir '" + data.Path().string() + "' --script -", "frames 2\nfarmes 3\n");
  EXPECT_NE(misspelt.exitCode, 0);
  EXPECT_NE(misspelt.err.find("script line 2"), std::string::npos) << misspelt.err;

  const test::GameRun missing = test::RunGameBinary("--headless --script /nonexistent/script.txt");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("cannot open script"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace hb
