// Every number of the records and the atlases has a range, and every list a cap: a value out of range, one its
// type cannot hold or a list too long stops the start with one line naming the file, the JSON path and the
// problem, and the game exits with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/content.hpp"
#include "platform/engine.hpp"
#include "platform/sprite_library.hpp"
#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each test here turns one table row into a broken copy of the shipped data and checks how it is
// refused. MutatedCopy or EditedCopy writes the copy into a fresh temporary folder, and the path
// it returns goes to app::LoadContent, to SpriteLibrary::LoadAtlas or to the real game binary. The
// in-process tests compare the whole message, while the test of the binary checks exit status,
// line count and the start of the message. The rows lean on the shipped records, so renaming or
// reordering an entry there means changing the pointers and messages here as well.
const std::string kShippedContent = std::string(HB_SOURCE_DIR) + "/data";

// One field of one data file set to a value written as raw JSON text, so that numbers no double holds (1e400) and
// integers above the largest signed one go into the file as a modder would write them.
struct Mutation {
  const char* file;     // under data/
  const char* pointer;  // JSON pointer of the field
  const char* raw;      // the new value, as JSON text
};

// A copy of the shipped data/ in `into`, with `mutation` applied; returns the copy's folder.
std::string MutatedCopy(const test::TempDir& into, const Mutation& mutation) {
  // The target must not hold a copy yet: without an overwrite option fs::copy fails on a file that
  // already exists. That is why each case makes its own TempDir.
  fs::copy(kShippedContent, into.Path() / "data", fs::copy_options::recursive);
  const std::string path = (into.Path() / "data" / mutation.file).string();
  Json json = Json::parse(test::ReadFile(path));
  // The raw text cannot pass through Json: 1e400 does not parse, and other numbers would be
  // respelled on the way out. A marker string holds the field's place until the document is text
  // again.
  const std::string marker = "@@mutated@@";
  // On a non-const Json a missing last key is created, not reported. A mistyped pointer would
  // therefore add a new field and leave the intended one at its shipped value.
  json[Json::json_pointer(mutation.pointer)] = marker;
  std::string text = json.dump(2);
  // The search includes the quotes that dump puts around the string, and the +2 removes them too,
  // so the value lands as bare JSON. For example, "enemyBaseSpeed": "@@mutated@@" becomes
  // "enemyBaseSpeed": 3e38, and a raw value of [-1, -1] becomes a real array.
  text.replace(text.find('"' + marker + '"'), marker.size() + 2, mutation.raw);
  test::WriteFile(path, text);
  // The result is the copy's data folder, not the changed file, because the loaders take the
  // content root. Callers that need the file append mutation.file again.
  return (into.Path() / "data").string();
}

// A copy of the shipped data/ in `into`, with one records file changed by `edit`.
std::string EditedCopy(const test::TempDir& into, const std::string& file, const std::function<void(Json&)>& edit) {
  // This is the counterpart of MutatedCopy for changes of structure, such as longer lists. Their
  // values are all ones Json can hold, so a plain parse, edit and dump is enough and no marker is
  // needed.
  fs::copy(kShippedContent, into.Path() / "data", fs::copy_options::recursive);
  const std::string path = (into.Path() / "data" / file).string();
  Json json = Json::parse(test::ReadFile(path));
  // The edit works in place on the parsed document, through the reference it is given.
  edit(json);
  test::WriteFile(path, json.dump(2));
  return (into.Path() / "data").string();
}

// The records' numbers out of their ranges, as a modder or an attacker would write them.
const struct RecordCase {
  // The raw values sit at the edges of the number types: 2147483648 is one more than a 32-bit int
  // holds, 18446744073709551615 is the largest unsigned 64-bit integer, and 1e39 is above the
  // largest float while 3e38 still fits in one. 1e400 is too large even for a double, so it fails
  // in the parser and its message has (file) where the others have a path.
  Mutation mutation;
  // This is the complete expected text, compared for equality. The value in it is the parsed
  // number printed again, not the raw text: 3e38 appears as 3e+38 and 1e7 as 10000000.0. A change
  // to a range or to the wording of a message has to be made here too.
  const char* message;
} kRecordCases[] = {
    // Numbers that reached the physics and aborted it.
    {{"records/scene.json", "/enemyBaseSpeed", "3e38"},
     "data/records/scene.json: enemyBaseSpeed: must be between 0.01 and 100, got 3e+38"},
    {{"records/enemies.json", "/EnemyTemplateSO/Slime/EnemyBody/colliderOffset/1", "1e7"},
     "data/records/enemies.json: EnemyTemplateSO.Slime.EnemyBody.colliderOffset[1]: must be between -50 and 50, got "
     "10000000.0"},
    {{"records/levels.json", "/LevelSO/0/SingleTileSize/0", "3e38"},
     "data/records/levels.json: LevelSO[0].SingleTileSize[0]: must be between 0.5 and 100, got 3e+38"},
    {{"records/pickups.json", "/PickupChestConfigSO/WoodenChest/collider/0", "1e39"},
     "data/records/pickups.json: PickupChestConfigSO.WoodenChest.collider[0]: must be between 0.01 and 50, got 1e+39"},
    // Numbers that no int or float of the game holds.
    {{"records/enemies.json", "/EnemyTemplateSO/Bat/Attack", "2147483648"},
     "data/records/enemies.json: EnemyTemplateSO.Bat.Attack: must be between 0 and 10000, got 2147483648"},
    {{"records/weapons.json", "/Weapon/Axe/AttackDelay", "1e-45"},
     "data/records/weapons.json: Weapon.Axe.AttackDelay: must be between 0.05 and 1000000, got 1e-45"},
    {{"records/scene.json", "/startingGoldAmount", "18446744073709551615"},
     "data/records/scene.json: startingGoldAmount: must be between 0 and 1000000000, got 18446744073709551615"},
    {{"records/levels.json", "/LevelSO/0/LevelTiles/0/StartingTilePosition/0", "2147483648"},
     "data/records/levels.json: LevelSO[0].LevelTiles[0].StartingTilePosition[0]: must be between -16 and 16, got "
     "2147483648"},
    {{"records/skills.json", "/SkillSO/0/ModifierValues/2", "1e39"},
     "data/records/skills.json: SkillSO[0].ModifierValues[2]: must be between -1000 and 1000, got 1e+39"},
    {{"records/scene.json", "/enemyBaseSpeed", "1e400"},
     "data/records/scene.json: (file): is not valid JSON: [json.exception.out_of_range.406] number overflow parsing "
     "'1e400'"},
    // A wave that would spawn more in one frame than the game can hold.
    {{"records/waves.json", "/EnemyConstantSpawnPatternSO/World01_Wave01/EnemiesPerSecond", "100000"},
     "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.EnemiesPerSecond: must be between 0.01 and "
     "100, got 100000"},
    // Numbers the game would take and make nonsense of.
    {{"records/scene.json", "/startingGoldAmount", "-1"},
     "data/records/scene.json: startingGoldAmount: must be between 0 and 1000000000, got -1"},
    {{"records/levels.json", "/LevelSO/1/LevelCoinsReward", "-150"},
     "data/records/levels.json: LevelSO[1].LevelCoinsReward: must be between 0 and 1000000, got -150"},
    {{"records/pickups.json", "/Pickups/Coin/cointAmount", "-8"},
     "data/records/pickups.json: Pickups.Coin.cointAmount: must be between 0 and 1000000, got -8"},
    {{"records/pickups.json", "/Pickups/SmallHeart/healthRestoredAmount", "-5"},
     "data/records/pickups.json: Pickups.SmallHeart.healthRestoredAmount: must be between 0 and 1000000, got -5"},
    {{"records/pickups.json", "/Pickups/Heart/healthRestoredPercentage", "-0.3"},
     "data/records/pickups.json: Pickups.Heart.healthRestoredPercentage: must be between 0 and 1, got -0.3"},
    {{"records/waves.json", "/EnemyConstantSpawnPatternSO/World01_Wave02/EnemiesPerSecond", "-5"},
     "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave02.EnemiesPerSecond: must be between 0.01 and "
     "100, got -5"},
    {{"records/enemies.json", "/EnemyTemplateSO/Slime/Speed", "0"},
     "data/records/enemies.json: EnemyTemplateSO.Slime.Speed: must be between 0.01 and 100, got 0"},
    {{"records/scene.json", "/maxEnemyDistance", "-10"},
     "data/records/scene.json: maxEnemyDistance: must be between 1 and 1000, got -10"},
    {{"records/waves.json", "/EnemyConstantSpawnPatternSO/World01_Wave01/SpawnEndTime", "1e-45"},
     "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.SpawnEndTime: must be between 1 and 86400, "
     "got 1e-45"},
    {{"records/levels.json", "/LevelSO/0/LevelVictoryTime", "1e-45"},
     "data/records/levels.json: LevelSO[0].LevelVictoryTime: must be between 1 and 86400, got 1e-45"},
    {{"records/characters.json", "/Character/0/CharacterTemplate/mass", "0"},
     "data/records/characters.json: Character[0].CharacterTemplate.mass: must be between 0.001 and 100000, got 0"},
    // Two tiles on one cell.
    {{"records/levels.json", "/LevelSO/0/LevelTiles/1/StartingTilePosition", "[-1, -1]"},
     "data/records/levels.json: LevelSO[0].LevelTiles[1].StartingTilePosition: is the cell of another tile of this "
     "world"},
};

// Lists longer than their caps.
const struct ListCase {
  const char* file;
  // The edit grows one list to a single entry past its cap, so the row also pins the cap's exact
  // value: 65 entries against 64, 17 against 16, 33 against 32.
  std::function<void(Json&)> edit;
  const char* message;
} kListCases[] = {
    {"records/levels.json",
     [](Json& j) {
       Json& tiles = j["LevelSO"][0]["LevelTiles"];
       // i counts the added tiles, not the list's length, so the positions below do not depend on
       // how many tiles the shipped world has.
       for (int i = 0; tiles.size() < 65; ++i) {
         // This has to be a copy and not a reference, or setting the position would move the first
         // tile itself.
         Json tile = tiles[0];
         // Each added tile gets a cell of its own inside the allowed -16 to 16, so that neither
         // the range rule nor the rule against two tiles on one cell has cause to speak about the
         // added ones. Sixteen go in a row: i = 0 gives (-8, 3), i = 15 gives (7, 3), i = 16 gives
         // (-8, 4), and even i = 63 only reaches (7, 6).
         tile["StartingTilePosition"] = {i % 16 - 8, 3 + i / 16};
         tiles.push_back(tile);
       }
     },
     "data/records/levels.json: LevelSO[0].LevelTiles: has 65 entries, more than 64"},
    {"records/levels.json",
     [](Json& j) {
       Json& chests = j["LevelSO"][0]["LevelTiles"][0]["TileTemplate"]["Chests"];
       while (chests.size() < 17) chests.push_back(chests[0]);
     },
     "data/records/levels.json: LevelSO[0].LevelTiles[0].TileTemplate.Chests: has 17 entries, more than 16"},
    {"records/levels.json",
     [](Json& j) {
       // The second tile is used here, so the message must carry index 1 and not just the first
       // index.
       Json& pickups = j["LevelSO"][0]["LevelTiles"][1]["TileTemplate"]["Pickups"];
       while (pickups.size() < 17) pickups.push_back(pickups[0]);
     },
     "data/records/levels.json: LevelSO[0].LevelTiles[1].TileTemplate.Pickups: has 17 entries, more than 16"},
    {"records/levels.json",
     [](Json& j) {
       // The same wave repeated is enough, since the expected message speaks only of the list's
       // length.
       Json& waves = j["LevelSO"][0]["LevelSpawnPatterns"];
       while (waves.size() < 65) waves.push_back(waves[0]);
     },
     "data/records/levels.json: LevelSO[0].LevelSpawnPatterns: has 65 entries, more than 64"},
    {"records/waves.json",
     [](Json& j) {
       Json& kinds = j["EnemyConstantSpawnPatternSO"]["World01_Wave01"]["Enemies"];
       while (kinds.size() < 65) kinds.push_back(kinds[0]);
     },
     "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.Enemies: has 65 entries, more than 64"},
    {"records/skills.json",
     [](Json& j) {
       Json& skills = j["SkillSO"];
       for (int i = 0; skills.size() < 65; ++i) {
         Json skill = skills[0];
         // Copy0, Copy1 and so on keep the added skills' names apart from each other, leaving the
         // length as the thing to refuse.
         skill["name"] = "Copy" + std::to_string(i);
         skills.push_back(skill);
       }
     },
     "data/records/skills.json: SkillSO: has 65 entries, more than 64"},
    {"records/skills.json",
     [](Json& j) {
       Json& values = j["SkillSO"][0]["ModifierValues"];
       while (values.size() < 33) values.push_back(values[0]);
     },
     "data/records/skills.json: SkillSO[0].ModifierValues: has 33 entries, more than 32"},
};

class RecordLimitsTest : public ::testing::Test {
 protected:
  // The shipped atlases are loaded before any records, and from the shipped folder even when a
  // test then loads a changed copy. The ASSERT ends the test here if they fail to load, so a
  // sprite problem is not mistaken for a wrong records message.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(SpriteLibrary::LoadAllAtlases(kShippedContent + "/sprites", &error)) << error;
  }

  // As a member it is built before SetUp runs and lasts until the test is over, so it is in place
  // when the atlases load. GoogleTest makes a new fixture, and so a new Engine, for each TEST_F.
  Engine engine;
};

TEST_F(RecordLimitsTest, TheShippedRecordsAreInsideEveryRange) {
  app::Content content;
  // An empty string means the content loaded. This is the baseline for the refusal tests: with it
  // passing, a refusal there comes from the one change made to the copy.
  EXPECT_EQ(app::LoadContent(kShippedContent, content), "");
}

TEST_F(RecordLimitsTest, ANumberOutOfItsRangeIsRefusedNamingTheFileThePathAndTheRange) {
  // The cases share one Engine and one set of atlases, but each has its own folder and Content, so
  // nothing read for one row is left for the next. EXPECT rather than ASSERT lets the remaining
  // rows run after a mismatch.
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(std::string(c.mutation.pointer) + " = " + c.mutation.raw);
    test::TempDir scratch;
    app::Content content;
    EXPECT_EQ(app::LoadContent(MutatedCopy(scratch, c.mutation), content), c.message);
  }
}

TEST_F(RecordLimitsTest, AListLongerThanItsCapIsRefused) {
  for (const ListCase& c : kListCases) {
    // The message already names the file, the list and the cap, so it serves as the label of a
    // failing row.
    SCOPED_TRACE(c.message);
    test::TempDir scratch;
    app::Content content;
    EXPECT_EQ(app::LoadContent(EditedCopy(scratch, c.file, c.edit), content), c.message);
  }
}

// The atlases' numbers, read by the sprite library: the message starts with the atlas file's path.
const struct AtlasCase {
  Mutation mutation;
  // Only the end of the message is kept here, because the path before it lies in a temporary
  // folder and is not known until the test runs.
  const char* problem;
} kAtlasCases[] = {
    {{"sprites/ui.atlas.json", "/pixelsPerUnit", "1e400"},
     "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    {{"sprites/ui.atlas.json", "/pixelsPerUnit", "1e39"}, "pixelsPerUnit: must be between 1 and 10000, got 1e+39"},
    {{"sprites/ui.atlas.json", "/pixelsPerUnit", "-100"}, "pixelsPerUnit: must be between 1 and 10000, got -100"},
    {{"sprites/ui.atlas.json", "/sprites/arrow_left/rect/2", "1e39"},
     "sprites.arrow_left.rect[2]: must be between 0 and 16384, got 1e+39"},
    {{"sprites/ui.atlas.json", "/sprites/arrow_left/pivot/0", "3e38"},
     "sprites.arrow_left.pivot[0]: must be between -10 and 10, got 3e+38"},
};

// This is a plain TEST and not a RecordLimitsTest, whose SetUp would already have loaded the
// shipped ui atlas and made the HasAtlas check below meaningless.
TEST(AtlasLimits, ANumberOutOfItsRangeIsRefusedNamingTheAtlasAndThePath) {
  for (const AtlasCase& c : kAtlasCases) {
    SCOPED_TRACE(std::string(c.mutation.pointer) + " = " + c.mutation.raw);
    // It is made inside the loop, so each row starts without atlases and cannot be affected by the
    // row before.
    const Engine engine;  // an empty sprite library
    test::TempDir scratch;
    // The same string is passed to LoadAtlas and used to build the expected message, which must
    // begin with the path exactly as it was given.
    const std::string file = (fs::path(MutatedCopy(scratch, c.mutation)) / c.mutation.file).string();
    std::string error;
    EXPECT_FALSE(SpriteLibrary::LoadAtlas(file, &error));
    EXPECT_EQ(error, file + ": " + c.problem);
    // A refused atlas must not stay registered under its name, even though the fault may lie deep
    // in the file, as with the rect and pivot of a single sprite.
    EXPECT_FALSE(SpriteLibrary::HasAtlas("ui"));
  }
}

// The game itself: one line on stderr naming the file and the path, and status 1, never a crash or a hang.
TEST(RecordLimitsAtStart, TheGameRefusesEachReproducerWithOneLineAndStatusOne) {
  const struct {
    Mutation mutation;
    // This is a part of the line, cut off before the range or the value. The full wording is
    // checked by the in-process tests above, so a changed range needs no edit here.
    const char* line;
  } cases[] = {
      {{"sprites/ui.atlas.json", "/pixelsPerUnit", "1e400"}, "ui.atlas.json: not valid JSON"},
      {{"records/scene.json", "/enemyBaseSpeed", "3e38"}, "data/records/scene.json: enemyBaseSpeed: must be between"},
      {{"records/enemies.json", "/EnemyTemplateSO/Slime/EnemyBody/colliderOffset/1", "1e7"},
       "data/records/enemies.json: EnemyTemplateSO.Slime.EnemyBody.colliderOffset[1]: must be between"},
      {{"records/levels.json", "/LevelSO/0/SingleTileSize/1", "3e38"},
       "data/records/levels.json: LevelSO[0].SingleTileSize[1]: must be between"},
      {{"records/pickups.json", "/PickupChestConfigSO/WoodenChest/collider/1", "1e39"},
       "data/records/pickups.json: PickupChestConfigSO.WoodenChest.collider[1]: must be between"},
      {{"records/enemies.json", "/EnemyTemplateSO/Bat/Attack", "2147483648"},
       "data/records/enemies.json: EnemyTemplateSO.Bat.Attack: must be between"},
      {{"records/weapons.json", "/Weapon/Axe/AttackDelay", "1e-45"},
       "data/records/weapons.json: Weapon.Axe.AttackDelay: must be between"},
      {{"records/scene.json", "/startingGoldAmount", "18446744073709551615"},
       "data/records/scene.json: startingGoldAmount: must be between"},
      {{"records/waves.json", "/EnemyConstantSpawnPatternSO/World01_Wave01/EnemiesPerSecond", "100000"},
       "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.EnemiesPerSecond: must be between"},
      {{"records/levels.json", "/LevelSO/0/LevelTiles/2/StartingTilePosition", "[-1, -1]"},
       "data/records/levels.json: LevelSO[0].LevelTiles[2].StartingTilePosition: is the cell of another tile"},
      {{"records/scene.json", "/startingGoldAmount", "-5"}, "data/records/scene.json: startingGoldAmount: must be between"},
      {{"records/levels.json", "/LevelSO/0/LevelCoinsReward", "-100"},
       "data/records/levels.json: LevelSO[0].LevelCoinsReward: must be between"},
      {{"records/pickups.json", "/Pickups/SmallHeart/healthRestoredAmount", "-5"},
       "data/records/pickups.json: Pickups.SmallHeart.healthRestoredAmount: must be between"},
      {{"records/waves.json", "/EnemyConstantSpawnPatternSO/World01_Wave01/SpawnEndTime", "1e-45"},
       "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.SpawnEndTime: must be between"},
      {{"records/levels.json", "/LevelSO/0/LevelVictoryTime", "1e-45"},
       "data/records/levels.json: LevelSO[0].LevelVictoryTime: must be between"},
      {{"records/skills.json", "/SkillSO/0/ModifierValues/0", "1e39"},
       "data/records/skills.json: SkillSO[0].ModifierValues[0]: must be between"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mutation.pointer) + " = " + c.mutation.raw);
    // One folder holds both the changed data and the run's own user directory, so a case neither
    // reads nor writes the player's real files, nor those of another case.
    test::TempDir scratch;
    const std::string content = MutatedCopy(scratch, c.mutation);
    // The script walks a little way into World01: what the start lets through must run.
    const test::GameRun run = test::RunGameBinary(
        "--headless --seed 1 --data-dir '" + (scratch.Path() / "user").string() + "' --content '" + content +
            "' --script -",
        "frames 1\nclick UICharacterSelectScreen/Hero0\nkey d down\nseconds 3\nquit\n");
    // The script ends with quit, so a value that slipped through the start would lead to a short
    // played run instead of a refusal, and this check is there to tell the two apart.
    EXPECT_EQ(run.exitCode, 1);
    // The first line break must also be the last character, which holds for exactly one finished
    // line: "abc\n" has it at 3 and a size of 4. With empty output both sides come to npos,
    // because 0 - 1 wraps around, so it is the next check that catches a silent exit.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << run.err;
    // The text is searched for anywhere in the output, so whatever the game prints in front of the
    // file name does not matter.
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace hb
