// The game's data records: the shipped content loads, and broken files stop the start with a message
// that names the file, the JSON path and the problem.
#include "app/content.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <fstream>
#include <nlohmann/json.hpp>

#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "level/level_so.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/sprite_library.hpp"
#include "pickups/pickup_chest_config_so.hpp"
#include "player/character.hpp"
#include "skills/skill_so.hpp"
#include "skills/weapon.hpp"
#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// HB_SOURCE_DIR is a macro supplied by the build, so the tests find the data whatever folder they
// are run from.
const std::string kShippedContent = std::string(HB_SOURCE_DIR) + "/data";

// Gives each test a new engine, the loaded sprite atlases and an empty temporary folder. Enemy
// records name sprite frames, so the atlases have to be in the library before LoadContent runs;
// without them a test would meet an error about art instead of the fault it planted. The atlases
// come from the shipped folder even when a test loads its records from a changed copy.
class ContentTest : public ::testing::Test {
 protected:
  // Into the empty library of the new engine.
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so an unreadable atlas is
    // reported once, with its own message.
    ASSERT_TRUE(SpriteLibrary::LoadAllAtlases(kShippedContent + "/sprites", &error)) << error;
  }

  // A copy of the shipped records in `into`, with one file changed by `edit`.
  static std::string BrokenCopy(const test::TempDir& into, const std::string& file,
                                const std::function<void(nlohmann::json&)>& edit) {
    // The copy is named `data` like the shipped folder, and the expected messages start with that
    // name. The target must not hold an earlier copy: without an overwrite option, fs::copy throws
    // on a file that already exists.
    fs::copy(kShippedContent, into.Path() / "data", fs::copy_options::recursive);
    const std::string path = (into.Path() / "data" / file).string();
    nlohmann::json json = nlohmann::json::parse(test::ReadFile(path));
    // The edit changes the parsed document, not its text, so the file stays valid JSON and only
    // the record's content is at fault.
    edit(json);
    // nlohmann::json writes the keys of an object in sorted order but keeps lists as they were, so
    // an index such as LevelSO[0] still means the same record after the rewrite.
    test::WriteFile(path, json.dump(2));
    return (into.Path() / "data").string();
  }

  // As a member the engine exists before SetUp fills the sprite library, and it outlives the
  // Content objects that the tests hold as locals.
  Engine engine;
  test::TempDir dir;
};

TEST_F(ContentTest, ShippedContentHasFiveWorldsOfRisingLengthAndAllTheirPieces) {
  app::Content content;
  // LoadContent returns its error message, empty on success. Comparing with "" makes a failure
  // print that message.
  ASSERT_EQ(app::LoadContent(kShippedContent, content), "");
  // Fatal, because the lines below index the list. The amounts in this test are mostly lower
  // limits, so adding worlds, tiles or enemies does not break it.
  ASSERT_GE(content.levels.size(), 5u);
  EXPECT_EQ(content.levels[0]->LevelID, "World01");
  EXPECT_TRUE(content.levels[0]->UnlockedAtStart);
  // Starts at 1 because each world is compared with the one before it. The comparison is strict:
  // two worlds of equal length fail.
  for (std::size_t i = 1; i < content.levels.size(); ++i) {
    EXPECT_FALSE(content.levels[i]->UnlockedAtStart) << content.levels[i]->LevelID;
    EXPECT_GT(content.levels[i]->LevelVictoryTime, content.levels[i - 1]->LevelVictoryTime);
  }
  for (const auto& level : content.levels) {
    EXPECT_GE(level->LevelTiles.size(), 9u);
    EXPECT_GE(level->LevelSpawnPatterns.size(), 6u);
    EXPECT_GT(level->LevelCoinsReward, 0);
    // One such wave per world is enough, wherever it stands in the list.
    const bool clears = std::any_of(level->LevelSpawnPatterns.begin(), level->LevelSpawnPatterns.end(),
                                    [](const EnemySpawnPatternSO* w) { return w->DestroyAllOffscreenEnemies; });
    EXPECT_TRUE(clears) << level->LevelID << " has a wave that clears the enemies off screen";
  }
  EXPECT_GE(content.enemies.size(), 7u);
  EXPECT_EQ(content.characters.size(), 3u);
  // Fatal, since the next line dereferences the pointer.
  ASSERT_NE(content.allyDog, nullptr);
  EXPECT_TRUE(content.allyDog->IsAlly);
}

TEST_F(ContentTest, ShippedSkillsCoverEveryStatisticWithFiveLevelsAndEveryColourThreeTimes) {
  app::Content content;
  ASSERT_EQ(app::LoadContent(kShippedContent, content), "");
  std::map<SkillType, int> perColour;
  std::set<std::string> statistics;
  std::set<std::string> names;
  for (const auto& skill : content.skills) {
    // A missing key starts at 0 in the map, so the first skill of a colour brings its count to 1.
    ++perColour[skill->SkillType];
    statistics.insert(skill->ModifiedStatistic);
    names.insert(skill->name);
    EXPECT_EQ(skill->_maxLevel, 5) << skill->name;
    EXPECT_NE(skill->Icon, nullptr) << skill->name;
    // Each level holds the whole effect at that level, so the values never fall.
    EXPECT_TRUE(std::is_sorted(skill->ModifierValues.begin(), skill->ModifierValues.end())) << skill->name;
  }
  // The set holds each name once, so two skills for the same statistic count as one. A statistic
  // that loses its only skill lowers the size to 12 and fails here.
  EXPECT_EQ(statistics.size(), 13u) << "every statistic of the hero has a skill";
  // Looking up a colour that no skill has yields 0, so it fails the comparison instead of
  // throwing.
  for (const SkillType colour : {SkillType::Red, SkillType::Blue, SkillType::Green}) EXPECT_GE(perColour[colour], 3);
  for (const char* weaponSkill : {"FlyingHatchet", "FlyingPizza", "GoodLight", "ShibaInu"}) {
    EXPECT_TRUE(names.contains(weaponSkill)) << weaponSkill;
  }
  // Not the same list as above: Axe is required as a weapon only, and ShibaInu as a skill only.
  for (const char* weapon : {"Axe", "FlyingHatchet", "FlyingPizza", "GoodLight"}) {
    // Fatal, because at() throws on a missing name and would end the test without saying which
    // weapon it was.
    ASSERT_TRUE(content.weapons.contains(weapon)) << weapon;
    EXPECT_GT(content.weapons.at(weapon)->AttackDelay, 0.0f);
  }
  // The loop below would pass without checking anything if there were no chests.
  ASSERT_FALSE(content.chests.empty());
  for (const auto& [name, chest] : content.chests) EXPECT_FALSE(chest->ChestLootConfig.empty()) << name;
}

// Each row breaks one field of one shipped record and expects the complete message, so a change in
// wording, path or checking order shows here. The rows lean on the shipped data: they use names
// such as World01_Wave01, Slime and WoodenChest, and positions in lists. Renaming or removing
// those records means adapting the rows, and a row may only carry one fault, as LoadContent
// returns a single message.
TEST_F(ContentTest, BrokenRecordsNameTheFileThePathAndTheProblem) {
  // Several rows sit right beside a valid value. MaxHP 6.5 is a number but not a whole one, and 0
  // is not taken for false in IsAlly. Removing index 4 from five ModifierValues leaves 4, one
  // fewer than _maxLevel. 1e300 still fits a double, so it is the upper limit of 50 that refuses
  // it, not the parsing.
  const struct {
    const char* file;
    // std::function gives the rows a common type, as each lambda has a type of its own.
    std::function<void(nlohmann::json&)> edit;
    const char* message;
  } cases[] = {
      {"records/levels.json", [](nlohmann::json& j) { j["LevelSO"][0]["LevelVictoryTime"] = "soon"; },
       "data/records/levels.json: LevelSO[0].LevelVictoryTime: expected a number, got a string"},
      {"records/levels.json", [](nlohmann::json& j) { j["LevelSO"][1].erase("LevelCoinsReward"); },
       "data/records/levels.json: LevelSO[1].LevelCoinsReward: is missing"},
      {"records/levels.json", [](nlohmann::json& j) { j["LevelSO"][0]["LevelSpawnPatterns"][0] = "NoSuchWave"; },
       "data/records/levels.json: LevelSO[0].LevelSpawnPatterns[0]: unknown wave 'NoSuchWave'"},
      {"records/levels.json", [](nlohmann::json& j) {
         // Taken by reference; with a copy the erasure would be lost and the file would stay
         // intact.
         auto& tiles = j["LevelSO"][0]["LevelTiles"];
         // Keeps the tiles at indices 0 to 7, eight in all and one short of the required nine. The
         // shipped world has at least nine, so the start of the range is valid.
         tiles.erase(tiles.begin() + 8, tiles.end());
       },
       "data/records/levels.json: LevelSO[0].LevelTiles: needs at least nine tiles to cover the ground around the hero"},
      {"records/levels.json", [](nlohmann::json& j) { j["LevelSO"][2]["LevelSpawnPatterns"] = nlohmann::json::array(); },
       "data/records/levels.json: LevelSO[2].LevelSpawnPatterns: must not be empty"},
      {"records/waves.json", [](nlohmann::json& j) { j["EnemyConstantSpawnPatternSO"]["World01_Wave01"]["Enemies"] =
                                                       nlohmann::json::array(); },
       "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.Enemies: must not be empty"},
      {"records/waves.json", [](nlohmann::json& j) { j["EnemyConstantSpawnPatternSO"]["World01_Wave01"]["Enemies"][0] =
                                                       "Dragon"; },
       "data/records/waves.json: EnemyConstantSpawnPatternSO.World01_Wave01.Enemies[0]: unknown enemy kind 'Dragon'"},
      {"records/enemies.json", [](nlohmann::json& j) { j["EnemyTemplateSO"]["Slime"]["MaxHP"] = 6.5; },
       "data/records/enemies.json: EnemyTemplateSO.Slime.MaxHP: expected a whole number, got a number"},
      {"records/enemies.json", [](nlohmann::json& j) { j["EnemyTemplateSO"]["Slime"]["IsAlly"] = 0; },
       "data/records/enemies.json: EnemyTemplateSO.Slime.IsAlly: expected true or false, got a whole number"},
      {"records/enemies.json", [](nlohmann::json& j) { j["EnemyTemplateSO"]["Bat"]["EnemyBody"]["art"] = "enemies/nope"; },
       "data/records/enemies.json: EnemyTemplateSO.Bat.EnemyBody.art: no sprite frames named 'enemies/nope_movement_0'"},
      {"records/characters.json", [](nlohmann::json& j) { j["Character"][0].erase("CharacterTemplate"); },
       "data/records/characters.json: Character[0].CharacterTemplate: is missing"},
      {"records/skills.json", [](nlohmann::json& j) { j["SkillSO"][2]["ModifiedStatistic"] = "Luck"; },
       "data/records/skills.json: SkillSO[2].ModifiedStatistic: names no statistic of the hero: 'Luck'"},
      {"records/skills.json", [](nlohmann::json& j) { j["SkillSO"][0]["ModifierValues"].erase(4); },
       "data/records/skills.json: SkillSO[0].ModifierValues: has 4 values, fewer than _maxLevel (5)"},
      {"records/skills.json", [](nlohmann::json& j) { j["SkillSO"][1]["SkillType"] = "Purple"; },
       "data/records/skills.json: SkillSO[1].SkillType: unknown colour 'Purple' (Red, Blue or Green)"},
      {"records/skills.json", [](nlohmann::json& j) { j["SkillSO"][3]["ModifierValues"][1] = "more"; },
       "data/records/skills.json: SkillSO[3].ModifierValues[1]: expected a number"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["AttackDelay"] = 0; },
       "data/records/weapons.json: Weapon.Axe.AttackDelay: must be between 0.05 and 1000000, got 0"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"].erase("GoodLight"); },
       "data/records/weapons.json: Weapon.GoodLight: is missing"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["hitArea"] = {0, 1.5}; },
       "data/records/weapons.json: Weapon.Axe.hitArea[0]: must be between 0.01 and 50, got 0"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"]["hitArea"] = {2.3, 1e300}; },
       "data/records/weapons.json: Weapon.Axe.hitArea[1]: must be between 0.01 and 50, got 1e+300"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["Axe"].erase("hitAreaCenterY"); },
       "data/records/weapons.json: Weapon.Axe.hitAreaCenterY: is missing"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["FlyingHatchet"]["radius"] = -0.22; },
       "data/records/weapons.json: Weapon.FlyingHatchet.radius: must be between 0.01 and 50, got -0.22"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["FlyingPizza"]["radius"] = "big"; },
       "data/records/weapons.json: Weapon.FlyingPizza.radius: expected a number, got a string"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["FlyingPizza"]["orbitRadius"] = 0; },
       "data/records/weapons.json: Weapon.FlyingPizza.orbitRadius: must be between 0.01 and 50, got 0"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["FlyingPizza"]["orbitRadius"] = 1e300; },
       "data/records/weapons.json: Weapon.FlyingPizza.orbitRadius: must be between 0.01 and 50, got 1e+300"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["FlyingPizza"]["orbitCenterY"] = nullptr; },
       "data/records/weapons.json: Weapon.FlyingPizza.orbitCenterY: expected a number, got null"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["GoodLight"]["hitArea"] = {2.3}; },
       "data/records/weapons.json: Weapon.GoodLight.hitArea: expected a list of two numbers"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["GoodLight"]["hitArea"] = {2.3, -1.8}; },
       "data/records/weapons.json: Weapon.GoodLight.hitArea[1]: must be between 0.01 and 50, got -1.8"},
      {"records/weapons.json", [](nlohmann::json& j) { j["Weapon"]["GoodLight"]["hitAreaCenterY"] = true; },
       "data/records/weapons.json: Weapon.GoodLight.hitAreaCenterY: expected a number, got a boolean"},
      {"records/pickups.json", [](nlohmann::json& j) {
         // Loot refers to a pickup by its name within the same file, and the message says so.
         j["PickupChestConfigSO"]["WoodenChest"]["ChestLootConfig"][0]["PickupTemplate"] = "Diamond";
       },
       "data/records/pickups.json: PickupChestConfigSO.WoodenChest.ChestLootConfig[0].PickupTemplate: names no pickup "
       "of this file: 'Diamond'"},
      {"records/pickups.json", [](nlohmann::json& j) { j["Pickups"]["Heart"]["healthPickupType"] = "Lots"; },
       "data/records/pickups.json: Pickups.Heart.healthPickupType: unknown kind 'Lots' (Percentage or FlatAmount)"},
      {"records/levels.json", [](nlohmann::json& j) {
         // Here the reference crosses files, from a tile in levels.json to a chest in
         // pickups.json. The path therefore leads to the place of the reference, and the text
         // names the file that was searched.
         j["LevelSO"][0]["LevelTiles"][0]["TileTemplate"]["Chests"][0]["config"] = "IronChest";
       },
       "data/records/levels.json: LevelSO[0].LevelTiles[0].TileTemplate.Chests[0].config: names no chest in "
       "records/pickups.json: 'IronChest'"},
      {"records/levels.json", [](nlohmann::json& j) {
         // The braces become the JSON list [9, 0]. Its form is right, two numbers, so only the
         // check against the tile's bounds can refuse it.
         j["LevelSO"][0]["LevelTiles"][0]["TileTemplate"]["Chests"][0]["position"] = {9, 0};
       },
       "data/records/levels.json: LevelSO[0].LevelTiles[0].TileTemplate.Chests[0].position: is outside the tile"},
  };
  for (const auto& c : cases) {
    // Every row needs a folder and a Content of its own: BrokenCopy cannot copy over an earlier
    // `data`, and the edit of one row must not reach the next.
    test::TempDir scratch;
    app::Content content;
    const std::string folder = BrokenCopy(scratch, c.file, c.edit);
    // Compares the whole text, not a part of it, so an additional or earlier complaint fails as
    // well.
    EXPECT_EQ(app::LoadContent(folder, content), c.message);
  }
}

// The sounds must cover every name the game plays, each once, from a sound file inside the data folder; the
// privacy page must be an https address.
TEST_F(ContentTest, TheSoundsAndThePrivacyAddressAreCheckedAtStart) {
  // Finds an entry by its name and returns a reference into the document. The return type is
  // spelled out because a lambda would otherwise deduce a plain value, and the edits would change
  // a copy.
  const auto sound = [](nlohmann::json& j, const std::string& name) -> nlohmann::json& {
    for (nlohmann::json& entry : j["sounds"]) {
      if (entry["name"] == name) return entry;
    }
    // Reached when the shipped file no longer has the sound. Throwing ends the test with the
    // missing name, where going on would edit nothing.
    throw std::logic_error("no sound " + name);
  };
  // The entries are picked by name, but the messages give positions, so Music01 has to stay first
  // and Music02 second in the shipped list. Two rows differ only in kind: pickupSfx is a known
  // list but the wrong one for music, while jukebox is no list at all. records/scene.json exists
  // inside the folder, so that row gets past the path check and fails on the content of the file.
  const struct {
    const char* file;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
  } cases[] = {
      {"records/sounds.json",
       [&](nlohmann::json& j) { sound(j, "LevelVictory")["name"] = "LevelWon"; },
       "data/records/sounds.json: sounds: lacks the sound 'LevelVictory' that the game plays"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music01")["list"] = "pickupSfx"; },
       "data/records/sounds.json: sounds: 'Music01' must be in the music list"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music01")["list"] = "jukebox"; },
       "data/records/sounds.json: sounds[0].list: must be music, playerSfx, pickupSfx, damageSfx or independentSfx, "
       "got 'jukebox'"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music02")["name"] = "Music01"; },
       "data/records/sounds.json: sounds[1].name: names another sound too: 'Music01'"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music01")["file"] = "../outside.ogg"; },
       "data/records/sounds.json: sounds[0].file: must be a path inside the content folder, got '../outside.ogg'"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music01")["file"] = "records/scene.json"; },
       "data/records/sounds.json: sounds[0].file: data/records/scene.json: is not an Ogg Vorbis or WAV file with sound "
       "in it"},
      {"records/sounds.json", [&](nlohmann::json& j) { sound(j, "Music01")["volume"] = 1.5; },
       "data/records/sounds.json: sounds[0].volume: must be between 0 and 1, got 1.5"},
      {"records/scene.json", [](nlohmann::json& j) { j["privacyPolicyUrl"] = "http://hordebreak.example/privacy"; },
       "data/records/scene.json: privacyPolicyUrl: must be an https address without spaces or quotes, got "
       "'http://hordebreak.example/privacy'"},
  };
  for (const auto& c : cases) {
    test::TempDir scratch;
    app::Content content;
    EXPECT_EQ(app::LoadContent(BrokenCopy(scratch, c.file, c.edit), content), c.message);
  }
}

// The hit areas are the weapon records' own: changed there, they change on every hero and on the hatchets.
TEST_F(ContentTest, TheWeaponsHitWithTheShapesOfTheirRecords) {
  // The numbers are sums of powers of two, such as 0.375 = 0.25 + 0.125, so they pass through JSON
  // and float unchanged and can be compared exactly below.
  const std::string folder = BrokenCopy(dir, "records/weapons.json", [](nlohmann::json& j) {
    j["Weapon"]["Axe"]["hitArea"] = {3.0, 2.0};
    j["Weapon"]["Axe"]["hitAreaCenterY"] = 0.5;
    j["Weapon"]["GoodLight"]["hitArea"] = {4.0, 1.0};
    // A centre may be negative, unlike the sizes and radii, which must be at least 0.01.
    j["Weapon"]["GoodLight"]["hitAreaCenterY"] = -0.25;
    j["Weapon"]["FlyingPizza"]["radius"] = 0.5;
    j["Weapon"]["FlyingPizza"]["orbitRadius"] = 2.0;
    j["Weapon"]["FlyingPizza"]["orbitCenterY"] = 0.75;
    j["Weapon"]["FlyingHatchet"]["radius"] = 0.375;
  });
  app::Content content;
  ASSERT_EQ(app::LoadContent(folder, content), "");
  // Every hero is checked, since each has a template of its own that must have received the
  // shapes.
  for (const auto& character : content.characters) {
    // Adds the hero's name to failures inside the loop, which would otherwise look the same for
    // each hero.
    SCOPED_TRACE(character->name);
    // Checks an instance and not the template, so the values are those an object in the scene ends
    // up with.
    const GameObject& root = engine.scene().Instantiate(character->CharacterTemplate, {});
    const CharacterGO& hero = *root.GetComponent<CharacterGO>();
    const BoxCollider2D* axe = hero.WeaponAoE->GetComponent<BoxCollider2D>();
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->size(), (Vector2{3.0f, 2.0f}));
    // The collider holds the size alone. The centre from the record becomes the height of the
    // object that carries it: 0.5 turns into the local position (0, 0.5, 0).
    EXPECT_EQ(hero.WeaponAoE->transform().localPosition(), (Vector3{0, 0.5f, 0}));
    const CapsuleCollider2D* aura = hero.GoodLightSkillObject->GetComponent<CapsuleCollider2D>();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->size(), (Vector2{4.0f, 1.0f}));
    EXPECT_EQ(hero.GoodLightSkillObject->transform().localPosition(), (Vector3{0, -0.25f, 0}));
    // The orbit is split over two levels: the ring is raised to the centre's height, and the
    // pizzas below it are placed at the orbit's distance from the ring.
    const Transform& ring = hero.FlyingPizzaSkillObject->transform();
    EXPECT_EQ(ring.localPosition(), (Vector3{0, 0.75f, 0}));
    // Without pizzas the loop below would check nothing and pass.
    ASSERT_FALSE(ring.children().empty());
    for (const Transform* pizza : ring.children()) {
      // The distance is computed from rounded coordinates, so it may miss 2 by a tiny amount;
      // hence the tolerance.
      EXPECT_NEAR(pizza->localPosition().Magnitude(), 2.0f, 1e-5f);
      ASSERT_NE(pizza->gameObject().GetComponent<CircleCollider2D>(), nullptr);
      EXPECT_EQ(pizza->gameObject().GetComponent<CircleCollider2D>()->radius(), 0.5f);
    }
  }
  // The hatchet has a template of its own outside the heroes, so it is checked once, after the
  // loop.
  const GameObject& hatchet = engine.scene().Instantiate(*content.hatchetTemplate, {});
  ASSERT_NE(hatchet.GetComponent<CircleCollider2D>(), nullptr);
  EXPECT_EQ(hatchet.GetComponent<CircleCollider2D>()->radius(), 0.375f);
}

TEST_F(ContentTest, AFileThatIsNotJsonIsReportedByName) {
  fs::copy(kShippedContent, dir.Path() / "data", fs::copy_options::recursive);
  // The object is never closed and the text ends after a comma, so parsing fails before any field
  // can be looked at.
  test::WriteFile((dir.Path() / "data/records/scene.json").string(), "{ \"enemyBaseSpeed\": 0.5,");
  app::Content content;
  const std::string error = app::LoadContent((dir.Path() / "data").string(), content);
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  // What follows it is left open. "(file)" stands where other messages have the JSON path, as the
  // fault belongs to no single field.
  EXPECT_EQ(error.rfind("data/records/scene.json: (file): is not valid JSON", 0), 0u) << error;
}

TEST_F(ContentTest, ABrokenTextTableIsReportedWithItsLine) {
  fs::copy(kShippedContent, dir.Path() / "data", fs::copy_options::recursive);
  test::WriteFile((dir.Path() / "data/Localization/Strings.csv").string(), "Key,English\nUI.WORLD,WORLD\nUI.WORLD,AGAIN\n");
  app::Content content;
  EXPECT_EQ(app::LoadContent((dir.Path() / "data").string(), content),
            "data/Localization/Strings.csv: (file): line 3: the key 'UI.WORLD' comes twice");
}

TEST_F(ContentTest, ShippedTextsCoverEverySkillLevelAndTheInterfaceKeys) {
  app::Content content;
  ASSERT_EQ(app::LoadContent(kShippedContent, content), "");
  Localization::SetLanguage("English");
  // A translation equal to its own key is taken as a missing text.
  for (const char* key : {"UI.LEVEL", "UI.WORLD", "UI.UNLOCK_INFO"}) EXPECT_NE(Localization::Translate(key), key);
  // The world select screen replaces {X} with the world to win first. A text without the mark
  // would still be shown, but would not say which world.
  EXPECT_NE(Localization::Translate("UI.UNLOCK_INFO").find("{X}"), std::string::npos);
  for (const auto& skill : content.skills) {
    EXPECT_NE(Localization::Translate(skill->NameLocalizationKey), skill->NameLocalizationKey);
    for (int level = 1; level <= skill->_maxLevel; ++level) {
      // Levels count from 1 and their number is appended directly to the key, so a skill with
      // _maxLevel 5 needs five texts, ending in 1 to 5.
      const std::string key = skill->DescriptionLocalizationKey + std::to_string(level);
      EXPECT_NE(Localization::Translate(key), key);
    }
  }
}

// Runs the real program instead of calling LoadContent, to show that the message reaches its error
// output and that the start ends in failure. It does not use the fixture, because the game has its
// own process and needs no engine here.
TEST(ContentAtStart, AContentFileWithAWrongTypeStopsTheStartNamingIt) {
  test::TempDir dir;
  fs::copy(kShippedContent, dir.Path() / "data", fs::copy_options::recursive);
  const std::string path = (dir.Path() / "data/records/levels.json").string();
  nlohmann::json json = nlohmann::json::parse(test::ReadFile(path));
  // A string where true or false belongs; the word "yes" is not converted.
  json["LevelSO"][0]["UnlockedAtStart"] = "yes";
  test::WriteFile(path, json.dump());
  // The quotes keep a temporary path with spaces in one piece. The user data goes into the
  // temporary folder too, beside the changed content and not inside it.
  const test::GameRun run = test::RunGameBinary("--headless --data-dir '" + (dir.Path() / "user").string() +
                                                "' --content '" + (dir.Path() / "data").string() + "' --script -",
                                                "frames 1\n");
  // Any code but 0 will do; the test does not fix which one.
  EXPECT_NE(run.exitCode, 0);
  // Looks for the message anywhere in the error output, as the program may print other text around
  // it.
  EXPECT_NE(run.err.find("records/levels.json: LevelSO[0].UnlockedAtStart: expected true or false"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace hb
