// What saving the player's progress costs: a save of 500 items (each a template id, a rarity, a level and two
// flags) and a few smaller tables, written by SaveDatabase::Save, beside the bare JSON library doing the same
// work (an ordered document of the same content, dumped with a 2-space indent, written with a plain stream and
// renamed over the file). Save does more than the bare write: it flushes the file and its folder to disk and keeps
// the previous file as the backup, so a crash or a full disk never costs the player a save. The goal is a save
// well under 2 ms; the save's benchmark reports both times and their ratio. The text alone (ToText against the
// library's dump) is measured the same way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/save_database.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

constexpr int kItems = 500;

SaveDatabase BuildSave() {
  static constexpr std::array<const char*, 4> kRarities = {"Common", "Rare", "Epic", "Legendary"};
  static constexpr std::array<const char*, 6> kTemplates = {"Axe", "Hatchet", "Pizza", "GoodLight", "Dog", "Helmet"};
  SaveDatabase db;
  db.AddString("Player", "Hero", "Name", "Brann");
  db.AddInt("Player", "Hero", "Gold", 1250);
  db.AddInt("Player", "Hero", "Rank", 7);
  db.AddFloat("Player", "Hero", "RankProgress", 0.35f);
  for (int i = 1; i <= kItems; ++i) {
    const std::string item = "Item" + std::to_string(i);
    db.AddString("Items", item, "TemplateID", std::string(kTemplates[i % kTemplates.size()]) + std::to_string(i % 7));
    db.AddString("Items", item, "Rarity", kRarities[i % kRarities.size()]);
    db.AddInt("Items", item, "Level", 1 + i % 30);
    db.AddBool("Items", item, "Equipped", i % 50 == 0);
    db.AddBool("Items", item, "IsNew", i % 9 == 0);
  }
  for (int world = 1; world <= 10; ++world) {
    const std::string id = (world < 10 ? "World0" : "World") + std::to_string(world);
    db.AddBool("Worlds", id, "Unlocked", world <= 4);
    db.AddFloat("Worlds", id, "BestTime", 61.25f * static_cast<float>(world));
  }
  db.AddInt("Settings", "Audio", "MusicVolume", 8);
  db.AddInt("Settings", "Audio", "SoundVolume", 10);
  db.AddString("Settings", "Language", "Code", "en");
  return db;
}

// The same content as the library's ordered document, read back through the database's own queries.
OrderedJson AsDocument(const SaveDatabase& db) {
  OrderedJson doc = OrderedJson::object();
  for (const std::string& table : db.Tables()) {
    OrderedJson& tableDoc = doc[table] = OrderedJson::object();
    for (const std::string& entry : db.TableEntries(table)) {
      OrderedJson& entryDoc = tableDoc[entry] = OrderedJson::object();
      for (const std::string& value : db.EntryValues(table, entry)) {
        bool flag = false;
        int whole = 0;
        float number = 0.0f;
        std::string text;
        if (db.TryGetBool(table, entry, value, flag)) {
          entryDoc[value] = flag;
        } else if (db.TryGetInt(table, entry, value, whole)) {
          entryDoc[value] = whole;
        } else if (db.TryGetFloat(table, entry, value, number)) {
          entryDoc[value] = number;
        } else if (db.TryGetString(table, entry, value, text)) {
          entryDoc[value] = text;
        }
      }
    }
  }
  return doc;
}

// A folder of this run under the system temp folder, removed at the end.
const fs::path& BenchFolder() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("hordebreak-bench-save-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Wall-clock microseconds per iteration of `work` (writing to disk waits on the disk, so CPU time would hide it).
template <class Work>
double MicrosecondsEach(benchmark::State& state, Work&& work) {
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) work();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
  return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0.0;
}

// The bare library's time of each kind of work, filled by its benchmark (which runs first).
double& BareMicroseconds(int kind) {
  static std::array<double, 2> measured{};
  return measured.at(static_cast<std::size_t>(kind));
}
constexpr int kFile = 0;
constexpr int kText = 1;

void ReportAgainstBare(benchmark::State& state, int kind, double ours) {
  state.counters["us"] = ours;
  const double bare = BareMicroseconds(kind);
  if (bare > 0.0) {
    state.counters["bare_us"] = bare;
    state.counters["ratio"] = ours / bare;
  }
}

void BM_SaveBareJsonFile(benchmark::State& state) {
  const OrderedJson doc = AsDocument(BuildSave());
  const fs::path target = BenchFolder() / "bare.json";
  const fs::path temporary = BenchFolder() / ".bare.json.tmp";
  BareMicroseconds(kFile) = MicrosecondsEach(state, [&] {
    const std::string text = doc.dump(2) + "\n";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
    }
    fs::rename(temporary, target);
  });
  state.counters["us"] = BareMicroseconds(kFile);
  state.counters["bytes"] = static_cast<double>(fs::file_size(target));
}
BENCHMARK(BM_SaveBareJsonFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveDatabaseFile(benchmark::State& state) {
  SaveDatabase db = BuildSave();
  db.SetPath((BenchFolder() / "save.json").string());
  bool saved = true;
  const double ours = MicrosecondsEach(state, [&] { saved = db.Save() && saved; });
  if (!saved) state.SkipWithError("Save failed");
  ReportAgainstBare(state, kFile, ours);
  state.counters["bytes"] = static_cast<double>(fs::file_size(db.Path()));
}
BENCHMARK(BM_SaveDatabaseFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveBareJsonText(benchmark::State& state) {
  const OrderedJson doc = AsDocument(BuildSave());
  BareMicroseconds(kText) = MicrosecondsEach(state, [&] { benchmark::DoNotOptimize(doc.dump(2)); });
  state.counters["us"] = BareMicroseconds(kText);
}
BENCHMARK(BM_SaveBareJsonText)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveDatabaseText(benchmark::State& state) {
  const SaveDatabase db = BuildSave();
  ReportAgainstBare(state, kText, MicrosecondsEach(state, [&] { benchmark::DoNotOptimize(db.ToText()); }));
}
BENCHMARK(BM_SaveDatabaseText)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
