// The menus' drifting backdrop as the player sees it: screenshots of the game, two frames apart, while the
// game is held on the hero choice and on the world map.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

// A screenshot's pixels; positions count from the bottom-left, as every screen position does.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
};

Shot Load(const std::string& png) {
  Shot shot;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return shot;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  shot.width = rgba->w;
  shot.height = rgba->h;
  for (int row = 0; row < rgba->h; ++row) {
    const auto* line = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
    shot.rgba.insert(shot.rgba.end(), line, line + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return shot;
}

struct Area {
  int left, bottom, width, height;
};

// The share of the area's pixels that differ between the two shots.
double ChangedShare(const Shot& a, const Shot& b, Area area) {
  int changed = 0;
  for (int y = area.bottom; y < area.bottom + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++changed;
    }
  }
  return static_cast<double>(changed) / (area.width * area.height);
}

// The share of the area's pixels in the pattern's violet (more blue than red, more red than green): where the
// repeats of the tile failed to meet, the run behind the menu or the cleared screen would show through.
double VioletShare(const Shot& shot, Area area) {
  int violet = 0;
  for (int y = area.bottom; y < area.bottom + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x) {
      const uint8_t* p = shot.At(x, y);
      if (p[2] > p[0] && p[0] >= p[1]) ++violet;
    }
  }
  return static_cast<double>(violet) / (area.width * area.height);
}

std::vector<nlohmann::json> Dumps(const std::string& out) { return test::DumpsIn(out); }

// Half a second apart: a dump and a screenshot, then the same again.
std::string TwoFrames(const std::string& first, const std::string& second) {
  return "dump\nscreenshot " + first + "\nframes 30\ndump\nscreenshot " + second + "\n";
}

TEST(MenuBackdrop, DriftsBetweenFramesWhileTheGameIsHeldOnTheHeroChoiceAndTheWorldMap) {
  test::TempDir dir;
  const std::string heroesA = dir / "heroes_a.png", heroesB = dir / "heroes_b.png";
  const std::string mapA = dir / "map_a.png", mapB = dir / "map_b.png";
  // A new player's hero choice, once the opening's title has gone; a run lost without a continue ends on the world
  // map.
  std::string script = "seconds 2\n" + TwoFrames(heroesA, heroesB) + "click UICharacterSelectScreen/Hero0\n";
  for (int i = 0; i < 200; ++i) {
    script += "seconds 1\nclick-if-shown UILevelUpScreen/SkillBox2\nclick-if-shown UILevelContinueScreen/ExitButton\n"
              "click-if-shown UIRestartLevelScreen/RestartButton\n";
  }
  script += TwoFrames(mapA, mapB);
  const test::GameRun run = test::RunGameBinary(
      "--headless --seed 3 --data-dir '" + (dir / "user") + "' --script -", script, "", 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> dumps = Dumps(run.out);
  ASSERT_EQ(dumps.size(), 4u);

  struct Screen {
    const char* name;
    const nlohmann::json& before;
    const nlohmann::json& after;
    std::string first, second;
    Area background;  // nothing but the backdrop there
    Area still;       // a part of the screen's own art
  };
  const Screen screens[] = {
      // Below the last hero's tile; inside the first tile's panel, clear of its picture and name.
      {"UICharacterSelectScreen", dumps[0], dumps[1], heroesA, heroesB, {0, 120, 1080, 300}, {900, 1300, 60, 40}},
      // Between the world's picture and the hero; on the play button's face, beside its caption.
      {"UIWorldSelectScreen", dumps[2], dumps[3], mapA, mapB, {0, 660, 1080, 140}, {340, 200, 40, 40}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.before["activeScreen"], s.name);
    EXPECT_EQ(s.before["timeScale"], 0.0);
    EXPECT_EQ(s.after["timeScale"], 0.0);
    EXPECT_EQ(s.after["gameTime"], s.before["gameTime"]) << "the game is held";
    EXPECT_GT(s.after["realTime"].get<double>(), s.before["realTime"].get<double>());
    const Shot a = Load(s.first), b = Load(s.second);
    ASSERT_EQ(a.width, 1080);
    ASSERT_EQ(b.width, 1080);
    EXPECT_GT(ChangedShare(a, b, s.background), 0.25) << "the backdrop moves";
    EXPECT_EQ(VioletShare(a, s.background), 1.0) << "no gap between the repeats";
    EXPECT_EQ(VioletShare(b, s.background), 1.0) << "no gap between the repeats";
    EXPECT_EQ(ChangedShare(a, b, s.still), 0.0) << "what lies on it stays put";
  }
}

}  // namespace
}  // namespace hb
