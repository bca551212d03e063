#pragma once
// The render device: draws the world through a camera, and screen-space overlays, onto an SDL renderer
// that works in the 1080x1920 reference pixels (a letterboxed window, or the headless surface).
//
// The world is drawn in a fixed order, the same every run: by sorting order, then from the top of the
// world down (an object lower on the screen stands in front), then by creation order.
// Overlay positions are reference pixels with the origin bottom-left, like every screen position.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/transform.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace hb {

class Scene;
class Camera;
class Material;
class SpriteRenderer;
class TextRenderer;
class TrailRenderer;
struct Sprite;
struct Texture;

// Where the given position sits on the text's box.
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// One corner of a triangle: reference pixels (origin bottom-left), colour, texture coordinates (0..1,
// origin top-left of the texture).
struct ScreenVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// The look of a piece of text. Normal weight is a regular face of the game's font when one is installed;
// without one both weights share the bold face and bold pieces are drawn brighter instead.
struct TextStyle {
  float sizePx = 40.0f;
  bool bold = true;
};

// How a piece of one line of text measures, in pixels: its advance, how far its letters reach above and
// below the baseline, and the distance from one line's baseline to the next.
struct TextRunMetrics {
  float width = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineSkip = 0.0f;
};

// What the last DrawScene drew.
struct SceneDrawStats {
  int sprites = 0;  // drawn; renderers wholly off screen are skipped
  int trails = 0;
  int texts = 0;
  int batches = 0;  // calls into SDL: consecutive triangles of one texture go together
};

// One draw of the device as plain SDL calls would make it, for weighing the device against bare SDL: a textured or
// plain quad as a copy (source texels, destination rectangle, turn, mirror, colour), anything else as its triangles.
// Positions are SDL's pixels, origin top-left.
struct RecordedDraw {
  SDL_Texture* texture = nullptr;  // null: plain colour
  bool isQuad = false;
  Rect source;       // texels of the texture, origin top-left
  Rect destination;  // before the turn
  double angle = 0;  // degrees clockwise about the destination's centre
  bool mirrored = false;  // left to right, before the turn
  Color color;
  std::vector<ScreenVertex> vertices;  // not a quad: its triangles
  std::vector<int> indices;
};

class RenderDevice {
 public:
  // Takes ownership of the SDL renderer, whose output is the reference screen.
  explicit RenderDevice(SDL_Renderer* renderer);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Starts a frame filled with one colour.
  void Clear(Color color);
  // Clears with the camera's background colour and draws every active, enabled sprite and trail renderer.
  void DrawScene(Scene& scene, const Camera& camera);

  // Overlays, in reference pixels. A material's "_Flash" and "_Alpha" apply as in the world.
  void DrawSprite(const Sprite& sprite, Rect screenRect, Color color = Color::White(),
                  const Material* material = nullptr);
  void FillRect(Rect screenRect, Color color);
  // One line (or several, split at '\n') of text, `sizePx` pixels high, in the game's font.
  void DrawText(std::string_view text, Vector2 screenPosition, float sizePx, Color color,
                TextAlignment alignment = TextAlignment::MiddleCenter);
  // Text whose size changes from frame to frame (a growing damage number): drawn from a rendering at a
  // nearby size, scaled, so a growing text does not render a new texture every frame. `outline` above 0 puts a
  // dark rim that many times the size round the letters (at least 1.5 pixels); the rim stays solid until the
  // letters are a third faded.
  void DrawScaledText(std::string_view text, Vector2 screenPosition, float sizePx, Color color, float outline);
  // The size of the box DrawText fills, in reference pixels.
  Vector2 MeasureText(std::string_view text, float sizePx);

  // Pieces of one line of text (no '\n') in one style, for rich text. Each stretch of characters is drawn in
  // the first font that has them: the game's font, then a font with Cyrillic, then one for Chinese, Japanese
  // and Korean. Renderings are cached, so a text drawn every frame renders once.
  TextRunMetrics MeasureTextRun(std::string_view text, const TextStyle& style);
  // Draws the run with its baseline starting at `baselineLeft`, a point of a local space that `toScreen`
  // maps to reference pixels (so texts scale and turn with their interface).
  void DrawTextRun(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                   Vector2 baselineLeft);
  // The rim of the run's letters, `thicknessPx` wide (whole pixels of the run's own space), in one colour: drawn under
  // the run at the same place it outlines it. Each piece's rim is one texture, rendered once and cached with it.
  void DrawTextRunRim(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                      Vector2 baselineLeft, float thicknessPx);
  // The font file of each stretch the run is cut into, in order (which font serves which script).
  std::vector<std::string> TextRunFonts(std::string_view text, const TextStyle& style);
  // The characters of `text` that no font of the style's chain has: they would be drawn as missing-glyph boxes.
  // Line breaks and tabs are not drawn and never count.
  std::u32string CharactersWithoutGlyph(std::string_view text, const TextStyle& style);

  // Keeps what is drawn from now on inside a rectangle of reference pixels (null: the whole screen).
  // Scroll views clip their content with it; an empty rectangle hides everything.
  void SetClipRect(const Rect* screenRect);

  // Part of a sprite on four screen corners (counter-clockwise from the lower-left): `region` is a fraction
  // of the sprite's rectangle, origin bottom-left. Tint and material as for DrawSprite.
  void DrawSpriteQuad(const Sprite& sprite, const Vector2 (&corners)[4], Rect region, Color color,
                      const Material* material = nullptr);
  // Triangles cut from a sprite: each vertex a screen position and a point of the sprite (fractions of its
  // rectangle, origin bottom-left). Radial fills are drawn with it.
  void DrawSpriteMesh(const Sprite& sprite, const Vector2* positions, const Vector2* spritePoints, int vertexCount,
                      const int* indices, int indexCount, Color color, const Material* material = nullptr);

  // Triangles of a sprite texture (null: plain colour). `silhouette` draws the texture's shape in white,
  // tinted by the vertex colours, which is how flashes are drawn.
  void DrawTriangles(const std::shared_ptr<Texture>& texture, const ScreenVertex* vertices, int vertexCount,
                     const int* indices, int indexCount, bool silhouette = false);

  // Hands everything batched so far to SDL; presenting or reading pixels calls it first.
  void Flush();
  // Shows the frame in the window. With HORDEBREAK_FRAME_LOG set in the environment it prints to stderr, once,
  // how long after start the first picture was shown and on which renderer, then every 120 frames how long
  // they took (median, slowest), so the figures of a window run can be read off.
  void Present();

  // The SDL renderer's name ("software", "opengl", ...), which says what drew the figures measured.
  std::string rendererName() const;

  // Every draw from now on is also written into `draws` (null: no more), in the order SDL gets them.
  void RecordDraws(std::vector<RecordedDraw>* draws);

  const SceneDrawStats& lastSceneStats() const { return stats_; }
  SDL_Renderer* sdlRenderer() const;

 private:
  struct Impl;
  // Each returns whether something was drawn.
  bool DrawSpriteRenderer(const SpriteRenderer& renderer, const Camera& camera);
  bool DrawTrail(const TrailRenderer& trail, const Camera& camera);
  bool DrawWorldText(const TextRenderer& text, const Camera& camera);
  // A sprite's four corners in reference pixels, counter-clockwise from its lower-left.
  void DrawSpriteCorners(const Sprite& sprite, const Vector2 (&corners)[4], Color color, const Material* material);
  void Submit(SDL_Texture* texture, const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount);
  int BatchesSoFar() const;
  // Around drawing the world: while it is drawn, textures first drawn are uploaded at the camera's scale.
  void BeginWorld(const Camera& camera);
  void EndWorld();
  // A whole sprite drawn in the world square with the screen from a scaled copy shown at about its size: resizes the
  // quad to the copy's texels and gives their texture coordinates. False (nothing changed) otherwise.
  bool SnapToScaledCopy(const Sprite& sprite, Vector2 (&corners)[4], Vector2& upperLeft, Vector2& lowerRight) const;
  // The run's letters (`outlinePx` 0) or their rim that many pixels wide.
  void DrawRunPieces(std::string_view text, const TextStyle& style, Color color, const Affine2D& toScreen,
                     Vector2 baselineLeft, int outlinePx);

  std::unique_ptr<Impl> impl_;
  SceneDrawStats stats_;
};

}  // namespace hb
