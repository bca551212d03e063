/*
 * Paints a piece back to front, ink first and lit rim last, so later fills cover earlier ones; the
 * gloss is a separate call that belongs after the piece it shines on.
 */
#include "recipes/toon.hpp"

namespace hb::art {

void DrawToon(Canvas& canvas, const Shape& shape, const palette::Ramp& ramp, const ToonStyle& style) {
  if (style.outline > 0.0f) canvas.Fill(shape.Grown(style.outline), style.ink);
  // A faint top-to-bottom ramp inside the flat body keeps large areas from looking dead.
  const Bounds box = shape.Box();
  canvas.Fill(shape, LinearGradient({0.0f, box.y0}, {0.0f, box.y1},
                                    {{0.0f, Mix(ramp.base, ramp.light, 0.18f)}, {1.0f, ramp.base}}));
  // Cutting away a copy shifted towards the light leaves a lower-right crescent; depth 5 shifts it
  // by (-2.7, -4.2).
  if (style.shadeDepth > 0.0f) canvas.Fill(shape - shape.Moved(kTowardsLight * style.shadeDepth), ramp.shade);
  if (style.rimDepth > 0.0f) {
    const Shape inner = shape.Grown(-style.rimInset);
    canvas.Fill(inner - inner.Moved(-kTowardsLight * style.rimDepth), ramp.light, {.opacity = style.rimOpacity});
  }
}

void DrawGloss(Canvas& canvas, const Shape& piece, Vec2 centre, Vec2 radii, float opacity) {
  canvas.Fill(Ellipse(centre, radii) & piece, Color{1.0f, 1.0f, 1.0f, 1.0f}, {.opacity = opacity});
}

}  // namespace hb::art
