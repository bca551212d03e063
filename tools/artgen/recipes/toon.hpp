#pragma once
// Cartoon shading for one piece of a sprite: ink line, body colour, a shade crescent away from the
// light and a thin lit rim towards it. Light comes from the upper left for every sprite.
#include "raster/canvas.hpp"
#include "recipes/palette.hpp"

namespace hb::art {

// Unit vector pointing from a sprite towards the light.
inline constexpr Vec2 kTowardsLight{-0.54f, -0.84f};

struct ToonStyle {
  float outline = 1.6f;          // ink width around the piece, 0 for none
  Color ink = palette::kInk;
  float shadeDepth = 5.0f;       // how far the shade crescent reaches in
  float rimDepth = 2.2f;         // thickness of the lit rim, 0 for none
  float rimOpacity = 0.85f;
  float rimInset = 1.5f;         // gap between the rim and the piece's edge
};

void DrawToon(Canvas& canvas, const Shape& shape, const palette::Ramp& ramp, const ToonStyle& style = {});

// Soft white gloss spot, clipped to the piece it shines on.
void DrawGloss(Canvas& canvas, const Shape& piece, Vec2 centre, Vec2 radii, float opacity = 0.7f);

}  // namespace hb::art
