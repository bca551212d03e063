/*
 * Reads sprite atlases from JSON and PNG files into one process-wide table, and decodes an atlas
 * image only when its pixels are asked for. The file-local readers build the full sprite list of
 * one atlas and throw an AtlasProblem at the first fault. LoadAtlas catches that, and moves the
 * list into the shared LibraryState only when the whole atlas has passed. Lookups then read the
 * same state without touching the disk. The state has no lock, so calls from several threads must
 * not overlap.
 */
#include "platform/sprite_library.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <iomanip>
#include <sstream>

#include "platform/file_io.hpp"
#include "platform/log.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kAtlasSuffix = ".atlas.json";

// The ranges of an atlas's numbers (the README's "Limits of the data files" lists them).
struct NumberRange {
  double min;
  double max;
};
// Pixels of the image per world unit.
constexpr NumberRange kPixelsPerUnit{1, 10000};
// A rect's corner and sides, in pixels (and inside the image besides).
constexpr NumberRange kRectPixels{0, 16384};
// A pivot, in fractions of the rect from its bottom-left corner; a little outside the rect is allowed.
constexpr NumberRange kPivot{-10, 10};

// Everything Clear resets. The sets and the map use std::less<> so that a string_view can be
// looked up without building a std::string first.
struct LibraryState {
  std::string directory = "data/sprites";
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> atlases;
  std::set<std::string, std::less<>> reportedMissing;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

// What is wrong with an atlas, and where in its JSON.
struct AtlasProblem {
  // A dotted path such as "sprites.hero.rect[2]", or empty when the fault concerns the file as a
  // whole; LoadAtlas then leaves the prefix out of its message.
  std::string where;
  std::string what;
};

// The size test must come first: without it the subtraction would wrap around for a text shorter
// than the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "data/sprites/demo.atlas.json" gives "demo", and so does "other/demo.json" through its stem. The
// folder is not part of the name, so a file of the same name elsewhere counts as the same atlas.
std::string AtlasNameOf(const fs::path& path) {
  std::string file = path.filename().string();
  if (EndsWith(file, kAtlasSuffix)) return file.substr(0, file.size() - kAtlasSuffix.size());
  return path.stem().string();
}

// Anything ending in ".json" is used as a path just as it stands. Other text is a name: with the
// default directory, "demo" becomes "data/sprites/demo.atlas.json".
fs::path ResolveAtlasPath(std::string_view pathOrName) {
  if (EndsWith(pathOrName, ".json")) return fs::path(pathOrName);
  return fs::path(State().directory) / (std::string(pathOrName) + std::string(kAtlasSuffix));
}

// Turns an unreadable file and a parse error alike into an AtlasProblem, the one exception type
// LoadAtlas catches.
Json ReadJson(const fs::path& path) {
  const std::optional<std::string> text = ReadTextFile(path.string());
  if (!text) throw AtlasProblem{"", "cannot open the file"};
  try {
    return Json::parse(*text);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers too large for a double (1e400), which the parser reports as out of range.
    throw AtlasProblem{"", std::string("not valid JSON: ") + e.what()};
  }
}

// Prints a limit without trailing zeros: 16384 comes out as "16384", where std::to_string would
// give "16384.000000".
std::string Bound(double v) {
  std::ostringstream text;
  text << std::setprecision(15) << v;
  return text.str();
}

// Returns a reference into the parsed document, so the document must outlive the result. `where`
// names the object that lacks the key, not the key itself.
const Json& Field(const Json& object, const std::string& where, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw AtlasProblem{where, std::string("missing field \"") + key + "\""};
  return *it;
}

// The range is checked on the double, before narrowing, so the cast to float cannot overflow.
float Number(const Json& value, const std::string& where, NumberRange range) {
  if (!value.is_number()) throw AtlasProblem{where, "expected a number, found " + std::string(value.type_name())};
  const double n = value.get<double>();
  // Written so that a NaN fails too.
  if (!(n >= range.min && n <= range.max)) {
    throw AtlasProblem{where, "must be between " + Bound(range.min) + " and " + Bound(range.max) + ", got " + value.dump()};
  }
  return static_cast<float>(n);
}

// The count must match exactly. The index is added to the path, so a bad third number of a rect is
// reported under "rect[2]".
std::vector<float> Numbers(const Json& value, const std::string& where, std::size_t count, const char* shape,
                           NumberRange range) {
  if (!value.is_array() || value.size() != count) throw AtlasProblem{where, std::string("expected ") + shape};
  std::vector<float> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    numbers.push_back(Number(value[i], where + "[" + std::to_string(i) + "]", range));
  }
  return numbers;
}

// A side of 0 lies within kRectPixels and is refused here instead. Touching the edge is allowed:
// on a texture 64 wide, x 32 with width 32 reaches 64 and passes, while x 33 fails.
Rect ReadRect(const Json& value, const std::string& where, int textureWidth, int textureHeight) {
  const std::vector<float> r = Numbers(value, where, 4, "[x, y, width, height] in pixels", kRectPixels);
  const Rect rect{r[0], r[1], r[2], r[3]};
  if (rect.width <= 0 || rect.height <= 0) throw AtlasProblem{where, "width and height must be positive"};
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > static_cast<float>(textureWidth) ||
      rect.y + rect.height > static_cast<float>(textureHeight)) {
    throw AtlasProblem{where, "reaches outside the " + std::to_string(textureWidth) + "x" +
                                  std::to_string(textureHeight) + " texture"};
  }
  return rect;
}

// The width and height in a PNG's header (its signature, then the IHDR chunk), read without decoding the pixels.
// The art tool's PNGs carry their own edge colours (transparent pixels next to visible ones have their colour), so
// the pixels need no work when they are decoded later.
std::shared_ptr<Texture> ReadTextureHeader(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AtlasProblem{"texture", "cannot load " + file.string() + ": cannot open the file"};
  // Bytes 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 the chunk type, 16 to 19
  // the width and 20 to 23 the height.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(sizeof header) || !std::equal(kSignature, kSignature + 8, header)) {
    throw AtlasProblem{"texture", "cannot load " + file.string() + ": not a PNG image"};
  }
  if (std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR") {
    throw AtlasProblem{"texture", "cannot load " + file.string() + ": the PNG has no image header"};
  }
  // Each byte is widened to unsigned before the shift, since an int shifted by 24 could run into
  // the sign bit. The bytes 00 00 04 00 give 1024.
  const auto bigEndian = [&](int at) {
    return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
           static_cast<uint32_t>(header[at + 2]) << 8 | static_cast<uint32_t>(header[at + 3]);
  };
  const uint32_t width = bigEndian(16), height = bigEndian(20);
  const auto limit = static_cast<uint32_t>(kRectPixels.max);
  // Checked while still unsigned, so the casts to int below cannot turn a huge size negative.
  if (width == 0 || height == 0 || width > limit || height > limit) {
    throw AtlasProblem{"texture", "cannot load " + file.string() + ": the image is " + std::to_string(width) + "x" +
                                      std::to_string(height) + " pixels, sides must be 1 to " + std::to_string(limit)};
  }
  return std::make_shared<Texture>(file.string(), static_cast<int>(width), static_cast<int>(height));
}

// Reads and checks the whole atlas; nothing is added to the library here.
std::vector<std::unique_ptr<Sprite>> ReadAtlas(const fs::path& path, const std::string& atlasName) {
  // The Json references below point into this document, so it has to stay alive until the function
  // returns.
  const Json root = ReadJson(path);
  if (!root.is_object()) throw AtlasProblem{"", "expected an object at the top"};
  const Json& textureField = Field(root, "", "texture");
  if (!textureField.is_string() || textureField.get<std::string>().empty()) {
    throw AtlasProblem{"texture", "expected the image file name"};
  }
  const float pixelsPerUnit = Number(Field(root, "", "pixelsPerUnit"), "pixelsPerUnit", kPixelsPerUnit);
  const Json& sprites = Field(root, "", "sprites");
  if (!sprites.is_object() || sprites.empty()) throw AtlasProblem{"sprites", "expected an object of named sprites"};

  // The image is looked up beside the atlas file, not in the working directory.
  const std::shared_ptr<Texture> texture = ReadTextureHeader(path.parent_path() / textureField.get<std::string>());
  texture->pixelsPerUnit = pixelsPerUnit;
  std::vector<std::unique_ptr<Sprite>> result;
  for (const auto& [spriteName, entry] : sprites.items()) {
    const std::string where = "sprites." + spriteName;
    // The slash separates atlas from sprite in the full name, so one inside a sprite name would
    // blur where the atlas name ends.
    if (spriteName.empty() || spriteName.find('/') != std::string::npos) {
      throw AtlasProblem{where, "sprite names are not empty and have no '/'"};
    }
    if (!entry.is_object()) throw AtlasProblem{where, "expected an object with \"rect\""};
    auto sprite = std::make_unique<Sprite>();
    sprite->name = atlasName + "/" + spriteName;
    sprite->texture = texture;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->rect = ReadRect(Field(entry, where, "rect"), where + ".rect", texture->width, texture->height);
    texture->spriteRects.push_back(sprite->rect);
    // Without the field the sprite keeps the default pivot from its declaration.
    if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
      const std::vector<float> p = Numbers(*pivot, where + ".pivot", 2, "[x, y] fractions of the rect", kPivot);
      sprite->pivot = {p[0], p[1]};
    }
    result.push_back(std::move(sprite));
  }
  return result;
}

// The constant false lets callers report and return in one statement.
bool Fail(std::string message, std::string* error) {
  if (error) {
    *error = std::move(message);
  } else {
    Debug::LogError(message);
  }
  return false;
}

}  // namespace

// Takes over the surface, which the destructor frees. A null surface gives a texture of size 0 by
// 0.
Texture::Texture(SDL_Surface* pixels, std::string sourcePath)
    : source(std::move(sourcePath)), width(pixels ? pixels->w : 0), height(pixels ? pixels->h : 0), surface_(pixels) {}

Texture::Texture(std::string sourcePath, int imageWidth, int imageHeight)
    : source(std::move(sourcePath)), width(imageWidth), height(imageHeight), fromFile_(true) {}

// SDL frees a renderer's textures along with the renderer, so an entry left by a closed device
// would be destroyed twice here.
Texture::~Texture() {
  for (const Upload& upload : uploads) {
    if (upload.image) SDL_DestroyTexture(upload.image);
    if (upload.silhouette) SDL_DestroyTexture(upload.silhouette);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Pixels() {
  if (surface_ || broken_ || !fromFile_) return surface_;
  // Counted before the attempt, so a decode that fails is counted as well.
  ++decodes_;
  // Setting broken_ is what makes later calls return null at the top instead of trying the file
  // again.
  const auto fail = [&](const std::string& why) {
    broken_ = true;
    Debug::LogError("cannot draw the texture " + source + ": " + why);
    return nullptr;
  };
  SDL_Surface* loaded = IMG_Load(source.c_str());
  if (!loaded) return fail(IMG_GetError());
  // A PNG may load as palette, grey or 24-bit pixels, so it is converted to one layout. The
  // conversion makes a new surface, and the loaded one is freed whether or not that worked.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(std::string("cannot convert it to RGBA: ") + SDL_GetError());
  // The sprite rects were checked against the header's size; pixels of another size could leave
  // them pointing outside the image.
  if (rgba->w != width || rgba->h != height) {
    const std::string decoded = std::to_string(rgba->w) + "x" + std::to_string(rgba->h);
    SDL_FreeSurface(rgba);
    return fail("it decodes to " + decoded + " pixels, its header said " + std::to_string(width) + "x" +
                std::to_string(height));
  }
  surface_ = rgba;
  return surface_;
}

// Pointers handed out by Pixels() are dead after this; the next call to it decodes the file
// afresh.
void Texture::ReleasePixels() {
  if (!fromFile_ || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool SpriteLibrary::LoadAtlas(std::string_view pathOrName, std::string* error) {
  const fs::path path = ResolveAtlasPath(pathOrName);
  const std::string atlasName = AtlasNameOf(path);
  LibraryState& state = State();
  // Tested before any file access, so a repeated load costs no read.
  if (state.atlases.count(atlasName) != 0) return true;
  try {
    std::vector<std::unique_ptr<Sprite>> sprites = ReadAtlas(path, atlasName);
    for (auto& sprite : sprites) {
      std::string name = sprite->name;
      // The key cannot be taken already: each atlas name gets here once, and a JSON object holds
      // each key once.
      state.sprites.emplace(std::move(name), std::move(sprite));
    }
    // Recorded last, so an atlas that failed is not marked as loaded and can be tried again.
    state.atlases.insert(atlasName);
    return true;
  } catch (const AtlasProblem& problem) {
    const std::string where = problem.where.empty() ? "" : problem.where + ": ";
    return Fail(path.string() + ": " + where + problem.what, error);
  }
}

// One bad atlas does not stop the others: the good ones stay loaded even when the result is false.
bool SpriteLibrary::LoadAllAtlases(std::string_view directory, std::string* error) {
  std::error_code ec;
  const fs::path dir(directory);
  if (!fs::is_directory(dir, ec)) return Fail(dir.string() + ": not a directory of sprite atlases", error);
  std::vector<fs::path> files;
  // Every entry named like an atlas is one: a folder or a device under that name is refused when it is read,
  // not passed over, so the game never starts without art it was given.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (EndsWith(entry.path().filename().string(), kAtlasSuffix)) files.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting keeps load order and messages the same
  // everywhere.
  std::sort(files.begin(), files.end());
  std::string failures;
  for (const fs::path& file : files) {
    std::string message;
    if (!LoadAtlas(file.string(), &message)) failures += (failures.empty() ? "" : "\n") + message;
  }
  if (failures.empty()) return true;
  return Fail(std::move(failures), error);
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  const auto& sprites = State().sprites;
  const auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second.get();
}

const Sprite* SpriteLibrary::Get(std::string_view name) {
  if (const Sprite* sprite = Find(name)) return sprite;
  // One line per missing name: a sprite looked up every frame must not flood the log.
  if (State().reportedMissing.emplace(name).second) Debug::LogError("unknown sprite \"" + std::string(name) + "\"");
  return nullptr;
}

bool SpriteLibrary::HasAtlas(std::string_view atlasName) { return State().atlases.count(atlasName) != 0; }

// Affects only later loads by name; atlases already loaded stay.
void SpriteLibrary::SetDirectory(std::string directory) { State().directory = std::move(directory); }

const std::string& SpriteLibrary::directory() { return State().directory; }

// Destroys every sprite, so pointers from Find and Get dangle afterwards. Missing names are also
// reported afresh.
void SpriteLibrary::Clear() {
  State() = LibraryState{};
}

}  // namespace hb
