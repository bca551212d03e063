// hb_artgen: draws every game atlas from code and writes <atlas>.png plus <atlas>.atlas.json.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "atlas/atlas.hpp"
#include "preview.hpp"
#include "recipes/atlases.hpp"

namespace {

constexpr const char* kUsage =
    "usage: hb_artgen OUTPUT_DIR [--preview FILE.png]\n"
    "  Writes every sprite atlas (<name>.png and <name>.atlas.json) into OUTPUT_DIR.\n"
    "  --preview also renders a mock phone screen of the demo atlas to FILE.png.\n";

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outputDir;
  std::filesystem::path previewFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--preview") {
      if (i + 1 >= argc) {
        std::cerr << "hb_artgen: --preview needs a file name\n" << kUsage;
        return 2;
      }
      previewFile = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "hb_artgen: unknown option '" << arg << "'\n" << kUsage;
      return 2;
    } else if (outputDir.empty()) {
      outputDir = arg;
    } else {
      std::cerr << "hb_artgen: only one output directory may be given\n" << kUsage;
      return 2;
    }
  }
  if (outputDir.empty()) {
    std::cerr << "hb_artgen: no output directory given\n" << kUsage;
    return 2;
  }

  try {
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error || !std::filesystem::is_directory(outputDir)) {
      std::cerr << "hb_artgen: cannot create output directory " << outputDir << ": "
                << (error ? error.message() : "a file is in the way") << "\n";
      return 1;
    }
    for (const hb::art::AtlasRecipe& recipe : hb::art::AllAtlases()) {
      const hb::art::BakedAtlas baked = hb::art::Bake(recipe.build());
      hb::art::WriteAtlas(baked, outputDir);
      std::cout << "wrote " << (outputDir / baked.TextureFileName()).string() << " (" << baked.width << "x"
                << baked.height << ", " << baked.rects.size() << " sprites) and " << baked.DescriptionFileName() << "\n";
      if (!previewFile.empty() && baked.name == "demo") {
        const hb::art::Canvas preview = hb::art::RenderDemoPreview(baked);
        hb::art::WritePng(previewFile, preview.Width(), preview.Height(), hb::art::ToRgba8(preview));
        std::cout << "wrote preview " << previewFile.string() << "\n";
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "hb_artgen: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
