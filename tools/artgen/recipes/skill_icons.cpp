// Skill icons: every badge shares one frame and backdrop in its skill's colour; the symbol on it is
// drawn with the same ink line and shading as the sprites, large and simple so it reads at a glance.
#include "recipes/skill_icons.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "raster/effects.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/creature_parts.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

// Turns a Skill into a finished badge picture, and also gives its file name and frame colour.
// InfoOf is the one table behind the three public functions: it pairs a skill with a name, a
// colour and a motif function. DrawSkillIcon hands colour and motif to DrawBadge, which paints the
// backdrop, lets the motif fill two empty layers, then inks, shadows, clips and stacks them before
// painting the frame. Motifs keep no state and draw in plain badge pixels, y running downward and
// x = 64 as their middle line, so their layouts do not follow kSkillIconSize if it changes.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kSize = static_cast<float>(kSkillIconSize);
constexpr Vec2 kMiddle{kSize * 0.5f, kSize * 0.5f};

// These ramps run from light through base to shade, lightest first; a Ramp written inline further
// down keeps the same order.
constexpr Ramp kCream{Color::Hex(0xffffff), Color::Hex(0xfff4df), Color::Hex(0xe6cfad)};
constexpr Ramp kGlass{Color::Hex(0xffffff), Color::Hex(0xd9f1ff), Color::Hex(0x9ccbe8)};
constexpr Ramp kPotion{Color::Hex(0xff9ab0), Color::Hex(0xf4476a), Color::Hex(0xb92a52)};
constexpr Ramp kFeather{Color::Hex(0xffffff), Color::Hex(0xf2f7ff), Color::Hex(0xb8c9e6)};
constexpr Ramp kCover{Color::Hex(0xb08cf0), Color::Hex(0x7a52d0), Color::Hex(0x52329c)};
constexpr Ramp kSun{Color::Hex(0xfffbd6), Color::Hex(0xffdc4a), Color::Hex(0xf59a1c)};

// Returns a reference to a palette ramp, not a copy. The switch has no default, so a compiler that
// warns about unhandled enumerators can point here when a colour is added; a value outside the
// enum reaches the throw.
const Ramp& FrameRamp(SkillColour colour) {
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

// The card every badge is cut from, and the window inside its frame.
const Shape& Card() {
  // Built on the first call and shared by later badges. The 6 pixel margin leaves room for the 3
  // pixel ink line that DrawBadge finally runs round the outside of the card.
  static const Shape card = RoundedBox({6.0f, 6.0f}, {kSize - 6.0f, kSize - 6.0f}, 26.0f);
  return card;
}
const Shape& Window() {
  // Shrinking the card by 8 makes the frame 8 pixels wide: the card's edge is at 6, so the
  // window's edge is at 14. Both shapes come from the same box, so a change to the card carries
  // over to the window.
  static const Shape window = Card().Grown(-8.0f);
  return window;
}

// What a symbol paints: glows and speed lines on the backdrop (no ink line), and the symbol
// itself, which gets the ink line and a drop shadow.
using Motif = std::function<void(Canvas& backdrop, Canvas& symbol)>;

// Paints strictly from back to front: backdrop, rays, glow, the motif's two layers, then the
// frame. An unknown colour throws in FrameRamp before a canvas is made.
Canvas DrawBadge(SkillColour colour, const Motif& motif) {
  const Ramp& ramp = FrameRamp(colour);
  const Shape& card = Card();
  const Shape& window = Window();
  Canvas canvas(kSkillIconSize, kSkillIconSize);

  // A deep backdrop in the frame's colour, lit from behind the symbol, with faint rays.
  canvas.Fill(window, RadialGradient({64.0f, 58.0f}, 84.0f,
                                     {{0.0f, Darken(ramp.base, 0.1f)}, {0.55f, Darken(ramp.shade, 0.35f)}, {1.0f, Darken(ramp.shade, 0.62f)}}));
  // Twelve wedges stand 30 degrees apart, each 0.22 radians (about 12.6 degrees) wide, so the gaps
  // are a little wider than the rays. They are drawn 110 long and trimmed by the window.
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f + 0.1f;
    const Vec2 c{64.0f, 62.0f};
    const Shape ray = Polygon({c, c + Vec2{std::cos(a), std::sin(a)} * 110.0f, c + Vec2{std::cos(a + 0.22f), std::sin(a + 0.22f)} * 110.0f});
    canvas.Fill(ray & window, kWhite, {.opacity = 0.06f});
  }
  canvas.Fill(Circle({64.0f, 62.0f}, 30.0f), Lighten(ramp.light, 0.3f), {.opacity = 0.3f, .feather = 36.0f});

  // Two layers are needed because the ink line and the shadow are made from whatever the symbol
  // layer holds: a glow painted there would be inked round as well.
  Canvas backdrop(kSkillIconSize, kSkillIconSize);
  Canvas symbol(kSkillIconSize, kSkillIconSize);
  motif(backdrop, symbol);
  // Clipped before it is merged, so speed lines and wide glows that run past the window do not
  // land on the frame's area or outside the card.
  backdrop.ClipTo(window);
  canvas.Draw(backdrop, 0, 0);
  // The outline has to come before the shadow, so that the shadow falls from the inked silhouette;
  // the other way round, the ink would run round the shadow too.
  AddOutline(symbol, 3.0f, kInk);
  AddDropShadow(symbol, {0.0f, 3.5f}, 2.0f, kInk.WithAlpha(0.5f));
  // Clipping last also cuts the ink and shadow just added. The extra pixel inward keeps a large
  // symbol, such as the dog's head, off the frame's inner edge.
  symbol.ClipTo(window.Grown(-1.0f));
  canvas.Draw(symbol, 0, 0);

  // The frame: lit along the top, darker at the bottom, with a bevel and an inner ink line.
  const Shape ring = card - window;
  // The frame's gradient runs down the card's full height, from y = 6 to kSize - 6, so its stops
  // are fractions of the card and not of the ring's width.
  canvas.Fill(ring, LinearGradient({0.0f, 6.0f}, {0.0f, kSize - 6.0f},
                                   {{0.0f, Lighten(ramp.light, 0.2f)}, {0.3f, ramp.base}, {1.0f, Darken(ramp.shade, 0.15f)}}));
  const Shape bevel = card.Grown(-2.0f);
  // Subtracting a copy moved down by 2.5 leaves only a thin sliver along the upper edges, which
  // reads as light from above.
  canvas.Fill(bevel - bevel.Moved({0.0f, 2.5f}), kWhite, {.opacity = 0.55f});
  // This ink band lies on the frame, 1.6 pixels outward from the window, so it takes nothing from
  // the picture inside.
  canvas.Fill((window.Grown(1.6f) - window) & card, kInk, {.opacity = 0.8f});
  canvas.Fill(Ellipse({30.0f, 11.0f}, {10.0f, 2.2f}) & ring, kWhite, {.opacity = 0.7f});
  canvas.Fill(Circle({45.0f, 10.8f}, 1.6f) & ring, kWhite, {.opacity = 0.7f});
  // Runs on the whole badge once it is complete, so the line follows the outside of the card.
  AddOutline(canvas, 3.0f, kInk);
  return canvas;
}

// A layout drawn about `from` placed about `to`, turned and enlarged.
Xform Placed(Vec2 from, Vec2 to, float scale, float turn) {
  Xform x;
  // Turning and scaling both pivot on `from`, so that point stays put until the move carries it
  // exactly onto `to`. For the first hatchet, (28, 28) goes to (44, 46), a move of (16, 18),
  // whatever the scale or turn.
  x.Rotate(turn, from).Scale({scale, scale}, from).Move(to - from);
  return x;
}

// A tapering white arc round `centre`: the trail of something spinning or flying.
void Swoosh(Canvas& canvas, Vec2 centre, float radius, float from, float to, float width, float opacity) {
  // Samples the arc at 13 points, both ends included, and strokes a curve through them. Angles are
  // in radians and grow clockwise on screen because y points down, so 0 is right and -pi/2 is up.
  // The 0.6 keeps the thin end from vanishing.
  std::vector<Vec2> points;
  for (int i = 0; i <= 12; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 12.0f;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  canvas.Fill(Curve(points, width, 0.6f), kWhite, {.opacity = opacity});
}

// The thin 0.6 is given for `from`, so the line swells towards `to`; callers pass the end nearest
// the flying thing as `to`.
void SpeedLine(Canvas& canvas, Vec2 from, Vec2 to, float width, float opacity) {
  canvas.Fill(TaperedCapsule(from, to, 0.6f, width), kWhite, {.opacity = opacity});
}

// ---- Red: attacks ------------------------------------------------------------------------------

void FlyingHatchet(Canvas& back, Canvas& sym) {
  // Both trails share the centre (60, 66) and span angles round pi, so they curve along the left
  // side. The small hatchet is painted first so that the larger one lies over it.
  Swoosh(back, {60.0f, 66.0f}, 40.0f, 2.2f, 4.0f, 4.5f, 0.55f);
  Swoosh(back, {60.0f, 66.0f}, 31.0f, 2.5f, 3.8f, 2.5f, 0.35f);
  PaintHatchet(sym, Placed({28.0f, 28.0f}, {44.0f, 46.0f}, 0.95f, -0.9f));
  PaintHatchet(sym, Placed({28.0f, 28.0f}, {72.0f, 70.0f}, 1.45f, 0.75f));
}

void FlyingPizza(Canvas& back, Canvas& sym) {
  for (int i = 0; i < 3; ++i) {
    // The lines sit at y = 52, 65 and 78. The middle one starts at x = 20 and the others at 27,
    // and each rises 8 pixels over its 26 pixel run.
    const float y = 52.0f + 13.0f * static_cast<float>(i);
    const float x = 20.0f + (i == 1 ? 0.0f : 7.0f);
    SpeedLine(back, {x, y + 6.0f}, {x + 26.0f, y - 2.0f}, 3.2f, 0.6f);
  }
  Swoosh(back, {70.0f, 62.0f}, 43.0f, -2.5f, -1.2f, 4.0f, 0.5f);
  PaintPizza(sym, Placed({32.0f, 32.0f}, {70.0f, 62.0f}, 1.28f, 0.4f));
}

void Might(Canvas& back, Canvas& sym) {
  // A sword held point up and slanted, with a burst of power behind its blade.
  back.Fill(Star({70.0f, 56.0f}, 44.0f, 22.0f, 10, 0.1f), kGold.light, {.opacity = 0.28f});
  // The sword is laid out upright on the line x = 64 and `v` turns it 45 degrees about this pivot.
  // Each part must go through `v`, or it would stay upright beside the rest. Later parts cover the
  // joints of earlier ones: the grip starts at y = 85 over the guard's lower edge at 86, and the
  // pommel hides the grip's end.
  const Vec2 pivot{64.0f, 64.0f};
  Xform v;
  v.Rotate(kPi / 4.0f, pivot);
  const Shape blade = Polygon({{56.0f, 78.0f}, {56.0f, 30.0f}, {64.0f, 14.0f}, {72.0f, 30.0f}, {72.0f, 78.0f}});
  DrawToon(sym, v(blade), kSteel, {.outline = 1.6f, .shadeDepth = 3.5f, .rimDepth = 1.4f});
  sym.Fill(v(Polygon({{64.0f, 20.0f}, {67.0f, 30.0f}, {67.0f, 76.0f}, {64.0f, 76.0f}})), kSteel.shade, {.opacity = 0.8f});
  sym.Fill(v(Capsule({60.5f, 31.0f}, {60.5f, 72.0f}, 1.1f)), kWhite, {.opacity = 0.85f});
  const Shape guard = RoundedBox({41.0f, 76.0f}, {87.0f, 86.0f}, 4.5f);
  DrawToon(sym, v(guard), kGold, {.outline = 1.6f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  const Shape grip = RoundedBox({58.5f, 85.0f}, {69.5f, 103.0f}, 3.0f);
  DrawToon(sym, v(grip), kLeather, {.outline = 1.4f, .shadeDepth = 2.0f, .rimDepth = 0.8f});
  for (int i = 0; i < 3; ++i) {
    const float y = 89.0f + 5.0f * static_cast<float>(i);
    sym.Fill(v(Capsule({60.0f, y + 1.5f}, {68.0f, y - 1.0f}, 0.7f)), kLeather.shade);
  }
  DrawToon(sym, v(Circle({64.0f, 107.0f}, 6.5f)), kGold, {.outline = 1.4f, .shadeDepth = 2.0f, .rimDepth = 1.0f});
  DrawToon(sym, v(Circle({64.0f, 81.0f}, 3.2f)), kRed, {.outline = 1.0f, .shadeDepth = 1.2f, .rimDepth = 0.6f});
  // The tip is turned first and the nudge added afterwards, so the nudge is up and right on screen
  // and not along the blade. Going on the back layer, the sparkle gets no ink line.
  DrawSparkle(back, v(Vec2{64.0f, 18.0f}) + Vec2{2.0f, -2.0f}, 9.0f, 0.9f);
}

void ShibaInu(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 66.0f}, 40.0f), kGold.light, {.opacity = 0.25f, .feather = 16.0f});
  // The hero's own dog, close up on its happy face.
  CreaturePose pose;
  pose.action = Action::Idle;
  pose.mood = Mood::Calm;
  // A point in the dog's own layout that the close-up is centred on.
  const Vec2 head{84.0f, 37.0f};
  Xform view;
  // Scaling about `head` leaves that point where it is, so the move of (-24, 31) brings it to (60,
  // 68). Whatever the enlargement pushes past the window is cut off by DrawBadge.
  view.Scale({2.25f, 2.25f}, head).Move(Vec2{60.0f, 68.0f} - head);
  DrawDog(sym, view, pose);
}

// ---- Blue: health and defence --------------------------------------------------------------------

void GoodLight(Canvas& back, Canvas& sym) {
  const Vec2 c{64.0f, 64.0f};
  back.Fill(Circle(c, 48.0f), kSun.light, {.opacity = 0.45f, .feather = 30.0f});
  // Soft beams every 22.5 degrees on the back layer, reaching from radius 30 to 52, past the
  // longest solid rays.
  for (int i = 0; i < 16; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
    const Vec2 d{std::cos(a), std::sin(a)};
    back.Fill(TaperedCapsule(c + d * 30.0f, c + d * 52.0f, 3.0f, 0.5f), kSun.light, {.opacity = 0.45f});
  }
  // A sun of long and short rays round a glowing disc, ringed by a halo.
  Shape rays = Circle(c, 1.0f);
  // The tiny circle only gives the union something to start from; the disc covers it later.
  // Subtracting a quarter turn points ray 0 straight up, and even rays reach 44, odd ones 35. At
  // radius 20 a ray's base is 14 wide while neighbours stand only about 10 apart, so the bases
  // merge, and one union means one outline.
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f - kPi * 0.5f;
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 side{-d.y, d.x};
    const float reach = i % 2 == 0 ? 44.0f : 35.0f;
    rays = rays | Polygon({c + d * 20.0f + side * 7.0f, c + d * reach, c + d * 20.0f - side * 7.0f}).Grown(1.5f);
  }
  DrawToon(sym, rays, kSun, {.outline = 1.6f, .shadeDepth = 3.0f, .rimDepth = 1.4f});
  // The halo's band spans radii 24.5 to 29.5, leaving a gap round the inked disc, which ends at
  // 22.6.
  DrawToon(sym, Ring(c, 27.0f, 5.0f), {kWhite, Color::Hex(0xfff6c4), kSun.base}, {.outline = 1.6f, .shadeDepth = 1.6f, .rimDepth = 0.0f});
  const Shape disc = Circle(c, 21.0f);
  // The disc has a radial gradient of its own and so skips DrawToon; its ink line is laid by hand
  // as a slightly larger shape underneath.
  sym.Fill(disc.Grown(1.6f), kInk);
  sym.Fill(disc, RadialGradient(c + Vec2{-6.0f, -7.0f}, 26.0f, {{0.0f, kSun.light}, {0.45f, kSun.base}, {1.0f, kSun.shade}}));
  DrawGloss(sym, disc, c + Vec2{-8.0f, -10.0f}, {6.0f, 4.0f}, 0.7f);
}

// A white plus with an ink line of its own.
void Plus(Canvas& sym, Vec2 c, float half, float arm) {
  const Shape plus = RoundedRect(c, {half, arm}, arm * 0.6f) | RoundedRect(c, {arm, half}, arm * 0.6f);
  // The badge's outline follows only the silhouette of the whole symbol layer, so a plus lying
  // over a heart or flask needs its own ink to stand out. DrawToon's outline is therefore set to
  // 0.
  sym.Fill(plus.Grown(2.4f), kInk);
  DrawToon(sym, plus, {kWhite, Color::Hex(0xf4f8ff), Color::Hex(0xc7d6ec)}, {.outline = 0.0f, .shadeDepth = 2.0f, .rimDepth = 0.0f});
}

void Vitality(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 64.0f}, 40.0f), kRed.light, {.opacity = 0.3f, .feather = 24.0f});
  // The heart goes first so that the plus overlaps its lower right side.
  PaintHeart(sym, {64.0f, 62.0f}, 2.2f);
  Plus(sym, {86.0f, 86.0f}, 14.0f, 5.0f);
}

void Armor(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 64.0f}, 42.0f), kTunic.light, {.opacity = 0.3f, .feather = 24.0f});
  // A heater shield: flat top, sides curving down to a point.
  const float top = 24.0f;
  // The height where the straight sides turn into curves. The circles have radius 45.5 and sit
  // 17.5 either side of x = 64, so their overlap spans x = 36 to 92, exactly the box's sides. They
  // cross 42 below the shoulder (45.5 squared less 17.5 squared is 42 squared), putting the point
  // at y = 100. Change one of these numbers and the others must follow. The half-plane keeps the
  // part below y = 57, and the box runs to 59, so the two overlap without a seam.
  const float shoulder = 58.0f;
  const Shape lens = Circle({81.5f, shoulder}, 45.5f) & Circle({46.5f, shoulder}, 45.5f) & HalfPlane({0.0f, shoulder - 1.0f}, {0.0f, -1.0f});
  const Shape shield = RoundedBox({36.0f, top}, {92.0f, shoulder + 1.0f}, 9.0f) | lens;
  DrawToon(sym, shield, kGold, {.outline = 1.6f, .shadeDepth = 4.0f, .rimDepth = 1.6f});
  // The inset leaves a gold rim 6.5 wide, and the ink under the field is grown outward, so the
  // line lies on that rim.
  const Shape field = shield.Grown(-6.5f);
  sym.Fill(field.Grown(1.4f), kInk, {.opacity = 0.8f});
  DrawToon(sym, field, kSteel, {.outline = 0.0f, .shadeDepth = 6.0f, .rimDepth = 1.8f});
  // A raised cross on the field and a boss where its arms meet.
  const Shape cross = (RoundedBox({60.0f, top + 4.0f}, {68.0f, 94.0f}, 2.0f) | RoundedBox({40.0f, 48.0f}, {88.0f, 56.0f}, 2.0f)) & field;
  // The cross has already been cut to the field, so its bars may be laid out longer than the field
  // is: the upright starts at y = 28, above the field's top at 30.5.
  sym.Fill(cross.Grown(1.2f), kInk, {.opacity = 0.7f});
  DrawToon(sym, cross, kTunic, {.outline = 0.0f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  DrawToon(sym, Circle({64.0f, 52.0f}, 7.0f), kGold, {.outline = 1.4f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  for (const Vec2 at : {Vec2{42.0f, 30.0f}, Vec2{86.0f, 30.0f}, Vec2{64.0f, 98.0f}}) {
    sym.Fill(Circle(at, 2.0f), kGold.shade);
    sym.Fill(Circle(at + Vec2{-0.5f, -0.5f}, 1.0f), kGold.light);
  }
  sym.Fill(Polygon({{44.0f, 34.0f}, {54.0f, 34.0f}, {44.0f, 70.0f}}) & field, kWhite, {.opacity = 0.45f});
}

void Regeneration(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 64.0f}, 40.0f), kGreenButton.light, {.opacity = 0.25f, .feather = 24.0f});
  const Vec2 c{64.0f, 64.0f};
  // A circular arrow running round the heart: most of a turn, its head closing the loop.
  const float from = -kPi * 0.5f + 0.55f;
  // Starts about 31 degrees past the top and sweeps 0.8 of a turn, 288 degrees, ending at the
  // upper left. That leaves a 72 degree gap, of which the arrowhead, 15 long at radius 40, takes
  // about 21.
  const float to = from + 2.0f * kPi * 0.8f;
  std::vector<Vec2> arc;
  for (int i = 0; i <= 24; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 24.0f;
    arc.push_back(c + Vec2{std::cos(a), std::sin(a)} * 40.0f);
  }
  const Vec2 end = arc.back();
  // The direction of travel at the arc's end, from the derivative of (cos, sin). The head's tip
  // goes 15 along it and its base 12 to each side along `out`, so the arrow stays true if the
  // sweep is changed.
  const Vec2 tangent{-std::sin(to), std::cos(to)};
  const Vec2 out{std::cos(to), std::sin(to)};
  const Shape head = Polygon({end + out * 12.0f, end + tangent * 15.0f, end - out * 12.0f}).Grown(1.0f);
  // Band and head are joined before painting so that no ink line crosses between them.
  DrawToon(sym, Curve(arc, 4.0f, 5.5f) | head, kGreenButton, {.outline = 1.6f, .shadeDepth = 2.6f, .rimDepth = 1.2f});
  PaintHeart(sym, {64.0f, 62.0f}, 1.3f);
}

void Healing(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 72.0f}, 40.0f), kPotion.light, {.opacity = 0.3f, .feather = 24.0f});
  // A round flask of red potion, corked.
  const Vec2 bulb{64.0f, 78.0f};
  // The neck reaches down to y = 58 while the bulb's top is at 50, so the two overlap and fuse
  // into one outline.
  const Shape glass = Circle(bulb, 28.0f) | RoundedBox({54.0f, 34.0f}, {74.0f, 58.0f}, 4.0f);
  const Shape lip = RoundedBox({50.0f, 30.0f}, {78.0f, 39.0f}, 3.5f);
  const Shape cork = RoundedBox({55.0f, 18.0f}, {73.0f, 33.0f}, 3.5f);
  // The order matters here: the glass covers the cork's foot, the potion lies on the glass, and
  // the lip comes last to hide where cork and neck meet.
  DrawToon(sym, cork, kWood, {.outline = 1.6f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  DrawToon(sym, glass, kGlass, {.outline = 1.6f, .shadeDepth = 4.0f, .rimDepth = 0.0f});
  // The potion inside, its surface a little wavy, with bubbles rising.
  const Shape wave = Polygon({{20.0f, 70.0f}, {40.0f, 66.0f}, {64.0f, 71.0f}, {88.0f, 66.0f}, {108.0f, 70.0f}, {108.0f, 120.0f}, {20.0f, 120.0f}});
  // A radius of 23.5 inside the bulb's 28 leaves 4.5 of glass showing all round. Only the
  // polygon's wavy top edge counts, since its sides and bottom lie outside the circle.
  const Shape potion = Circle(bulb, 23.5f) & wave;
  DrawToon(sym, potion, kPotion, {.outline = 1.2f, .shadeDepth = 5.0f, .rimDepth = 2.0f});
  sym.Fill(potion & Ellipse({64.0f, 69.5f}, {26.0f, 3.0f}), kPotion.light, {.opacity = 0.8f});
  // The bubbles are not clipped, so they have to be placed inside the liquid: (74, 92) is about
  // 17.2 from the bulb's centre, and its radius of 2 keeps it within 23.5.
  for (const auto& [at, r] : {std::pair{Vec2{56.0f, 88.0f}, 3.2f}, std::pair{Vec2{70.0f, 80.0f}, 2.4f}, std::pair{Vec2{62.0f, 95.0f}, 1.8f}, std::pair{Vec2{74.0f, 92.0f}, 2.0f}}) {
    sym.Fill(Ring(at, r, 1.1f), kWhite, {.opacity = 0.8f});
  }
  DrawToon(sym, lip, kGlass, {.outline = 1.6f, .shadeDepth = 2.0f, .rimDepth = 1.0f});
  sym.Fill(Curve({{44.0f, 90.0f}, {41.0f, 78.0f}, {46.0f, 64.0f}}, 2.6f, 1.6f), kWhite, {.opacity = 0.85f});
  sym.Fill(Capsule({58.5f, 40.0f}, {58.5f, 54.0f}, 1.6f), kWhite, {.opacity = 0.8f});
  Plus(sym, {86.0f, 48.0f}, 9.0f, 3.4f);
}

// ---- Green: gifts --------------------------------------------------------------------------------

void Swiftness(Canvas& back, Canvas& sym) {
  for (int i = 0; i < 3; ++i) {
    const float y = 56.0f + 14.0f * static_cast<float>(i);
    SpeedLine(back, {16.0f + 6.0f * static_cast<float>(i % 2), y}, {42.0f, y}, 3.0f, 0.6f);
  }
  // A boot striding right, tilted forward, a wing at its heel.
  Xform v;
  // Turns the upright layout, then shrinks it about (104, 98), near the toe of the sole, so the
  // boot and wing draw in towards that corner.
  v.Rotate(-0.12f, {64.0f, 64.0f}).Scale({0.86f, 0.86f}, {104.0f, 98.0f});
  const Vec2 wingRoot{49.0f, 50.0f};
  // The wing: long flight feathers fanning back and up, their roots under a round tuft.
  for (int i = 0; i < 4; ++i) {
    // The four feathers fan from about -129 degrees, up and left, to about -180, straight left,
    // while their length falls from 46 to 28. `lift` bows the middle of each one sideways by 12
    // percent of its length.
    const float a = -2.25f - 0.3f * static_cast<float>(i);
    const float len = 46.0f - 6.0f * static_cast<float>(i);
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 lift = Vec2{-d.y, d.x} * (len * 0.12f);
    const Shape feather = Curve({wingRoot, wingRoot + d * (len * 0.55f) + lift, wingRoot + d * len}, 7.5f, 0.9f);
    DrawToon(sym, v(feather), kFeather, {.outline = 1.5f, .shadeDepth = 2.4f, .rimDepth = 1.0f});
  }
  // Painted after the feathers to hide their roots, and before the boot, which in turn covers the
  // tuft's front.
  DrawToon(sym, v(Ellipse(wingRoot + Vec2{-7.0f, -4.0f}, {15.0f, 10.0f}).Rotated(-0.5f, wingRoot)), kFeather,
           {.outline = 1.5f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  const Shape shaft = RoundedBox({46.0f, 34.0f}, {72.0f, 86.0f}, 6.0f);
  const Shape foot = RoundedBox({46.0f, 70.0f}, {100.0f, 92.0f}, 11.0f);
  // The blend of 8 rounds the instep where shaft meets foot; a plain union would leave a sharp
  // inner corner.
  const Shape boot = SmoothUnion(shaft, foot, 8.0f);
  DrawToon(sym, v(boot), kRed, {.outline = 1.6f, .shadeDepth = 5.0f, .rimDepth = 1.8f});
  DrawToon(sym, v(RoundedBox({44.0f, 88.0f}, {102.0f, 97.0f}, 4.0f)), kLeather, {.outline = 1.6f, .shadeDepth = 2.4f, .rimDepth = 1.0f});
  DrawToon(sym, v(RoundedBox({43.0f, 29.0f}, {75.0f, 41.0f}, 4.0f)), kGold, {.outline = 1.6f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  for (int i = 0; i < 3; ++i) {
    const float y = 50.0f + 8.0f * static_cast<float>(i);
    sym.Fill(v(Capsule({66.0f, y}, {74.0f, y + 3.0f}, 1.2f)), kGold.base);
  }
  // Shape and centre must both go through `v` to stay together, but the gloss radii are given in
  // final pixels.
  DrawGloss(sym, v(boot), v(Vec2{54.0f, 54.0f}), {3.0f, 9.0f}, 0.5f);
}

void Magnet(Canvas& back, Canvas& sym) {
  // A horseshoe magnet tilted, its poles pulling in a star and a coin.
  const Vec2 c{54.0f, 78.0f};
  Xform v;
  // The magnet is laid out upright with its poles upward and then tilted about `c`, the centre of
  // its bend.
  v.Rotate(0.45f, c);
  for (int i = 0; i < 3; ++i) {
    // Radii 14, 23 and 32 fade from opacity 0.45 to 0.25. Only the centre goes through `v`; the
    // angles are symmetrical about straight up on screen, so the arcs do not tilt with the magnet.
    const float r = 14.0f + 9.0f * static_cast<float>(i);
    Swoosh(back, v(Vec2{c.x, c.y - 44.0f}), r, -2.4f, -0.74f, 1.8f, 0.45f - 0.1f * static_cast<float>(i));
  }
  const float radius = 22.0f;
  const float thick = 16.0f;
  // The band covers radii 14 to 30 and the half-plane keeps its lower half. The arms have the same
  // width, x = 24 to 40 and 68 to 84, and reach half a pixel below `c` so that no hairline shows
  // at the joint.
  const Shape bend = Ring(c, radius, thick) & HalfPlane(c, {0.0f, -1.0f});
  const Shape arms = RoundedBox({c.x - radius - thick * 0.5f, c.y - 36.0f}, {c.x - radius + thick * 0.5f, c.y + 0.5f}, 1.5f) |
                     RoundedBox({c.x + radius - thick * 0.5f, c.y - 36.0f}, {c.x + radius + thick * 0.5f, c.y + 0.5f}, 1.5f);
  DrawToon(sym, v(bend | arms), kRed, {.outline = 1.6f, .shadeDepth = 4.0f, .rimDepth = 1.6f});
  for (const float side : {-1.0f, 1.0f}) {
    // Each tip starts 10 above its arm's end and overlaps the arm by 3, so the steel caps the red.
    const Shape pole = RoundedBox({c.x + side * radius - thick * 0.5f, c.y - 46.0f}, {c.x + side * radius + thick * 0.5f, c.y - 33.0f}, 2.0f);
    DrawToon(sym, v(pole), kSteel, {.outline = 1.6f, .shadeDepth = 2.6f, .rimDepth = 1.2f});
  }
  sym.Fill(v(Capsule({c.x - radius - 3.0f, c.y - 28.0f}, {c.x - radius - 3.0f, c.y - 4.0f}, 1.6f)), kWhite, {.opacity = 0.6f});
  // What it draws in.
  const Vec2 star = v(Vec2{c.x + 16.0f, c.y - 60.0f});
  const Shape s = Star(star, 10.0f, 5.0f, 5, 0.3f).Grown(1.0f);
  DrawToon(sym, s, kGold, {.outline = 1.4f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  const Vec2 coin = v(Vec2{c.x - 14.0f, c.y - 56.0f});
  DrawToon(sym, Circle(coin, 7.5f), kGold, {.outline = 1.4f, .shadeDepth = 2.4f, .rimDepth = 1.2f});
  sym.Fill(Star(coin, 3.6f, 1.6f, 5), kGold.light);
}

void Wisdom(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 40.0f}, 26.0f), kGold.light, {.opacity = 0.5f, .feather = 24.0f});
  // An open book, its pages fanned up from the spine, and a star rising from it.
  const Shape cover = Polygon({{64.0f, 98.0f}, {24.0f, 88.0f}, {22.0f, 60.0f}, {64.0f, 68.0f}, {106.0f, 60.0f}, {104.0f, 88.0f}}).Grown(3.0f);
  DrawToon(sym, cover, kCover, {.outline = 1.6f, .shadeDepth = 3.5f, .rimDepth = 1.2f});
  // The x offsets are subtracted, so side = -1 is the right page and side = 1 the left. The left
  // one gets the deeper shade.
  for (const float side : {-1.0f, 1.0f}) {
    const Shape page = Polygon({{64.0f, 92.0f}, {64.0f - side * 37.0f, 82.0f}, {64.0f - side * 38.0f, 52.0f}, {64.0f - side * 20.0f, 48.0f}, {64.0f, 58.0f}});
    DrawToon(sym, page.Grown(1.5f), kCream, {.outline = 1.4f, .shadeDepth = side < 0.0f ? 2.0f : 4.0f, .rimDepth = 1.0f});
    for (int i = 0; i < 4; ++i) {
      // Text lines lie at t = 0.2, 0.37, 0.54 and 0.71 between two uprights. The outer one sits
      // higher and is shorter, so the lines slope with the page: the first runs from y = 65.6 by
      // the spine to 59.2 at the edge.
      const float t = 0.2f + 0.17f * static_cast<float>(i);
      const Vec2 a = Lerp(Vec2{64.0f - side * 6.0f, 60.0f}, Vec2{64.0f - side * 6.0f, 88.0f}, t);
      const Vec2 b = Lerp(Vec2{64.0f - side * 32.0f, 54.0f}, Vec2{64.0f - side * 32.0f, 80.0f}, t);
      sym.Fill(Capsule(a, b, 0.9f), kCream.shade);
    }
  }
  // Drawn after both pages to cover the seam where their inner edges meet.
  sym.Fill(Capsule({64.0f, 58.0f}, {64.0f, 92.0f}, 1.2f), kCream.shade);
  const Shape star = Star({64.0f, 34.0f}, 17.0f, 8.0f, 5).Grown(1.5f);
  DrawToon(sym, star, kGold, {.outline = 1.6f, .shadeDepth = 3.0f, .rimDepth = 1.4f});
  DrawSparkle(back, {84.0f, 24.0f}, 6.0f, 0.9f);
  DrawSparkle(back, {42.0f, 30.0f}, 4.0f, 0.8f);
}

// One coin of a stack, lying flat, its top face at `top`.
void StackedCoin(Canvas& sym, Vec2 top, bool emblem) {
  // Paints a coin from its ink silhouette up to its face. The wall is a second ellipse 5 lower
  // joined to a box as wide as the coin, and the face covers the wall's upper part. Each coin
  // brings its own ink, because the badge's outline would not separate coins within a stack.
  const Vec2 radii{17.0f, 6.0f};
  const float edge = 5.0f;
  const Shape side = Ellipse(top + Vec2{0.0f, edge}, radii) | RoundedBox(top - Vec2{radii.x, 0.0f}, top + Vec2{radii.x, edge}, 0.0f);
  sym.Fill((side | Ellipse(top, radii)).Grown(1.4f), kInk);
  sym.Fill(side, LinearGradient(top - Vec2{radii.x, 0.0f}, top + Vec2{radii.x, 0.0f}, {{0.0f, kGold.base}, {0.35f, kGold.light}, {1.0f, kGold.shade}}));
  // Thirteen grooves, 2.6 apart, reach 15.6 either side within the radius of 17. They are drawn
  // down to the wall's lowest point and trimmed to its curved bottom by the intersection.
  for (int i = -6; i <= 6; ++i) {
    const float x = top.x + static_cast<float>(i) * 2.6f;
    sym.Fill(Capsule({x, top.y + 1.0f}, {x, top.y + edge + 6.0f}, 0.5f) & side, kGold.shade, {.opacity = 0.6f});
  }
  const Shape face = Ellipse(top, radii);
  sym.Fill(face, RadialGradient(top + Vec2{-5.0f, -2.0f}, 18.0f, {{0.0f, kGold.light}, {1.0f, kGold.base}}, {1.0f, 0.4f}));
  sym.Fill(Ellipse(top, radii * 0.72f).Grown(0.8f) - Ellipse(top, radii * 0.72f), kGold.shade, {.opacity = 0.8f});
  // Flattening to 0.38 comes close to the face's own 6 to 17 proportion, so the star seems to lie
  // on the coin.
  if (emblem) sym.Fill(Star(top, 6.0f, 2.6f, 5).Scaled({1.0f, 0.38f}, top), kGold.shade);
}

void Greed(Canvas& back, Canvas& sym) {
  back.Fill(Circle({64.0f, 70.0f}, 42.0f), kGold.light, {.opacity = 0.3f, .feather = 26.0f});
  // Two stacks of coins and one standing in front, face on.
  for (int i = 0; i < 4; ++i) StackedCoin(sym, {44.0f, 92.0f - 8.0f * static_cast<float>(i)}, i == 3);
  // Stacks are built from the bottom coin up, 8 pixels a step, so each coin covers part of the one
  // below. Only the top coin gets the star, as it would be hidden on the others. This stack climbs
  // from y = 94 to 54, the left one from 92 to 68.
  for (int i = 0; i < 6; ++i) StackedCoin(sym, {80.0f, 94.0f - 8.0f * static_cast<float>(i)}, i == 5);
  const Vec2 c{60.0f, 84.0f};
  const Shape face = Circle(c, 18.0f);
  DrawToon(sym, face.Grown(2.5f), kGold, {.outline = 1.6f, .shadeDepth = 3.0f, .rimDepth = 0.0f});
  sym.Fill(face, RadialGradient(c + Vec2{-5.0f, -6.0f}, 22.0f, {{0.0f, kGold.light}, {0.5f, kGold.base}, {1.0f, kGold.shade}}));
  // Insetting the face by 3.5 and growing it back by 1 leaves a ring between radii 14.5 and 15.5,
  // an engraved line inside the rim.
  sym.Fill(face.Grown(-3.5f).Grown(1.0f) - face.Grown(-3.5f), kGold.shade, {.opacity = 0.9f});
  const Shape star = Star(c, 9.0f, 4.0f, 5);
  // A darker copy 1.2 lower shows beneath the light star and makes it look raised.
  sym.Fill(star.Moved({0.0f, 1.2f}), Darken(kGold.shade, 0.25f));
  sym.Fill(star, kGold.light);
  DrawGloss(sym, face, c + Vec2{-8.0f, -9.0f}, {4.0f, 2.6f}, 0.8f);
  DrawSparkle(back, {96.0f, 40.0f}, 7.0f, 0.9f);
  DrawSparkle(back, {30.0f, 56.0f}, 4.5f, 0.8f);
}

// The name points to a string literal, which lives as long as the program, so the struct can be
// returned by value freely. The motif is a plain function pointer and converts to Motif when
// passed to DrawBadge.
struct SkillInfo {
  const char* name;
  SkillColour colour;
  void (*motif)(Canvas&, Canvas&);
};

// A new skill needs a motif function and a case here; without the case, all three public functions
// throw for it.
SkillInfo InfoOf(Skill skill) {
  switch (skill) {
    case Skill::FlyingHatchet:
      return {"flying_hatchet", SkillColour::Red, FlyingHatchet};
    case Skill::FlyingPizza:
      return {"flying_pizza", SkillColour::Red, FlyingPizza};
    case Skill::Might:
      return {"might", SkillColour::Red, Might};
    case Skill::ShibaInu:
      return {"shiba_inu", SkillColour::Red, ShibaInu};
    case Skill::GoodLight:
      return {"good_light", SkillColour::Blue, GoodLight};
    case Skill::Vitality:
      return {"vitality", SkillColour::Blue, Vitality};
    case Skill::Armor:
      return {"armor", SkillColour::Blue, Armor};
    case Skill::Regeneration:
      return {"regeneration", SkillColour::Blue, Regeneration};
    case Skill::Healing:
      return {"healing", SkillColour::Blue, Healing};
    case Skill::Swiftness:
      return {"swiftness", SkillColour::Green, Swiftness};
    case Skill::Magnet:
      return {"magnet", SkillColour::Green, Magnet};
    case Skill::Wisdom:
      return {"wisdom", SkillColour::Green, Wisdom};
    case Skill::Greed:
      return {"greed", SkillColour::Green, Greed};
  }
  throw std::invalid_argument("unknown skill");
}

}  // namespace

std::string SkillName(Skill skill) { return InfoOf(skill).name; }

SkillColour ColourOf(Skill skill) { return InfoOf(skill).colour; }

// The lookup comes first, so an unknown skill throws before anything is drawn.
Canvas DrawSkillIcon(Skill skill) {
  const SkillInfo info = InfoOf(skill);
  return DrawBadge(info.colour, info.motif);
}

}  // namespace hb::art
