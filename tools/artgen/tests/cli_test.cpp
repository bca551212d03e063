/*
 * Runs the built generator as a separate process and judges it from outside, by its exit status,
 * its error text and the files it leaves. One test runs it twice into sibling directories and
 * compares the results, then checks the size of the preview screens. The other provokes failures
 * and tells a failed write, status 1, from a bad command line, status 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "atlas/atlas.hpp"
#include "recipes/atlases.hpp"
#include "recipes/worlds.hpp"
#include "test_support.hpp"

namespace hb::art {
namespace {

// The shell splits a command at spaces, so a path containing one must be quoted to stay a single
// argument.
std::string Quoted(const std::filesystem::path& path) {
  std::string quoted;
  quoted += '"';
  quoted += path.string();
  quoted += '"';
  return quoted;
}

// Runs the generator with the given arguments; returns its exit status and fills `errors` with stderr.
int RunGenerator(const std::string& arguments, const std::filesystem::path& errorFile, std::string& errors) {
  // The arguments are pasted in as they are, so callers quote their own paths.
  std::string command = Quoted(HB_ARTGEN_BINARY);
  command += ' ';
  command += arguments;
  command += " >/dev/null 2>";
  command += Quoted(errorFile);
  const int status = std::system(command.c_str());
  errors = testing::ReadFile(errorFile);
  // std::system returns a wait status, not the exit code, so the code has to be extracted. The -1
  // for an abnormal end matches none of the statuses the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Cli, WritesTheSameAtlasFilesOnEveryRun) {
  const testing::ScratchDir dir;
  std::string errors;
  // Only this run asks for previews, so the comparison with the second run also shows that they
  // leave the atlas files unchanged.
  ASSERT_EQ(RunGenerator(Quoted(dir.Path() / "a") + " --preview " + Quoted(dir.Path() / "screen.png"), dir.Path() / "err.txt", errors), 0)
      << errors;
  ASSERT_EQ(RunGenerator(Quoted(dir.Path() / "b"), dir.Path() / "err.txt", errors), 0) << errors;
  std::uintmax_t total = 0;
  for (const AtlasRecipe& recipe : AllAtlases()) {
    const std::string png = testing::ReadFile(dir.Path() / "a" / (recipe.name + ".png"));
    const std::string json = testing::ReadFile(dir.Path() / "a" / (recipe.name + ".atlas.json"));
    EXPECT_GT(png.size(), 1000u) << recipe.name;
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG") << recipe.name;
    EXPECT_NE(json.find("\"texture\": \"" + recipe.name + ".png\""), std::string::npos) << recipe.name;
    EXPECT_EQ(png, testing::ReadFile(dir.Path() / "b" / (recipe.name + ".png"))) << recipe.name;
    EXPECT_EQ(json, testing::ReadFile(dir.Path() / "b" / (recipe.name + ".atlas.json"))) << recipe.name;
    total += png.size();
  }
  EXPECT_LT(testing::ReadFile(dir.Path() / "a" / "demo.png").size(), 1024u * 1024u);
  // All the art together stays a small download; the shop's chests, drawn large for the shop screen, take 7 MiB past 6.
  EXPECT_LT(total, 7u * 1024u * 1024u);

  // The mock screens: the demo one, one per world, the level-up screen, the interface's, the equipment's and the shop's.
  std::vector<std::string> screens{"screen.png", "screen_levelup.png", "screen_menu.png", "screen_items.png", "screen_shop.png"};
  // The other screens are named after the --preview path: screen.png gives
  // screen_ground_world01.png for world 1, in the same directory.
  for (int world = 1; world <= kWorldCount; ++world) screens.push_back("screen_" + WorldAtlasName(world) + ".png");
  for (const std::string& screen : screens) {
    int width = 0;
    int height = 0;
    // Only the size matters here, so the pixels returned are dropped.
    ReadPng(dir.Path() / screen, width, height);
    EXPECT_EQ(width, 1080) << screen;
    EXPECT_EQ(height, 1920) << screen;
  }
}

TEST(Cli, FailsClearlyWhenItCannotWrite) {
  const testing::ScratchDir dir;
  // A regular file stands where a parent directory is needed, so creating the output directory
  // fails whatever rights the user running the test has.
  std::ofstream(dir.Path() / "not_a_dir") << "x";
  std::string errors;
  EXPECT_EQ(RunGenerator(Quoted(dir.Path() / "not_a_dir" / "sprites"), dir.Path() / "err.txt", errors), 1);
  EXPECT_NE(errors.find("cannot create output directory"), std::string::npos) << errors;

  EXPECT_EQ(RunGenerator("", dir.Path() / "err.txt", errors), 2);
  EXPECT_NE(errors.find("usage: hb_artgen OUTPUT_DIR"), std::string::npos) << errors;
  EXPECT_EQ(RunGenerator("--bogus out", dir.Path() / "err.txt", errors), 2);
  EXPECT_NE(errors.find("unknown option '--bogus'"), std::string::npos) << errors;
}

}  // namespace
}  // namespace hb::art
