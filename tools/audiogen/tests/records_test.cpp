/*
 * Checks that the sound catalog, the committed sounds.json and the files in data/audio agree, and
 * that the built command-line tool behaves as promised. The Records tests compare the catalog with
 * the files through relative paths, so they must run from the folder that holds data. The Cli
 * tests start the real program through the shell, each in a scratch folder, and judge it by its
 * exit status, its stderr and the files it leaves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "synth/catalog.hpp"

namespace hb::audio {
namespace {

// A file that cannot be opened reads as an empty string, so callers test for emptiness to notice a
// missing one. Binary mode keeps the comparison exact to the byte.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Runs the tool; returns its exit status and fills `errors` with what it printed on stderr.
int RunTool(const std::string& arguments, const std::filesystem::path& scratch, std::string& errors) {
  const std::filesystem::path errorFile = scratch / "stderr.txt";
  // The scratch folder must exist, or the shell cannot open the error file. Each run overwrites
  // that file, so the errors are from this run alone.
  const int status = std::system((Quoted(HB_AUDIOGEN_BINARY) + " " + arguments + " >/dev/null 2>" + Quoted(errorFile)).c_str());
  errors = ReadFile(errorFile);
  // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
  // and WEXITSTATUS turns it back into 2. No test expects -1, so an abnormal end fails.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks at one level only and throws when the folder is missing. The set makes the unspecified
// order of the directory listing irrelevant.
std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST(Records, SoundsJsonIsWhatTheToolWritesAndNamesEveryShippedFile) {
  const std::string text = ReadFile("data/records/sounds.json");
  ASSERT_FALSE(text.empty()) << "data/records/sounds.json is missing";
  EXPECT_EQ(text, RecordsJson()) << "regenerate data/records/sounds.json with hb_audiogen --records";

  std::set<std::string> files;
  std::set<std::string> names;
  const nlohmann::json records = nlohmann::json::parse(text);
  for (const nlohmann::json& record : records.at("sounds")) {
    names.insert(record.at("name").get<std::string>());
    files.insert(record.at("file").get<std::string>());
    const double volume = record.at("volume").get<double>();
    EXPECT_GT(volume, 0.0);
    EXPECT_LE(volume, 1.0);
  }
  std::set<std::string> made;
  for (const SoundRecipe& recipe : AllSounds()) made.insert(recipe.record.name);
  EXPECT_EQ(names, made);
  std::set<std::string> shipped;
  // Records name files relative to data, so data/audio/X.ogg is compared as audio/X.ogg. Equal
  // sets mean that neither a record without a file nor a file without a record passes.
  for (const std::string& file : FilesIn("data/audio")) shipped.insert("audio/" + file);
  EXPECT_EQ(files, shipped);
}

TEST(Records, EachSoundIsInTheListThatPlaysIt) {
  const std::map<std::string, std::pair<std::string, bool>> expected{
      {"Music01", {"music", true}},           {"Music02", {"music", true}},
      {"MusicMenu01", {"music", true}},       {"MusicLevelUp01", {"music", false}},
      {"PlayerWalk01", {"playerSfx", true}},  {"PlayerDamaged01", {"playerSfx", false}},
      {"PlayerDamaged04", {"playerSfx", false}}, {"PlayerDeath01", {"playerSfx", false}},
      {"PickupStar01", {"pickupSfx", false}}, {"PickupBomb01", {"pickupSfx", false}},
      {"EnemyDamaged01", {"damageSfx", false}}, {"EnemyDamaged04", {"damageSfx", false}},
      {"AxeFling03", {"independentSfx", false}}, {"LevelVictory", {"independentSfx", false}},
      {"ChestOpen01", {"independentSfx", false}}, {"ButtonClick01", {"independentSfx", false}}};
  for (const auto& [name, where] : expected) {
    const SoundRecipe* recipe = FindSound(name);
    // An ASSERT, because the pointer is dereferenced next; it ends the test at the first unknown
    // name.
    ASSERT_NE(recipe, nullptr) << name;
    EXPECT_EQ(recipe->record.list, where.first) << name;
    EXPECT_EQ(recipe->record.loop, where.second) << name;
  }
  const std::set<std::string> lists{"music", "playerSfx", "pickupSfx", "damageSfx", "independentSfx"};
  for (const SoundRecipe& recipe : AllSounds()) {
    EXPECT_EQ(lists.count(recipe.record.list), 1u) << recipe.record.name;
    // This loop also covers sounds absent from the table above. LevelVictory is written as a score
    // but listed under independentSfx, so its music flag must be false.
    EXPECT_EQ(recipe.music, recipe.record.list == "music") << recipe.record.name;
  }
}

// Each command-line test runs the tool in a folder of its own, removed afterwards.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep parallel runs apart; the removal that follows clears
    // leftovers of an earlier process with the same id.
    scratch_ = std::filesystem::temp_directory_path() / ("hb_audiogen_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override {
    std::error_code ignored;
    // With the error code passed in, a failed clean-up does not throw.
    std::filesystem::remove_all(scratch_, ignored);
  }
  std::filesystem::path scratch_;
};

TEST_F(Cli, WritesExactlyTheNamedSoundsAndTheRecords) {
  std::string errors;
  const std::filesystem::path out = scratch_ / "out";
  ASSERT_EQ(RunTool(Quoted(out) + " ButtonClick01 PickupStar01 --records " + Quoted(scratch_ / "sounds.json"), scratch_, errors), 0)
      << errors;
  EXPECT_EQ(FilesIn(out), (std::set<std::string>{"ButtonClick01.ogg", "PickupStar01.ogg"}));
  EXPECT_EQ(ReadFile(scratch_ / "sounds.json"), RecordsJson());
  // An Ogg stream begins with these four bytes.
  EXPECT_EQ(ReadFile(out / "ButtonClick01.ogg").substr(0, 4), "OggS");
}

TEST_F(Cli, ABadCommandLineIsAUsageErrorNamingTheProblem) {
  const std::string out = Quoted(scratch_ / "out");
  const std::pair<std::string, std::string> cases[] = {
      {"", "no output directory given"},
      {out + " NoSuchSound", "no sound is called 'NoSuchSound'"},
      {out + " --loud", "unknown option '--loud'"},
      {out + " --records", "--records needs a file name"},
  };
  for (const auto& [arguments, message] : cases) {
    std::string errors;
    // Status 2 marks a wrong command line, while a failure during the work, as in the next test,
    // gives 1.
    EXPECT_EQ(RunTool(arguments, scratch_, errors), 2) << arguments;
    EXPECT_NE(errors.find(message), std::string::npos) << arguments << ": " << errors;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "out" / "NoSuchSound.ogg"));
}

TEST_F(Cli, AnOutputFolderThatIsAFileFailsSayingSo) {
  const std::filesystem::path blocked = scratch_ / "blocked";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool starts.
  std::ofstream(blocked) << "not a folder";
  std::string errors;
  EXPECT_EQ(RunTool(Quoted(blocked) + " ButtonClick01", scratch_, errors), 1);
  EXPECT_NE(errors.find("cannot create output directory"), std::string::npos) << errors;
  EXPECT_EQ(ReadFile(blocked), "not a folder");
}

}  // namespace
}  // namespace hb::audio
