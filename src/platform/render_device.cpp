// The SDL side of the render device: texture uploads, batching of triangles, rectangles and text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"
#include "platform/screen.hpp"
#include "platform/sprite_library.hpp"
#include "platform/utf8.hpp"

namespace hb {
namespace {

std::atomic<uint64_t> nextDeviceId{1};
// Taken as the program starts, so the first picture's time counts the start-up before any device.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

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
SDL_Surface* WhiteWithAlphaOf(SDL_Surface* rgba) {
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

// Scaled copies of atlas images for the world.
struct MipLimits {
  // Made when the world shows an image at least this much larger than it is, up to this scale and side.
  float smallestScale;
  float largestScale;
  float largestSide;
  // Shown at between these shares of its size, a copy is drawn sharp; filtered outside them.
  float sharpFrom;
  float sharpTo;
  // Made anew when the copy the camera wants now is this much smaller or larger.
  float remakeBelow;
  float remakeAbove;
};
constexpr MipLimits kMip{1.25f, 3.0f, 8192.0f, 0.8f, 1.25f, 0.6f, 1.5f};
// Shown this close to its size, a sprite square with the screen is drawn at the copy's own size (a pixel larger at
// most), texel for pixel: the software renderer then copies it as a block.
constexpr float kSnapWithin = 0.03f;

// Where a sprite's rectangle lies in a copy of its `width` x `height` image scaled to `scaledWidth` x `scaledHeight`.
SDL_Rect ScaledTexels(const Rect& r, int width, int height, int scaledWidth, int scaledHeight) {
  const double kx = static_cast<double>(scaledWidth) / width, ky = static_cast<double>(scaledHeight) / height;
  const auto edge = [](double at) { return static_cast<int>(std::lround(at)); };
  const int left = edge(r.x * kx), top = edge(r.y * ky);
  return {left, top, edge((r.x + r.width) * kx) - left, edge((r.y + r.height) * ky) - top};
}

// The image `scale` times larger, filtered smoothly (its clear edge pixels carry their neighbours' colours, so
// nothing dark creeps in).
// Each sprite is scaled on its own as well, so its edges take nothing from the sprites packed beside it.
SDL_Surface* ScaledCopy(SDL_Surface* rgba, float scale, const std::vector<Rect>& sprites) {
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->w) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->h) * scale)));
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!scaled) return nullptr;
  if (SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    return nullptr;
  }
  for (const Rect& r : sprites) {
    const SDL_Rect from{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height)};
    const SDL_Rect to = ScaledTexels(r, rgba->w, rgba->h, w, h);
    if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) SDL_SoftStretchLinear(rgba, &from, scaled, &to);
  }
  return scaled;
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

  // A text's rim: the letters stroked `outlinePx` pixels wide and filled, in white, `outlinePx` larger on every
  // side than the letters' own rendering. Drawn under the letters, one texture makes the whole outline.
  struct Rim {
    SDL_Texture* texture = nullptr;
    int outlinePx = 0;
    float width = 0;
    float height = 0;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
    std::vector<Rim> rims;  // by outline thickness, made when first asked for
  };
  // A run of rich text: stretches of one font each, rendered in white side by side on one baseline.
  struct RunPiece {
    SDL_Texture* texture = nullptr;
    float x = 0;  // from the run's start
    float width = 0;
    float height = 0;
    float ascent = 0;  // from the rendering's top to the baseline
    int face = 0;
    std::string text;
    std::vector<Rim> rims;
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
  int presents = 0;
  int batches = 0;  // handed to SDL since the device opened
  std::vector<RecordedDraw>* recording = nullptr;
  void Record(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  std::chrono::steady_clock::time_point lastPresent;
  std::vector<double> frameMilliseconds;  // between presents, since the last line of them

  Texture::Upload* UploadOf(Texture& texture);
  SDL_Texture* ImageOf(const std::shared_ptr<Texture>& texture, bool silhouette);
  SDL_Texture* MakeSilhouette(Texture& texture, const Texture::Upload& upload);
  // The scale of the copy an image is uploaded at: 1, or the world's pixels per unit over the image's own while the
  // world is drawn and shows it much larger.
  float MipScaleFor(const Texture& texture) const;
  void BeginWorld(const Camera& camera);
  float worldPixelsPerUnit = 0;  // of the output, while the world is drawn; 0 otherwise
  bool outputUnscaled = true;
  SDL_Texture* DrawSilhouette(SDL_Texture* image);
  // Hands the batch to SDL; false when it was empty.
  bool FlushBatch();
  // The game's font (the first face of the bold chain).
  TTF_Font* Font(int px);
  TTF_Font* FaceFont(int face, int px);
  std::vector<Stretch> SplitByFont(std::string_view text, bool bold, int px);
  TextRunMetrics Measure(const std::vector<Stretch>& stretches, bool bold, int px);
  CachedRun* Run(std::string_view text, bool bold, int px);
  // `column` 0, 1, 2: the lines of a several-line text line up left, centred or right.
  CachedText* Text(std::string_view text, int px, int column);
  Rim RenderRim(TTF_Font* font, const std::string& text, int outlinePx);
  // The rim of a cached rendering (made on first use), or null when it cannot be rendered.
  const Rim* RimOf(std::vector<Rim>& rims, TTF_Font* font, const std::string& text, int outlinePx);
  void TrimTexts();
  static void DestroyRims(const std::vector<Rim>& rims) {
    for (const Rim& rim : rims) SDL_DestroyTexture(rim.texture);
  }
  static void DestroyPieces(const std::vector<RunPiece>& pieces) {
    for (const RunPiece& piece : pieces) {
      SDL_DestroyTexture(piece.texture);
      DestroyRims(piece.rims);
    }
  }
  void ReportFontFailure(const std::string& why);
  void ReleaseEverything();
};

Texture::Upload* RenderDevice::Impl::UploadOf(Texture& texture) {
  for (Texture::Upload& upload : texture.uploads) {
    if (upload.device == id) return &upload;
  }
  // A broken image has said so once, when it was first decoded; it draws nothing from then on.
  if (texture.broken()) return nullptr;
  SDL_Surface* pixels = texture.Pixels();
  if (!pixels) return nullptr;
  // Drawn in the world at far more pixels a unit than it has, the image is uploaded scaled to that size once, with
  // smooth filtering, and drawn from there without scaling it up every frame.
  const float scale = MipScaleFor(texture);
  SDL_Surface* scaled = scale != 1.0f ? ScaledCopy(pixels, scale, texture.spriteRects) : nullptr;
  SDL_Texture* image = Upload(renderer, scaled ? scaled : pixels);
  const float uploadedScale = scaled ? static_cast<float>(scaled->w) / static_cast<float>(pixels->w) : 1.0f;
  if (scaled) SDL_FreeSurface(scaled);
  if (!image) {
    Debug::LogError("cannot upload the texture " + texture.source + ": " + SDL_GetError());
    return nullptr;
  }
  texture.uploads.push_back({id, image, nullptr, uploadedScale, false});
  // The device has its own copy now; the decoded one goes, and is decoded again should another device need it.
  texture.ReleasePixels();
  return &texture.uploads.back();
}

float RenderDevice::Impl::MipScaleFor(const Texture& texture) const {
  if (worldPixelsPerUnit <= 0.0f || texture.pixelsPerUnit <= 0.0f) return 1.0f;
  const float scale = worldPixelsPerUnit / texture.pixelsPerUnit;
  // Near its own size or smaller the image is drawn as it is: a copy would gain little.
  if (scale < kMip.smallestScale) return 1.0f;
  const float largest = std::min(kMip.largestScale, kMip.largestSide / static_cast<float>(std::max(texture.width,
                                                                                                   texture.height)));
  return std::min(scale, largest) >= kMip.smallestScale ? std::min(scale, largest) : 1.0f;
}

void RenderDevice::Impl::BeginWorld(const Camera& camera) {
  float outputScale = 1.0f, outputScaleX = 1.0f;
  SDL_RenderGetScale(renderer, &outputScaleX, &outputScale);
  // Texel for pixel only where reference pixels are the output's (the headless screen), not scaled to a window.
  outputUnscaled = outputScale == 1.0f && outputScaleX == 1.0f;
  worldPixelsPerUnit = camera.pixelsPerUnit() * (outputScale > 0.0f ? outputScale : 1.0f);
  // Each scaled copy is drawn sharp (nearest texel) while the world shows it at about its size: it is smooth at the
  // texel already, so no filtering is needed. Shown at another size (the camera zooms), it is filtered again, and
  // far from its size it is made anew at the next draw.
  for (const std::weak_ptr<Texture>& weak : uploaded) {
    const std::shared_ptr<Texture> texture = weak.lock();
    if (!texture || texture->pixelsPerUnit <= 0.0f) continue;
    auto& list = texture->uploads;
    for (auto it = list.begin(); it != list.end();) {
      if (it->device != id || it->scale == 1.0f) {
        ++it;
        continue;
      }
      const float shown = worldPixelsPerUnit / (texture->pixelsPerUnit * it->scale);
      const float wanted = MipScaleFor(*texture) / it->scale;
      if (wanted < kMip.remakeBelow || wanted > kMip.remakeAbove) {
        SDL_DestroyTexture(it->image);
        if (it->silhouette) SDL_DestroyTexture(it->silhouette);
        it = list.erase(it);
        continue;
      }
      const SDL_ScaleMode mode = !it->overlay && shown >= kMip.sharpFrom && shown <= kMip.sharpTo ? SDL_ScaleModeNearest
                                                                                                : SDL_ScaleModeLinear;
      SDL_SetTextureScaleMode(it->image, mode);
      if (it->silhouette) SDL_SetTextureScaleMode(it->silhouette, mode);
      ++it;
    }
  }
}

SDL_Texture* RenderDevice::Impl::ImageOf(const std::shared_ptr<Texture>& texture, bool silhouette) {
  const bool firstUpload = std::none_of(texture->uploads.begin(), texture->uploads.end(),
                                        [&](const Texture::Upload& u) { return u.device == id; });
  Texture::Upload* upload = UploadOf(*texture);
  if (!upload) return nullptr;
  if (firstUpload) uploaded.push_back(texture);
  if (upload->scale != 1.0f && worldPixelsPerUnit <= 0.0f && !upload->overlay) {
    // The interface draws it at sizes of its own: filtered from now on.
    upload->overlay = true;
    SDL_SetTextureScaleMode(upload->image, SDL_ScaleModeLinear);
    if (upload->silhouette) SDL_SetTextureScaleMode(upload->silhouette, SDL_ScaleModeLinear);
  }
  if (!silhouette) return upload->image;
  if (!upload->silhouette) {
    FlushBatch();  // the batch so far is drawn before the renderer turns to the silhouette's texture
    upload->silhouette = MakeSilhouette(*texture, *upload);
  }
  return upload->silhouette;
}

// White with the image's alpha, drawn over a sprite to blend it toward white (a flash). Made from the image the
// device already holds: drawn into a texture of its own with the colour channels left white and the alpha copied,
// where the renderer can compose such a blend; from the decoded pixels otherwise.
SDL_Texture* RenderDevice::Impl::MakeSilhouette(Texture& texture, const Texture::Upload& upload) {
  if (SDL_Texture* drawn = DrawSilhouette(upload.image)) return drawn;
  SDL_Surface* pixels = texture.Pixels();
  if (!pixels) return nullptr;
  // At the image's own scale, so a scaled copy's flash is as smooth as the copy.
  SDL_Surface* scaled = upload.scale != 1.0f ? ScaledCopy(pixels, upload.scale, texture.spriteRects) : nullptr;
  SDL_Surface* white = WhiteWithAlphaOf(scaled ? scaled : pixels);
  if (scaled) SDL_FreeSurface(scaled);
  texture.ReleasePixels();
  if (!white) return nullptr;
  SDL_Texture* result = Upload(renderer, white);
  SDL_FreeSurface(white);
  return result;
}

// The silhouette drawn by the renderer itself: a white, clear texture gets the image's alpha and keeps its colour.
// Null where the renderer cannot blend that way (the software one) or draw into textures.
SDL_Texture* RenderDevice::Impl::DrawSilhouette(SDL_Texture* image) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return nullptr;
  const SDL_BlendMode keepColourTakeAlpha =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
  if (SDL_SetTextureBlendMode(image, keepColourTakeAlpha) != 0) {
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(image, nullptr, nullptr, &w, &h);
  SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
  if (white && SDL_SetRenderTarget(renderer, white) == 0) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, image, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white, SDL_ScaleModeLinear);
  } else if (white) {
    SDL_DestroyTexture(white);
    white = nullptr;
  }
  SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
  return white;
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

RenderDevice::Impl::CachedRun* RenderDevice::Impl::Run(std::string_view text, bool bold, int px) {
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
                              static_cast<float>(TTF_FontAscent(font)), stretch.face, piece, {}});
      }
      SDL_FreeSurface(surface);
    }
    x += static_cast<float>(w);
  }
  ++runCount;
  return &table.emplace(std::string(text), std::move(run)).first->second;
}

RenderDevice::Impl::Rim RenderDevice::Impl::RenderRim(TTF_Font* font, const std::string& text, int outlinePx) {
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  TTF_SetFontOutline(font, outlinePx);
  SDL_Surface* stroke = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, 0);
  TTF_SetFontOutline(font, 0);
  if (!stroke) return {};
  // The stroke follows the letters' edges on both sides; the letters laid in fill what lies inside it, so a rim
  // under fading letters is solid all through, as thick letters need.
  if (SDL_Surface* letters = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, 0)) {
    SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
    SDL_Rect at{outlinePx, outlinePx, letters->w, letters->h};
    SDL_BlitSurface(letters, nullptr, stroke, &at);
    SDL_FreeSurface(letters);
  }
  Rim rim{Upload(renderer, stroke), outlinePx, static_cast<float>(stroke->w), static_cast<float>(stroke->h)};
  SDL_FreeSurface(stroke);
  return rim;
}

const RenderDevice::Impl::Rim* RenderDevice::Impl::RimOf(std::vector<Rim>& rims, TTF_Font* font,
                                                        const std::string& text, int outlinePx) {
  for (const Rim& rim : rims) {
    if (rim.outlinePx == outlinePx) return &rim;
  }
  if (!font) return nullptr;
  const Rim rim = RenderRim(font, text, outlinePx);
  if (!rim.texture) return nullptr;
  rims.push_back(rim);
  return &rims.back();
}

RenderDevice::Impl::CachedText* RenderDevice::Impl::Text(std::string_view text, int px, int column) {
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
  CachedText cached{Upload(renderer, surface), surface->w, surface->h, frame, {}};
  SDL_FreeSurface(surface);
  if (!cached.texture) return nullptr;
  return &texts.emplace(std::move(key), cached).first->second;
}

void RenderDevice::Impl::TrimTexts() {
  if (texts.size() > kTextCacheSoftLimit) {
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->second.lastUsed + 2 < frame) {
        SDL_DestroyTexture(it->second.texture);
        DestroyRims(it->second.rims);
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
          DestroyPieces(it->second.pieces);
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
  for (auto& [key, cached] : texts) {
    SDL_DestroyTexture(cached.texture);
    DestroyRims(cached.rims);
  }
  for (auto& [look, table] : runs) {
    for (auto& [text, run] : table) DestroyPieces(run.pieces);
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

std::string RenderDevice::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

void RenderDevice::Present() {
  Flush();
  SDL_RenderPresent(impl_->renderer);
  static const bool logFrames = std::getenv("HORDEBREAK_FRAME_LOG") != nullptr;
  if (!logFrames) return;
  Impl& d = *impl_;
  const auto now = std::chrono::steady_clock::now();
  if (d.presents++ == 0) {
    const double sinceStart = std::chrono::duration<double>(now - kProcessStart).count();
    std::fprintf(stderr, "first picture after %.3f s (renderer %s)\n", sinceStart, rendererName().c_str());
  } else {
    d.frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(now - d.lastPresent).count());
  }
  d.lastPresent = now;
  constexpr std::size_t kFramesPerLine = 120;
  if (d.frameMilliseconds.size() == kFramesPerLine) {
    std::vector<double>& ms = d.frameMilliseconds;
    std::sort(ms.begin(), ms.end());
    std::fprintf(stderr, "frames %d: median %.1f ms, slowest %.1f ms (renderer %s)\n", d.presents - 1,
                 ms[ms.size() / 2], ms.back(), rendererName().c_str());
    ms.clear();
  }
}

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
  if (d.recording) d.Record(texture, &d.vertices[static_cast<std::size_t>(base)], vertexCount, indices, indexCount);
}

void RenderDevice::RecordDraws(std::vector<RecordedDraw>* draws) { impl_->recording = draws; }

void RenderDevice::BeginWorld(const Camera& camera) { impl_->BeginWorld(camera); }

bool RenderDevice::SnapToScaledCopy(const Sprite& sprite, Vector2 (&corners)[4], Vector2& upperLeft,
                                    Vector2& lowerRight) const {
  const Impl& d = *impl_;
  const Texture& texture = *sprite.texture;
  if (d.worldPixelsPerUnit <= 0.0f || texture.pixelsPerUnit <= 0.0f || !d.outputUnscaled) return false;
  const auto upload = std::find_if(texture.uploads.begin(), texture.uploads.end(),
                                   [&](const Texture::Upload& u) { return u.device == d.id; });
  if (upload == texture.uploads.end() || upload->scale == 1.0f || upload->overlay) return false;
  const float shown = d.worldPixelsPerUnit / (texture.pixelsPerUnit * upload->scale);
  if (std::fabs(shown - 1.0f) > kSnapWithin) return false;
  // Square with the screen: the left and right sides upright, the bottom and top level.
  if (corners[0].x != corners[3].x || corners[1].x != corners[2].x || corners[0].y != corners[1].y ||
      corners[2].y != corners[3].y) {
    return false;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(upload->image, nullptr, nullptr, &w, &h);
  const SDL_Rect texels = ScaledTexels(sprite.rect, texture.width, texture.height, w, h);
  // As many texels as pixels, or one more: never fewer, so sprites laid edge to edge (the ground) leave no gap.
  const auto fits = [](int texelCount, float from, float to) {
    const int pixels = static_cast<int>(std::fabs(to - from));
    return texelCount == pixels || texelCount == pixels + 1;
  };
  if (!fits(texels.w, corners[0].x, corners[1].x) || !fits(texels.h, corners[0].y, corners[3].y)) return false;
  // The sides keep their lower-left corner (either may be the mirrored one) and span the texels exactly.
  const auto span = [](float& a, float& b, int length) {
    if (a < b) {
      b = a + static_cast<float>(length);
    } else {
      a = b + static_cast<float>(length);
    }
  };
  span(corners[0].x, corners[1].x, texels.w);
  corners[3].x = corners[0].x;
  corners[2].x = corners[1].x;
  span(corners[0].y, corners[3].y, texels.h);
  corners[1].y = corners[0].y;
  corners[2].y = corners[3].y;
  const auto at = [](int texel, int size) { return static_cast<float>(texel) / static_cast<float>(size); };
  upperLeft = {at(texels.x, w), at(texels.y, h)};
  lowerRight = {at(texels.x + texels.w, w), at(texels.y + texels.h, h)};
  return true;
}

void RenderDevice::EndWorld() { impl_->worldPixelsPerUnit = 0.0f; }

void RenderDevice::Impl::Record(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* triangles,
                                int indexCount) {
  RecordedDraw draw;
  draw.texture = texture;
  const SDL_Color c = v[0].color;
  draw.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  // Quads come as four corners counter-clockwise on the screen from the lower-left (five for a fan).
  if (vertexCount == 4 || vertexCount == 5) {
    const Vector2 p0{v[0].position.x, v[0].position.y}, p1{v[1].position.x, v[1].position.y};
    const Vector2 p2{v[2].position.x, v[2].position.y}, p3{v[3].position.x, v[3].position.y};
    Vector2 alongX = p1 - p0;
    const Vector2 alongY = p3 - p0;
    // SDL counts y downwards: an unmirrored quad turns from x to y the negative way.
    draw.mirrored = alongX.x * alongY.y - alongX.y * alongY.x > 0;
    if (draw.mirrored) alongX = alongX * -1.0f;
    const float w = alongX.Magnitude(), h = alongY.Magnitude();
    const Vector2 centre = (p0 + p2) * 0.5f;
    draw.isQuad = true;
    draw.angle = std::atan2(alongX.y, alongX.x) * 180.0 / 3.14159265358979323846;
    draw.destination = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    int texW = 1, texH = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    const float u0 = std::min(v[0].tex_coord.x, v[2].tex_coord.x), u1 = std::max(v[0].tex_coord.x, v[2].tex_coord.x);
    const float t0 = std::min(v[0].tex_coord.y, v[2].tex_coord.y), t1 = std::max(v[0].tex_coord.y, v[2].tex_coord.y);
    draw.source = {u0 * static_cast<float>(texW), t0 * static_cast<float>(texH), (u1 - u0) * static_cast<float>(texW),
                   (t1 - t0) * static_cast<float>(texH)};
  } else {
    for (int i = 0; i < vertexCount; ++i) {
      const SDL_Color vc = v[i].color;
      draw.vertices.push_back({{v[i].position.x, v[i].position.y},
                               {vc.r / 255.0f, vc.g / 255.0f, vc.b / 255.0f, vc.a / 255.0f},
                               {v[i].tex_coord.x, v[i].tex_coord.y}});
    }
    draw.indices.assign(triangles, triangles + indexCount);
  }
  recording->push_back(std::move(draw));
}

bool RenderDevice::Impl::FlushBatch() {
  if (vertices.empty()) return false;
  SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  vertices.clear();
  indices.clear();
  ++batches;
  return true;
}

void RenderDevice::Flush() { impl_->FlushBatch(); }

int RenderDevice::BatchesSoFar() const { return impl_->batches; }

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

// A rim's opacity from its colour's alpha: the rim stands for the letters laid round themselves on every side, whose
// copies overlap about three deep across it, so a slightly see-through rim colour comes out nearly solid.
float RimAlpha(float alpha) {
  const float through = 1.0f - Mathf::Clamp01(alpha);
  return 1.0f - through * through * through;
}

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
  Impl::CachedText* cached = impl_->Text(text, FontPixels(static_cast<float>(renderedPx)), 0);
  if (!cached) return;
  const float scale = sizePx / static_cast<float>(renderedPx);
  const Vector2 size{static_cast<float>(cached->width) * scale, static_cast<float>(cached->height) * scale};
  const Vector2 corner = AlignedCorner(screenPosition, size, TextAlignment::MiddleCenter);
  if (outline > 0.0f) {
    // The rim under the letters: their own shape, stroked and darkened, from one texture rendered once.
    const float rim = std::max(1.5f, sizePx * outline);
    const int outlinePx = std::max(1, static_cast<int>(std::lround(rim / scale)));
    const int px = FontPixels(static_cast<float>(renderedPx));
    if (const Impl::Rim* r = impl_->RimOf(cached->rims, impl_->Font(px), std::string(text), outlinePx)) {
      const Color ink{0.1f, 0.06f, 0.1f, RimAlpha(std::min(1.0f, color.a * 1.5f) * 0.92f)};
      const float grow = static_cast<float>(outlinePx) * scale;
      const auto quad = QuadVertices({corner.x - grow, corner.y - grow, r->width * scale, r->height * scale}, ink);
      Submit(r->texture, quad.data(), 4, kQuadIndices.data(), 6);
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
  DrawRunPieces(text, style, color, toScreen, baselineLeft, 0);
}

void RenderDevice::DrawTextRunRim(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                                  Vector2 baselineLeft, float thicknessPx) {
  DrawRunPieces(text, style, color, toScreen, baselineLeft, std::max(1, static_cast<int>(std::lround(thicknessPx))));
}

void RenderDevice::DrawRunPieces(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                                 Vector2 baselineLeft, int outlinePx) {
  if (text.empty() || color.a <= 0.0f) return;
  const int px = FontPixels(style.sizePx);
  Impl::CachedRun* run = impl_->Run(text, style.bold, px);
  if (!run) return;
  if (style.bold && !Faces().hasRegular) {
    // One face for both weights: bold stands out by being brighter.
    constexpr float kBrighten = 0.35f;
    color = {color.r + (1.0f - color.r) * kBrighten, color.g + (1.0f - color.g) * kBrighten,
             color.b + (1.0f - color.b) * kBrighten, color.a};
  }
  // Unturned and unscaled: whole pixels keep the letters crisp.
  const bool plain = toScreen.a == 1.0f && toScreen.b == 0.0f && toScreen.c == 0.0f && toScreen.d == 1.0f;
  for (Impl::RunPiece& piece : run->pieces) {
    const float left = baselineLeft.x + piece.x;
    const float top = baselineLeft.y + piece.ascent;
    SDL_Texture* texture = piece.texture;
    Rect box{left, top - piece.height, piece.width, piece.height};
    if (outlinePx > 0) {
      const Impl::Rim* rim = impl_->RimOf(piece.rims, impl_->FaceFont(piece.face, px), piece.text, outlinePx);
      if (!rim) continue;
      texture = rim->texture;
      color.a = RimAlpha(color.a);
      const auto grow = static_cast<float>(outlinePx);
      box = {left - grow, top + grow - rim->height, rim->width, rim->height};
    }
    std::array<ScreenVertex, 4> quad = QuadVertices(box, color);
    if (plain) {
      // The letters' own corner decides the whole-pixel shift, so the rim stays where it lies round them.
      const Vector2 letters{left, top - piece.height};
      const Vector2 corner = toScreen.Apply(letters);
      const Vector2 shift = Vector2{std::round(corner.x), std::round(corner.y)} - letters;
      for (ScreenVertex& v : quad) v.position += shift;
    } else {
      for (ScreenVertex& v : quad) v.position = toScreen.Apply(v.position);
    }
    Submit(texture, quad.data(), 4, kQuadIndices.data(), 6);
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
