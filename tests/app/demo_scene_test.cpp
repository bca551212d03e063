// The engine demo driven through the game binary, as a reviewer would drive it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/game_process.hpp"

namespace hb {
namespace {

// Runs the game binary on scripted input and judges it from outside, by its exit code, the JSON
// dumps it prints, its error text and a saved picture. Each test gives the run a temporary data
// folder of its own, so no saved state carries over. Where a run should succeed, its exit code is
// asserted before its output is used.
std::vector<nlohmann::json> Dumps(const std::string& out) { return test::DumpsIn(out); }

TEST(EngineDemo, WalkingIntoTheZoneIsReportedAndResetPutsTheHeroBack) {
  test::TempDir data;
  // The first dump is taken with the key still held; the key goes up before the click, so no
  // leftover walking shifts the hero from the exact start position the second dump must show.
  const std::string script =
      "frames 10\nkey w down\nframes 60\ndump\nkey w up\nclick Demo/ResetButton\nframes 1\ndump\n";
  const test::GameRun run =
      test::RunGameBinary("--headless --scene demo --log --data-dir '" + data.Path().string() + "' --script -", script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run.out);
  // Stops here on a wrong count, since both dumps are indexed below.
  ASSERT_EQ(dumps.size(), 2u);
  const auto& inZone = dumps[0]["demo"]["inZone"];
  EXPECT_NE(std::find(inZone.begin(), inZone.end(), "Hero"), inZone.end()) << inZone;
  EXPECT_GT(dumps[0]["demo"]["hero"][1].get<double>(), 1.0) << "the hero walked up";
  EXPECT_NE(run.err.find("Hero entered the zone"), std::string::npos) << run.err;
  EXPECT_EQ(dumps[1]["demo"]["resets"], 1);
  EXPECT_EQ(dumps[1]["demo"]["hero"], nlohmann::json::array({0.0, -2.0}));
}

TEST(EngineDemo, HeadlessScreenshotIsAPortraitPictureOfTheScene) {
  test::TempDir data;
  const std::string shot = data / "demo.png";
  const test::GameRun run = test::RunGameBinary(
      "--headless --scene demo --data-dir '" + data.Path().string() + "' --script -", "frames 30\nscreenshot " + shot + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1080);
  EXPECT_EQ(image->h, 1920);
  // The ground is drawn behind everything: the middle of the screen is green grass, not the clear colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  // Pitch is the byte length of a row, padding included, and a pixel takes 4 bytes: at 1080 by
  // 1920 this is row 640, column 270. Bytes 0, 1 and 2 are red, green and blue.
  const Uint8* centre = pixels + (rgba->h / 3) * rgba->pitch + (rgba->w / 4) * 4;
  EXPECT_GT(centre[1], centre[0]);
  EXPECT_GT(centre[1], centre[2]);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST(EngineDemo, WithoutADisplayTheWindowPointsToHeadless) {
  test::TempDir data;
  // Unsetting the variables makes a desktop machine behave like one with no display, and keeps a
  // preset SDL video driver from letting the window open anyway.
  const test::GameRun run = test::RunGameBinary(
      "--data-dir '" + data.Path().string() + "'", "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  // One newline means the hint is a single line, with no other log output around it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
}  // namespace hb
