#pragma once
// Whole-image effects applied after a sprite's pieces are painted: silhouette outlines, shadows, glows.
#include "raster/canvas.hpp"

namespace hb::art {

enum class Edges {
  Transparent,  // beyond the canvas is empty: ordinary sprites
  Wrap,         // beyond the canvas is the opposite side: seamless tiles
};

// Gaussian blur with the given standard deviation in pixels.
void Blur(Canvas& canvas, float sigma, Edges edges = Edges::Transparent);

// The canvas's coverage, grown outwards by `grow` pixels (anti-aliased), painted in one colour.
Canvas Silhouette(const Canvas& canvas, Color color, float grow = 0.0f);

// Ink line of `width` pixels around everything drawn so far, slid behind it.
void AddOutline(Canvas& canvas, float width, Color color);

// Soft shadow of everything drawn so far, offset and slid behind it.
void AddDropShadow(Canvas& canvas, Vec2 offset, float blur, Color color);

// Soft halo around everything drawn so far.
void AddGlow(Canvas& canvas, float radius, Color color);

// Pulls every pixel's colour `amount` of the way towards `color`, keeping its coverage: hit flashes.
void Tint(Canvas& canvas, Color color, float amount);

// Multiplies the whole canvas's coverage by `opacity`: sprites fading out.
void Fade(Canvas& canvas, float opacity);

}  // namespace hb::art
