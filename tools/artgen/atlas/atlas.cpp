/*
 * Collects named sprite canvases, bakes them into one RGBA sheet with a sorted list of rectangles,
 * and saves that as a PNG and a JSON description. Atlas checks sprites as they are added, so Bake
 * and DescriptionJson can rely on unique, plain names and non-empty images. Bake gets positions
 * from Pack, has CellPixels build the sprite with its gutter, and copies that cell into the sheet.
 * Pack and CellPixels must be given the same padding, since placements point inside the gutter.
 * SDL failures are turned into exceptions.
 */
#include "atlas/atlas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "atlas/packer.hpp"

namespace hb::art {

// The first test settles both ends of the name, and the loop then checks the characters and
// remembers the previous one to refuse double underscores. "hero_walk_3" passes; "3_hero",
// "hero__walk" and "hero_" do not.
bool IsValidSpriteName(const std::string& name) {
  // The empty test has to come first, since front() and back() are undefined on an empty string.
  if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '_') return false;
  char previous = '\0';
  for (char c : name) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    if (!lower && !digit && c != '_') return false;
    if (c == '_' && previous == '_') return false;
    previous = c;
  }
  return true;
}

Atlas::Atlas(std::string name, float pixelsPerUnit) : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit) {
  // Reads the member, because the parameter has already been moved from.
  if (!IsValidSpriteName(name_)) throw std::invalid_argument("atlas name '" + name_ + "' is not lowercase snake_case");
  if (pixelsPerUnit_ <= 0.0f) throw std::invalid_argument("pixels per unit must be positive");
}

// All checks run before the push, so a throw leaves the atlas as it was. Names must be unique
// because they become JSON keys and Find stops at the first match.
void Atlas::Add(std::string name, Canvas image, Vec2 pivot, Gutter gutter) {
  if (!IsValidSpriteName(name)) throw std::invalid_argument("sprite name '" + name + "' is not lowercase snake_case");
  if (image.Empty()) throw std::invalid_argument("sprite '" + name + "' has no pixels");
  if (pivot.x < 0.0f || pivot.x > 1.0f || pivot.y < 0.0f || pivot.y > 1.0f) {
    throw std::invalid_argument("sprite '" + name + "' has its pivot outside the sprite");
  }
  for (const SpriteImage& s : sprites_) {
    if (s.name == name) throw std::invalid_argument("sprite '" + name + "' is added twice");
  }
  sprites_.push_back({std::move(name), std::move(image), pivot, gutter});
}

// Goes through Add, so a frame that fails its checks throws with the earlier frames already in the
// atlas. A count of zero or less adds nothing, and the frames get the default Extend gutter.
void Atlas::AddFrames(const std::string& name, int count, const std::function<Canvas(int)>& draw, Vec2 pivot) {
  for (int i = 0; i < count; ++i) Add(name + "_" + std::to_string(i), draw(i), pivot);
}

namespace {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The sprite and its gutter, ready to copy into the atlas.
std::vector<Rgba8> CellPixels(const SpriteImage& sprite, int padding) {
  const int w = sprite.image.Width();
  const int h = sprite.image.Height();
  const std::vector<std::uint8_t> raw = ToRgba8(sprite.image);
  const int cw = w + padding * 2;
  const int ch = h + padding * 2;
  std::vector<Rgba8> cell(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  for (int y = 0; y < ch; ++y) {
    for (int x = 0; x < cw; ++x) {
      // Coordinates within the sprite; they are negative in the left and top gutter and reach past
      // w - 1 or h - 1 in the right and bottom one.
      int sx = x - padding;
      int sy = y - padding;
      if (sprite.gutter == Gutter::Wrap) {
        // The remainder keeps the sign of its left operand, so w is added and the remainder taken
        // again. With w = 16, sx = -2 becomes 14, and sx = 17 becomes 1. This also holds when the
        // gutter is wider than the sprite.
        sx = ((sx % w) + w) % w;
        sy = ((sy % h) + h) % h;
      } else {
        // With w = 16, sx = -2 becomes 0 and sx = 17 becomes 15.
        sx = std::clamp(sx, 0, w - 1);
        sy = std::clamp(sy, 0, h - 1);
      }
      const std::size_t i = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4;
      cell[static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(x)] = {
          raw[i], raw[i + 1], raw[i + 2], raw[i + 3]};
    }
  }
  // Fully transparent pixels next to visible ones take their colour, so bilinear filtering at a
  // sprite's edge blends towards the edge colour instead of towards black.
  for (int pass = 0; pass < 2; ++pass) {
    // Reads come from cell and writes go to next, so colour spreads one pixel per pass, two in
    // total. Writing in place would let it run on along the scan direction.
    std::vector<Rgba8> next = cell;
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        Rgba8& out = next[static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(x)];
        // All four channels at zero marks a pixel as still empty. One filled in the first pass
        // keeps alpha 0 but normally has a colour, so it is left alone here and serves as a source
        // in the second pass.
        if (out.a != 0 || out.r != 0 || out.g != 0 || out.b != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
            const Rgba8& c = cell[static_cast<std::size_t>(ny) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(nx)];
            // Empty neighbours, and the pixel itself, stay out of the average; counting them would
            // darken it.
            if (c.a == 0 && c.r == 0 && c.g == 0 && c.b == 0) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
          }
        }
        if (n > 0) {
          // Adding n / 2 rounds to nearest: a sum of 5 over 2 neighbours gives 3, not 2. Alpha
          // stays 0, so the pixel remains invisible.
          out = {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                 static_cast<std::uint8_t>((b + n / 2) / n), 0};
        }
      }
    }
    cell = std::move(next);
  }
  return cell;
}

// Without a precision, to_chars gives the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1". It writes no terminator, hence the string built up to
// result.ptr.
std::string FormatNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Sizes go to Pack in sprite order and placements come back in that order, so index i matches in
// both lists; sorting has to wait until the end. An atlas without sprites becomes a single
// transparent pixel.
BakedAtlas Bake(const Atlas& atlas, BakeOptions options) {
  std::vector<Size> sizes;
  for (const SpriteImage& s : atlas.Sprites()) sizes.push_back({s.image.Width(), s.image.Height()});
  const Packing packing = Pack(sizes, options.padding, options.maxSize);

  BakedAtlas baked;
  baked.name = atlas.Name();
  baked.pixelsPerUnit = atlas.PixelsPerUnit();
  baked.width = packing.width;
  baked.height = packing.height;
  baked.rgba.assign(static_cast<std::size_t>(baked.width) * static_cast<std::size_t>(baked.height) * 4, 0);

  for (std::size_t i = 0; i < atlas.Sprites().size(); ++i) {
    const SpriteImage& sprite = atlas.Sprites()[i];
    const Placement at = packing.placements[i];
    const std::vector<Rgba8> cell = CellPixels(sprite, options.padding);
    const int cw = sprite.image.Width() + options.padding * 2;
    const int ch = sprite.image.Height() + options.padding * 2;
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        const Rgba8& c = cell[static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(x)];
        // The placement is the sprite's own corner, so padding is subtracted to reach the cell's
        // corner. A sprite at (2, 2) with padding 2 has its cell start at (0, 0).
        const std::size_t dst = (static_cast<std::size_t>(at.y - options.padding + y) * static_cast<std::size_t>(baked.width) +
                                 static_cast<std::size_t>(at.x - options.padding + x)) * 4;
        baked.rgba[dst] = c.r;
        baked.rgba[dst + 1] = c.g;
        baked.rgba[dst + 2] = c.b;
        baked.rgba[dst + 3] = c.a;
      }
    }
    // The rectangle leaves out the gutter, so readers of the description get just the sprite.
    baked.rects.push_back({sprite.name, at.x, at.y, sprite.image.Width(), sprite.image.Height(), sprite.pivot});
  }
  std::sort(baked.rects.begin(), baked.rects.end(),
            [](const SpriteRect& a, const SpriteRect& b) { return a.name < b.name; });
  return baked;
}

std::string BakedAtlas::DescriptionJson() const {
  // Written by hand so the layout is stable and diff-friendly: one sprite per line, sorted by name.
  // Names are checked snake_case, so they never need escaping.
  std::string json = "{\n";
  json += "  \"texture\": \"" + TextureFileName() + "\",\n";
  json += "  \"pixelsPerUnit\": " + FormatNumber(pixelsPerUnit) + ",\n";
  json += "  \"sprites\": {";
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SpriteRect& r = rects[i];
    // The separator goes before an entry, which avoids a trailing comma that JSON does not allow.
    json += i == 0 ? "\n" : ",\n";
    json += "    \"" + r.name + "\": {\"rect\": [" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
            std::to_string(r.width) + ", " + std::to_string(r.height) + "], \"pivot\": [" + FormatNumber(r.pivot.x) +
            ", " + FormatNumber(r.pivot.y) + "]}";
  }
  json += rects.empty() ? "}\n" : "\n  }\n";
  json += "}\n";
  return json;
}

// The pointer leads into rects and is valid only until that vector changes or the atlas goes away;
// an unknown name gives null.
const SpriteRect* BakedAtlas::Find(const std::string& spriteName) const {
  for (const SpriteRect& r : rects) {
    if (r.name == spriteName) return &r;
  }
  return nullptr;
}

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // SDL reads through a raw pointer and trusts width and height, so a shorter buffer would be read
  // past its end.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::runtime_error("pixel data does not match the image size for " + file.string());
  }
  // SDL only reads from the buffer here, despite the non-const parameter.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(std::string("cannot prepare image: ") + SDL_GetError());
  const int status = IMG_SavePNG(surface, file.string().c_str());
  // Freed before the status is examined, so a failed save does not leak it. The pixels stay with
  // the caller's vector, as SDL does not own memory passed in this way.
  SDL_FreeSurface(surface);
  if (status != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

std::vector<std::uint8_t> ReadPng(const std::filesystem::path& file, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
  // Palette, grey or RGB images all become four bytes per pixel here, which the copy below depends
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
  width = rgba->w;
  height = rgba->h;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which may be more than width * 4, so they are copied one by one
    // into the tightly packed result.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<std::ptrdiff_t>(width) * 4, out.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

// The PNG is written first, so a failure on the description leaves the new image in place. The
// directory must already exist.
void WriteAtlas(const BakedAtlas& atlas, const std::filesystem::path& directory) {
  WritePng(directory / atlas.TextureFileName(), atlas.width, atlas.height, atlas.rgba);
  const std::filesystem::path descriptionPath = directory / atlas.DescriptionFileName();
  std::ofstream out(descriptionPath, std::ios::binary | std::ios::trunc);
  out << atlas.DescriptionJson();
  // Closing flushes the buffered text, so a late write error still shows in the test below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + descriptionPath.string());
}

}  // namespace hb::art
