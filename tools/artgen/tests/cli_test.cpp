#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "test_support.hpp"

namespace hb::art {
namespace {

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted;
  quoted += '"';
  quoted += path.string();
  quoted += '"';
  return quoted;
}

// Runs the generator with the given arguments; returns its exit status and fills `errors` with stderr.
int RunGenerator(const std::string& arguments, const std::filesystem::path& errorFile, std::string& errors) {
  std::string command = Quoted(HB_ARTGEN_BINARY);
  command += ' ';
  command += arguments;
  command += " >/dev/null 2>";
  command += Quoted(errorFile);
  const int status = std::system(command.c_str());
  errors = testing::ReadFile(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Cli, WritesTheSameAtlasFilesOnEveryRun) {
  const testing::ScratchDir dir;
  std::string errors;
  ASSERT_EQ(RunGenerator(Quoted(dir.Path() / "a"), dir.Path() / "err.txt", errors), 0) << errors;
  ASSERT_EQ(RunGenerator(Quoted(dir.Path() / "b"), dir.Path() / "err.txt", errors), 0) << errors;
  const std::string png = testing::ReadFile(dir.Path() / "a" / "demo.png");
  const std::string json = testing::ReadFile(dir.Path() / "a" / "demo.atlas.json");
  EXPECT_GT(png.size(), 1000u);
  EXPECT_LT(png.size(), 1024u * 1024u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_NE(json.find("\"texture\": \"demo.png\""), std::string::npos);
  EXPECT_EQ(png, testing::ReadFile(dir.Path() / "b" / "demo.png"));
  EXPECT_EQ(json, testing::ReadFile(dir.Path() / "b" / "demo.atlas.json"));
}

TEST(Cli, FailsClearlyWhenItCannotWrite) {
  const testing::ScratchDir dir;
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
