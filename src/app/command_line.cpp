/*
 * Declares the game's options on a CLI11 parser and reads them either from argv or from a list of
 * arguments such as a replay file keeps. Both readers go through Configure, so the same validators
 * apply to each; only the argv reader prints, picks an exit code and checks which options go
 * together. ArgumentsOf works the other way and writes options back as arguments. A new option
 * that shapes the game therefore needs a line in Configure and one in ArgumentsOf, or a replay
 * would lose it.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <vector>

#include "platform/file_io.hpp"
#include "platform/quoted_text.hpp"
#include "platform/wall_clock.hpp"

namespace hb::app {
namespace {

// Every option value that names something: an empty one is a mistake in a script, never a wish for the default.
constexpr const char* kEmpty = "an empty value names no folder or file";

// A CLI11 validator returns an empty string to accept a value and the error text to refuse it. The
// last argument is the label that the help shows for the value.
const CLI::Validator kNotEmpty([](const std::string& value) { return value.empty() ? kEmpty : std::string(); }, "DIR");

const CLI::Validator kNotEmptyFile([](const std::string& value) { return value.empty() ? kEmpty : std::string(); },
                                   "FILE");

// CLI11's validators may change the string they are given, so the folder check gets a copy. The
// empty value is caught first to give the clearer message.
const CLI::Validator kExistingFolder(
    [](const std::string& value) {
      std::string folder = value;
      return value.empty() ? kEmpty : CLI::ExistingDirectory(folder);
    },
    "DIR");

// The seed: an unsigned 64-bit number in decimal digits only (no sign, no spaces, no other base).
const CLI::Validator kSeed(
    [](const std::string& value) {
      std::uint64_t seed = 0;
      const char* end = value.data() + value.size();
      const auto [ptr, ec] = std::from_chars(value.data(), end, seed);
      // from_chars takes no sign "+" and skips no spaces, and it stops at the first character that
      // does not fit. So "12x" fails because ptr is not at the end, "-1" because no digit was
      // read, and 18446744073709551616 because it is out of range.
      if (value.empty() || ec != std::errc{} || ptr != end) {
        return "the seed must be a whole number from 0 to 18446744073709551615 in decimal, got " + QuoteInput(value);
      }
      return std::string();
    },
    "N");

// A number option: CLI11's ranges let NaN through (every comparison with it is false).
const CLI::Validator kFinite(
    [](const std::string& value) {
      double number = 0;
      const char* end = value.data() + value.size();
      const auto [ptr, ec] = std::from_chars(value.data(), end, number);
      // from_chars reads "nan" and "inf" as valid numbers, hence the isfinite test. "1e999" is
      // refused earlier, as out of range.
      if (ec != std::errc{} || ptr != end || !std::isfinite(number)) return "not a finite number: " + QuoteInput(value);
      return std::string();
    },
    "NUMBER");

// The script: standard input, or a regular file that can be read (not a folder, a device or a pipe).
const CLI::Validator kScript(
    [](const std::string& value) {
      if (value.empty()) return std::string(kEmpty);
      // The dash must be recognised before the file check, which would look for a file of that
      // name.
      return value == "-" ? std::string() : CheckReadableFile(value);
    },
    "FILE|-");

// The device's language: any name or locale will do (an unknown one gives English), but not an empty one.
const CLI::Validator kNamesLanguage(
    [](const std::string& value) {
      return value.empty() ? std::string("an empty value names no language") : std::string();
    },
    "NAME");

// A wall-clock moment: "2026-12-25T10:00:00+01:00" (or "Z").
const CLI::Validator kMoment(
    [](const std::string& value) {
      std::string problem;
      if (ParseIso8601(value, &problem)) return std::string();
      return "not a date and time like 2026-12-25T10:00:00+01:00: " + QuoteInput(value) + " (" + problem + ")";
    },
    "ISO-8601");

}  // namespace

namespace {

// Every option, on `cli`, filling `options` (the seed as written, in `seed`, checked by its validator).
void Configure(CLI::App& cli, Options& options, std::string& seed) {
  // CLI11 keeps references to these fields and to the seed text and writes to them while parsing,
  // so both must live until parse has returned. An option that is not given leaves its field at
  // the default.
  cli.add_flag("--headless", options.headless, "Run without a window: fixed 1/60 s frames, driven by a script");
  // Bound to text rather than to the number, so that the validator alone decides which spellings
  // count as a seed.
  cli.add_option("--seed", seed,
                 "Seed of the random numbers, a whole number from 0 to 18446744073709551615 in decimal "
                 "(the same seed and script give the same run)")
      ->check(kSeed);
  cli.add_option("--data-dir", options.dataDir, "Folder for saves and preferences")->check(kNotEmpty);
  cli.add_option("--content", options.contentDir, "Folder of the game's data files (default: the one beside the game)")
      ->check(kExistingFolder);
  cli.add_option("--script", options.script, "Automation script to run, or - for standard input (needs --headless)")
      ->check(kScript);
  cli.add_flag("--log", options.log, "Print the debug log to stderr");
  cli.add_option("--scene", options.scene, "What to run: the game, or the engine demo")
      ->check(CLI::IsMember({"game", "demo"}));
  cli.add_flag("--offline", options.offline, "Play as a device without an internet connection (ads do not load)");
  cli.add_flag("--ads-fail-load", options.adsFailLoad, "Every ad load fails");
  cli.add_flag("--ads-unknown-end", options.adsUnknownEnd,
               "Ads that play to their end end without saying whether they were watched");
  // Joined with &, both validators have to pass: the value must be finite and lie from 0.1 to 3600
  // seconds.
  cli.add_option("--ad-seconds", options.adSeconds, "Seconds an ad plays (default 5)")
      ->check(kFinite & CLI::Range(0.1f, 3600.0f));
  cli.add_flag("--store-fail-init", options.storeFailInit, "The store never gets ready");
  cli.add_flag("--store-fail-purchase", options.storeFailPurchase, "Every payment confirmed in the store is declined");
  cli.add_option("--clock", options.clock,
                 "Start the wall clock at this moment (e.g. 2026-12-25T10:00:00+01:00); it then runs with real time")
      ->check(kMoment);
  cli.add_option("--platform", options.platform, "The phone to play as: other (a desktop), android or iphone")
      ->check(CLI::IsMember({"other", "android", "iphone"}));
  cli.add_option("--tracking", options.tracking,
                 "What the player answers when asked to allow tracking (asked once, on an iPhone): allow or deny")
      ->check(CLI::IsMember({"allow", "deny"}));
  cli.add_flag("--make-password-hash", options.makePasswordHash,
               "Read a developer password from one line of standard input, print the hash to configure, and exit");
  cli.add_option("--system-language", options.systemLanguage,
                 "The device's language, by name (German) or as a locale (de_DE.UTF-8); one the game has no texts "
                 "for gives English. Default: the environment's locale, English in a headless run")
      ->check(kNamesLanguage);
  cli.add_option("--record", options.record,
                 "Record the session into this replay file (the options, the starting save and every input)")
      ->check(kNotEmptyFile);
  cli.add_option("--replay", options.replay,
                 "Play a replay file back and print the final dump (headless with --headless); the options come "
                 "from the file")
      ->check(kNotEmptyFile);
  cli.add_flag("--check", options.check, "With --replay: exit with status 1 unless the final dump is the recorded one");
}

// An empty text means that --seed was not given, and the default stays. The result needs no check,
// because the validator has already read the same text in the same way.
void TakeSeed(const std::string& seed, Options& options) {
  if (!seed.empty()) std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
}

// What cannot go together with recording or replaying: a replay takes the game's options from its file.
std::string ReplayOptionsProblem(const Options& options) {
  if (options.check && options.replay.empty()) return "--check goes with --replay";
  if (!options.record.empty() && !options.replay.empty()) return "--record and --replay cannot go together";
  if (options.replay.empty()) return {};
  // ArgumentsOf lists just the options that shape the game, so comparing its list with that of
  // default options finds any that was changed. With --seed 7 the lists differ and the replay is
  // refused; --seed 0 equals the default and passes.
  Options shaping = options;
  // --headless is in that list too but is allowed with a replay, so it is cleared in the copy
  // before comparing.
  shaping.headless = false;
  if (ArgumentsOf(shaping) != ArgumentsOf(Options{})) {
    return "--replay takes the game's options from the replay file; only --headless, --data-dir, --script, "
           "--check and --log go with it";
  }
  return {};
}

// to_chars gives the shortest text that reads back as the same float, so a replay gets the exact
// value: 0.1f becomes "0.1" and 5.0f becomes "5".
std::string Written(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : std::to_string(value);
}

}  // namespace

// Default options give --seed 0 --scene game --ad-seconds 5 --platform other. Flags appear only
// when set.
std::vector<std::string> ArgumentsOf(const Options& options) {
  std::vector<std::string> args;
  const auto flag = [&args](const char* name, bool on) {
    if (on) args.emplace_back(name);
  };
  const auto value = [&args](const char* name, const std::string& text) {
    // An empty text stands for an option that was not given. Writing it out would make the list
    // unreadable, as the validators refuse empty values.
    if (text.empty()) return;
    args.emplace_back(name);
    args.push_back(text);
  };
  flag("--headless", options.headless);
  value("--seed", std::to_string(options.seed));
  value("--content", options.contentDir);
  value("--scene", options.scene);
  flag("--offline", options.offline);
  flag("--ads-fail-load", options.adsFailLoad);
  flag("--ads-unknown-end", options.adsUnknownEnd);
  value("--ad-seconds", Written(options.adSeconds));
  flag("--store-fail-init", options.storeFailInit);
  flag("--store-fail-purchase", options.storeFailPurchase);
  value("--clock", options.clock);
  value("--platform", options.platform);
  value("--tracking", options.tracking);
  flag("--make-password-hash", options.makePasswordHash);
  value("--system-language", options.systemLanguage);
  return args;
}

// Options come back only after the whole list has parsed. A --help in the list counts as an error
// here, since CLI11 derives its help signal from ParseError. Rules on which options go together
// are not applied.
std::optional<Options> OptionsFromArguments(const std::vector<std::string>& args, std::string* error) {
  CLI::App cli{"Hordebreak - survive the horde.", "hordebreak"};
  Options options;
  std::string seed;
  Configure(cli, options, seed);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  TakeSeed(seed, options);
  return options;
}

// Returns options with code 0, or no options and the code to exit with: CLI11's own for help, 2
// for a usage error.
ParseResult ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Hordebreak - survive the horde.", "hordebreak"};
  Options options;
  std::string seed;
  Configure(cli, options, seed);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // This handler must stand before the one for ParseError, its base class, or help would be
    // reported as a usage error. exit prints the help and returns the code.
    return {std::nullopt, cli.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::cerr << "hordebreak: " << e.what() << "\n\n" << cli.help();
    return {std::nullopt, 2};
  }
  TakeSeed(seed, options);
  // Rules between two options are checked after parsing, because the options may come in either
  // order.
  if (!options.script.empty() && !options.headless) {
    std::cerr << "hordebreak: --script runs only with --headless\n\n" << cli.help();
    return {std::nullopt, 2};
  }
  if (const std::string problem = ReplayOptionsProblem(options); !problem.empty()) {
    std::cerr << "hordebreak: " << problem << "\n\n" << cli.help();
    return {std::nullopt, 2};
  }
  return {options, 0};
}

}  // namespace hb::app
