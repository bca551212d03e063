// What the render device draws: the world through a camera (sprites and trails in their fixed order)
// and sprites as overlays.
#include "platform/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/material.hpp"
#include "platform/scene.hpp"
#include "platform/screen.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/trail_renderer.hpp"

namespace hb {
namespace {

// Two ways to cut a quad (corners counter-clockwise from its lower-left) into triangles, and a fan of
// four triangles around a centre vertex (index 4).
constexpr std::array<int, 6> kCutThrough02 = {0, 1, 2, 0, 2, 3};
constexpr std::array<int, 6> kCutThrough13 = {0, 1, 3, 1, 2, 3};
constexpr std::array<int, 12> kFanIndices = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};

struct DrawItem {
  int sortingOrder = 0;
  float worldY = 0;
  std::size_t creation = 0;  // place among the scene's components, which are kept in creation order
  SpriteRenderer* sprite = nullptr;
  TrailRenderer* trail = nullptr;
  TextRenderer* text = nullptr;
};

bool DrawnBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.worldY != b.worldY) return a.worldY > b.worldY;  // higher up is further back
  return a.creation < b.creation;
}

std::vector<DrawItem> CollectDrawItems(const Scene& scene) {
  std::vector<DrawItem> items;
  const std::vector<Component*> components = scene.FindComponents<Component>();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
      if (!sprite->sprite || !sprite->isActiveAndEnabled()) continue;
      items.push_back({sprite->sortingOrder, sprite->transform().position().y, i, sprite, nullptr});
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
      if (!trail->isActiveAndEnabled()) continue;
      items.push_back({trail->sortingOrder, trail->transform().position().y, i, nullptr, trail});
    } else if (auto* text = dynamic_cast<TextRenderer*>(c)) {
      if (text->text.empty() || text->color.a <= 0.0f || !text->isActiveAndEnabled()) continue;
      items.push_back({text->sortingOrder, text->transform().position().y, i, nullptr, nullptr, text});
    }
  }
  std::sort(items.begin(), items.end(), DrawnBefore);
  return items;
}

// Corners of the sprite in its object's space, counter-clockwise from the lower-left, with the pivot at
// the origin. A flip mirrors the sprite about its pivot.
std::array<Vector2, 4> LocalCorners(const Sprite& sprite, bool flipX, bool flipY) {
  const Vector2 size = sprite.worldSize();
  const float left = -sprite.pivot.x * size.x;
  const float bottom = -sprite.pivot.y * size.y;
  const float sx = flipX ? -1.0f : 1.0f;
  const float sy = flipY ? -1.0f : 1.0f;
  return {{{left * sx, bottom * sy},
           {(left + size.x) * sx, bottom * sy},
           {(left + size.x) * sx, (bottom + size.y) * sy},
           {left * sx, (bottom + size.y) * sy}}};
}

bool OffScreen(const Vector2 (&corners)[4]) {
  const Rect b = BoundsOf(corners, 4);
  return b.x + b.width < 0 || b.y + b.height < 0 || b.x > static_cast<float>(Screen::width) ||
         b.y > static_cast<float>(Screen::height);
}

// How to cut a sprite's quad into triangles. SDL's software renderer spots two triangles that make a
// rectangle square with the screen and copies it as a block, which is several times faster, but only
// when they are cut from the screen's lower-right to upper-left corner; and it loses a quarter turn of
// the image when it does, so such quads go as a fan that it draws triangle by triangle.
struct QuadCut {
  const int* indices;
  int indexCount;
  int vertexCount;
};

QuadCut CutFor(const Vector2 (&corners)[4]) {
  const Vector2 alongX = corners[1] - corners[0];
  const Vector2 alongY = corners[3] - corners[0];
  const bool turnedAQuarter =
      std::fabs(alongX.x) <= 1e-3f * std::fabs(alongX.y) && std::fabs(alongY.y) <= 1e-3f * std::fabs(alongY.x);
  if (turnedAQuarter) return {kFanIndices.data(), 12, 5};
  // Corners 0 and 2 are the lower-left and upper-right ones (or the other way round) unless mirrored.
  const Vector2 diagonal02 = corners[2] - corners[0];
  const bool diagonal02RisesRight = (diagonal02.x > 0) == (diagonal02.y > 0);
  return {diagonal02RisesRight ? kCutThrough13.data() : kCutThrough02.data(), 6, 4};
}

}  // namespace

namespace {

// What a material does to a sprite: its alpha, and how strongly it flashes white.
struct MaterialLook {
  float alpha = 1.0f;
  float flash = 0.0f;
};

MaterialLook LookOf(Color color, const Material* material) {
  return {color.a * (material ? Mathf::Clamp01(material->GetFloat(Material::kAlpha, 1.0f)) : 1.0f),
          material ? Mathf::Clamp01(material->GetFloat(Material::kFlash, 0.0f)) : 0.0f};
}

bool HasPixels(const Sprite& sprite) {
  return sprite.texture && sprite.texture->width > 0 && sprite.texture->height > 0;
}

// A point of the sprite (fractions of its rectangle, origin bottom-left) as texture coordinates.
Vector2 TextureCoordinates(const Sprite& sprite, Vector2 point) {
  const float texW = static_cast<float>(sprite.texture->width);
  const float texH = static_cast<float>(sprite.texture->height);
  return {(sprite.rect.x + point.x * sprite.rect.width) / texW,
          (sprite.rect.y + (1.0f - point.y) * sprite.rect.height) / texH};
}

}  // namespace

void RenderDevice::DrawSpriteCorners(const Sprite& sprite, const Vector2 (&exactCorners)[4], Color color,
                                     const Material* material) {
  DrawSpriteQuad(sprite, exactCorners, {0, 0, 1, 1}, color, material);
}

void RenderDevice::DrawSpriteQuad(const Sprite& sprite, const Vector2 (&exactCorners)[4], Rect region, Color color,
                                  const Material* material) {
  // Whole pixels: tiles laid edge to edge share their edges exactly, with no hairline between them.
  Vector2 corners[4];
  for (std::size_t i = 0; i < 4; ++i) corners[i] = {std::round(exactCorners[i].x), std::round(exactCorners[i].y)};
  if (!HasPixels(sprite)) return;
  const MaterialLook look = LookOf(color, material);
  if (look.alpha <= 0.0f) return;

  Vector2 lowerLeft = TextureCoordinates(sprite, {region.x, region.y});
  Vector2 upperRight = TextureCoordinates(sprite, {region.x + region.width, region.y + region.height});
  const bool wholeSprite = region.x == 0 && region.y == 0 && region.width == 1 && region.height == 1;
  if (Vector2 upperLeft, lowerRight; wholeSprite && SnapToScaledCopy(sprite, corners, upperLeft, lowerRight)) {
    lowerLeft = {upperLeft.x, lowerRight.y};
    upperRight = {lowerRight.x, upperLeft.y};
  }
  const float u0 = lowerLeft.x, u1 = upperRight.x, vBottom = lowerLeft.y, vTop = upperRight.y;
  const Color tint{color.r, color.g, color.b, look.alpha};
  ScreenVertex quad[5] = {{corners[0], tint, {u0, vBottom}},
                          {corners[1], tint, {u1, vBottom}},
                          {corners[2], tint, {u1, vTop}},
                          {corners[3], tint, {u0, vTop}},
                          {(corners[0] + corners[2]) * 0.5f, tint, {(u0 + u1) * 0.5f, (vTop + vBottom) * 0.5f}}};
  const QuadCut cut = CutFor(corners);
  DrawTriangles(sprite.texture, quad, cut.vertexCount, cut.indices, cut.indexCount);
  if (look.flash <= 0.0f) return;
  // The flash: the sprite's white shape laid over it, as opaque as the flash is strong.
  for (ScreenVertex& v : quad) v.color = {1, 1, 1, look.alpha * look.flash};
  DrawTriangles(sprite.texture, quad, cut.vertexCount, cut.indices, cut.indexCount, true);
}

void RenderDevice::DrawSpriteMesh(const Sprite& sprite, const Vector2* positions, const Vector2* spritePoints,
                                  int vertexCount, const int* indices, int indexCount, Color color,
                                  const Material* material) {
  if (!HasPixels(sprite) || vertexCount <= 0 || indexCount <= 0) return;
  const MaterialLook look = LookOf(color, material);
  if (look.alpha <= 0.0f) return;
  std::vector<ScreenVertex> vertices(static_cast<std::size_t>(vertexCount));
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {positions[i], {color.r, color.g, color.b, look.alpha}, TextureCoordinates(sprite, spritePoints[i])};
  }
  DrawTriangles(sprite.texture, vertices.data(), vertexCount, indices, indexCount);
  if (look.flash <= 0.0f) return;
  for (ScreenVertex& v : vertices) v.color = {1, 1, 1, look.alpha * look.flash};
  DrawTriangles(sprite.texture, vertices.data(), vertexCount, indices, indexCount, true);
}

void RenderDevice::DrawSprite(const Sprite& sprite, Rect screenRect, Color color, const Material* material) {
  const Vector2 corners[4] = {{screenRect.x, screenRect.y},
                              {screenRect.x + screenRect.width, screenRect.y},
                              {screenRect.x + screenRect.width, screenRect.y + screenRect.height},
                              {screenRect.x, screenRect.y + screenRect.height}};
  DrawSpriteCorners(sprite, corners, color, material);
}

bool RenderDevice::DrawSpriteRenderer(const SpriteRenderer& renderer, const Camera& camera) {
  const Affine2D& toWorld = renderer.transform().localToWorld();
  const std::array<Vector2, 4> local = LocalCorners(*renderer.sprite, renderer.flipX, renderer.flipY);
  Vector2 corners[4];
  for (std::size_t i = 0; i < 4; ++i) corners[i] = camera.WorldToScreenPoint(toWorld.Apply(local[i])).xy();
  if (OffScreen(corners)) return false;
  DrawSpriteCorners(*renderer.sprite, corners, renderer.color, renderer.material.get());
  return true;
}

bool RenderDevice::DrawTrail(const TrailRenderer& trail, const Camera& camera) {
  const std::vector<TrailRenderer::RibbonVertex> ribbon = trail.BuildRibbon();
  if (ribbon.size() < 4) return false;
  std::vector<ScreenVertex> vertices;
  vertices.reserve(ribbon.size());
  for (const auto& v : ribbon) vertices.push_back({camera.WorldToScreenPoint(v.position).xy(), v.color, {}});
  // The strip as triangles: each pair of points and the next pair make a quad.
  std::vector<int> indices;
  for (int i = 0; i + 3 < static_cast<int>(vertices.size()); i += 2) {
    indices.insert(indices.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
  }
  DrawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                static_cast<int>(indices.size()));
  return true;
}

bool RenderDevice::DrawWorldText(const TextRenderer& text, const Camera& camera) {
  const Vector3 at = text.transform().position();
  const Vector3 screen = camera.WorldToScreenPoint(at);
  // Pixels per world unit on screen, measured where the text stands.
  const float pixelsPerUnit = std::fabs(camera.WorldToScreenPoint(at + Vector3{0, 1, 0}).y - screen.y);
  const float sizePx = text.fontSize * std::fabs(text.transform().lossyScale().y) * pixelsPerUnit;
  if (sizePx < 1.0f) return false;
  const float margin = sizePx * 4.0f;
  if (screen.x < -margin || screen.y < -margin || screen.x > static_cast<float>(Screen::width) + margin ||
      screen.y > static_cast<float>(Screen::height) + margin) {
    return false;
  }
  DrawScaledText(text.text, screen.xy(), sizePx, text.color, text.outline ? text.outlineWidth : 0.0f);
  return true;
}

void RenderDevice::DrawScene(Scene& scene, const Camera& camera) {
  stats_ = {};
  Clear(camera.backgroundColor);
  const int batchesBefore = BatchesSoFar();
  BeginWorld(camera);
  for (const DrawItem& item : CollectDrawItems(scene)) {
    if (item.sprite) {
      stats_.sprites += DrawSpriteRenderer(*item.sprite, camera) ? 1 : 0;
    } else if (item.text) {
      stats_.texts += DrawWorldText(*item.text, camera) ? 1 : 0;
    } else {
      stats_.trails += DrawTrail(*item.trail, camera) ? 1 : 0;
    }
  }
  Flush();
  EndWorld();
  stats_.batches = BatchesSoFar() - batchesBefore;
}

}  // namespace hb
