#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace hb::app {

struct Options {
  bool headless = false;
  uint64_t seed = 0;
  std::string dataDir;     // saves and preferences; empty = the user's data directory
  std::string contentDir;  // the game's data files; empty = found next to the game
  std::string script;      // automation script, "-" for standard input
  bool log = false;        // echo the debug log to stderr
  std::string scene = "game";  // "game", or "demo" for the engine demo
  bool offline = false;        // the device has no internet connection: ads do not load
  bool adsFailLoad = false;    // every ad load fails
  bool adsUnknownEnd = false;  // every ad that plays to its end ends without saying whether it was watched
  float adSeconds = 5.0f;      // seconds an ad plays
  bool storeFailInit = false;      // the store never gets ready
  bool storeFailPurchase = false;  // every payment is declined
  std::string clock;               // the wall clock's start (ISO-8601); empty: the system clock
  std::string platform = "other";  // "other", "android", "iphone"
  std::string tracking;            // the answer to the tracking question: "allow", "deny", empty: none
  bool makePasswordHash = false;   // print the hash of a developer password read from standard input, and exit
  std::string systemLanguage;      // the device's language ("German", "de_DE.UTF-8"); empty: from the environment
};

struct ParseResult {
  std::optional<Options> options;  // empty when the program should exit
  int exitCode = 0;
};

// Parses argv; help, usage errors and unknown options are printed here.
ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace hb::app
