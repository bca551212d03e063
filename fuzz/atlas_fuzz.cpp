// A sprite atlas description, beside a small texture of its own: loading it either adds its sprites or
// reports one problem, and a broken description adds nothing.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "platform/sprite_library.hpp"

namespace {

hb::fuzz::Scratch* scratch = nullptr;

// A 16x16 texture, so that an input which loads spends its time in the description, not in the pixels.
void WriteTexture(const std::filesystem::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
  if (IMG_SavePNG(surface, path.string().c_str()) != 0) std::abort();
  SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = new hb::fuzz::Scratch("atlas");
  WriteTexture(scratch->Path() / "fuzz.png");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path description = scratch->Path() / "fuzz.atlas.json";
  hb::fuzz::WriteBytes(description, hb::fuzz::Text(data, size));
  std::string error;
  const bool loaded = hb::SpriteLibrary::LoadAtlas(description.string(), &error);
  // One outcome or the other: a loaded atlas says nothing, a refused one says why and adds nothing.
  if (loaded != error.empty()) std::abort();
  if (!loaded && hb::SpriteLibrary::HasAtlas("fuzz")) std::abort();
  hb::SpriteLibrary::Clear();
  // The log keeps its lines; emptied per input, every input frees what it takes (no leak check each time).
  hb::Debug::Clear();
  return 0;
}
