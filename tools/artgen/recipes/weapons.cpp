// What the hero fights with: his hand axe, the hatchets he throws and the pizzas he flings.
#include <cmath>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

// An opaque white; the gleams on the edge band and the pepperoni thin it through the brush's
// opacity.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The tones of a ramp run from brightest to darkest; the painters below pick them as light, base
// and shade.
constexpr Ramp kCrust{Color::Hex(0xfad68c), Color::Hex(0xe6a552), Color::Hex(0xb46d2e)};
constexpr Ramp kCheese{Color::Hex(0xfff0a8), Color::Hex(0xffd45a), Color::Hex(0xe9a93a)};
constexpr Ramp kPepperoni{Color::Hex(0xf2755f), Color::Hex(0xd23c31), Color::Hex(0x9c2326)};
constexpr Color kSauce = Color::Hex(0xd9452e);
constexpr Color kBasil = Color::Hex(0x3f9a3a);

// A steel blade through `view`: toon shading and a bright honed band along its cutting edge.
void PaintBlade(Canvas& canvas, const Xform& view, const Shape& blade, const Shape& edge, const Ramp& steel) {
  // Widths are written in layout units and multiplied by the view's size, so outline and shading
  // keep their proportion to the blade when a caller's view shrinks it.
  const float px = view.Size();
  DrawToon(canvas, view(blade), steel, {.outline = 1.5f * px, .shadeDepth = 2.6f * px, .rimDepth = 1.1f * px});
  canvas.Fill(view(edge), Lighten(steel.light, 0.5f), {.opacity = 0.95f});
  // Taking away a copy moved 1.2 units down leaves a thin glint along the upper side of the edge
  // band. Shrinking both by 0.6 first keeps the glint clear of the band's rim.
  canvas.Fill(view(edge.Grown(-0.6f) - edge.Grown(-0.6f).Moved({0.0f, 1.2f})), kWhite, {.opacity = 0.6f});
}

}  // namespace

Canvas DrawHandAxe() {
  Canvas canvas(48, 56);
  // Laid out upright, leaning a little forward, the head at the top with its blade facing right;
  // then moved so its weight sits on the canvas centre.
  Xform v;
  v.Move({-4.5f, 2.5f}).Scale({0.92f, 0.92f}, {24.0f, 28.0f});
  const float px = v.Size();
  const Vec2 butt{20.5f, 47.5f};
  const Vec2 top{27.0f, 9.0f};
  DrawToon(canvas, v(TaperedCapsule(butt, top, 3.3f, 2.7f)), kWood, {.outline = 1.4f * px, .shadeDepth = 1.8f * px, .rimDepth = 0.9f * px});
  for (int i = 0; i < 3; ++i) {
    // The passes land 0.07, 0.16 and 0.25 of the way from butt to top, so the straps bind the
    // lowest quarter of the handle.
    const Vec2 at = Lerp(butt, top, 0.07f + 0.09f * static_cast<float>(i));
    DrawToon(canvas, v(RoundedRect(at, {3.9f, 1.7f}, 1.0f).Rotated(-0.17f, at)), kLeather, {.outline = 0.9f * px, .shadeDepth = 1.0f * px, .rimDepth = 0.0f});
  }
  DrawToon(canvas, v(Circle(butt + Vec2{0.0f, 0.5f}, 3.4f)), kDarkWood, {.outline = 1.2f * px, .shadeDepth = 1.2f * px, .rimDepth = 0.7f * px});

  const Shape blade = (Polygon({{25.0f, 7.5f}, {34.0f, 8.5f}, {41.5f, 3.5f}, {44.5f, 15.0f}, {41.5f, 27.0f}, {34.0f, 20.5f}, {25.0f, 19.5f}}) &
                       Circle({22.0f, 15.0f}, 23.0f))
                          .Grown(0.8f);
  const Shape poll = RoundedBox({18.5f, 10.0f}, {25.5f, 17.5f}, 2.0f);
  // Poll, blade and socket go on in this order because the socket, x 22.9 to 30.1, covers the seam
  // near x = 25 where poll and blade meet.
  DrawToon(canvas, v(poll), kSteel, {.outline = 1.3f * px, .shadeDepth = 1.6f * px, .rimDepth = 0.8f * px});
  // At y = 15 the subtracted circle reaches x = 40.5, so what remains of the blade there is a
  // crescent from 40.5 to the cutting edge: the band PaintBlade brightens.
  PaintBlade(canvas, v, blade, blade - Circle({21.0f, 15.0f}, 19.5f), kSteel);
  DrawToon(canvas, v(RoundedRect({26.5f, 13.5f}, {3.6f, 6.8f}, 1.6f)), kIron, {.outline = 1.2f * px, .shadeDepth = 1.4f * px, .rimDepth = 0.8f * px});
  canvas.Fill(v(Circle({26.3f, 11.0f}, 1.1f)), kIron.light);
  canvas.Fill(v(Circle({26.3f, 16.2f}, 1.1f)), kIron.light);

  // The dark rim follows the finished silhouette, so it comes after the last part; anything
  // painted later would lie over it.
  AddOutline(canvas, 2.0f, kInk);
  return canvas;
}

// Paints onto the caller's canvas through the caller's view and leaves out the outer ink rim,
// which DrawHatchet adds once the whole silhouette stands. The layout fills a 56x56 square with
// the handle at x = 28.
void PaintHatchet(Canvas& canvas, const Xform& view) {
  const float px = view.Size();
  // Laid out upright about the canvas centre: handle down the middle, the head on top with a
  // bearded blade facing right and a short hammer back.
  const Shape handle = TaperedCapsule({28.0f, 48.0f}, {28.0f, 12.0f}, 3.4f, 3.0f);
  DrawToon(canvas, view(handle), kDarkWood, {.outline = 1.4f * px, .shadeDepth = 2.0f * px, .rimDepth = 1.0f * px});
  canvas.Fill(view(Capsule({27.0f, 44.0f}, {27.0f, 16.0f}, 0.6f)), kDarkWood.light, {.opacity = 0.6f});
  // Red leather wrap round the grip.
  const Shape wrap = RoundedBox({24.2f, 33.0f}, {31.8f, 45.0f}, 2.0f);
  DrawToon(canvas, view(wrap), kRed, {.outline = 1.0f * px, .shadeDepth = 1.6f * px, .rimDepth = 0.8f * px});
  for (int i = 0; i < 3; ++i) {
    const float y = 36.0f + 3.6f * static_cast<float>(i);
    canvas.Fill(view(Capsule({24.8f, y + 1.2f}, {31.2f, y - 0.8f}, 0.5f)), kRed.shade);
  }
  DrawToon(canvas, view(Circle({28.0f, 49.0f}, 3.6f)), kSteel, {.outline = 1.2f * px, .shadeDepth = 1.4f * px, .rimDepth = 0.7f * px});

  const Shape poll = RoundedBox({19.5f, 10.5f}, {25.5f, 19.5f}, 1.8f);
  DrawToon(canvas, view(poll), kSteel, {.outline = 1.3f * px, .shadeDepth = 1.6f * px, .rimDepth = 0.8f * px});
  // The circle trims the tips of the blade: the beard's corner (45, 30) lies 23.0 from (26, 17),
  // one unit outside the radius of 22.
  const Shape blade = (Polygon({{27.0f, 9.0f}, {36.0f, 9.5f}, {44.5f, 4.5f}, {47.5f, 16.0f}, {45.0f, 30.0f}, {39.0f, 26.5f}, {33.5f, 21.5f}, {27.0f, 21.5f}}) &
                       Circle({26.0f, 17.0f}, 22.0f))
                          .Grown(0.8f);
  PaintBlade(canvas, view, blade, blade - Circle({25.0f, 17.0f}, 18.3f), kSteel);
  DrawToon(canvas, view(RoundedRect({28.0f, 15.0f}, {3.8f, 7.0f}, 1.6f)), kIron, {.outline = 1.2f * px, .shadeDepth = 1.4f * px, .rimDepth = 0.8f * px});
  for (const float y : {11.5f, 18.5f}) canvas.Fill(view(Circle({28.0f, y}, 1.1f)), kIron.light);
}

Canvas DrawHatchet() {
  Canvas canvas(56, 56);
  // Its middle (a little above the grip, towards the heavy head) on the canvas centre, tilted.
  Xform view;
  // Scale and turn share the canvas centre as their pivot; 0.62 radians is about 36 degrees.
  view.Move({-5.0f, 1.0f}).Scale({0.9f, 0.9f}, {28.0f, 28.0f}).Rotate(0.62f, {28.0f, 28.0f});
  PaintHatchet(canvas, view);
  AddOutline(canvas, 2.0f, kInk);
  return canvas;
}

// Painted in layers from the crust up, on a 64x64 layout centred on (32, 32). The seed is fixed,
// so repeated calls give the same pizza. Spots, cheese lobes and melt marks share one generator:
// an extra draw in an early loop shifts what the later loops get.
void PaintPizza(Canvas& canvas, const Xform& view) {
  const float px = view.Size();
  const Vec2 c{32.0f, 32.0f};
  const Shape crust = Circle(c, 27.5f);
  DrawToon(canvas, view(crust), kCrust, {.outline = 1.4f * px, .shadeDepth = 4.0f * px, .rimDepth = 1.8f * px});
  // Baked spots along the crust.
  Rng rng(5u);
  for (int i = 0; i < 14; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / 14.0f;
    const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * rng.Range(24.5f, 26.0f);
    canvas.Fill(view(Ellipse(at, {1.6f, 1.0f}).Rotated(a, at)), kCrust.shade, {.opacity = 0.55f});
  }
  // The darker disc is 0.6 wider than the sauce laid over it and stays visible as a thin line
  // against the crust.
  canvas.Fill(view(Circle(c, 23.4f)), Darken(kSauce, 0.25f));
  canvas.Fill(view(Circle(c, 22.8f)), kSauce);

  // Cheese melted over the sauce, its edge in soft lobes.
  Shape cheese = Circle(c, 20.2f);
  // The lobes reach between 21.7 and 23.5 from the centre, the plain cheese disc 20.2, so sauce
  // shows in the gaps between them. Joined into one shape, they get a single shaded edge.
  for (int i = 0; i < 11; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / 11.0f;
    cheese = cheese | Circle(c + Vec2{std::cos(a), std::sin(a)} * rng.Range(19.5f, 20.5f), rng.Range(2.2f, 3.0f));
  }
  DrawToon(canvas, view(cheese), kCheese, {.outline = 0.0f, .shadeDepth = 2.2f * px, .rimDepth = 1.2f * px});
  for (int i = 0; i < 9; ++i) {
    const Vec2 at = c + Vec2{rng.Range(-15.0f, 15.0f), rng.Range(-15.0f, 15.0f)};
    // Both offsets can be near 15, which puts a mark about 21 from the centre; the clip keeps it
    // off the sauce. Both shapes go through the view so they meet in the same space.
    canvas.Fill(view(Ellipse(at, {rng.Range(2.0f, 3.5f), rng.Range(1.2f, 2.0f)}).Rotated(rng.Range(0.0f, kPi), at)) & view(cheese), kCheese.light,
                {.opacity = 0.7f});
  }
  // Eight slices.
  for (int i = 0; i < 4; ++i) {
    const float a = 0.2f + static_cast<float>(i) * kPi / 4.0f;
    const Vec2 d{std::cos(a), std::sin(a)};
    canvas.Fill(view(Capsule(c - d * 26.0f, c + d * 26.0f, 0.55f)), Darken(kCheese.shade, 0.25f), {.opacity = 0.55f});
  }

  // Pepperoni: a ring of slices and one in the middle.
  for (int i = 0; i < 7; ++i) {
    // Dividing by 6 sets the ring 60 degrees apart. The seventh pass takes the middle spot
    // instead, and its angle serves just to turn the flecks below.
    const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f + 0.45f;
    const Vec2 at = i == 6 ? c + Vec2{0.5f, -0.5f} : c + Vec2{std::cos(a), std::sin(a)} * 13.5f;
    const Shape slice = Circle(at, 4.6f);
    DrawToon(canvas, view(slice), kPepperoni, {.outline = 0.9f * px, .shadeDepth = 1.6f * px, .rimDepth = 0.9f * px});
    for (int k = 0; k < 3; ++k) {
      const float b = a * 1.7f + static_cast<float>(k) * 2.1f;
      canvas.Fill(view(Circle(at + Vec2{std::cos(b), std::sin(b)} * 2.2f, 0.7f)), kPepperoni.shade, {.opacity = 0.9f});
    }
    canvas.Fill(view(Ellipse(at + Vec2{-1.6f, -1.8f}, {1.3f, 0.8f})), kWhite, {.opacity = 0.55f});
  }
  // A few basil leaves.
  for (int i = 0; i < 5; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f + 1.0f;
    const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * 7.5f;
    const Shape leaf = Ellipse(at, {2.4f, 1.3f}).Rotated(a * 2.0f, at);
    canvas.Fill(view(leaf.Grown(0.5f)), Darken(kBasil, 0.4f));
    canvas.Fill(view(leaf), kBasil);
  }
  // Removing the inner disc confines the gloss to the crust. Its size does not pass through the
  // view, so px scales it by hand.
  DrawGloss(canvas, view(crust - Circle(c, 23.4f)), view(c + Vec2{-13.0f, -20.0f}), Vec2{6.0f, 2.6f} * px, 0.55f);
}

Canvas DrawPizza() {
  Canvas canvas(64, 64);
  PaintPizza(canvas, Xform{});
  AddOutline(canvas, 2.0f, kInk);
  return canvas;
}

}  // namespace hb::art
