// The save file as the game finds it: whatever it holds, reading it never crashes; a text that reads is written
// back as a text that reads to the same tables, entries, values, types and order; a text that does not read
// leaves the database as it was; and loading it from disk agrees, keeping a broken file's bytes as they were.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/save_database.hpp"

namespace {
hb::fuzz::Scratch* scratch = nullptr;

// What a database holds before a text replaces it.
void FillWithAnEarlierSave(hb::SaveDatabase& db) {
  db.AddString("Items", "Item1", "TemplateID", "Axe");
  db.AddInt("Items", "Item1", "Level", 2);
  db.AddFloat("Player", "Hero", "Speed", 1.25f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("save_database");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = hb::fuzz::Text(data, size);
  hb::SaveDatabase db;
  FillWithAnEarlierSave(db);
  const std::string before = db.ToText();
  std::string error;
  const bool read = db.FromText(input, &error);
  if (read) {
    const std::string text = db.ToText();
    hb::SaveDatabase again;
    if (!again.FromText(text, &error)) std::abort();
    if (again.ToText() != text) std::abort();
  } else if (error.empty() || error.find('\n') != std::string::npos || db.ToText() != before) {
    std::abort();
  }

  // The same bytes as the save file on disk, with no backup beside it.
  scratch->Empty();
  const std::filesystem::path file = scratch->Path() / "save.json";
  hb::fuzz::WriteBytes(file, input);
  hb::SaveDatabase loaded(file.string());
  const hb::SaveLoadResult result = loaded.Load();
  if (read) {
    if (result != hb::SaveLoadResult::Loaded || loaded.ToText() != db.ToText()) std::abort();
  } else {
    if (result != hb::SaveLoadResult::Broken || loaded.TableCount() != 0) std::abort();
    if (hb::fuzz::ReadBytes(file.string() + ".broken") != input) std::abort();
  }
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
