// Interface backgrounds: glossy push button and translucent dark panel.
#include "raster/effects.hpp"
#include "recipes/palette.hpp"
#include "recipes/sprites.hpp"

namespace hb::art {

using namespace palette;

Canvas DrawButton(bool orange) {
  Canvas canvas(360, 120);
  const Ramp& ramp = orange ? kOrangeButton : kGreenButton;
  const Vec2 min{8.0f, 6.0f};
  const Vec2 max{352.0f, 108.0f};
  const float lip = 11.0f;
  const float corner = 34.0f;

  // The darker lip shows below the face, so the button looks raised and pressable.
  const Shape whole = RoundedBox(min, max, corner);
  const Shape face = RoundedBox(min, {max.x, max.y - lip}, corner);
  canvas.Fill(whole, LinearGradient({0.0f, max.y - lip * 2.0f}, {0.0f, max.y},
                                    {{0.0f, ramp.shade}, {1.0f, Darken(ramp.shade, 0.3f)}}));
  canvas.Fill(face, LinearGradient({0.0f, min.y}, {0.0f, max.y - lip},
                                   {{0.0f, ramp.light}, {0.55f, ramp.base}, {1.0f, Mix(ramp.base, ramp.shade, 0.35f)}}));
  // Thin bright edge just inside the top of the face.
  const Shape inner = face.Grown(-3.0f);
  canvas.Fill(inner - inner.Moved({0.0f, 3.0f}), Lighten(ramp.light, 0.5f), {.opacity = 0.8f});
  // Glossy band over the upper half of the face.
  const Shape gloss = RoundedBox({min.x + 16.0f, min.y + 7.0f}, {max.x - 16.0f, min.y + 42.0f}, 20.0f);
  canvas.Fill(gloss, LinearGradient({0.0f, min.y + 7.0f}, {0.0f, min.y + 42.0f},
                                    {{0.0f, Color{1.0f, 1.0f, 1.0f, 0.55f}}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.06f}}}));
  // Sparkle in the top-left corner.
  canvas.Fill(Ellipse({min.x + 34.0f, min.y + 19.0f}, {9.0f, 5.0f}), Color{1.0f, 1.0f, 1.0f, 0.8f});
  canvas.Fill(Circle({min.x + 50.0f, min.y + 18.0f}, 3.0f), Color{1.0f, 1.0f, 1.0f, 0.75f});
  // Crease between face and lip.
  canvas.Fill((face.Grown(1.2f) - face) & whole.Grown(-1.0f), Darken(ramp.shade, 0.45f), {.opacity = 0.7f});

  AddOutline(canvas, 3.2f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 2.5f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawPanel() {
  Canvas canvas(400, 200);
  const Vec2 min{4.0f, 4.0f};
  const Vec2 max{396.0f, 196.0f};
  const float corner = 26.0f;
  const Shape outer = RoundedBox(min, max, corner);
  canvas.Fill(outer.Grown(2.0f), kInk, {.opacity = 0.65f});
  canvas.Fill(outer, LinearGradient({0.0f, min.y}, {0.0f, max.y},
                                    {{0.0f, Lighten(kPanel, 0.1f).WithAlpha(0.84f)},
                                     {0.35f, kPanel.WithAlpha(0.8f)},
                                     {1.0f, Darken(kPanel, 0.2f).WithAlpha(0.82f)}}));
  // Bevel: a light inner border, brighter along the top edge.
  const Shape border = outer.Grown(-4.0f) - outer.Grown(-7.0f);
  canvas.Fill(border, LinearGradient({0.0f, min.y}, {0.0f, max.y},
                                     {{0.0f, Lighten(kPanelEdge, 0.35f)}, {0.3f, kPanelEdge}, {1.0f, Darken(kPanelEdge, 0.2f)}}),
              {.opacity = 0.85f});
  return canvas;
}

}  // namespace hb::art
