#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  std::string record;              // write the session into this replay file
  std::string replay;              // play this replay file back
  bool check = false;              // with replay: the final dump must be the recorded one
};

struct ParseResult {
  std::optional<Options> options;  // empty when the program should exit
  int exitCode = 0;
};

// Parses argv; help, usage errors and unknown options are printed here.
ParseResult ParseCommandLine(int argc, char** argv);

// The command line that gives `options` as a replay file keeps them: every option that shapes the game, and
// --headless (not --data-dir and --log, which say where and what to tell, nor --record, --replay, --script and
// --check); OptionsFromArguments reads such a list back with every check of the command line, nothing
// printed (`*error` says what is wrong).
std::vector<std::string> ArgumentsOf(const Options& options);
std::optional<Options> OptionsFromArguments(const std::vector<std::string>& args, std::string* error);

}  // namespace hb::app
