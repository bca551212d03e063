// The SDL side of the render device: texture uploads, batching of triangles, rectangles and text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log.hpp"
#include "platform/renderer.hpp"
#include "platform/screen.hpp"
#include "platform/sprite_library.hpp"
#include "platform/utf8.hpp"

namespace hb {
namespace {

std::atomic<uint64_t> nextDeviceId{1};

// A rectangle cut from its lower-right to its upper-left corner: the cut SDL's software renderer turns
// back into a fast block copy (see renderer.cpp).
constexpr std::array<int, 6> kQuadIndices = {0, 1, 3, 1, 2, 3};
// Rendered texts kept beyond this are dropped once they go unused for a couple of frames.
constexpr std::size_t kTextCacheSoftLimit = 512;

uint8_t Channel(float value) { return static_cast<uint8_t>(Mathf::Clamp01(value) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A rectangle as four vertices, counter-clockwise from the lower-left, showing the whole texture.
std::array<ScreenVertex, 4> QuadVertices(Rect r, Color color) {
  return {{{{r.x, r.y}, color, {0, 1}},
           {{r.x + r.width, r.y}, color, {1, 1}},
           {{r.x + r.width, r.y + r.height}, color, {1, 0}},
           {{r.x, r.y + r.height}, color, {0, 0}}}};
}

std::string RunFcMatch(const char* pattern) {
  const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

struct FontCandidate {
  const char* usualPath;
  const char* pattern;
  const char* fileNameHas;
};

// The first installed font of a list: each at its usual place first, then wherever fontconfig knows it to be
// (fc-match answers with some font for anything, hence the name check). Empty when none is.
std::string FindFont(std::initializer_list<FontCandidate> candidates) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const FontCandidate& c : candidates) {
    if (fs::is_regular_file(c.usualPath, ec)) return c.usualPath;
    const std::string found = RunFcMatch(c.pattern);
    if (found.find(c.fileNameHas) != std::string::npos && fs::is_regular_file(found, ec)) return found;
  }
  return {};
}

constexpr FontCandidate kQuicksandBold{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                       "Quicksand:style=Bold", "Quicksand-Bold"};
constexpr FontCandidate kQuicksandMedium{"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                                         "Quicksand:style=Medium", "Quicksand-Medium"};
constexpr FontCandidate kQuicksandRegular{"/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
                                          "Quicksand:style=Regular", "Quicksand-Regular"};
constexpr FontCandidate kDejaVuBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans:style=Bold",
                                    "DejaVuSans-Bold"};
constexpr FontCandidate kDejaVu{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans:style=Book",
                                "DejaVuSans.ttf"};
// Chinese, Japanese and Korean: WenQuanYi Micro Hei (fonts-wqy-microhei) is small and covers all three.
constexpr FontCandidate kWenQuanYi{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "WenQuanYi Micro Hei",
                                   "wqy-microhei"};
constexpr FontCandidate kNotoCjk{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC",
                                 "NotoSansCJK"};
constexpr FontCandidate kDroidFallback{"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                       "Droid Sans Fallback", "DroidSansFallback"};

// The game's font: Quicksand Bold, else DejaVu Sans Bold.
const std::string& FontFile() {
  static const std::string file = FindFont({kQuicksandBold, kDejaVuBold});
  return file;
}

// The faces rich text is drawn in. Each character goes to the first face of its weight's chain that has it:
// the game's font, then DejaVu Sans (Cyrillic and most other alphabets), then a CJK font.
struct FontFaces {
  struct Face {
    std::string file;
    bool syntheticBold = false;  // a face with one weight, emboldened for bold text
  };
  std::vector<Face> faces;
  std::vector<int> boldChain;
  std::vector<int> regularChain;
  bool hasRegular = false;  // normal weight has a face of its own

  int Add(const std::string& file, bool syntheticBold) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
      if (faces[i].file == file && faces[i].syntheticBold == syntheticBold) return static_cast<int>(i);
    }
    faces.push_back({file, syntheticBold});
    return static_cast<int>(faces.size()) - 1;
  }
  static void Append(std::vector<int>& chain, int face) {
    if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
  }
};

FontFaces FindFaces() {
  FontFaces f;
  const std::string& gameBold = FontFile();
  if (gameBold.empty()) return f;
  const bool quicksand = gameBold.find("Quicksand") != std::string::npos;
  const std::string gameRegular = quicksand ? FindFont({kQuicksandMedium, kQuicksandRegular}) : FindFont({kDejaVu});
  const std::string otherBold = FindFont({kDejaVuBold});
  const std::string otherRegular = FindFont({kDejaVu});
  const std::string cjk = FindFont({kWenQuanYi, kNotoCjk, kDroidFallback});
  f.hasRegular = !gameRegular.empty();

  FontFaces::Append(f.boldChain, f.Add(gameBold, false));
  if (!otherBold.empty()) FontFaces::Append(f.boldChain, f.Add(otherBold, false));
  if (!cjk.empty()) FontFaces::Append(f.boldChain, f.Add(cjk, true));

  FontFaces::Append(f.regularChain, f.Add(f.hasRegular ? gameRegular : gameBold, false));
  if (!otherRegular.empty() || !otherBold.empty()) {
    FontFaces::Append(f.regularChain, f.Add(otherRegular.empty() ? otherBold : otherRegular, false));
  }
  if (!cjk.empty()) FontFaces::Append(f.regularChain, f.Add(cjk, false));
  return f;
}

const FontFaces& Faces() {
  static const FontFaces faces = FindFaces();
  return faces;
}

// White with the image's alpha: drawn over a sprite it blends the sprite toward white.
SDL_Surface* MakeSilhouette(SDL_Surface* rgba) {
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return nullptr;
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    auto* row = static_cast<uint32_t*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * (copy->pitch / 4);
    for (int x = 0; x < copy->w; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(row[x], copy->format, &r, &g, &b, &a);
      row[x] = SDL_MapRGBA(copy->format, 255, 255, 255, a);
    }
  }
  SDL_UnlockSurface(copy);
  return copy;
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

struct RenderDevice::Impl {
  SDL_Renderer* renderer = nullptr;
  uint64_t id = nextDeviceId++;
  std::vector<std::weak_ptr<Texture>> uploaded;

  // The batch being gathered: triangles of one texture, in SDL's pixels (origin top-left).
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  // A run of rich text: stretches of one font each, rendered in white side by side on one baseline.
  struct RunPiece {
    SDL_Texture* texture = nullptr;
    float x = 0;  // from the run's start
    float width = 0;
    float height = 0;
    float ascent = 0;  // from the rendering's top to the baseline
  };
  struct CachedRun {
    std::vector<RunPiece> pieces;
    TextRunMetrics metrics;
    uint64_t lastUsed = 0;
  };
  // A stretch of a run that one face draws.
  struct Stretch {
    int face = 0;
    std::string_view text;
  };

  bool ttfReady = false;
  bool fontFailureReported = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // by face and pixel size
  std::unordered_map<std::string, CachedText> texts;
  // Runs by weight and size, then by their text, looked up without copying it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using RunTable = std::unordered_map<std::string, CachedRun, TextHash, std::equal_to<>>;
  std::map<std::pair<bool, int>, RunTable> runs;
  std::size_t runCount = 0;
  uint64_t frame = 0;
  bool clipHidesAll = false;

  Texture::Upload* UploadOf(Texture& texture);
  SDL_Texture* ImageOf(const std::shared_ptr<Texture>& texture, bool silhouette);
  // The game's font (the first face of the bold chain).
  TTF_Font* Font(int px);
  TTF_Font* FaceFont(int face, int px);
  std::vector<Stretch> SplitByFont(std::string_view text, bool bold, int px);
  TextRunMetrics Measure(const std::vector<Stretch>& stretches, bool bold, int px);
  const CachedRun* Run(std::string_view text, bool bold, int px);
  // `column` 0, 1, 2: the lines of a several-line text line up left, centred or right.
  const CachedText* Text(std::string_view text, int px, int column);
  void TrimTexts();
  void ReportFontFailure(const std::string& why);
  void ReleaseEverything();
};

Texture::Upload* RenderDevice::Impl::UploadOf(Texture& texture) {
  for (Texture::Upload& upload : texture.uploads) {
    if (upload.device == id) return &upload;
  }
  SDL_Texture* image = texture.surface ? Upload(renderer, texture.surface) : nullptr;
  if (!image) {
    Debug::LogError("cannot upload the texture " + texture.source + ": " + SDL_GetError());
    return nullptr;
  }
  texture.uploads.push_back({id, image, nullptr});
  return &texture.uploads.back();
}

SDL_Texture* RenderDevice::Impl::ImageOf(const std::shared_ptr<Texture>& texture, bool silhouette) {
  const bool firstUpload = std::none_of(texture->uploads.begin(), texture->uploads.end(),
                                        [&](const Texture::Upload& u) { return u.device == id; });
  Texture::Upload* upload = UploadOf(*texture);
  if (!upload) return nullptr;
  if (firstUpload) uploaded.push_back(texture);
  if (!silhouette) return upload->image;
  if (!upload->silhouette) {
    if (SDL_Surface* white = MakeSilhouette(texture->surface)) {
      upload->silhouette = Upload(renderer, white);
      SDL_FreeSurface(white);
    }
  }
  return upload->silhouette;
}

void RenderDevice::Impl::ReportFontFailure(const std::string& why) {
  if (fontFailureReported) return;
  fontFailureReported = true;
  Debug::LogError("texts cannot be drawn: " + why);
}

TTF_Font* RenderDevice::Impl::Font(int px) {
  if (Faces().boldChain.empty()) {
    ReportFontFailure("neither Quicksand Bold nor DejaVu Sans Bold is installed");
    return nullptr;
  }
  return FaceFont(Faces().boldChain.front(), px);
}

TTF_Font* RenderDevice::Impl::FaceFont(int face, int px) {
  if (const auto it = fonts.find({face, px}); it != fonts.end()) return it->second;
  if (!ttfReady) {
    if (TTF_Init() != 0) {
      ReportFontFailure(std::string("SDL_ttf does not start: ") + TTF_GetError());
      return nullptr;
    }
    ttfReady = true;
  }
  const FontFaces::Face& info = Faces().faces.at(static_cast<std::size_t>(face));
  TTF_Font* font = TTF_OpenFont(info.file.c_str(), px);
  if (!font) {
    ReportFontFailure("cannot open " + info.file + ": " + TTF_GetError());
    return nullptr;
  }
  if (info.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts.emplace(std::make_pair(face, px), font);
  return font;
}

std::vector<RenderDevice::Impl::Stretch> RenderDevice::Impl::SplitByFont(std::string_view text, bool bold, int px) {
  const std::vector<int>& chain = bold ? Faces().boldChain : Faces().regularChain;
  std::vector<Stretch> stretches;
  if (chain.empty()) {
    ReportFontFailure("neither Quicksand Bold nor DejaVu Sans Bold is installed");
    return stretches;
  }
  const auto provides = [&](int face, char32_t cp) {
    TTF_Font* font = FaceFont(face, px);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
  };
  int current = -1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = utf8::Next(text, i);
    // Characters every font has (spaces, digits, punctuation) stay with the stretch they are in.
    if (current >= 0 && provides(current, cp)) continue;
    int face = current >= 0 ? current : chain.front();
    for (int candidate : chain) {
      if (provides(candidate, cp)) {
        face = candidate;
        break;
      }
    }
    if (face == current) continue;
    if (current >= 0) stretches.push_back({current, text.substr(start, at - start)});
    current = face;
    start = at;
  }
  if (current >= 0) stretches.push_back({current, text.substr(start)});
  return stretches;
}

TextRunMetrics RenderDevice::Impl::Measure(const std::vector<Stretch>& stretches, bool bold, int px) {
  TextRunMetrics m;
  const auto include = [&](TTF_Font* font) {
    m.ascent = std::max(m.ascent, static_cast<float>(TTF_FontAscent(font)));
    m.descent = std::max(m.descent, static_cast<float>(-TTF_FontDescent(font)));
    m.lineSkip = std::max(m.lineSkip, static_cast<float>(TTF_FontLineSkip(font)));
  };
  if (stretches.empty()) {
    // An empty run still has the height of a line.
    const std::vector<int>& chain = bold ? Faces().boldChain : Faces().regularChain;
    if (TTF_Font* font = chain.empty() ? nullptr : FaceFont(chain.front(), px)) include(font);
    return m;
  }
  for (const Stretch& stretch : stretches) {
    TTF_Font* font = FaceFont(stretch.face, px);
    if (!font) continue;
    include(font);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(stretch.text).c_str(), &w, &h) == 0) m.width += static_cast<float>(w);
  }
  return m;
}

const RenderDevice::Impl::CachedRun* RenderDevice::Impl::Run(std::string_view text, bool bold, int px) {
  RunTable& table = runs[{bold, px}];
  if (auto it = table.find(text); it != table.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  const std::vector<Stretch> stretches = SplitByFont(text, bold, px);
  CachedRun run;
  run.metrics = Measure(stretches, bold, px);
  run.lastUsed = frame;
  float x = 0;
  for (const Stretch& stretch : stretches) {
    TTF_Font* font = FaceFont(stretch.face, px);
    if (!font) continue;
    const std::string piece(stretch.text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, piece.c_str(), &w, &h);
    // Rendered in white once; the colour comes from the vertices, so one texture serves every colour.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.c_str(), {255, 255, 255, 255})) {
      if (SDL_Texture* texture = Upload(renderer, surface)) {
        run.pieces.push_back({texture, x, static_cast<float>(surface->w), static_cast<float>(surface->h),
                              static_cast<float>(TTF_FontAscent(font))});
      }
      SDL_FreeSurface(surface);
    }
    x += static_cast<float>(w);
  }
  ++runCount;
  return &table.emplace(std::string(text), std::move(run)).first->second;
}

const RenderDevice::Impl::CachedText* RenderDevice::Impl::Text(std::string_view text, int px, int column) {
  const bool severalLines = text.find('\n') != std::string_view::npos;
  if (!severalLines) column = 0;  // one line looks the same whichever way it lines up
  std::string key = std::to_string(px) + ":" + std::to_string(column) + ":" + std::string(text);
  if (auto it = texts.find(key); it != texts.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TTF_Font* font = Font(px);
  if (!font) return nullptr;
  static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kWrapAlign[column]);
  // Rendered in white once; the colour comes from the vertices, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, std::string(text).c_str(), {255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  CachedText cached{Upload(renderer, surface), surface->w, surface->h, frame};
  SDL_FreeSurface(surface);
  if (!cached.texture) return nullptr;
  return &texts.emplace(std::move(key), cached).first->second;
}

void RenderDevice::Impl::TrimTexts() {
  if (texts.size() > kTextCacheSoftLimit) {
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->second.lastUsed + 2 < frame) {
        SDL_DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (runCount > kTextCacheSoftLimit) {
    for (auto& [look, table] : runs) {
      for (auto it = table.begin(); it != table.end();) {
        if (it->second.lastUsed + 2 < frame) {
          for (const RunPiece& piece : it->second.pieces) SDL_DestroyTexture(piece.texture);
          it = table.erase(it);
          --runCount;
        } else {
          ++it;
        }
      }
    }
  }
}

void RenderDevice::Impl::ReleaseEverything() {
  for (const std::weak_ptr<Texture>& weak : uploaded) {
    const std::shared_ptr<Texture> texture = weak.lock();
    if (!texture) continue;
    auto& list = texture->uploads;
    for (auto it = list.begin(); it != list.end();) {
      if (it->device != id) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->image);
      if (it->silhouette) SDL_DestroyTexture(it->silhouette);
      it = list.erase(it);
    }
  }
  for (auto& [key, cached] : texts) SDL_DestroyTexture(cached.texture);
  for (auto& [look, table] : runs) {
    for (auto& [text, run] : table) {
      for (const RunPiece& piece : run.pieces) SDL_DestroyTexture(piece.texture);
    }
  }
  for (auto& [key, font] : fonts) TTF_CloseFont(font);
  if (ttfReady) TTF_Quit();
  SDL_DestroyRenderer(renderer);
}

RenderDevice::RenderDevice(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() { impl_->ReleaseEverything(); }

SDL_Renderer* RenderDevice::sdlRenderer() const { return impl_->renderer; }

void RenderDevice::Clear(Color color) {
  impl_->vertices.clear();
  impl_->indices.clear();
  SDL_Renderer* renderer = impl_->renderer;
  SDL_RenderSetClipRect(renderer, nullptr);
  impl_->clipHidesAll = false;
  const SDL_Color c = ToSdl(color);
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  if (logicalWidth == 0) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
  } else {
    // A clear covers the letterbox bars too; they stay black and only the screen gets the colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect screen{0, 0, Screen::width, Screen::height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &screen);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ++impl_->frame;
  impl_->TrimTexts();
}

void RenderDevice::Submit(SDL_Texture* texture, const ScreenVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
  Impl& d = *impl_;
  if (d.clipHidesAll) return;
  if (!d.vertices.empty() && texture != d.batchTexture) Flush();
  d.batchTexture = texture;
  const int base = static_cast<int>(d.vertices.size());
  const float height = static_cast<float>(Screen::height);
  for (int i = 0; i < vertexCount; ++i) {
    const ScreenVertex& v = vertices[i];
    d.vertices.push_back({{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  }
  for (int i = 0; i < indexCount; ++i) d.indices.push_back(base + indices[i]);
}

void RenderDevice::Flush() {
  Impl& d = *impl_;
  if (d.vertices.empty()) return;
  SDL_RenderGeometry(d.renderer, d.batchTexture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                     d.indices.data(), static_cast<int>(d.indices.size()));
  ++stats_.batches;
  d.vertices.clear();
  d.indices.clear();
}

void RenderDevice::DrawTriangles(const std::shared_ptr<Texture>& texture, const ScreenVertex* vertices,
                                 int vertexCount, const int* indices, int indexCount, bool silhouette) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    sdlTexture = impl_->ImageOf(texture, silhouette);
    if (!sdlTexture) return;  // a missing texture draws nothing rather than a coloured block
  }
  Submit(sdlTexture, vertices, vertexCount, indices, indexCount);
}

void RenderDevice::FillRect(Rect screenRect, Color color) {
  // Whole pixels, as sprites: panels laid side by side leave no hairline.
  const float left = std::round(screenRect.x), bottom = std::round(screenRect.y);
  const Rect snapped{left, bottom, std::round(screenRect.x + screenRect.width) - left,
                     std::round(screenRect.y + screenRect.height) - bottom};
  const auto quad = QuadVertices(snapped, color);
  Submit(nullptr, quad.data(), 4, kQuadIndices.data(), 6);
}

namespace {

int FontPixels(float sizePx) { return static_cast<int>(Mathf::Clamp(std::round(sizePx), 1.0f, 512.0f)); }

int ColumnOf(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }  // left, centre, right
int RowOf(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }       // upper, middle, lower

// The lower-left corner of a box of `size` placed by `alignment` at `anchor`.
Vector2 AlignedCorner(Vector2 anchor, Vector2 size, TextAlignment alignment) {
  const float column = static_cast<float>(ColumnOf(alignment)) * 0.5f;
  const float row = static_cast<float>(RowOf(alignment)) * 0.5f;
  return {anchor.x - size.x * column, anchor.y - size.y * (1.0f - row)};
}

}  // namespace

Vector2 RenderDevice::MeasureText(std::string_view text, float sizePx) {
  if (text.empty()) return {};
  const Impl::CachedText* cached = impl_->Text(text, FontPixels(sizePx), 0);
  if (!cached) return {};
  return {static_cast<float>(cached->width), static_cast<float>(cached->height)};
}

void RenderDevice::DrawText(std::string_view text, Vector2 screenPosition, float sizePx, Color color,
                            TextAlignment alignment) {
  if (text.empty() || color.a <= 0.0f) return;
  const Impl::CachedText* cached = impl_->Text(text, FontPixels(sizePx), ColumnOf(alignment));
  if (!cached) return;
  const Vector2 size{static_cast<float>(cached->width), static_cast<float>(cached->height)};
  const Vector2 corner = AlignedCorner(screenPosition, size, alignment);
  const auto quad = QuadVertices({std::round(corner.x), std::round(corner.y), size.x, size.y}, color);
  Submit(cached->texture, quad.data(), 4, kQuadIndices.data(), 6);
}

void RenderDevice::DrawScaledText(std::string_view text, Vector2 screenPosition, float sizePx, Color color,
                                  float outline) {
  if (text.empty() || color.a <= 0.0f || sizePx < 1.0f) return;
  // Rendered at the next multiple of 16 pixels and scaled down to the size asked for.
  const int renderedPx = std::max(16, static_cast<int>(std::ceil(sizePx / 16.0f)) * 16);
  const Impl::CachedText* cached = impl_->Text(text, FontPixels(static_cast<float>(renderedPx)), 0);
  if (!cached) return;
  const float scale = sizePx / static_cast<float>(renderedPx);
  const Vector2 size{static_cast<float>(cached->width) * scale, static_cast<float>(cached->height) * scale};
  const Vector2 corner = AlignedCorner(screenPosition, size, TextAlignment::MiddleCenter);
  if (outline > 0.0f) {
    // The same white letters, darkened, off to every side at the rim's distance and at half of it, so a thick rim
    // has no gaps: one texture, so it all goes in one batch.
    const float rim = std::max(1.5f, sizePx * outline);
    const Color ink{0.1f, 0.06f, 0.1f, std::min(1.0f, color.a * 1.5f) * 0.92f};
    static constexpr float kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                                {0.7f, -0.7f}, {-0.7f, -0.7f}};
    const int rings = rim > 3.0f ? 2 : 1;
    for (int ring = rings; ring >= 1; --ring) {
      const float reach = rim * static_cast<float>(ring) / static_cast<float>(rings);
      for (const auto& d : kDirections) {
        const auto quad = QuadVertices({corner.x + d[0] * reach, corner.y + d[1] * reach, size.x, size.y}, ink);
        Submit(cached->texture, quad.data(), 4, kQuadIndices.data(), 6);
      }
    }
  }
  const auto quad = QuadVertices({corner.x, corner.y, size.x, size.y}, color);
  Submit(cached->texture, quad.data(), 4, kQuadIndices.data(), 6);
}

TextRunMetrics RenderDevice::MeasureTextRun(std::string_view text, const TextStyle& style) {
  const int px = FontPixels(style.sizePx);
  return impl_->Measure(impl_->SplitByFont(text, style.bold, px), style.bold, px);
}

std::vector<std::string> RenderDevice::TextRunFonts(std::string_view text, const TextStyle& style) {
  std::vector<std::string> files;
  for (const Impl::Stretch& stretch : impl_->SplitByFont(text, style.bold, FontPixels(style.sizePx))) {
    files.push_back(Faces().faces.at(static_cast<std::size_t>(stretch.face)).file);
  }
  return files;
}

std::u32string RenderDevice::CharactersWithoutGlyph(std::string_view text, const TextStyle& style) {
  const std::vector<int>& chain = style.bold ? Faces().boldChain : Faces().regularChain;
  const int px = FontPixels(style.sizePx);
  std::u32string missing;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = utf8::Next(text, i);
    if (cp == '\n' || cp == '\r' || cp == '\t') continue;
    const bool provided = std::any_of(chain.begin(), chain.end(), [&](int face) {
      TTF_Font* font = impl_->FaceFont(face, px);
      return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
    });
    if (!provided && missing.find(cp) == std::u32string::npos) missing += cp;
  }
  return missing;
}

void RenderDevice::DrawTextRun(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                               Vector2 baselineLeft) {
  if (text.empty() || color.a <= 0.0f) return;
  const Impl::CachedRun* run = impl_->Run(text, style.bold, FontPixels(style.sizePx));
  if (!run) return;
  if (style.bold && !Faces().hasRegular) {
    // One face for both weights: bold stands out by being brighter.
    constexpr float kBrighten = 0.35f;
    color = {color.r + (1.0f - color.r) * kBrighten, color.g + (1.0f - color.g) * kBrighten,
             color.b + (1.0f - color.b) * kBrighten, color.a};
  }
  // Unturned and unscaled: whole pixels keep the letters crisp.
  const bool plain = toScreen.a == 1.0f && toScreen.b == 0.0f && toScreen.c == 0.0f && toScreen.d == 1.0f;
  for (const Impl::RunPiece& piece : run->pieces) {
    const float left = baselineLeft.x + piece.x;
    const float top = baselineLeft.y + piece.ascent;
    std::array<ScreenVertex, 4> quad = QuadVertices({left, top - piece.height, piece.width, piece.height}, color);
    if (plain) {
      const Vector2 corner = toScreen.Apply(quad[0].position);
      const Vector2 shift = Vector2{std::round(corner.x), std::round(corner.y)} - quad[0].position;
      for (ScreenVertex& v : quad) v.position += shift;
    } else {
      for (ScreenVertex& v : quad) v.position = toScreen.Apply(v.position);
    }
    Submit(piece.texture, quad.data(), 4, kQuadIndices.data(), 6);
  }
}

void RenderDevice::SetClipRect(const Rect* screenRect) {
  Flush();
  Impl& d = *impl_;
  if (!screenRect) {
    d.clipHidesAll = false;
    SDL_RenderSetClipRect(d.renderer, nullptr);
    return;
  }
  const int left = static_cast<int>(std::floor(screenRect->x));
  const int right = static_cast<int>(std::ceil(screenRect->x + screenRect->width));
  const int bottom = static_cast<int>(std::floor(screenRect->y));
  const int top = static_cast<int>(std::ceil(screenRect->y + screenRect->height));
  // SDL takes an empty rectangle as no clipping at all, so an empty one is handled here.
  d.clipHidesAll = right <= left || top <= bottom;
  if (d.clipHidesAll) return;
  const SDL_Rect clip{left, Screen::height - top, right - left, top - bottom};  // SDL counts y from the top
  SDL_RenderSetClipRect(d.renderer, &clip);
}

}  // namespace hb
