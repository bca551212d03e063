// Images of the user interface: stretched, nine-sliced, filled and tiled sprites, or plain rectangles.
#include "platform/ui_graphic.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/material.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"

namespace hb {
namespace {

constexpr std::array<int, 6> kQuadIndices = {0, 1, 3, 1, 2, 3};

// A rectangle of the image's own space and the part of the sprite it shows (fractions, origin bottom-left).
struct Cell {
  Rect local;
  Rect region;
};

bool HasPixels(const Sprite* sprite) {
  return sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0 &&
         sprite->rect.width > 0 && sprite->rect.height > 0;
}

// The largest rectangle of the sprite's proportions centred in `box`.
Rect FitAspect(Rect box, const Sprite& sprite) {
  const float aspect = sprite.rect.width / sprite.rect.height;
  float w = box.width, h = box.width / aspect;
  if (h > box.height) {
    h = box.height;
    w = h * aspect;
  }
  return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

// Nine cells: corners keep `border` texture pixels at that many screen pixels (less when the image is smaller
// than two borders), edges stretch one way, the middle both ways.
std::vector<Cell> SlicedCells(Rect box, const Sprite& sprite, float border) {
  const float bu = std::min(border / sprite.rect.width, 0.5f);
  const float bv = std::min(border / sprite.rect.height, 0.5f);
  const float bx = std::min(bu * sprite.rect.width, box.width * 0.5f);
  const float by = std::min(bv * sprite.rect.height, box.height * 0.5f);
  const float xs[4] = {box.x, box.x + bx, box.x + box.width - bx, box.x + box.width};
  const float ys[4] = {box.y, box.y + by, box.y + box.height - by, box.y + box.height};
  // With borders that meet in the texture, the stretched middle still needs texels of its own: the middle texel
  // row (or column) is stretched, never an empty range (which samples nothing and draws garbage).
  const float halfTexelU = 0.5f / sprite.rect.width;
  const float halfTexelV = 0.5f / sprite.rect.height;
  const float innerU = std::min(bu, 0.5f - halfTexelU);
  const float innerV = std::min(bv, 0.5f - halfTexelV);
  const float us[4] = {0, innerU, 1 - innerU, 1};
  const float vs[4] = {0, innerV, 1 - innerV, 1};
  std::vector<Cell> cells;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (local.width <= 0 || local.height <= 0) continue;
      cells.push_back({local, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}});
    }
  }
  return cells;
}

// One stretch of an axis: from and to as fractions of the image, and the stretch of the texture they show
// (fractions of one repeat).
struct Span {
  float from = 0, to = 1;
  float textureFrom = 0, textureTo = 1;
};

// The texture coordinates start .. start + length cut at every whole repeat, so each piece lies inside one
// repeat of the texture.
std::vector<Span> RepeatSpans(float start, float length) {
  std::vector<Span> spans;
  if (!(length > 0.0f) || !std::isfinite(start) || !std::isfinite(length)) return spans;
  const float end = start + length;
  const int first = static_cast<int>(std::floor(start));
  const int last = static_cast<int>(std::ceil(end)) - 1;
  for (int repeat = first; repeat <= last; ++repeat) {
    const float low = std::max(start, static_cast<float>(repeat));
    const float high = std::min(end, static_cast<float>(repeat + 1));
    // A sliver left by rounding at the far end would be an empty quad.
    if (high - low <= length * 1e-5f) continue;
    spans.push_back({(low - start) / length, (high - start) / length, low - static_cast<float>(repeat),
                     high - static_cast<float>(repeat)});
  }
  return spans;
}

// The box showing the texture coordinates of `window` (whole numbers fall on the sprite's edges, so the sprite
// repeats beyond them): one cell for each piece of one repeat.
std::vector<Cell> RepeatedCells(Rect box, Rect window) {
  std::vector<Cell> cells;
  const std::vector<Span> across = RepeatSpans(window.x, window.width);
  for (const Span& row : RepeatSpans(window.y, window.height)) {
    for (const Span& column : across) {
      cells.push_back({{box.x + column.from * box.width, box.y + row.from * box.height,
                        (column.to - column.from) * box.width, (row.to - row.from) * box.height},
                       {column.textureFrom, row.textureFrom, column.textureTo - column.textureFrom,
                        row.textureTo - row.textureFrom}});
    }
  }
  return cells;
}

// How many times the sprite repeats across the box when tiled: at its texture size, but never more than
// kMostRepeats times along an axis, so a tiny sprite on a big image stays a bounded number of quads.
constexpr float kMostRepeats = 64.0f;
Vector2 TileRepeats(Rect box, const Sprite& sprite) {
  return {std::min(box.width / sprite.rect.width, kMostRepeats), std::min(box.height / sprite.rect.height, kMostRepeats)};
}

// A straight fill: the part of the box (and of the sprite) from the origin's edge.
Cell LinearFill(Rect box, bool horizontal, int origin, float amount) {
  Cell cell{box, {0, 0, 1, 1}};
  const bool fromFar = origin == 1;
  if (horizontal) {
    cell.local.width = box.width * amount;
    cell.region.width = amount;
    if (fromFar) {
      cell.local.x = box.x + box.width - cell.local.width;
      cell.region.x = 1 - amount;
    }
  } else {
    cell.local.height = box.height * amount;
    cell.region.height = amount;
    if (fromFar) {
      cell.local.y = box.y + box.height - cell.local.height;
      cell.region.y = 1 - amount;
    }
  }
  return cell;
}

// A radial fill as a fan round the centre: points of the square [-1, 1]^2, from the origin's edge clockwise
// through the corners passed to where the fill ends.
std::vector<Vector2> RadialFan(int origin, float amount) {
  static constexpr Vector2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
  const Vector2 start = kStarts[((origin % 4) + 4) % 4];
  const auto boundary = [&](float angle) {
    // Turned clockwise by `angle`, then pushed out to the square's edge.
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector2 d{start.x * c + start.y * s, -start.x * s + start.y * c};
    const float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / reach;
  };
  const float end = amount * 2.0f * Mathf::PI;
  std::vector<Vector2> fan{{0, 0}, boundary(0)};
  // Starting mid-edge, the corners come every quarter turn from an eighth.
  for (float corner = Mathf::PI * 0.25f; corner < end; corner += Mathf::PI * 0.5f) fan.push_back(boundary(corner));
  fan.push_back(boundary(end));
  return fan;
}

Color FlatColor(Color color, const Material* material) {
  if (!material) return color;
  const float flash = Mathf::Clamp01(material->GetFloat(Material::kFlash, 0.0f));
  const float alpha = Mathf::Clamp01(material->GetFloat(Material::kAlpha, 1.0f));
  return {color.r + (1 - color.r) * flash, color.g + (1 - color.g) * flash, color.b + (1 - color.b) * flash,
          color.a * alpha};
}

}  // namespace

Color UIGraphic::DrawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform& UIGraphic::rectTransform() const { return RectOf(gameObject()); }

bool UIImage::FillsItsRectSolidly() const {
  if (FlatColor(DrawColor(), material.get()).a < 1.0f) return false;
  if (type == Type::Filled && fillAmount < 1.0f) return false;
  if (!HasPixels(sprite)) return true;  // a plain rectangle of its colour
  return opaque && (!preserveAspect || type == Type::Sliced || type == Type::Tiled);
}

void UIImage::DrawUI(RenderDevice& device) const {
  const RectTransform& rect = rectTransform();
  const Vector2 size = rect.Size();
  if (size.x <= 0 || size.y <= 0) return;
  const Color drawn = DrawColor();
  if (drawn.a <= 0.0f) return;
  const Affine2D toScreen = rect.ScreenMatrix();
  const Sprite* shown = HasPixels(sprite) ? sprite : nullptr;
  const Color flat = FlatColor(drawn, material.get());

  Rect box{0, 0, size.x, size.y};
  if (shown && preserveAspect && type != Type::Sliced && type != Type::Tiled) box = FitAspect(box, *shown);
  const float amount = Mathf::Clamp01(fillAmount);

  if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
    if (amount <= 0.0f) return;
    const std::vector<Vector2> fan = RadialFan(fillOrigin, amount);
    const Vector2 centre = box.Center(), half{box.width * 0.5f, box.height * 0.5f};
    std::vector<Vector2> positions, points;
    std::vector<int> indices;
    for (const Vector2& p : fan) {
      positions.push_back(toScreen.Apply(centre + Vector2{p.x * half.x, p.y * half.y}));
      points.push_back({(p.x + 1) * 0.5f, (p.y + 1) * 0.5f});
    }
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    const int vertexCount = static_cast<int>(positions.size()), indexCount = static_cast<int>(indices.size());
    if (shown) {
      device.DrawSpriteMesh(*shown, positions.data(), points.data(), vertexCount, indices.data(), indexCount, drawn,
                            material.get());
    } else {
      std::vector<ScreenVertex> vertices;
      for (const Vector2& p : positions) vertices.push_back({p, flat, {}});
      device.DrawTriangles(nullptr, vertices.data(), vertexCount, indices.data(), indexCount);
    }
    return;
  }

  std::vector<Cell> cells;
  if (type == Type::Sliced && shown && sliceBorder > 0.0f) {
    cells = SlicedCells(box, *shown, sliceBorder);
  } else if (type == Type::Filled) {
    if (amount <= 0.0f) return;
    const Cell filled = LinearFill(box, fillMethod == FillMethod::Horizontal, fillOrigin, amount);
    if (shown && sliceBorder > 0.0f) {
      // A filled bar with a border keeps its rounded ends: the shown part is drawn sliced, not cut from a stretch.
      cells = SlicedCells(filled.local, *shown, sliceBorder);
    } else {
      cells.push_back(filled);
    }
  } else if (shown) {
    // Simple shows the sprite once, tiled as often as it fits; the material's offset slides either, wrapping
    // round. The pieces are drawn at whole pixels like every sprite, so neighbours meet without a hairline.
    const Vector2 repeats = type == Type::Tiled ? TileRepeats(box, *shown) : Vector2{1, 1};
    const Vector2 offset = material ? material->TextureOffset() : Vector2{};
    cells = RepeatedCells(box, {offset.x, offset.y, repeats.x, repeats.y});
  } else {
    cells.push_back({box, {0, 0, 1, 1}});
  }
  for (const Cell& cell : cells) {
    const Rect& r = cell.local;
    const Vector2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.width, r.y}),
                                toScreen.Apply({r.x + r.width, r.y + r.height}), toScreen.Apply({r.x, r.y + r.height})};
    if (shown) {
      device.DrawSpriteQuad(*shown, corners, cell.region, drawn, material.get());
    } else {
      const ScreenVertex quad[4] = {{corners[0], flat, {}}, {corners[1], flat, {}}, {corners[2], flat, {}},
                                    {corners[3], flat, {}}};
      device.DrawTriangles(nullptr, quad, 4, kQuadIndices.data(), 6);
    }
  }
}

}  // namespace hb
