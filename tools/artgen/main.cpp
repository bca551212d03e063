// hb_artgen: draws every game atlas from code and writes <atlas>.png plus <atlas>.atlas.json.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "atlas/atlas.hpp"
#include "preview.hpp"
#include "recipes/atlases.hpp"
#include "recipes/worlds.hpp"

namespace {

// Command line tool that bakes the atlases listed by AllAtlases into a directory and, on request,
// renders preview screens from them. main reads the arguments, prepares the directory, then bakes
// and writes one atlas at a time, keeping the results in a map by recipe name. The previews come
// last because they draw from that map, not from the files on disk.
constexpr const char* kUsage =
    "usage: hb_artgen OUTPUT_DIR [--preview FILE.png]\n"
    "  Writes every sprite atlas (<name>.png and <name>.atlas.json) into OUTPUT_DIR.\n"
    "  --preview also renders mock phone screens: the demo atlas to FILE.png, each world's\n"
    "  ground with the heroes, creatures, skills and pickups on it to FILE_ground_world01.png\n"
    "  and so on, the level-up screen's skill icons to FILE_levelup.png, and a HUD and a menu\n"
    "  dialog drawn with the interface atlas to FILE_menu.png, and the hero screen's equipment\n"
    "  to FILE_items.png, and the shop with its chests, coin packs and both chests' openings to\n"
    "  FILE_shop.png.\n";

}  // namespace

// Returns 0 on success or after printing the help, 2 for a bad command line and 1 when creating,
// drawing or writing something fails.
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
      // Takes the next argument as it is, even one starting with a dash, and moves i past it so
      // that it is not read again as the output directory.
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
    // The error_code overload reports failure without throwing, so the message below can name the
    // directory. The is_directory test catches a path that exists as something else.
    std::filesystem::create_directories(outputDir, error);
    if (error || !std::filesystem::is_directory(outputDir)) {
      std::cerr << "hb_artgen: cannot create output directory " << outputDir << ": "
                << (error ? error.message() : "a file is in the way") << "\n";
      return 1;
    }
    std::map<std::string, hb::art::BakedAtlas> baked;
    for (const hb::art::AtlasRecipe& recipe : hb::art::AllAtlases()) {
      // The reference points at the map entry, which stays in place as further atlases are added.
      // Only maxSize comes from the recipe; padding keeps its default.
      const hb::art::BakedAtlas& atlas = baked[recipe.name] = hb::art::Bake(recipe.build(), {.maxSize = recipe.maxSize});
      hb::art::WriteAtlas(atlas, outputDir);
      std::cout << "wrote " << (outputDir / atlas.TextureFileName()).string() << " (" << atlas.width << "x"
                << atlas.height << ", " << atlas.rects.size() << " sprites) and " << atlas.DescriptionFileName() << "\n";
    }
    if (!previewFile.empty()) {
      const auto write = [](const std::filesystem::path& file, const hb::art::Canvas& screen) {
        hb::art::WritePng(file, screen.Width(), screen.Height(), hb::art::ToRgba8(screen));
        std::cout << "wrote preview " << file.string() << "\n";
      };
      // at() throws when no recipe has that name, which ends in the handler below with status 1;
      // the atlases are already written by then.
      write(previewFile, hb::art::RenderDemoPreview(baked.at("demo")));
      const hb::art::RunAtlases run{baked.at("heroes"), baked.at("enemies"), baked.at("demo"), baked.at("combat")};
      const auto beside = [&](const std::string& suffix) {
        std::filesystem::path file = previewFile;
        // Replaces just the last path component, so the extra previews land next to the first:
        // "out/shot.png" with "menu" becomes "out/shot_menu.png".
        file.replace_filename(previewFile.stem().string() + "_" + suffix + previewFile.extension().string());
        return file;
      };
      // Worlds count from 1, and the last one is included.
      for (int world = 1; world <= hb::art::kWorldCount; ++world) {
        const std::string ground = hb::art::WorldAtlasName(world);
        write(beside(ground), hb::art::RenderWorldPreview(baked.at(ground), run, world));
      }
      write(beside("levelup"), hb::art::RenderLevelUpPreview(baked.at("skills"), baked.at(hb::art::WorldAtlasName(1)), run));
      write(beside("menu"), hb::art::RenderMenuPreview(baked.at("ui"), baked.at("skills"), baked.at(hb::art::WorldAtlasName(2)), run));
      write(beside("items"), hb::art::RenderItemsPreview(baked.at("items"), baked.at("ui"), baked.at("heroes")));
      write(beside("shop"), hb::art::RenderShopPreview(baked.at("shop"), baked.at("ui")));
    }
  } catch (const std::exception& e) {
    std::cerr << "hb_artgen: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
