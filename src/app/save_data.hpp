#pragma once
// The two save databases that ship with the game: the initial database (every value a save link reads, the
// defaults) and "Data" (the save file of a new player). Both are checked at start, as every data file is.
#include <string>

namespace hb::app {

struct Content;

struct SaveDataFiles {
  std::string initialPath;  // data/database/InitialDatabase.json
  std::string dataText;     // the text of data/database/Data.json
};

// Reads and checks both; returns an error naming the file and the value at fault, empty on success.
std::string LoadSaveData(const std::string& contentDir, const Content& content, SaveDataFiles& files);

// The save file in the user's data folder.
std::string SaveFilePath();

}  // namespace hb::app
