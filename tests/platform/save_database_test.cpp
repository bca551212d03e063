/*
 * Exercises a database of tables, entries and typed values that keeps insertion order and is
 * stored as JSON. The first tests work in memory: Add creates or replaces, Set only changes what
 * is there, and FromText takes a text whole or not at all. The later ones go through the disk,
 * where Load chooses between the save file, its .bak and an empty start and moves a bad file to
 * .broken, while Save keeps the former file as the backup. The log is read through static calls
 * and many tests count its lines, so the fixture clears it before each test.
 */
#include "platform/save_database.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/log.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A small save of every kind of value, as the file holds it.
constexpr std::string_view kHeroSave = R"({
  "Player": {
    "Hero": {
      "Name": "Brann \"the Axe\"",
      "Gold": 120,
      "Speed": 1.5,
      "Tutorial": true
    }
  },
  "Items": {
    "Item2": {
      "Level": 3
    },
    "Item10": {
      "Level": 1
    }
  }
}
)";

// The value at table.entry.value as the database gives it out as a T, or nothing when it refuses.
template <class T>
std::optional<T> Read(const SaveDatabase& db, std::string_view table, std::string_view entry, std::string_view value) {
  // T picks the getter at compile time, with std::string as the remaining case. Returning an
  // optional lets a single comparison check both that the value was given and what it is.
  T out{};
  bool given = false;
  if constexpr (std::is_same_v<T, bool>) {
    given = db.TryGetBool(table, entry, value, out);
  } else if constexpr (std::is_same_v<T, int>) {
    given = db.TryGetInt(table, entry, value, out);
  } else if constexpr (std::is_same_v<T, float>) {
    given = db.TryGetFloat(table, entry, value, out);
  } else {
    given = db.TryGetString(table, entry, value, out);
  }
  return given ? std::optional<T>(out) : std::nullopt;
}

// Keeps the order of the log, which the tests rely on when they pick a line by its index.
std::vector<std::string> LogLines(LogLevel level) {
  std::vector<std::string> lines;
  for (const LogEntry& e : Debug::Entries()) {
    if (e.level == level) lines.push_back(e.text);
  }
  return lines;
}

class SaveDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }

  std::string SavePath() const { return tmp / "save.json"; }
  // The suffixes go after the whole file name, giving save.json.bak and save.json.broken. They
  // have to match the names the database itself uses.
  std::string Backup() const { return SavePath() + ".bak"; }
  std::string Broken() const { return SavePath() + ".broken"; }
  // A database on the save file, the way the game makes one.
  SaveDatabase OnFile() const { return SaveDatabase(SavePath()); }

  // A database that held something before loading the save file, and what the load did.
  struct Loading {
    SaveDatabase db;
    SaveLoadResult result = SaveLoadResult::Loaded;
    int listenerCalls = 0;
    std::string error;
  };
  std::unique_ptr<Loading> LoadOverStaleContents() const {
    // On the heap because the listener below holds the address of listenerCalls; returning the
    // struct by value could move it and leave that address dangling.
    auto loading = std::make_unique<Loading>();
    // Has to come before the additions, since assigning replaces the whole database, including its
    // path.
    loading->db = OnFile();
    // Lets a test tell a load that replaces the contents from one that merely adds to them.
    loading->db.AddInt("Stale", "Entry", "V", 1);
    loading->db.AddLoadedListener([calls = &loading->listenerCalls] { ++*calls; });
    loading->result = loading->db.Load(&loading->error);
    return loading;
  }

  test::TempDir tmp;
};

TEST_F(SaveDatabaseTest, EveryTypeReadsBackAsItWasStored) {
  SaveDatabase db;
  db.AddBool("Player", "Hero", "Tutorial", true);
  db.AddInt("Player", "Hero", "Lowest", std::numeric_limits<int>::min());
  db.AddInt("Player", "Hero", "Highest", std::numeric_limits<int>::max());
  // A value that binary floats hold exactly, so this test is about types; rounding is the subject
  // of the next one.
  db.AddFloat("Player", "Hero", "Speed", -2.75f);
  // Mixes what JSON has to escape (quote, line break, backslash, control character) with letters
  // of more than one byte.
  db.AddString("Player", "Hero", "Name", "Brann \"the Axe\"\n\\ \x01 Äxt 斧");

  SaveDatabase copy;
  std::string error;
  ASSERT_TRUE(copy.FromText(db.ToText(), &error)) << error;
  EXPECT_EQ(Read<bool>(copy, "Player", "Hero", "Tutorial"), true);
  EXPECT_EQ(Read<int>(copy, "Player", "Hero", "Lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(Read<int>(copy, "Player", "Hero", "Highest"), std::numeric_limits<int>::max());
  EXPECT_EQ(Read<float>(copy, "Player", "Hero", "Speed"), -2.75f);
  EXPECT_EQ(Read<std::string>(copy, "Player", "Hero", "Name"), "Brann \"the Axe\"\n\\ \x01 Äxt 斧");
  EXPECT_EQ(copy.ValueType("Player", "Hero", "Tutorial"), SaveValueType::Bool);
  EXPECT_EQ(copy.ValueType("Player", "Hero", "Lowest"), SaveValueType::Int);
  EXPECT_EQ(copy.ValueType("Player", "Hero", "Speed"), SaveValueType::Float);
  EXPECT_EQ(copy.ValueType("Player", "Hero", "Name"), SaveValueType::String);
  // Writing the copy again gives the same text, so the order and the form of the numbers survived
  // as well as the values.
  EXPECT_EQ(copy.ToText(), db.ToText());
}

TEST_F(SaveDatabaseTest, FloatsSurviveTheFileBitForBit) {
  // Covers fractions with no exact binary form, both zeros, whole values and the ends of the range
  // down to the smallest denormal.
  const std::vector<float> floats = {0.1f,
                                     123.456f,
                                     0.0f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     16777216.0f,
                                     1e20f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min()};
  SaveDatabase db;
  for (std::size_t i = 0; i < floats.size(); ++i) db.AddFloat("Floats", "All", "F" + std::to_string(i), floats[i]);
  SaveDatabase copy;
  ASSERT_TRUE(copy.FromText(db.ToText(), nullptr));
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const std::optional<float> read = Read<float>(copy, "Floats", "All", "F" + std::to_string(i));
    ASSERT_TRUE(read.has_value());
    // Bits are compared because == takes -0.0f and 0.0f for equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    // Whole values such as 16777216 are the hard ones: written without a point or an exponent they
    // would come back as Int.
    EXPECT_EQ(copy.ValueType("Floats", "All", "F" + std::to_string(i)), SaveValueType::Float);
  }
}

TEST_F(SaveDatabaseTest, TheFileIsPrettyPrintedWithFloatsThatLookLikeFloats) {
  SaveDatabase db;
  db.AddFloat("Stats", "Hero", "Zero", 0.0f);
  db.AddFloat("Stats", "Hero", "Whole", 120.0f);
  db.AddFloat("Stats", "Hero", "Tenth", 0.1f);
  db.AddInt("Stats", "Hero", "Count", 0);
  db.AddBool("Stats", "Hero", "New", false);
  db.AddString("Stats", "Other", "Tab", "a\tb");
  // Removing the only value leaves its entry and table in place, so the text shows "Gone" as an
  // empty object.
  db.AddInt("Empty", "Gone", "X", 1);
  db.RemoveValue("Empty", "Gone", "X");
  EXPECT_EQ(db.ToText(), R"({
  "Stats": {
    "Hero": {
      "Zero": 0.0,
      "Whole": 120.0,
      "Tenth": 0.1,
      "Count": 0,
      "New": false
    },
    "Other": {
      "Tab": "a\tb"
    }
  },
  "Empty": {
    "Gone": {}
  }
}
)");
  // An empty database still gives a complete JSON object, not an empty text, which FromText would
  // refuse.
  EXPECT_EQ(SaveDatabase().ToText(), "{}\n");
}

TEST_F(SaveDatabaseTest, InsertionOrderIsKeptAtEveryLevelThroughTheFile) {
  SaveDatabase db(SavePath());
  // Zebra before Alpha, and Item2 before Item10 before Item1, fit neither alphabetical nor numeric
  // order, so sorting anywhere on the way would show.
  db.AddInt("Zebra", "Only", "V", 1);
  db.AddInt("Alpha", "Only", "V", 1);
  for (const char* item : {"Item2", "Item10", "Item1", "Item9", "Item3", "Item11", "Item4", "Item8", "Item5",
                           "Item12", "Item6", "Item7"}) {
    db.AddInt("Items", item, "Level", 1);
  }
  // These go into an entry made long before: its values grow at the end while Item2 keeps its
  // place as first entry.
  db.AddString("Items", "Item2", "TemplateID", "Sword");
  db.AddBool("Items", "Item2", "Equipped", true);
  db.AddString("Items", "Item2", "Rarity", "Rare");
  ASSERT_TRUE(db.Save(nullptr));

  // A second object, so that the order can come from the file alone.
  SaveDatabase loaded(SavePath());
  ASSERT_EQ(loaded.Load(), SaveLoadResult::Loaded);
  EXPECT_THAT(loaded.Tables(), ElementsAre("Zebra", "Alpha", "Items"));
  EXPECT_THAT(loaded.TableEntries("Items"),
              ElementsAre("Item2", "Item10", "Item1", "Item9", "Item3", "Item11", "Item4", "Item8", "Item5", "Item12",
                          "Item6", "Item7"));
  EXPECT_THAT(loaded.EntryValues("Items", "Item2"), ElementsAre("Level", "TemplateID", "Equipped", "Rarity"));
  EXPECT_EQ(loaded.TableCount(), 3);

  // A hand-written file keeps its own order too.
  SaveDatabase hand;
  ASSERT_TRUE(hand.FromText(kHeroSave, nullptr));
  EXPECT_THAT(hand.Tables(), ElementsAre("Player", "Items"));
  EXPECT_THAT(hand.TableEntries("Items"), ElementsAre("Item2", "Item10"));
  EXPECT_THAT(hand.EntryValues("Player", "Hero"), ElementsAre("Name", "Gold", "Speed", "Tutorial"));
}

TEST_F(SaveDatabaseTest, RemovingKeepsTheOrderOfWhatStays) {
  SaveDatabase db;
  for (int i = 0; i < 20; ++i) db.AddInt("Items", "Item" + std::to_string(i), "Level", i);
  // The second removal of the same entry reports false, as there is nothing left to remove.
  EXPECT_TRUE(db.RemoveEntry("Items", "Item3"));
  EXPECT_FALSE(db.RemoveEntry("Items", "Item3"));
  EXPECT_TRUE(db.RemoveEntry("Items", "Item0"));
  // Every entry after the removed ones is still found where it now stands.
  EXPECT_EQ(Read<int>(db, "Items", "Item19", "Level"), 19);
  // Adding a removed entry again places it last instead of in its old gap. Twenty entries less two
  // plus this one give the 19 checked below.
  db.AddInt("Items", "Item3", "Level", 33);
  const std::vector<std::string> entries = db.TableEntries("Items");
  ASSERT_EQ(entries.size(), 19u);
  EXPECT_EQ(entries.front(), "Item1");
  EXPECT_EQ(entries[1], "Item2");
  EXPECT_EQ(entries[2], "Item4");
  EXPECT_EQ(entries.back(), "Item3");

  EXPECT_TRUE(db.RemoveValue("Items", "Item3", "Level"));
  EXPECT_TRUE(db.EntryExists("Items", "Item3"));  // an emptied entry stays
  EXPECT_TRUE(db.EntryValues("Items", "Item3").empty());
  EXPECT_FALSE(db.RemoveValue("Items", "Item3", "Level"));
  EXPECT_TRUE(db.RemoveTable("Items"));
  EXPECT_FALSE(db.HasTable("Items"));
  EXPECT_FALSE(db.RemoveTable("Items"));

  db.AddInt("A", "B", "C", 1);
  db.Clear();
  EXPECT_EQ(db.TableCount(), 0);
  EXPECT_EQ(db.ToText(), "{}\n");
}

TEST_F(SaveDatabaseTest, QueriesOnWhatIsMissingAreEmpty) {
  SaveDatabase db;
  db.AddInt("Items", "Item1", "Level", 4);
  EXPECT_FALSE(db.HasTable("Nope"));
  EXPECT_TRUE(db.TableEntries("Nope").empty());
  EXPECT_FALSE(db.EntryExists("Items", "Nope"));
  EXPECT_FALSE(db.EntryExists("Nope", "Item1"));
  EXPECT_TRUE(db.EntryValues("Items", "Nope").empty());
  EXPECT_EQ(db.ValueType("Items", "Item1", "Nope"), std::nullopt);
  // Starts with a value that is not the default, so a failed read that wrote a zero would be
  // noticed.
  int out = 7;
  EXPECT_FALSE(db.TryGetInt("Items", "Item1", "Nope", out));
  EXPECT_FALSE(db.TryGetInt("Nope", "Item1", "Level", out));
  EXPECT_EQ(out, 7);  // left as it was
}

TEST_F(SaveDatabaseTest, ReadingConvertsOnlyAStoredIntToAFloat) {
  SaveDatabase db;
  ASSERT_TRUE(db.FromText(R"({"Stats": {"Hero": {"Speed": 120, "Flag": true, "Name": "7", "Rate": 2.5}}})", nullptr));
  // The text has 120 without a point, so it is stored as Int. The conversion happens on reading
  // and leaves the stored type alone, as the next line checks.
  EXPECT_EQ(Read<float>(db, "Stats", "Hero", "Speed"), 120.0f);
  EXPECT_EQ(db.ValueType("Stats", "Hero", "Speed"), SaveValueType::Int);

  // Every other mismatch is refused: 2.5 is not cut to 2, true does not become 1 and the string
  // "7" is not parsed.
  EXPECT_EQ(Read<int>(db, "Stats", "Hero", "Rate"), std::nullopt);
  EXPECT_EQ(Read<int>(db, "Stats", "Hero", "Flag"), std::nullopt);
  EXPECT_EQ(Read<int>(db, "Stats", "Hero", "Name"), std::nullopt);
  EXPECT_EQ(Read<bool>(db, "Stats", "Hero", "Speed"), std::nullopt);
  EXPECT_EQ(Read<std::string>(db, "Stats", "Hero", "Speed"), std::nullopt);
  EXPECT_EQ(Read<float>(db, "Stats", "Hero", "Flag"), std::nullopt);
  EXPECT_EQ(Read<float>(db, "Stats", "Hero", "Name"), std::nullopt);
}

TEST_F(SaveDatabaseTest, SetChangesOnlyAPresentValueOfItsTypeInPlace) {
  SaveDatabase db;
  db.AddInt("Player", "Hero", "Gold", 5);
  db.AddString("Player", "Hero", "Name", "Brann");
  db.AddFloat("Player", "Hero", "Speed", 1.0f);
  db.AddBool("Player", "Hero", "New", true);

  EXPECT_TRUE(db.SetInt("Player", "Hero", "Gold", 6));
  EXPECT_TRUE(db.SetString("Player", "Hero", "Name", "Dagna"));
  EXPECT_TRUE(db.SetFloat("Player", "Hero", "Speed", 2.0f));
  EXPECT_TRUE(db.SetBool("Player", "Hero", "New", false));
  // Changing the values has not moved them, unlike Add, which puts a replaced value last.
  EXPECT_THAT(db.EntryValues("Player", "Hero"), ElementsAre("Gold", "Name", "Speed", "New"));

  // Absent, or of another type: refused, nothing created or changed.
  EXPECT_FALSE(db.SetInt("Player", "Hero", "Gems", 1));
  EXPECT_FALSE(db.SetInt("Player", "Villain", "Gold", 1));
  EXPECT_FALSE(db.SetBool("Other", "Hero", "New", true));
  // The leniency of reading an Int as a float does not extend to writing: this would change the
  // stored type.
  EXPECT_FALSE(db.SetFloat("Player", "Hero", "Gold", 1.0f));
  EXPECT_FALSE(db.SetString("Player", "Hero", "Gold", "1"));
  EXPECT_FALSE(db.SetInt("Player", "Hero", "Name", 1));
  EXPECT_FALSE(db.SetBool("Player", "Hero", "Speed", true));
  // Values the file could not hold.
  EXPECT_FALSE(db.SetFloat("Player", "Hero", "Speed", std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(db.SetString("Player", "Hero", "Name", "\xff"));
  EXPECT_FALSE(db.HasTable("Other"));
  EXPECT_FALSE(db.EntryExists("Player", "Villain"));

  EXPECT_EQ(Read<int>(db, "Player", "Hero", "Gold"), 6);
  EXPECT_EQ(Read<float>(db, "Player", "Hero", "Speed"), 2.0f);
  EXPECT_EQ(Read<std::string>(db, "Player", "Hero", "Name"), "Dagna");
  EXPECT_EQ(Read<bool>(db, "Player", "Hero", "New"), false);
}

TEST_F(SaveDatabaseTest, AddReplacesAValueOfAnyTypeAtTheEndOfItsEntry) {
  SaveDatabase db;
  db.AddInt("Items", "Item1", "Level", 3);
  db.AddString("Items", "Item1", "TemplateID", "Sword");
  db.AddString("Items", "Item1", "Level", "max");
  // Level was first, but replacing it removed the old value and appended the new one behind
  // TemplateID.
  EXPECT_THAT(db.EntryValues("Items", "Item1"), ElementsAre("TemplateID", "Level"));
  EXPECT_EQ(db.ValueType("Items", "Item1", "Level"), SaveValueType::String);
  EXPECT_EQ(Read<int>(db, "Items", "Item1", "Level"), std::nullopt);
  EXPECT_EQ(Read<std::string>(db, "Items", "Item1", "Level"), "max");
}

TEST_F(SaveDatabaseTest, AddRefusesWhatTheFileCouldNotHold) {
  SaveDatabase db;
  db.AddInt("Items", "Item1", "Level", 1);
  // Taken before the refused additions, so one comparison of texts shows that none of them left a
  // trace, not even an empty entry.
  const std::string before = db.ToText();
  db.AddInt("", "Item1", "Level", 1);
  db.AddInt("Items", std::string(SaveDatabase::kMaxNameBytes + 1, 'x'), "Level", 1);
  // The first byte announces a two-byte UTF-8 character, but the bracket after it cannot be the
  // second byte.
  db.AddInt("Items", "Item1", "\xc3(", 1);
  db.AddFloat("Items", "Item1", "Speed", std::numeric_limits<float>::quiet_NaN());
  db.AddFloat("Items", "Item1", "Speed", -std::numeric_limits<float>::infinity());
  db.AddString("Items", "Item1", "Name", "\xed\xa0\x80");  // a lone surrogate
  EXPECT_EQ(db.ToText(), before);
  // One line for each of the six refused additions, in the order of the calls: index 0 is the
  // empty name and index 3 the NaN.
  EXPECT_EQ(LogLines(LogLevel::Error).size(), 6u);
  EXPECT_THAT(LogLines(LogLevel::Error).at(0), HasSubstr("1 to 200 bytes long, not 0"));
  EXPECT_THAT(LogLines(LogLevel::Error).at(3), HasSubstr("Items.Item1.Speed: a float must be finite"));
  // The longest name is fine.
  db.AddString("Items", "Item1", std::string(SaveDatabase::kMaxNameBytes, 'n'), "ok");
  EXPECT_EQ(db.EntryValues("Items", "Item1").size(), 2u);
}

TEST_F(SaveDatabaseTest, EntriesAndValuesStopAtTheirLimits) {
  SaveDatabase db;
  for (std::size_t i = 0; i < SaveDatabase::kMaxValuesPerEntry; ++i) db.AddInt("T", "E", "V" + std::to_string(i), 1);
  db.AddInt("T", "E", "OneTooMany", 1);
  // The entry is full at 64, yet this succeeds because the count does not grow. Being a
  // replacement it also moves V0 to the end.
  db.AddInt("T", "E", "V0", 2);  // replacing is not adding
  EXPECT_EQ(db.EntryValues("T", "E").size(), SaveDatabase::kMaxValuesPerEntry);
  EXPECT_EQ(db.EntryValues("T", "E").back(), "V0");

  // Starts at 1 because the entry E from above already counts as the first: 1 + 9999 gives the
  // full 10000.
  for (std::size_t i = 1; i < SaveDatabase::kMaxEntriesPerTable; ++i) db.AddInt("T", "E" + std::to_string(i), "V", 1);
  db.AddInt("T", "OneTooMany", "V", 1);
  EXPECT_EQ(db.TableEntries("T").size(), SaveDatabase::kMaxEntriesPerTable);
  EXPECT_FALSE(db.EntryExists("T", "OneTooMany"));
  // Just the two additions past a limit were logged; the replacement of V0 was not.
  ASSERT_EQ(LogLines(LogLevel::Error).size(), 2u);
  EXPECT_THAT(LogLines(LogLevel::Error)[0], HasSubstr("at most 64 values"));
  EXPECT_THAT(LogLines(LogLevel::Error)[1], HasSubstr("at most 10000 entries"));

  // A full table is still a valid file.
  SaveDatabase copy;
  std::string error;
  EXPECT_TRUE(copy.FromText(db.ToText(), &error)) << error;
}

struct BadText {
  std::string text;
  std::string message;  // a piece of the expected error
};

TEST_F(SaveDatabaseTest, FromTextRefusesABadTextNamingWhereAndLeavesTheDatabaseAsItWas) {
  const std::string tooManyValues = [] {
    std::string text = R"({"T": {"E": {)";
    // Runs from 0 to 64 inclusive, which makes 65 values, one over the limit. The text is put
    // together by hand because the database would not hold that many.
    for (int i = 0; i <= 64; ++i) text += (i ? ", \"V" : "\"V") + std::to_string(i) + "\": 1";
    return text + "}}}";
  }();
  // The cases go from the wrong shape at each level through number ranges, repeated names and bad
  // names to broken syntax. Columns count from 1: in the text with \xff, the bytes up to and
  // including "It" take 14 columns, so the bad byte is at column 15. The range cases sit just
  // outside: 2147483648 is one more than the largest int, and 3.5e38 lies above the largest float
  // of about 3.4e38.
  const std::vector<BadText> cases = {
      {"", "the save is empty"},
      {"  \n", "the save is empty"},
      {"[]", "the save must be one JSON object of tables, not an array"},
      {"42", "the save must be one JSON object of tables, not a number"},
      {R"({"Items": 5})", "Items: a table must be an object of entries, not a number"},
      {R"({"Items": {"Item3": [1]}})", "Items.Item3: an entry must be an object of values, not an array"},
      {R"({"Items": {"Item3": {"Level": null}}})",
       "Items.Item3.Level: a value must be a bool, a whole number, a number or a string, not null"},
      {R"({"Items": {"Item3": {"Level": [1, 2]}}})", "Items.Item3.Level: a value must be a bool"},
      {R"({"Items": {"Item3": {"Level": {"Deeper": 1}}}})", "Items.Item3.Level: a value must be a bool, a whole "
                                                            "number, a number or a string, not an object"},
      {R"({"Items": {"Item3": {"Level": 2147483648}}})",
       "Items.Item3.Level: must be a whole number between -2147483648 and 2147483647"},
      {R"({"Items": {"Item3": {"Level": -2147483649}}})", "Items.Item3.Level: must be a whole number between"},
      {R"({"Items": {"Item3": {"Level": 123456789012345678901234567890}}})",
       "Items.Item3.Level: must be a whole number between"},
      {R"({"Items": {"Item3": {"Speed": 3.5e38}}})", "Items.Item3.Speed: must be a number within the float range"},
      {R"({"Items": {"Item3": {"Speed": -1e999}}})", "Items.Item3.Speed: must be a number within the float range"},
      {R"({"Items": {}, "Items": {}})", "Items: this table is given twice"},
      {R"({"Items": {"Item3": {}, "Item3": {}}})", "Items.Item3: this entry is given twice in its table"},
      {R"({"Items": {"Item3": {"Level": 1, "Level": 2}}})", "Items.Item3.Level: this value is given twice"},
      {R"({"": {}})", "'': a name must be 1 to 200 bytes long, not 0"},
      {R"({"Items": {")" + std::string(201, 'x') + R"(": {}}})", "a name must be 1 to 200 bytes long, not 201"},
      {tooManyValues, "T.E: an entry holds at most 64 values"},
      {"{\"Items\": {\"It\xff\": {}}}", "not valid JSON at line 1, column 15"},
      {"{\"Items\": {\"Item3\": {\"Name\": \"\xc3\"}}}", "Items.Item3.Name: not valid JSON"},
      {R"({"Items": {"Item3": {"Level": tru}}})", "Items.Item3.Level: not valid JSON at line 1, column"},
      {"{\"Items\": {\"Item3\": {\"Level\": 1" + std::string(400, '0') + "}}}",
       "Items.Item3.Level: must be a whole number between"},
      {R"({"Items": {"Item3": {"Level": 1}})", "Items: not valid JSON at line 1, column 34"},
      {R"({"Items": {}} extra)", "not valid JSON at line 1, column 15"},
      {"{\"Items\": {\n  \"Item3\": {\"Level\": 1,}\n}}", "not valid JSON at line 2"},
  };
  SaveDatabase db;
  // Begins with known contents, so the comparison after the loop shows that no refused text
  // replaced or changed a part of them.
  ASSERT_TRUE(db.FromText(kHeroSave, nullptr));
  for (const BadText& bad : cases) {
    std::string error;
    EXPECT_FALSE(db.FromText(bad.text, &error)) << bad.text;
    EXPECT_THAT(error, HasSubstr(bad.message)) << bad.text;
    // The message is kept to one line, even when the text it complains about has several.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(db.ToText(), kHeroSave);
}

TEST_F(SaveDatabaseTest, AMissingFileIsAnEmptyDatabaseThatHasLoaded) {
  const auto loading = LoadOverStaleContents();
  EXPECT_EQ(loading->result, SaveLoadResult::Missing);
  EXPECT_EQ(loading->db.TableCount(), 0);
  // Listeners are told although there was no file: a missing save counts as a finished load.
  EXPECT_EQ(loading->listenerCalls, 1);
  EXPECT_TRUE(loading->error.empty());
  EXPECT_TRUE(Debug::Entries().empty());
  // Loading has not created a file; that is left to the first Save.
  EXPECT_TRUE(test::ListDir(tmp.Path()).empty());
}

TEST_F(SaveDatabaseTest, AFileSavedLoadsBackWholeAndQuietly) {
  SaveDatabase db = OnFile();
  ASSERT_TRUE(db.FromText(kHeroSave, nullptr));
  std::string error;
  ASSERT_TRUE(db.Save(&error)) << error;
  // Compared byte for byte, so saving adds nothing of its own to the text.
  EXPECT_EQ(test::ReadFile(SavePath()), kHeroSave);

  SaveDatabase loaded = OnFile();
  EXPECT_EQ(loaded.Load(&error), SaveLoadResult::Loaded);
  EXPECT_EQ(loaded.ToText(), kHeroSave);
  EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(SaveDatabaseTest, ABrokenFileIsMovedAsideAndTheBackupRestored) {
  // Correct JSON with a number that no float can hold, so a file is judged by the rules for values
  // as well as by its syntax.
  test::WriteFile(SavePath(), R"({"Items": {"Item3": {"Level": 1.5e99}}})");
  // An earlier broken copy is in the way on purpose: it is replaced by the newer one.
  test::WriteFile(Broken(), "an older broken save");
  test::WriteFile(Backup(), std::string(kHeroSave));
  const auto loading = LoadOverStaleContents();
  EXPECT_EQ(loading->result, SaveLoadResult::RestoredBackup);
  EXPECT_EQ(loading->db.ToText(), kHeroSave);
  EXPECT_EQ(loading->listenerCalls, 1);
  EXPECT_EQ(test::ReadFile(Broken()), R"({"Items": {"Item3": {"Level": 1.5e99}}})");
  // The backup was copied, not moved, so both files now hold the same good save.
  EXPECT_EQ(test::ReadFile(SavePath()), kHeroSave);
  EXPECT_EQ(test::ReadFile(Backup()), kHeroSave);
  const std::vector<std::string> warnings = LogLines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("Items.Item3.Level: must be a number within the float range"));
  EXPECT_THAT(warnings[0], HasSubstr("moved it to '" + Broken() + "'"));
  EXPECT_THAT(warnings[0], HasSubstr("restored its backup '" + Backup() + "'"));
  // The error text is filled in even though the load ended with usable contents, so a caller has
  // to go by the result, not by whether the text is empty.
  EXPECT_EQ(loading->error, warnings[0]);
}

TEST_F(SaveDatabaseTest, ABrokenFileWithoutAGoodBackupLeavesAnEmptyDatabase) {
  struct Case {
    const char* name;
    const char* backup;  // nullptr: none
    const char* says;
  };
  for (const Case& c : {Case{"no backup", nullptr, "there is no backup"},
                        Case{"broken backup", "{\"Items\": 1}", "not a valid save either (Items: a table must be"}}) {
    SCOPED_TRACE(c.name);
    // Removes what the case before left, including the folder itself; writing the next file brings
    // it back.
    fs::remove_all(tmp.Path());
    // Breaks off in the middle, like a file that was not written to its end.
    test::WriteFile(SavePath(), "{\"Items\": {\"Item3\"");
    if (c.backup != nullptr) test::WriteFile(Backup(), c.backup);
    Debug::Clear();
    const auto loading = LoadOverStaleContents();
    SaveDatabase& db = loading->db;
    EXPECT_EQ(loading->result, SaveLoadResult::Broken);
    EXPECT_EQ(db.TableCount(), 0);
    EXPECT_EQ(loading->listenerCalls, 1);
    // The broken file has been moved out of the way, which is what permits the fresh save at the
    // end of the loop.
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(test::ReadFile(Broken()), "{\"Items\": {\"Item3\"");
    if (c.backup != nullptr) {
      EXPECT_EQ(test::ReadFile(Backup()), c.backup);  // kept for a person to look at
    }
    const std::vector<std::string> warnings = LogLines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("Save file '" + SavePath() + "' is broken (Items.Item3: not valid JSON"));
    EXPECT_THAT(warnings[0], HasSubstr(c.says));
    EXPECT_THAT(warnings[0], HasSubstr("starting with an empty save"));

    // The next save starts the file afresh.
    db.AddInt("Fresh", "Entry", "V", 2);
    EXPECT_TRUE(db.Save(nullptr));
    EXPECT_EQ(OnFile().Load(), SaveLoadResult::Loaded);
  }
}

TEST_F(SaveDatabaseTest, AFileThatCannotBeReadCountsAsBroken) {
  fs::create_directories(SavePath());  // a folder where the save should be
  test::WriteFile(Backup(), std::string(kHeroSave));
  SaveDatabase db = OnFile();
  EXPECT_EQ(db.Load(), SaveLoadResult::RestoredBackup);
  // The folder could not be read as a save but could be moved like a file, which cleared the path
  // for the restored backup.
  EXPECT_TRUE(fs::is_directory(Broken()));
  EXPECT_EQ(test::ReadFile(SavePath()), kHeroSave);
  ASSERT_EQ(LogLines(LogLevel::Warning).size(), 1u);
  EXPECT_THAT(LogLines(LogLevel::Warning)[0], HasSubstr("it is a folder, not a file"));
}

TEST_F(SaveDatabaseTest, ABrokenFileThatCannotBeMovedAsideIsNeverSavedOver) {
  test::WriteFile(SavePath(), "{\"Items\": [");
  // A file cannot take the place of a folder, least of all one with something in it, so moving the
  // save to this name fails.
  test::WriteFile(Broken() + "/keep", "a folder in the way of the broken copy");
  test::WriteFile(Backup(), std::string(kHeroSave));
  SaveDatabase db = OnFile();
  EXPECT_EQ(db.Load(), SaveLoadResult::RestoredBackup);
  EXPECT_EQ(db.ToText(), kHeroSave);  // the backup, in memory only
  ASSERT_EQ(LogLines(LogLevel::Warning).size(), 1u);
  EXPECT_THAT(LogLines(LogLevel::Warning)[0], HasSubstr("could not be moved aside"));
  EXPECT_THAT(LogLines(LogLevel::Warning)[0], HasSubstr("without copying it back"));

  std::string error;
  // The refusal comes from what Load found: the only copy of the broken file still lies at the
  // save path. The contents in memory are good, but writing them would overwrite it.
  EXPECT_FALSE(db.Save(&error));
  EXPECT_THAT(error, HasSubstr("saving would lose it"));
  EXPECT_EQ(test::ReadFile(SavePath()), "{\"Items\": [");
  EXPECT_EQ(test::ReadFile(Backup()), kHeroSave);

  // Once the way is clear, loading again sets the file aside and saving works.
  fs::remove_all(Broken());
  // The file at the save path is still the broken one, so the result is the same as before. This
  // time it could be set aside, which lifts the ban on saving.
  EXPECT_EQ(db.Load(), SaveLoadResult::RestoredBackup);
  EXPECT_TRUE(db.Save(&error)) << error;
  EXPECT_EQ(test::ReadFile(Broken()), "{\"Items\": [");
}

TEST_F(SaveDatabaseTest, AMissingFileWithABackupBesideItIsRestored) {
  // What a person deleting the save, or a crash of some other writer, leaves.
  test::WriteFile(Backup(), std::string(kHeroSave));
  SaveDatabase db = OnFile();
  // Without a backup a missing file would give Missing; with one it counts as a loss to be
  // repaired and gets a warning.
  EXPECT_EQ(db.Load(), SaveLoadResult::RestoredBackup);
  EXPECT_EQ(db.ToText(), kHeroSave);
  EXPECT_EQ(test::ReadFile(SavePath()), kHeroSave);
  ASSERT_EQ(LogLines(LogLevel::Warning).size(), 1u);
  EXPECT_THAT(LogLines(LogLevel::Warning)[0], HasSubstr("is missing; restored its backup"));
}

TEST_F(SaveDatabaseTest, TheBackupHoldsTheFileAsItWasBeforeTheLastSave) {
  SaveDatabase db = OnFile();
  db.AddInt("Player", "Hero", "Gold", 1);
  ASSERT_TRUE(db.Save(nullptr));
  const std::string first = test::ReadFile(SavePath());
  EXPECT_FALSE(fs::exists(Backup()));  // nothing was there before the first save

  db.SetInt("Player", "Hero", "Gold", 2);
  ASSERT_TRUE(db.Save(nullptr));
  // The file with gold 1 became the backup when gold 2 was written. After the third save the file
  // holds 3 and the backup 2, so it is never more than one save behind.
  EXPECT_EQ(test::ReadFile(Backup()), first);
  EXPECT_THAT(test::ReadFile(SavePath()), HasSubstr("\"Gold\": 2"));

  db.SetInt("Player", "Hero", "Gold", 3);
  ASSERT_TRUE(db.Save(nullptr));
  EXPECT_THAT(test::ReadFile(Backup()), HasSubstr("\"Gold\": 2"));
  // No temporary file is left behind.
  EXPECT_THAT(test::ListDir(tmp.Path()), ElementsAre("save.json", "save.json.bak"));
}

TEST_F(SaveDatabaseTest, ASaveThatFailsLeavesTheFileAndItsBackupAsTheyWere) {
  SaveDatabase db = OnFile();
  db.AddInt("Player", "Hero", "Gold", 1);
  ASSERT_TRUE(db.Save(nullptr));
  // The second save is needed to have a backup at all, with gold 1 in it and gold 2 in the file,
  // so a mix-up of the two would show.
  db.SetInt("Player", "Hero", "Gold", 2);
  ASSERT_TRUE(db.Save(nullptr));
  const std::string file = test::ReadFile(SavePath());
  const std::string backup = test::ReadFile(Backup());
  int saved = 0;
  db.AddSavedListener([&saved] { ++saved; });

  // 64 KiB of text against the limit of 1024 bytes below makes the write fail partway, not at the
  // opening of the file.
  db.AddString("Player", "Hero", "Diary", std::string(64 * 1024, 'd'));
  std::string error;
  {
    // The braces end the limit before the checks and before the save that has to succeed again.
    const test::ScopedFileSizeLimit fullDisk(1024);
    EXPECT_FALSE(db.Save(&error));
  }
  EXPECT_THAT(error, HasSubstr("cannot save '" + SavePath() + "'"));
  EXPECT_THAT(error, HasSubstr("too large"));  // the system's own reason
  EXPECT_EQ(test::ReadFile(SavePath()), file);
  EXPECT_EQ(test::ReadFile(Backup()), backup);
  EXPECT_THAT(test::ListDir(tmp.Path()), ElementsAre("save.json", "save.json.bak"));
  // Saved listeners hear of successful saves only.
  EXPECT_EQ(saved, 0);

  // Once there is room again the same database saves.
  EXPECT_TRUE(db.Save(&error)) << error;
  EXPECT_EQ(saved, 1);
  // The backup is the file from before the failed attempt, so that attempt did not use up a turn
  // of the backup.
  EXPECT_EQ(test::ReadFile(Backup()), file);
}

TEST_F(SaveDatabaseTest, ASaveWithNowhereToGoFailsWithTheReason) {
  test::WriteFile(tmp / "blocker", "a file where the folder should be");
  // Part of the path is an ordinary file, so the folder for the save can be neither found nor
  // created.
  SaveDatabase db(tmp / "blocker/save.json");
  db.AddInt("Player", "Hero", "Gold", 1);
  std::string error;
  EXPECT_FALSE(db.Save(&error));
  EXPECT_THAT(error, HasSubstr("cannot save '" + (tmp / "blocker/save.json") + "'"));
  EXPECT_THAT(error, HasSubstr("blocker"));

  // Made without a path, such a database works in memory and through text, but has nowhere to save
  // to.
  SaveDatabase unnamed;
  EXPECT_FALSE(unnamed.Save(&error));
  EXPECT_THAT(error, HasSubstr("no file name"));
}

TEST_F(SaveDatabaseTest, ASaveOverTheSizeLimitIsRefusedBeforeWriting) {
  SaveDatabase db = OnFile();
  db.AddInt("Player", "Hero", "Gold", 1);
  ASSERT_TRUE(db.Save(nullptr));
  const std::string megabyte(1 << 20, 'x');
  // 17 pages of 1 MiB each come to more than 16 MiB even before names and punctuation are counted.
  for (int i = 0; i < 17; ++i) db.AddString("Diary", "Page" + std::to_string(i), "Text", megabyte);
  std::string error;
  EXPECT_FALSE(db.Save(&error));
  EXPECT_THAT(error, HasSubstr("more than the 16 MiB a save may have"));
  EXPECT_EQ(OnFile().Load(), SaveLoadResult::Loaded);  // the file there is the one saved before
  // The absence of a backup shows how early the refusal came: a save that went ahead would have
  // kept the existing file as save.json.bak.
  EXPECT_THAT(test::ListDir(tmp.Path()), ElementsAre("save.json"));
}

TEST_F(SaveDatabaseTest, AListenerThatThrowsDoesNotStopTheNext) {
  SaveDatabase db = OnFile();
  std::vector<std::string> heard;
  db.AddLoadedListener([&heard] { heard.push_back("second"); });
  // Registered second but placed at the front, so it runs first and its exception has the chance
  // to cut off all the others.
  db.AddLoadedListener([&heard] {
    heard.push_back("first");
    throw std::runtime_error("the hero menu is not ready");
  }, /*atFront=*/true);
  db.AddLoadedListener([&heard] {
    heard.push_back("third");
    // Not derived from std::exception, so there is no what() to quote and the log says "unknown
    // exception" instead.
    throw 42;
  });
  db.AddLoadedListener([&heard] { heard.push_back("fourth"); });
  db.AddSavedListener([] { throw std::runtime_error("cloud sync is off"); });
  db.AddSavedListener([&heard] { heard.push_back("saved"); });

  db.Load();
  // Save returns true although its first listener throws: the file is written by then, and a
  // listener cannot turn that into a failure.
  ASSERT_TRUE(db.Save(nullptr));
  EXPECT_THAT(heard, ElementsAre("first", "second", "third", "fourth", "saved"));
  const std::vector<std::string> errors = LogLines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], HasSubstr("loaded listener"));
  EXPECT_THAT(errors[0], HasSubstr("the hero menu is not ready"));
  EXPECT_THAT(errors[1], HasSubstr("unknown exception"));
  EXPECT_THAT(errors[2], HasSubstr("saved listener"));
  EXPECT_THAT(errors[2], HasSubstr("cloud sync is off"));
}

TEST_F(SaveDatabaseTest, AListenerMayRemoveListenersWhileTheyAreCalled) {
  SaveDatabase db = OnFile();
  std::vector<std::string> heard;
  // Declared ahead because the listener refers to both ids by reference; they receive their values
  // when the Add calls return, well before Load runs the listener.
  SaveDatabase::ListenerId self = 0;
  SaveDatabase::ListenerId later = 0;
  self = db.AddLoadedListener([&] {
    heard.push_back("once");
    // The listener goes on using its captures after removing itself, so the database has to keep
    // the function alive until the call has returned.
    db.RemoveLoadedListener(self);
    db.RemoveLoadedListener(later);
    db.AddLoadedListener([&heard] { heard.push_back("added"); });
  });
  later = db.AddLoadedListener([&heard] { heard.push_back("removed before its turn"); });
  db.AddLoadedListener([&heard] { heard.push_back("stays"); });

  db.Load();
  // The removed listener is skipped although its turn was still to come, and the one added during
  // the round waits for the next load.
  EXPECT_THAT(heard, ElementsAre("once", "stays"));
  heard.clear();
  db.Load();
  EXPECT_THAT(heard, ElementsAre("stays", "added"));
}

TEST_F(SaveDatabaseTest, AMovedDatabaseKeepsItsContentsPathAndListeners) {
  SaveDatabase db = OnFile();
  db.Settings().compressJson = true;
  db.AddInt("Player", "Hero", "Gold", 9);
  int saved = 0;
  db.AddSavedListener([&saved] { ++saved; });
  // The database is moved twice, first by construction and then by assignment, so losing something
  // in either shows in the checks on the target.
  SaveDatabase moved(std::move(db));
  SaveDatabase target;
  target = std::move(moved);
  EXPECT_EQ(target.Path(), SavePath());
  EXPECT_TRUE(target.Settings().compressJson);
  EXPECT_TRUE(target.Save(nullptr));
  // The listener came along with both moves and was called once, not once for each object it had
  // been in.
  EXPECT_EQ(saved, 1);
  // The settings that have no form of their own yet change nothing in the file.
  EXPECT_THAT(test::ReadFile(SavePath()), HasSubstr("\"Gold\": 9"));
}

}  // namespace
}  // namespace hb
