// The save database controller: the first start from "Data", reads that fall back to the initial database, the
// coalesced writes, the save version, the links' loaded notification, the progress reset.
#include "persistence/database_controller.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "persistence/database_linking.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/player_prefs.hpp"
#include "platform/scene.hpp"
#include "support/log_lines.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

// Runs the save controller against real files in a temporary directory and checks what it holds,
// what it writes and how often. Make builds the controller without running a frame, so tests can
// attach links or set values before the load that the first Step brings. The links then read
// through GetData, which copies missing values from the initial database, and changes reach the
// file at the end of a frame or through SaveNow. SaveFile parses the file on disk, while Writes
// counts the writes.
constexpr const char* kInitial = R"({
  "PlayerController": {"PlayerProgression": {"Money": 50, "Rank": 1, "Name": "initial"}},
  "Items": {"ShopController": {"SmallTreasureAvailableAt": ""}, "Item0": {"TemplateID": "Axe"}},
  "Settings": {"AudioController": {"MusicOn": true}}
})";

// A link that reads what it is told to and records it.
class ProbeLink : public DatabaseLinking {
 public:
  std::function<void(DatabaseController&)> read;
  int loads = 0;
  void Write(const std::string& value) {
    // Gives null when the link did not load cleanly. The value is then dropped, so a link that
    // failed to read cannot overwrite what is stored.
    if (DatabaseController* database = WritableDatabase("The probe is")) {
      database->SetData<std::string>("Probe", "Entry", "Value", value);
      database->SaveDatabase();
    }
  }

 protected:
  void ReadValues(DatabaseController& database) override {
    // Counted before the read, so a load that throws still counts.
    ++loads;
    if (read) read(database);
  }
};

// Has no behaviour of its own; it gives a reset listener an owner that can be destroyed with its
// object.
class Owner : public Component {};

class DatabaseControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteFile(dir_ / "initial.json", kInitial); }

  // The controller as the scene makes it; it loads at its start, on the first frame.
  DatabaseController& Make(const std::string& dataText = "{}") {
    GameObject& object = engine_.scene().CreateObject("DatabaseController");
    DatabaseController& database = object.AddComponent<DatabaseController>();
    // Set after the component is added but before the first frame, which is when the load uses
    // them.
    database.runtimePath = dir_ / "save.json";
    database.initialPath = dir_ / "initial.json";
    database.dataText = dataText;
    return database;
  }
  ProbeLink& Link(DatabaseController& database, std::function<void(DatabaseController&)> read = nullptr) {
    ProbeLink& link = engine_.scene().CreateObject("Link").AddComponent<ProbeLink>();
    link.read = std::move(read);
    link.Connect(database);
    return link;
  }
  nlohmann::json SaveFile() { return nlohmann::json::parse(test::ReadFile(dir_ / "save.json")); }

  Engine engine_;
  test::TempDir dir_;
};

TEST_F(DatabaseControllerTest, AFirstStartWritesDataAsTheSaveFileStoresVersionZeroAndTellsTheLinks) {
  // MusicOn is false here and true in the initial database, so false in the file shows that it
  // came from Data.
  DatabaseController& database = Make(R"({"Settings": {"AudioController": {"MusicOn": false}}})");
  ProbeLink& link = Link(database);
  engine_.Step();
  EXPECT_TRUE(database.dbInitLoaded());
  EXPECT_EQ(link.loads, 1);
  EXPECT_EQ(database.LoadOutcome(), "created");
  EXPECT_EQ(SaveFile()["Settings"]["AudioController"]["MusicOn"], false);
  EXPECT_TRUE(PlayerPrefs::HasKey(DatabaseController::SaveVersionKey));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(DatabaseController::SaveVersionKey, -1), 0);
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Creating Save DB..."));
}

TEST_F(DatabaseControllerTest, AValueOnlyInTheInitialDatabaseIsCopiedAndWrittenOnceAtTheEndOfTheFrame) {
  DatabaseController& database = Make();
  int money = 0;
  int rank = 0;
  // Data is empty here, so both reads miss the save and fall back; the copies make the values
  // exist in the save from then on.
  Link(database, [&](DatabaseController& db) {
    money = db.GetData<int>("PlayerController", "PlayerProgression", "Money");
    rank = db.GetData<int>("PlayerController", "PlayerProgression", "Rank");
  });
  engine_.Step();
  EXPECT_EQ(money, 50);
  EXPECT_EQ(rank, 1);
  EXPECT_TRUE(database.ValueExists<int>("PlayerController", "PlayerProgression", "Money"));
  // Two copies, one write: the first start does not write the file once per value.
  EXPECT_EQ(database.Writes(), 1);
  EXPECT_EQ(SaveFile()["PlayerController"]["PlayerProgression"]["Money"], 50);
}

TEST_F(DatabaseControllerTest, ManyChangesAndRequestsInOneFrameGiveOneWrite) {
  DatabaseController& database = Make();
  engine_.Step();
  // The first start has written already, so the count is compared with this value and not with
  // zero.
  const int before = database.Writes();
  for (int i = 0; i < 10; ++i) database.SetData("Probe", "Entry", "V" + std::to_string(i), i);
  for (int i = 0; i < 3; ++i) database.SaveDatabase();
  engine_.Step();
  EXPECT_EQ(database.Writes(), before + 1);
  EXPECT_EQ(SaveFile()["Probe"]["Entry"]["V9"], 9);
  engine_.Step();
  EXPECT_EQ(database.Writes(), before + 1) << "nothing asked for, nothing written";
}

TEST_F(DatabaseControllerTest, AnUnchangedDatabaseIsStillWrittenEveryThirtySecondsOfRealTime) {
  DatabaseController& database = Make();
  engine_.Step();
  const int before = database.Writes();
  // 29 seconds fall short of the interval; 2 more make 31 and pass it, with no change or request
  // in between.
  engine_.Step(29.0);
  EXPECT_EQ(database.Writes(), before);
  engine_.Step(2.0);
  EXPECT_EQ(database.Writes(), before + 1);
}

TEST_F(DatabaseControllerTest, GoingToTheBackgroundWritesWhatChangedAtOnce) {
  DatabaseController& database = Make();
  engine_.Step();
  database.SetData("Probe", "Entry", "Value", 3);  // changed, no save asked for
  const int before = database.Writes();
  // The loss of focus is queued and takes effect within the next Step, which has to do the write.
  Input::QueueFocus(false);
  engine_.Step();
  EXPECT_EQ(database.Writes(), before + 1);
  EXPECT_EQ(SaveFile()["Probe"]["Entry"]["Value"], 3);
}

TEST_F(DatabaseControllerTest, ATargetVersionWithoutSettingsFallsBackToVersionZeroAndStoresIt) {
  // Version 1 has no settings, so both rounds end at 0. With 5 stored, the version to come from is
  // not usable either, and that round alone logs the warning.
  for (const int stored : {0, 5}) {
    PlayerPrefs::SetInt(DatabaseController::SaveVersionKey, stored);
    Debug::Clear();
    Engine engine;
    DatabaseController& database = engine.scene().CreateObject("Db").AddComponent<DatabaseController>();
    // Each round has a save file of its own, so the second does not load what the first one wrote.
    database.runtimePath = dir_ / ("save" + std::to_string(stored) + ".json");
    database.initialPath = dir_ / "initial.json";
    database.dataText = "{}";
    database.targetSaveVersion = 1;
    engine.Step();
    EXPECT_TRUE(database.dbInitLoaded()) << stored;
    EXPECT_EQ(database.SaveVersion(), 0) << stored;
    EXPECT_EQ(PlayerPrefs::GetInt(DatabaseController::SaveVersionKey, -1), 0) << stored;
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "<color=red>Save version migration fail</color>")) << stored;
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "<color=red>Do save version normal load</color>")) << stored;
    EXPECT_EQ(test::LogMentions(LogLevel::Warning, "has no settings"), stored == 5) << stored;
  }
}

TEST_F(DatabaseControllerTest, WithoutAnItemsTableTheInitialDatabasesEntriesAreListedAndAKeptTableStaysEmpty) {
  DatabaseController& database = Make();
  engine_.Step();
  // The names come in the order of the file; sorted, Item0 would be first.
  EXPECT_EQ(database.GetTableEntries("Items"), (std::vector<std::string>{"ShopController", "Item0"}));
  database.ClearTable("Items");
  // A missing table falls back to the initial database. KeepTable makes the emptied one count as
  // present, so the list stays empty.
  database.KeepTable("Items");
  EXPECT_TRUE(database.GetTableEntries("Items").empty());
  database.SaveNow();
  EXPECT_TRUE(SaveFile()["Items"].empty());
}

TEST_F(DatabaseControllerTest, AValueInNeitherDatabaseFailsWithItsFullName) {
  DatabaseController& database = Make();
  engine_.Step();
  // Caught by hand because the message itself is checked: table, entry and value name have to be
  // in it.
  try {
    database.GetData<int>("PlayerController", "PlayerProgression", "Gems");
    FAIL() << "no such value";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "NO SUCH DATA EXISTS IN RUNTIME OR INITIAL DATABASE!!!! PlayerController : PlayerProgression : Gems");
  }
  // A value of another type is not the value asked for.
  EXPECT_THROW(database.GetData<std::string>("PlayerController", "PlayerProgression", "Money"), std::exception);
}

TEST_F(DatabaseControllerTest, ALinkThatFailsToReadStopsNeitherTheOthersNorItsOwnNextLoadAndWritesNothing) {
  DatabaseController& database = Make();
  // Connected first, so its exception would keep the second link from reading if it got out of the
  // load.
  ProbeLink& failing = Link(database, [](DatabaseController& db) { db.GetData<int>("Nowhere", "Entry", "Value"); });
  int read = 0;
  ProbeLink& healthy = Link(database, [&](DatabaseController& db) {
    read = db.GetData<int>("PlayerController", "PlayerProgression", "Rank");
  });
  engine_.Step();
  EXPECT_EQ(read, 1);
  EXPECT_FALSE(failing.LoadedCleanly());
  EXPECT_TRUE(healthy.LoadedCleanly());
  EXPECT_TRUE(test::LogMentions(LogLevel::Error, "NO SUCH DATA EXISTS"));
  // Both links write to the same entry. The failing one gets no database, so its value is dropped
  // with a warning and the file holds the other.
  failing.Write("lost");
  healthy.Write("kept");
  database.SaveNow();
  EXPECT_EQ(SaveFile()["Probe"]["Entry"]["Value"], "kept");
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "The probe is not saved"));
}

TEST_F(DatabaseControllerTest, NothingIsWrittenBeforeTheFirstLoad) {
  // A save that exists before the controller does, which a write ahead of the load would replace.
  test::WriteFile(dir_ / "save.json", R"({"Probe": {"Entry": {"Value": "player's"}}})");
  DatabaseController& database = Make();
  // No frame has run, so nothing is loaded: the value is refused with a log line, and SaveNow
  // leaves the file alone.
  database.SetData<std::string>("Probe", "Entry", "Value", "too early");
  database.SaveNow();
  EXPECT_EQ(SaveFile()["Probe"]["Entry"]["Value"], "player's");
  EXPECT_TRUE(Debug::Contains(LogLevel::Info, "SetData -> !!! DATABASES NOT LOADED YET!!! DON'T DO THIS !!!"));
  engine_.Step();
  // The load brings the file's value, and the early one does not come back.
  EXPECT_EQ(database.GetData<std::string>("Probe", "Entry", "Value"), "player's");
}

TEST_F(DatabaseControllerTest, AResetRemovesTheProgressTablesCallsTheLiveListenersInOrderAndLoadsAgain) {
  test::WriteFile(dir_ / "save.json", R"({
    "LevelProgression": {"BestTimes": {"World01": 300.0}},
    "PlayerController": {"PlayerProgression": {"Money": 999}},
    "Items": {"Item0": {"TemplateID": "Axe"}},
    "Settings": {"AudioController": {"MusicOn": false}},
    "RealTimeDelays": {"ShopController": {"SmallTreasureAvailableAt": "later"}}
  })");
  DatabaseController& database = Make();
  ProbeLink& link = Link(database);
  std::vector<std::string> calls;
  GameObject& first = engine_.scene().CreateObject("First");
  GameObject& gone = engine_.scene().CreateObject("Gone");
  GameObject& second = engine_.scene().CreateObject("Second");
  // This listener writes during the reset. Its value is in the file afterwards, which shows that
  // the tables are removed before the listeners run.
  DatabaseController::RegisterOnDatabaseResetEvent(first.AddComponent<Owner>(), [&] {
    calls.push_back("first");
    database.SetData("PlayerController", "PlayerProgression", "Money", 7);
  });
  DatabaseController::RegisterOnDatabaseResetEvent(gone.AddComponent<Owner>(), [&] { calls.push_back("gone"); });
  DatabaseController::RegisterOnDatabaseResetEvent(second.AddComponent<Owner>(), [&] { calls.push_back("second"); });
  engine_.Step();
  // Destroying the owner and running a frame ends its life before the reset, so its callback must
  // be skipped.
  engine_.scene().Destroy(gone);
  engine_.Step();

  // Removal, listeners, the new load and the write are done when this returns, so the file can be
  // read with no frame in between.
  database.ResetProgress();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "a destroyed listener's owner is passed over";
  EXPECT_EQ(link.loads, 2) << "the links read again after the reset";
  const nlohmann::json saved = SaveFile();
  EXPECT_FALSE(saved.contains("LevelProgression"));
  EXPECT_FALSE(saved.contains("Items"));
  // 7 comes from the first listener; the old 999 went with its table.
  EXPECT_EQ(saved["PlayerController"]["PlayerProgression"]["Money"], 7);
  // Settings and RealTimeDelays are not among the progress tables, so they keep what the save
  // held.
  EXPECT_EQ(saved["Settings"]["AudioController"]["MusicOn"], false);
  EXPECT_EQ(saved["RealTimeDelays"]["ShopController"]["SmallTreasureAvailableAt"], "later");
}

}  // namespace
}  // namespace hb
