#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace hb::app {

ParseResult ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Hordebreak - survive the horde.", "hordebreak"};
  Options options;
  cli.add_flag("--headless", options.headless, "Run without a window: fixed 1/60 s frames, driven by a script");
  cli.add_option("--seed", options.seed, "Seed of the random numbers (the same seed and script give the same run)");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves and preferences");
  cli.add_option("--content", options.contentDir, "Folder of the game's data files (default: the one beside the game)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--script", options.script, "Automation script to run, or - for standard input (needs --headless)");
  cli.add_flag("--log", options.log, "Print the debug log to stderr");
  cli.add_option("--scene", options.scene, "What to run: the game, or the engine demo")
      ->check(CLI::IsMember({"game", "demo"}));
  cli.add_flag("--offline", options.offline, "Play as a device without an internet connection (ads do not load)");
  cli.add_flag("--ads-fail-load", options.adsFailLoad, "Every ad load fails");
  cli.add_flag("--ads-unknown-end", options.adsUnknownEnd,
               "Ads that play to their end end without saying whether they were watched");
  cli.add_option("--ad-seconds", options.adSeconds, "Seconds an ad plays (default 5)")
      ->check(CLI::Range(0.1f, 3600.0f));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return {std::nullopt, cli.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::cerr << "hordebreak: " << e.what() << "\n\n" << cli.help();
    return {std::nullopt, 2};
  }
  if (!options.script.empty() && !options.headless) {
    std::cerr << "hordebreak: --script runs only with --headless\n\n" << cli.help();
    return {std::nullopt, 2};
  }
  return {options, 0};
}

}  // namespace hb::app
