// hb_audiogen: synthesizes the game's sounds and music and writes each as <name>.ogg.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "synth/catalog.hpp"
#include "synth/ogg.hpp"

namespace {

constexpr const char* kUsage =
    "usage: hb_audiogen OUTPUT_DIR [NAME...] [--records FILE]\n"
    "  Renders every sound (or only the NAMEs given) into OUTPUT_DIR/<NAME>.ogg and prints each one's\n"
    "  length and levels, measured on the encoded file. --records also writes the sound records the\n"
    "  game loads (data/records/sounds.json) to FILE.\n";

// Exit codes tell the caller what went wrong: 2 for a bad command line, 1 for a failure while
// making the files, 0 for success or help. The message goes to stderr, so stdout stays free for
// the table.
int Usage(const std::string& problem) {
  std::cerr << "hb_audiogen: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

// Arguments are read to the end before a directory or file is touched, so a typo in the last name
// costs no rendering. The first plain argument is the output directory and later ones are sound
// names; a name given twice is rendered twice.
int main(int argc, char** argv) {
  std::filesystem::path outputDir;
  std::filesystem::path recordsFile;
  std::vector<const hb::audio::SoundRecipe*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--records") {
      // The next argument is taken as the file name whatever it looks like, even if it starts with
      // a dash.
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return Usage("--records needs a file name");
      recordsFile = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option '" + arg + "'");
    } else if (outputDir.empty()) {
      if (arg.empty()) return Usage("the output directory is empty");
      outputDir = arg;
    } else {
      const hb::audio::SoundRecipe* recipe = hb::audio::FindSound(arg);
      if (recipe == nullptr) return Usage("no sound is called '" + arg + "'");
      chosen.push_back(recipe);
    }
  }
  if (outputDir.empty()) return Usage("no output directory given");
  if (chosen.empty()) {
    for (const hb::audio::SoundRecipe& recipe : hb::audio::AllSounds()) chosen.push_back(&recipe);
  }

  try {
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    // A plain file already at this path may not set the error code, so the result is checked as
    // well.
    if (error || !std::filesystem::is_directory(outputDir)) {
      std::cerr << "hb_audiogen: cannot create output directory " << outputDir << ": "
                << (error ? error.message() : "a file is in the way") << "\n";
      return 1;
    }
    std::printf("%-20s %4s %8s %9s %9s %9s %8s\n", "name", "ch", "length s", "peak dBFS", "RMS dBFS", "loud dBFS", "bytes");
    for (const hb::audio::SoundRecipe* recipe : chosen) {
      const std::string& name = recipe->record.name;
      const std::string bytes = hb::audio::EncodeUnderCeiling(recipe->render(), recipe->quality, hb::audio::SerialFor(name),
                                                                 hb::audio::kShippedCeilingDb);
      hb::audio::WriteFileAtomically(outputDir / (name + ".ogg"), bytes);
      // The levels come from decoding the bytes just encoded, because lossy coding shifts peaks
      // away from those of the rendered samples.
      const hb::audio::Rendered decoded = hb::audio::DecodeOgg(bytes);
      const hb::audio::Levels levels = hb::audio::Measure(decoded.samples, decoded.channels);
      std::printf("%-20s %4d %8.2f %9.1f %9.1f %9.1f %8zu\n", name.c_str(), decoded.channels, decoded.Seconds(), levels.peakDb,
                  levels.rmsDb, levels.loudestRmsDb, bytes.size());
      // Output to a pipe is usually held back in a buffer; flushing shows each row as soon as its
      // sound is done.
      std::fflush(stdout);
    }
    // The records cover the whole catalogue even when only a few names were rendered. Coming last,
    // they are not written if a sound throws.
    if (!recordsFile.empty()) {
      hb::audio::WriteFileAtomically(recordsFile, hb::audio::RecordsJson());
      std::cout << "wrote " << recordsFile.string() << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "hb_audiogen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
