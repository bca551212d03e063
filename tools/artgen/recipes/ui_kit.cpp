// The interface's backgrounds: panels, buttons, bars, the joystick, stars, skill plates, rays, the
// "new" ribbon, the title banner and the menu tile. Sliced pieces keep their shading either inside
// the border or as a function of the distance from the nearest edge that fades out well before the
// slicing line, so their middles stay plain and stretch cleanly.
#include "recipes/ui_kit.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "raster/effects.hpp"
#include "raster/noise.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/palette.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Ramp kParchment{Color::Hex(0xfffaee), Color::Hex(0xfbe9c6), Color::Hex(0xe2c08c)};
constexpr Color kParchmentEdge = Color::Hex(0xc79a5e);
constexpr Color kHudPlate = Color::Hex(0x262a5c);
constexpr Ramp kBlueButton{Color::Hex(0x9fe0ff), Color::Hex(0x3ea6f5), Color::Hex(0x1f63c9)};
constexpr Ramp kRedButton{Color::Hex(0xffa08f), Color::Hex(0xf24c4c), Color::Hex(0xb62639)};
constexpr Ramp kGreyButton{Color::Hex(0xeef0f5), Color::Hex(0xb1b7c7), Color::Hex(0x767e96)};
constexpr Ramp kBlueFill{Color::Hex(0xa6e6ff), Color::Hex(0x3faaf5), Color::Hex(0x2166d0)};
constexpr Ramp kYellowFill{Color::Hex(0xfff5b0), Color::Hex(0xffd83a), Color::Hex(0xe59a17)};
constexpr Ramp kRibbon{Color::Hex(0xff9ab4), Color::Hex(0xff3d6e), Color::Hex(0xc21f52)};
constexpr Ramp kBanner{Color::Hex(0xff8f7f), Color::Hex(0xe8444f), Color::Hex(0xa8253b)};
constexpr Color kSlot = Color::Hex(0x2f2850);

// A colour chosen by how deep inside `shape` a pixel lies: t = 0 on its edge, 1 at `reach` px in.
Paint DepthPaint(const Shape& shape, float reach, std::vector<ColorStop> stops) {
  return Paint([shape, reach, s = std::move(stops)](Vec2 p) { return SampleStops(s, Clamp01(-shape.Distance(p) / reach)); });
}

struct RowStop {
  float y;
  Color color;
};

// A top-to-bottom gradient with its stops at canvas rows: every pixel of a row gets one colour.
Paint Rows(const std::vector<RowStop>& rows) {
  const float top = rows.front().y;
  const float bottom = rows.back().y;
  std::vector<ColorStop> stops;
  for (const RowStop& r : rows) stops.push_back({(r.y - top) / (bottom - top), r.color});
  return LinearGradient({0.0f, top}, {0.0f, bottom}, std::move(stops));
}

// The same across columns.
Paint Columns(const std::vector<RowStop>& columns) {
  const float left = columns.front().y;
  const float right = columns.back().y;
  std::vector<ColorStop> stops;
  for (const RowStop& c : columns) stops.push_back({(c.y - left) / (right - left), c.color});
  return LinearGradient({left, 0.0f}, {right, 0.0f}, std::move(stops));
}

const Ramp& ButtonRamp(ButtonColour colour) {
  switch (colour) {
    case ButtonColour::Green:
      return kGreenButton;
    case ButtonColour::Orange:
      return kOrangeButton;
    case ButtonColour::Blue:
      return kBlueButton;
    case ButtonColour::Red:
      return kRedButton;
    case ButtonColour::Grey:
      return kGreyButton;
  }
  throw std::invalid_argument("unknown button colour");
}

const Ramp& FillRamp(BarFill fill) {
  switch (fill) {
    case BarFill::Red:
      return kRed;
    case BarFill::Blue:
      return kBlueFill;
    case BarFill::Yellow:
      return kYellowFill;
  }
  throw std::invalid_argument("unknown bar fill");
}

const Ramp& PlateRamp(SkillColour colour) {
  switch (colour) {
    case SkillColour::Red:
      return kRed;
    case SkillColour::Blue:
      return kTunic;
    case SkillColour::Green:
      return kGreenButton;
  }
  throw std::invalid_argument("unknown skill colour");
}

// Both panels: 256x256 with 30 px corners, so the curve ends well inside the 48 px border.
Shape PanelShape() { return RoundedBox({8.0f, 6.0f}, {248.0f, 243.0f}, 30.0f); }

// Every bar: a 128x48 pill-ended trough whose corners end before the 22 px slicing line.
Shape BarShape() { return RoundedBox({5.0f, 6.0f}, {123.0f, 42.0f}, 12.0f); }

Shape StarShape() { return Star({32.0f, 33.5f}, 24.5f, 11.5f, 5).Grown(1.5f); }

}  // namespace

std::string ButtonColourName(ButtonColour colour) {
  switch (colour) {
    case ButtonColour::Green:
      return "green";
    case ButtonColour::Orange:
      return "orange";
    case ButtonColour::Blue:
      return "blue";
    case ButtonColour::Red:
      return "red";
    case ButtonColour::Grey:
      return "grey";
  }
  throw std::invalid_argument("unknown button colour");
}

std::string BarFillName(BarFill fill) {
  switch (fill) {
    case BarFill::Red:
      return "red";
    case BarFill::Blue:
      return "blue";
    case BarFill::Yellow:
      return "yellow";
  }
  throw std::invalid_argument("unknown bar fill");
}

Canvas DrawUiPanel() {
  Canvas canvas(256, 256);
  const Shape outer = PanelShape();
  // A raised rim round a slightly sunken field: lit along the top and left, shaded along the
  // bottom and right, a groove between them and a soft shadow just inside the groove.
  canvas.Fill(outer, DepthPaint(outer, 14.0f, {{0.0f, kParchmentEdge}, {0.2f, kParchment.shade}, {0.45f, kParchment.light},
                                               {0.85f, kParchment.base}, {1.0f, kParchment.base}}));
  canvas.Fill(outer - outer.Moved({0.0f, 4.0f}), Lighten(kParchment.light, 0.6f), {.opacity = 0.8f});
  canvas.Fill(outer - outer.Moved({4.0f, 0.0f}), kParchment.light, {.opacity = 0.6f});
  canvas.Fill(outer - outer.Moved({0.0f, -5.0f}), kParchmentEdge, {.opacity = 0.75f});
  canvas.Fill(outer - outer.Moved({-4.0f, 0.0f}), kParchmentEdge, {.opacity = 0.45f});
  const Shape field = outer.Grown(-15.0f);
  canvas.Fill(field.Grown(2.0f) - field, Mix(kParchmentEdge, kParchment.shade, 0.4f));
  canvas.Fill(field, DepthPaint(field, 9.0f, {{0.0f, kParchment.shade.WithAlpha(0.55f)}, {1.0f, kParchment.shade.WithAlpha(0.0f)}}));
  // The groove's far lip catches the light.
  canvas.Fill((field.Grown(3.2f) - field.Grown(2.0f)) - (field.Grown(3.2f) - field.Grown(2.0f)).Moved({0.0f, -3.0f}), kWhite,
              {.opacity = 0.5f});
  // A glint on the rim's top-left corner.
  canvas.Fill(Capsule({27.0f, 11.5f}, {44.0f, 11.0f}, 1.8f), kWhite, {.opacity = 0.85f});
  canvas.Fill(Circle({13.0f, 28.0f}, 1.6f), kWhite, {.opacity = 0.8f});
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.4f));
  return canvas;
}

Canvas DrawUiPanelDark() {
  Canvas canvas(256, 256);
  const Shape outer = PanelShape();
  // No silhouette line or drop shadow: both would slide under the see-through body and thicken
  // it. The ink ring is painted round it instead.
  canvas.Fill(outer.Grown(3.0f) - outer, kInk, {.opacity = 0.9f});
  canvas.Fill(outer, DepthPaint(outer, 12.0f, {{0.0f, Darken(kHudPlate, 0.35f).WithAlpha(0.9f)}, {0.5f, kHudPlate.WithAlpha(0.82f)},
                                               {1.0f, kHudPlate.WithAlpha(0.8f)}}));
  // A thin light border inside the edge, brightest along the top.
  const Shape line = outer.Grown(-4.0f) - outer.Grown(-6.0f);
  canvas.Fill(line, kPanelEdge, {.opacity = 0.8f});
  canvas.Fill(line - line.Moved({0.0f, 2.0f}), Lighten(kPanelEdge, 0.45f), {.opacity = 0.9f});
  canvas.Fill(Capsule({29.0f, 12.0f}, {44.0f, 11.5f}, 1.4f), kWhite, {.opacity = 0.55f});
  return canvas;
}

Canvas DrawUiButton(ButtonColour colour) {
  Canvas canvas(256, 128);
  const Ramp& ramp = ButtonRamp(colour);
  const float corner = 24.0f;
  // The lip shows below the face; both share their sides, and their corners end inside the
  // 44 px border (the face's bottom corner starts at row 86, the top ones end at row 29).
  const Shape whole = RoundedBox({6.0f, 5.0f}, {250.0f, 119.0f}, corner);
  const Shape face = RoundedBox({6.0f, 5.0f}, {250.0f, 110.0f}, corner);
  canvas.Fill(whole, Rows({{98.0f, ramp.shade}, {119.0f, Darken(ramp.shade, 0.35f)}}));
  canvas.Fill(face, Rows({{5.0f, ramp.light},
                          {30.0f, Mix(ramp.light, ramp.base, 0.55f)},
                          {44.0f, ramp.base},
                          {86.0f, ramp.base},
                          {110.0f, Mix(ramp.base, ramp.shade, 0.7f)}}));
  // Side light: brighter down the left, darker down the right.
  canvas.Fill(face & HalfPlane({22.0f, 0.0f}, {1.0f, 0.0f}),
              Columns({{6.0f, Lighten(ramp.light, 0.3f).WithAlpha(0.55f)}, {22.0f, ramp.light.WithAlpha(0.0f)}}));
  canvas.Fill(face & HalfPlane({232.0f, 0.0f}, {-1.0f, 0.0f}),
              Columns({{232.0f, ramp.shade.WithAlpha(0.0f)}, {250.0f, ramp.shade.WithAlpha(0.5f)}}));
  // A thin bright edge just inside the top of the face.
  const Shape inner = face.Grown(-3.0f);
  canvas.Fill(inner - inner.Moved({0.0f, 3.0f}), Lighten(ramp.light, 0.6f), {.opacity = 0.85f});
  // The glossy band over the upper part of the face.
  canvas.Fill(RoundedBox({18.0f, 11.0f}, {238.0f, 41.0f}, 14.0f),
              Rows({{11.0f, kWhite.WithAlpha(0.6f)}, {41.0f, kWhite.WithAlpha(0.05f)}}));
  canvas.Fill(Ellipse({29.0f, 20.0f}, {8.0f, 4.5f}), kWhite, {.opacity = 0.85f});
  canvas.Fill(Circle({40.5f, 18.5f}, 2.5f), kWhite, {.opacity = 0.8f});
  // The crease between face and lip.
  canvas.Fill((face.Grown(1.5f) - face) & whole.Grown(-1.0f), Darken(ramp.shade, 0.5f), {.opacity = 0.75f});
  AddOutline(canvas, 3.2f, kInk);
  AddDropShadow(canvas, {0.0f, 2.0f}, 1.5f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawBarBack() {
  Canvas canvas(128, 48);
  const Shape bar = BarShape();
  const Shape past = bar.Grown(2.0f);
  canvas.Fill(past, Color::Hex(0x221a38));
  // Sunken: a shadow under the top edge, a faint light along the bottom.
  canvas.Fill(past - bar.Moved({0.0f, 5.0f}), Color::Hex(0x0e0a1c), {.opacity = 0.7f});
  const Shape inner = bar.Grown(-2.0f);
  canvas.Fill(inner - inner.Moved({0.0f, -3.0f}), Color::Hex(0x5d5190), {.opacity = 0.7f});
  canvas.ClipTo(bar);
  AddOutline(canvas, 2.6f, kInk);
  return canvas;
}

Canvas DrawBarFill(BarFill fill) {
  Canvas canvas(128, 48);
  const Ramp& ramp = FillRamp(fill);
  const Shape bar = BarShape();
  // Painted a little past the edge and clipped once, so the edge is the trough's exactly.
  const Shape past = bar.Grown(2.0f);
  canvas.Fill(past, Rows({{6.0f, ramp.light}, {16.0f, Mix(ramp.light, ramp.base, 0.7f)}, {20.0f, ramp.base}, {28.0f, ramp.base},
                         {42.0f, ramp.shade}}));
  canvas.Fill(RoundedBox({13.0f, 9.0f}, {115.0f, 17.0f}, 4.0f), Rows({{9.0f, kWhite.WithAlpha(0.7f)}, {17.0f, kWhite.WithAlpha(0.12f)}}));
  canvas.Fill(past - bar.Moved({0.0f, -4.0f}), Darken(ramp.shade, 0.3f), {.opacity = 0.6f});
  canvas.ClipTo(bar);
  AddOutline(canvas, 2.6f, kInk);
  return canvas;
}

Canvas DrawJoystickBase() {
  Canvas canvas(256, 256);
  const Vec2 c = canvas.Centre();
  // See-through: the run shows through the disc; only the ring and the arrows are firm. No
  // silhouette line, which would fill in the disc.
  canvas.Fill(Circle(c, 113.0f).Grown(2.5f) - Circle(c, 113.0f), kInk, {.opacity = 0.55f});
  canvas.Fill(Circle(c, 113.0f), RadialGradient(c, 113.0f, {{0.0f, kPanel.WithAlpha(0.18f)}, {0.8f, kPanel.WithAlpha(0.3f)},
                                                            {1.0f, kPanel.WithAlpha(0.42f)}}));
  const Shape ring = Ring(c, 104.0f, 13.0f);
  canvas.Fill(ring, LinearGradient({0.0f, c.y - 110.0f}, {0.0f, c.y + 110.0f},
                                   {{0.0f, kWhite.WithAlpha(0.6f)}, {1.0f, kSteel.shade.WithAlpha(0.4f)}}));
  canvas.Fill(Ring(c, 97.0f, 1.6f), kInk, {.opacity = 0.35f});
  canvas.Fill(Ring(c, 58.0f, 3.0f), kWhite, {.opacity = 0.18f});
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    const Vec2 out{std::cos(a), std::sin(a)};
    const Vec2 side{-out.y, out.x};
    const Vec2 tip = c + out * 86.0f;
    const Shape arrow = Polygon({tip, tip - out * 13.0f + side * 13.0f, tip - out * 13.0f - side * 13.0f}).Grown(1.5f);
    canvas.Fill(arrow.Grown(2.0f), kInk, {.opacity = 0.35f});
    canvas.Fill(arrow, kWhite, {.opacity = 0.6f});
  }
  return canvas;
}

Canvas DrawJoystickKnob() {
  Canvas canvas(128, 128);
  const Vec2 c{64.0f, 63.0f};
  const Shape knob = Circle(c, 50.0f);
  canvas.Fill(knob, RadialGradient(c + Vec2{-16.0f, -18.0f}, 72.0f, {{0.0f, kWhite}, {0.45f, kSteel.base}, {1.0f, kSteel.shade}}));
  canvas.Fill(knob - knob.Moved(kTowardsLight * 7.0f), kSteel.shade, {.opacity = 0.8f});
  // A dished top: a ring of shade and light round a slightly darker middle.
  const Shape dish = Circle(c, 30.0f);
  canvas.Fill(dish, RadialGradient(c, 30.0f, {{0.0f, kSteel.base}, {1.0f, Mix(kSteel.base, kSteel.shade, 0.6f)}}));
  canvas.Fill(dish - dish.Moved(kTowardsLight * 3.0f), kWhite, {.opacity = 0.8f});
  canvas.Fill(dish - dish.Moved(-kTowardsLight * 3.0f), kSteel.shade, {.opacity = 0.9f});
  DrawGloss(canvas, knob, c + Vec2{-22.0f, -26.0f}, {13.0f, 7.0f}, 0.85f);
  canvas.Fill(Circle(c + Vec2{-36.0f, -8.0f}, 2.6f), kWhite, {.opacity = 0.8f});
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 4.0f}, 2.0f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawStarBadge(bool earned) {
  Canvas canvas(64, 64);
  const Shape star = StarShape();
  if (earned) {
    DrawToon(canvas, star, kGold, {.outline = 0.0f, .shadeDepth = 4.0f, .rimDepth = 2.0f});
    canvas.Fill(Star({32.0f, 33.5f}, 10.0f, 5.0f, 5), kGold.light, {.opacity = 0.5f});
    DrawGloss(canvas, star, {24.0f, 22.0f}, {6.0f, 3.5f}, 0.8f);
    AddOutline(canvas, 3.0f, kInk);
    DrawSparkle(canvas, {18.0f, 16.0f}, 5.0f, 0.9f);
  } else {
    // An empty slot pressed into the panel: dark, shadowed under its top edges, lit along the bottom.
    canvas.Fill(star, kSlot);
    canvas.Fill(star - star.Moved({0.0f, 4.0f}), Darken(kSlot, 0.6f), {.opacity = 0.8f});
    const Shape inner = star.Grown(-1.5f);
    canvas.Fill(inner - inner.Moved({0.0f, -2.5f}), Lighten(kSlot, 0.3f), {.opacity = 0.8f});
    AddOutline(canvas, 3.0f, kInk);
  }
  AddDropShadow(canvas, {0.0f, 2.0f}, 1.2f, kInk.WithAlpha(0.4f));
  return canvas;
}

Canvas DrawSkillPlate(SkillColour colour) {
  Canvas canvas(180, 180);
  const Ramp& ramp = PlateRamp(colour);
  const Shape card = RoundedBox({8.0f, 6.0f}, {172.0f, 168.0f}, 38.0f);
  const Shape window = card.Grown(-13.0f);
  // A deep backdrop in the plate's colour, brightest behind where the icon sits, faint rays.
  canvas.Fill(window, RadialGradient({90.0f, 82.0f}, 112.0f, {{0.0f, Darken(ramp.base, 0.05f)}, {0.55f, Darken(ramp.shade, 0.3f)},
                                                            {1.0f, Darken(ramp.shade, 0.6f)}}));
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f + 0.1f;
    const Vec2 c{90.0f, 86.0f};
    const Shape ray = Polygon({c, c + Vec2{std::cos(a), std::sin(a)} * 150.0f, c + Vec2{std::cos(a + 0.22f), std::sin(a + 0.22f)} * 150.0f});
    canvas.Fill(ray & window, kWhite, {.opacity = 0.06f});
  }
  canvas.Fill(window - window.Moved({0.0f, 6.0f}), Darken(ramp.shade, 0.7f), {.opacity = 0.5f});
  // The frame, lit along the top, with a bevel and an ink line where it meets the window.
  const Shape frame = card - window;
  canvas.Fill(frame, LinearGradient({0.0f, 6.0f}, {0.0f, 168.0f},
                                    {{0.0f, Lighten(ramp.light, 0.2f)}, {0.3f, ramp.base}, {1.0f, Darken(ramp.shade, 0.15f)}}));
  const Shape bevel = card.Grown(-2.5f);
  canvas.Fill(bevel - bevel.Moved({0.0f, 3.0f}), kWhite, {.opacity = 0.55f});
  canvas.Fill((window.Grown(2.0f) - window) & card, kInk, {.opacity = 0.8f});
  canvas.Fill(Ellipse({44.0f, 13.5f}, {14.0f, 3.0f}) & frame, kWhite, {.opacity = 0.7f});
  canvas.Fill(Circle({64.0f, 13.2f}, 2.2f) & frame, kWhite, {.opacity = 0.7f});
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.4f));
  return canvas;
}

Canvas DrawLightRays() {
  Canvas canvas(256, 256);
  const Vec2 c = canvas.Centre();
  constexpr int kRays = 14;
  // Wide and narrow rays by turns, fading out towards the rim, with a soft glow in the middle.
  const Paint fade = RadialGradient(c, 122.0f, {{0.0f, kGold.light.WithAlpha(0.8f)}, {0.3f, kGold.base.WithAlpha(0.5f)},
                                                {0.75f, kGold.base.WithAlpha(0.18f)}, {1.0f, kGold.base.WithAlpha(0.0f)}});
  for (int i = 0; i < kRays; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kRays);
    const float half = i % 2 == 0 ? 0.1f : 0.055f;
    const Shape ray = Polygon({c, c + Vec2{std::cos(a - half), std::sin(a - half)} * 130.0f, c + Vec2{std::cos(a + half), std::sin(a + half)} * 130.0f});
    canvas.Fill(ray & Circle(c, 122.0f), fade, {.feather = 3.0f});
  }
  canvas.Fill(Circle(c, 26.0f), kGold.light, {.opacity = 0.45f, .feather = 40.0f});
  return canvas;
}

Canvas DrawNewLabel() {
  Canvas canvas(128, 56);
  // A swallow-tailed ribbon; the notches bite into both ends, the middle is left plain for the word.
  const Shape ribbon = Polygon({{8.0f, 9.0f}, {120.0f, 9.0f}, {108.0f, 27.5f}, {120.0f, 46.0f}, {8.0f, 46.0f}, {20.0f, 27.5f}}).Grown(-2.0f).Grown(2.0f);
  canvas.Fill(ribbon, Rows({{9.0f, kRibbon.light}, {17.0f, kRibbon.base}, {38.0f, kRibbon.base}, {46.0f, kRibbon.shade}}));
  canvas.Fill(ribbon & RoundedBox({14.0f, 12.0f}, {114.0f, 20.0f}, 4.0f), Rows({{12.0f, kWhite.WithAlpha(0.55f)}, {20.0f, kWhite.WithAlpha(0.08f)}}));
  // Stitched hems along the top and bottom.
  const Shape hems = (ribbon.Grown(-4.0f) - ribbon.Grown(-5.3f)) & (HalfPlane({0.0f, 15.0f}, {0.0f, 1.0f}) | HalfPlane({0.0f, 40.0f}, {0.0f, -1.0f}));
  canvas.Fill(hems, Lighten(kRibbon.light, 0.3f), {.opacity = 0.7f});
  AddOutline(canvas, 3.0f, kInk);
  DrawSparkle(canvas, {22.0f, 13.0f}, 5.0f, 0.9f);
  AddDropShadow(canvas, {0.0f, 2.0f}, 1.2f, kInk.WithAlpha(0.4f));
  return canvas;
}

Canvas DrawTitleFrame() {
  Canvas canvas(512, 128);
  // The tails hang behind the band's ends, below the slicing band of rows 56..72 and outside the
  // columns 56..456 that stretch; the band's ends are straight up and down between its corners.
  for (const bool right : {false, true}) {
    const auto at = [right](float x, float y) { return Vec2{right ? 512.0f - x : x, y}; };
    const Shape tail = Polygon({at(9.0f, 80.0f), at(44.0f, 80.0f), at(44.0f, 116.0f), at(9.0f, 116.0f), at(22.0f, 98.0f)});
    DrawToon(canvas, tail, {kBanner.base, kBanner.shade, Darken(kBanner.shade, 0.35f)}, {.outline = 0.0f, .shadeDepth = 4.0f});
    canvas.Fill(Polygon({at(26.0f, 96.0f), at(44.0f, 96.0f), at(44.0f, 112.0f)}), Darken(kBanner.shade, 0.55f));
  }
  const Shape band = RoundedBox({26.0f, 12.0f}, {486.0f, 98.0f}, 16.0f);
  canvas.Fill(band, Rows({{12.0f, kBanner.light}, {34.0f, kBanner.base}, {76.0f, kBanner.base}, {98.0f, kBanner.shade}}));
  // Gold trims along the top and bottom, a gloss over the upper half.
  const Shape trim = band.Grown(-6.0f) - band.Grown(-10.0f);
  canvas.Fill(trim & (HalfPlane({0.0f, 30.0f}, {0.0f, 1.0f}) | HalfPlane({0.0f, 80.0f}, {0.0f, -1.0f})), kGold.base);
  canvas.Fill(trim & HalfPlane({0.0f, 20.0f}, {0.0f, 1.0f}), kGold.light, {.opacity = 0.8f});
  canvas.Fill(RoundedBox({40.0f, 24.0f}, {472.0f, 48.0f}, 10.0f), Rows({{24.0f, kWhite.WithAlpha(0.4f)}, {48.0f, kWhite.WithAlpha(0.0f)}}));
  canvas.Fill(Ellipse({42.0f, 30.0f}, {7.0f, 4.0f}), kWhite, {.opacity = 0.8f});
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 2.0f}, 1.5f, kInk.WithAlpha(0.4f));
  return canvas;
}

Canvas DrawMenuBackground() {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  const Color teal = Color::Hex(0x173c4f);
  const Color plum = Color::Hex(0x2c2352);
  // A slow mottle between teal and plum; the noise repeats every tile, so the edges meet.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float n = TileableFractalNoise(p / 64.0f, 4, 3, 9173u);
      const float wave = 0.5f + 0.5f * std::sin(2.0f * kPi * (p.x + p.y) / static_cast<float>(kSize));
      canvas.At(x, y) = Premultiply(Mix(teal, plum, Clamp01(0.25f + 0.45f * n + 0.3f * wave)));
    }
  }
  // Soft shapes on a staggered grid of 64 px: diamonds, rings, dots and little stars by turns,
  // each also drawn one tile over so the ones on an edge wrap round.
  const Color ghost = Color::Hex(0x9fe8f0);
  Rng rng(4409u);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const Vec2 at{64.0f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 32.0f), 64.0f * static_cast<float>(row) + 16.0f};
      const float turn = rng.Range(-0.4f, 0.4f);
      const int kind = (row + col * 3) % 4;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Vec2 c = at + Vec2{static_cast<float>(dx * kSize), static_cast<float>(dy * kSize)};
          switch (kind) {
            case 0:
              canvas.Fill(RoundedRect(c, {9.0f, 9.0f}, 3.0f).Rotated(kPi / 4.0f + turn, c), ghost, {.opacity = 0.07f, .feather = 2.0f});
              break;
            case 1:
              canvas.Fill(Ring(c, 9.0f, 3.5f), ghost, {.opacity = 0.07f, .feather = 2.0f});
              break;
            case 2:
              canvas.Fill(Circle(c, 5.0f), ghost, {.opacity = 0.08f, .feather = 2.0f});
              break;
            default:
              canvas.Fill(Star(c, 11.0f, 5.0f, 5, turn), ghost, {.opacity = 0.07f, .feather = 2.0f});
              break;
          }
        }
      }
    }
  }
  return canvas;
}

}  // namespace hb::art
