// The whole record loader, and the check of the shipped save databases, on one changed file. The first byte of an input picks the record file; the rest
// of the input replaces that file in a copy of the game's data. Whatever the file holds, loading ends in
// the content or in one message naming the file - never in a crash, an abort or undefined behaviour.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/content.hpp"
#include "app/save_data.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/engine.hpp"
#include "platform/localization.hpp"
#include "platform/sprite_library.hpp"

namespace {

constexpr const char* kRecordFiles[] = {"records/scene.json",  "records/pickups.json",    "records/enemies.json",
                                        "records/waves.json",  "records/levels.json",     "records/characters.json",
                                        "records/skills.json", "records/weapons.json",    "records/items.json",
                                        "database/InitialDatabase.json", "database/Data.json", "records/shop.json",
                                        "records/notifications.json"};
constexpr size_t kFileCount = sizeof(kRecordFiles) / sizeof(kRecordFiles[0]);

struct Setup {
  hb::fuzz::Scratch scratch{"content"};
  std::filesystem::path data = scratch.Path() / "data";
  std::map<std::string, std::string> shipped;  // the original text of each record file
  std::unique_ptr<hb::Engine> engine;
};

Setup* setup = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setup = new Setup;
  std::filesystem::copy(hb::fuzz::DataDir(), setup->data, std::filesystem::copy_options::recursive);
  for (const char* file : kRecordFiles) setup->shipped[file] = hb::fuzz::ReadBytes(setup->data / file);
  setup->engine = std::make_unique<hb::Engine>();
  hb::SpriteLibrary::LoadAllAtlases((setup->data / "sprites").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* file = kRecordFiles[data[0] % kFileCount];
  hb::fuzz::WriteBytes(setup->data / file, hb::fuzz::Text(data + 1, size - 1));
  {
    hb::app::Content content;
    // The shipped save databases are checked against the records, as at start.
    if (hb::app::LoadContent(setup->data.string(), content).empty()) {
      hb::app::SaveDataFiles files;
      hb::app::LoadSaveData(setup->data.string(), content, files);
    }
  }
  hb::Localization::Reset();
  hb::fuzz::WriteBytes(setup->data / file, setup->shipped[file]);
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
