// The equipment art. Icons are big, simple silhouettes in one or two materials each, so a piece is
// told apart from the others by its shape and colour at a glance, even small in a crowded grid; the
// tiles, slots and markers are quiet enough for an icon to stand out on them.
#include "recipes/items.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "raster/effects.hpp"
#include "recipes/character_fx.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/toon.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The dark inside of a hollow, seen in the whistle's air slot and in the helmet's face opening.
constexpr Color kHollow = Color::Hex(0x3a2a48);

// Each ramp gives its light, base and shade colours in that order, from lightest to darkest. The
// drawing code reads them by those names, so swapping two entries would turn the lighting of every
// piece in that material around.
constexpr Ramp kBrass{Color::Hex(0xffe7a0), Color::Hex(0xe3a63c), Color::Hex(0xa9661d)};
constexpr Ramp kRuby{Color::Hex(0xff9aa6), Color::Hex(0xe8283f), Color::Hex(0x9c1030)};
constexpr Ramp kClover{Color::Hex(0xb8f58a), Color::Hex(0x4cc44a), Color::Hex(0x26853a)};
constexpr Ramp kTan{Color::Hex(0xe2b27a), Color::Hex(0xbb8249), Color::Hex(0x85542c)};
constexpr Ramp kSandal{Color::Hex(0xffe2a8), Color::Hex(0xeab56a), Color::Hex(0xb57a38)};
constexpr Ramp kFeather{Color::Hex(0xffffff), Color::Hex(0xf2f7ff), Color::Hex(0xaec4e6)};
constexpr Ramp kWizard{Color::Hex(0xa98cff), Color::Hex(0x6344d6), Color::Hex(0x3d2796)};
constexpr Ramp kQuilt{Color::Hex(0xffc98a), Color::Hex(0xec8f3e), Color::Hex(0xb0552a)};
constexpr Ramp kLinen{Color::Hex(0xffffff), Color::Hex(0xf7f4ee), Color::Hex(0xcfc6e0)};
constexpr Ramp kDenim{Color::Hex(0x93bcff), Color::Hex(0x4c7fd8), Color::Hex(0x30549e)};
constexpr Ramp kRanger{Color::Hex(0xa6e27a), Color::Hex(0x4f9e46), Color::Hex(0x2f6b36)};
constexpr Ramp kPatch{Color::Hex(0xfff1cf), Color::Hex(0xf0d6a0), Color::Hex(0xc3a06a)};
// Light and base are both pure white here, so a slot mark reads as a flat shape with only a faint
// shade to it.
constexpr Ramp kSilhouette{Color::Hex(0xffffff), Color::Hex(0xffffff), Color::Hex(0xd9e0ee)};
constexpr Ramp kEquipped{Color::Hex(0xc8ff8a), Color::Hex(0x62e03a), Color::Hex(0x2f9a2a)};

// Float copies of the integer canvas sizes, for layout arithmetic. The icons themselves are laid
// out in literal coordinates for a 160 px canvas, so changing kItemIconSize alone would not
// rescale them.
constexpr float kIcon = static_cast<float>(kItemIconSize);
constexpr float kTile = static_cast<float>(kItemTileSize);

// The main pieces of an icon and the small fittings on them.
constexpr ToonStyle kPiece{.outline = 2.2f, .shadeDepth = 7.0f, .rimDepth = 3.0f};
// Smaller in every number than kPiece, because a line and shading sized for a boot would swallow a
// buckle or a button.
constexpr ToonStyle kFitting{.outline = 1.8f, .shadeDepth = 3.0f, .rimDepth = 1.4f};

// Piece and Fitting differ only in style. Both paint straight over what is already on the canvas,
// so the order of calls in each recipe is the stacking order, from back to front.
void Piece(Canvas& canvas, const Shape& shape, const Ramp& ramp) { DrawToon(canvas, shape, ramp, kPiece); }
void Fitting(Canvas& canvas, const Shape& shape, const Ramp& ramp) { DrawToon(canvas, shape, ramp, kFitting); }

// The finish every icon shares: a bold ink silhouette and a soft shadow under it.
Canvas Finished(Canvas canvas, float ink) {
  // The outline has to come first so that the shadow is cast by the inked shape and not by the
  // bare painting. The shadow scales with the ink: an ink of 4 gives a shadow moved 4 down with a
  // third argument of 2.
  AddOutline(canvas, ink, kInk);
  AddDropShadow(canvas, {0.0f, ink}, ink * 0.5f, kInk.WithAlpha(0.45f));
  return canvas;
}

// A row of short stitches along a straight seam.
void Stitches(Canvas& canvas, Vec2 from, Vec2 to, int count, Color colour, float opacity = 0.8f) {
  for (int i = 0; i < count; ++i) {
    // Each stitch fills the span from 20% to 70% of its own cell, which leaves half a cell of gap
    // to the next one. With a count of 4 the first stitch runs from 0.05 to 0.175 of the seam and
    // the second starts at 0.3. A count of zero skips the loop and so never divides by it.
    const float t0 = (static_cast<float>(i) + 0.2f) / static_cast<float>(count);
    const float t1 = (static_cast<float>(i) + 0.7f) / static_cast<float>(count);
    canvas.Fill(Capsule(Lerp(from, to, t0), Lerp(from, to, t1), 1.3f), colour, {.opacity = opacity});
  }
}

// A round rivet head: dark ring and a lit dot.
void Rivet(Canvas& canvas, Vec2 at, const Ramp& ramp, float radius = 3.0f) {
  canvas.Fill(Circle(at, radius + 1.0f), kInk, {.opacity = 0.7f});
  canvas.Fill(Circle(at, radius), ramp.base);
  // The dot's offset is fixed while its size follows the radius. At the smallest radius used here,
  // 2.2, it reaches about 1.13 + 0.99 = 2.12 from the middle and just stays on the head; below
  // about 2.06 it would spill onto the dark ring.
  canvas.Fill(Circle(at + Vec2{-0.8f, -0.8f}, radius * 0.45f), ramp.light);
}

// A layout drawn about `from` placed about `to`, turned and enlarged.
Xform Placed(Vec2 from, Vec2 to, float scale, float turn) {
  // The turn and the scale both pivot on `from` and leave it where it is, so the final move lands
  // it exactly on `to` whatever the other two values are. Pass the point of the layout that must
  // end up at a known place, such as the sole of a boot.
  Xform x;
  x.Rotate(turn, from).Scale({scale, scale}, from).Move(to - from);
  return x;
}

// ---- Silhouettes the icons and the slot marks share (laid out on the 160 px icon) -------------------

// The plain axe upright: handle down the middle, the head at the top with its blade facing right.
struct AxeParts {
  Shape handle;
  Shape poll;
  Shape blade;
  Shape edge;  // the honed band along the blade's cutting edge
};
// The axe is described upright and in separate parts, so that the icon can paint each in its own
// material while the slot mark joins them into one shape. AxeView then gives both the same tilt.
AxeParts AxeLayout() {
  const Shape blade = Polygon({{82.0f, 30.0f}, {98.0f, 32.0f}, {114.0f, 18.0f}, {124.0f, 46.0f}, {114.0f, 76.0f}, {98.0f, 60.0f}, {82.0f, 60.0f}}) &
                      Circle({72.0f, 46.0f}, 52.0f);
  // The values must follow the member order of AxeParts. The honed band is what is left of the
  // blade outside a smaller circle: at mid-height the blade reaches x = 124 and the circle 70 + 45
  // = 115, so the band is 9 px wide there.
  return {TaperedCapsule({80.0f, 146.0f}, {80.0f, 34.0f}, 7.5f, 6.5f), RoundedBox({62.0f, 30.0f}, {86.0f, 62.0f}, 5.0f), blade,
          blade - Circle({70.0f, 46.0f}, 45.0f)};
}
const Xform& AxeView() {
  // Built on the first call and kept for the life of the program, which is why a reference can be
  // returned. It brings (86, 84), near the middle of the upright axe, to the centre of the icon. A
  // change here moves both the iron axe icon and the weapon slot mark.
  static const Xform view = Placed({86.0f, 84.0f}, {80.0f, 80.0f}, 1.04f, 0.62f);
  return view;
}

// A boot standing on its sole, toe to the right; its top at y = 26 and sole at y = 138.
Shape BootShape() {
  const Shape shaft = RoundedBox({38.0f, 26.0f}, {88.0f, 118.0f}, 10.0f);
  const Shape foot = RoundedBox({38.0f, 94.0f}, {112.0f, 134.0f}, 14.0f) | Ellipse({108.0f, 116.0f}, {22.0f, 18.0f});
  // Only the shaft and the foot are blended, which rounds the bend at the ankle. The welt under
  // them is joined with a plain union so that it keeps its crisp edge.
  return SmoothUnion(shaft, foot, 14.0f) | RoundedBox({36.0f, 124.0f}, {130.0f, 138.0f}, 6.0f);
}
// It reaches 2 px further than the welt in BootShape at the left, the right and the bottom, so
// painting it over the boot hides the welt's lower edge. Keep the two boxes in step when either
// changes.
Shape BootSole() { return RoundedBox({34.0f, 126.0f}, {132.0f, 140.0f}, 6.0f); }

// The helmet from the front: dome, brow band, cheek guards and a nose guard.
Shape HelmetShape() {
  // A HalfPlane keeps the side its normal points away from, and y grows downwards, so {0, 1} at y
  // = 100 keeps everything above that height. The other recipes cut with the same rule. The flat
  // cut of the dome falls inside the brow band, which spans 88 to 106, and so never shows.
  const Shape dome = Circle({80.0f, 88.0f}, 52.0f) & HalfPlane({0.0f, 100.0f}, {0.0f, 1.0f});
  const Shape cheeks = RoundedBox({30.0f, 82.0f}, {58.0f, 136.0f}, 11.0f) | RoundedBox({102.0f, 82.0f}, {130.0f, 136.0f}, 11.0f);
  // IronHelmet paints the brow band and the nose guard again as fittings, with their own copies of
  // these boxes. Moving one here means moving it there too, or the fitting will no longer sit on
  // the silhouette.
  return dome | cheeks | RoundedBox({26.0f, 88.0f}, {134.0f, 106.0f}, 7.0f) | RoundedBox({73.0f, 90.0f}, {87.0f, 126.0f}, 5.0f);
}

// A shirt from the front, with short sleeves or none (then the straps of a vest).
Shape TorsoShape(bool sleeves) {
  const Shape body = RoundedBox({44.0f, 34.0f}, {116.0f, 142.0f}, 12.0f);
  if (!sleeves) {
    // Growing a polygon rounds its corners as well as widening it, so these points lie 5 px inside
    // the straps as they are seen.
    const Shape straps = Polygon({{50.0f, 22.0f}, {70.0f, 22.0f}, {70.0f, 60.0f}, {34.0f, 64.0f}}).Grown(5.0f) |
                         Polygon({{90.0f, 22.0f}, {110.0f, 22.0f}, {126.0f, 64.0f}, {90.0f, 60.0f}}).Grown(5.0f);
    const Shape sides = RoundedBox({34.0f, 58.0f}, {126.0f, 142.0f}, 14.0f);
    // The neck is cut after the blend. Cut from the parts beforehand, the smooth union could fill
    // the point of the V in again.
    return SmoothUnion(sides, straps, 8.0f) - Polygon({{70.0f, 16.0f}, {90.0f, 16.0f}, {80.0f, 70.0f}});
  }
  const Shape shoulders = RoundedBox({40.0f, 26.0f}, {120.0f, 60.0f}, 14.0f);
  const Shape left = Polygon({{50.0f, 28.0f}, {28.0f, 42.0f}, {20.0f, 78.0f}, {40.0f, 88.0f}, {50.0f, 66.0f}}).Grown(3.0f);
  const Shape right = Polygon({{110.0f, 28.0f}, {132.0f, 42.0f}, {140.0f, 78.0f}, {120.0f, 88.0f}, {110.0f, 66.0f}}).Grown(3.0f);
  // The sleeves are joined without blending to keep a crease at the armpit, and the neck hole is
  // taken from the finished whole so that it cuts body and shoulders alike. The collars of the
  // chain mail and the tunic are rings about this same point, (80, 24), and have to move with it.
  return (SmoothUnion(body, shoulders, 6.0f) | left | right) - Ellipse({80.0f, 24.0f}, {17.0f, 13.0f});
}

// Trousers from the front: the waist at the top, two legs splitting below the hips.
Shape TrousersShape() {
  const Shape hips = RoundedBox({40.0f, 22.0f}, {120.0f, 80.0f}, 10.0f);
  const Shape left = Polygon({{40.0f, 60.0f}, {80.0f, 60.0f}, {77.0f, 140.0f}, {44.0f, 140.0f}}).Grown(3.0f);
  const Shape right = Polygon({{80.0f, 60.0f}, {120.0f, 60.0f}, {116.0f, 140.0f}, {83.0f, 140.0f}}).Grown(3.0f);
  // Growing the legs by 3 px brings their inner edges together near x = 80, so this wedge is what
  // parts them. It starts as a point at y = 84, below the hips, and is about 6.8 px wide at y =
  // 140.
  return (hips | left | right) - Polygon({{80.0f, 84.0f}, {76.0f, 150.0f}, {84.0f, 150.0f}});
}

// ---- Weapons ---------------------------------------------------------------------------------------

Canvas IronAxe() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Xform& v = AxeView();
  const AxeParts axe = AxeLayout();
  Piece(canvas, v(axe.handle), kWood);
  // A streak of light set 3 px left of the handle's middle. It is painted before the grips and the
  // head so that they cover it where they cross it.
  canvas.Fill(v(Capsule({77.0f, 136.0f}, {77.0f, 66.0f}, 1.3f)), kWood.light, {.opacity = 0.6f});
  for (int i = 0; i < 3; ++i) {
    const float y = 112.0f + 8.0f * static_cast<float>(i);
    Fitting(canvas, v(RoundedRect({80.0f, y}, {9.5f, 3.2f}, 2.0f)), kLeather);
  }
  Fitting(canvas, v(Circle({80.0f, 146.0f}, 8.5f)), kDarkWood);
  Piece(canvas, v(axe.poll), kIron);
  Piece(canvas, v(axe.blade), kSteel);
  canvas.Fill(v(axe.edge), Lighten(kSteel.light, 0.5f), {.opacity = 0.95f});
  // Taking a shape and subtracting a moved copy of itself leaves a thin strip on the side the copy
  // moved away from. Moved down by 2, this leaves a glint along the top of the honed band. The
  // same trick makes most of the rims, bevels and inner shadows below.
  canvas.Fill(v(axe.edge.Grown(-1.0f) - axe.edge.Grown(-1.0f).Moved({0.0f, 2.0f})), kWhite, {.opacity = 0.6f});
  Fitting(canvas, v(RoundedRect({80.0f, 46.0f}, {6.0f, 13.0f}, 2.5f)), kIron);
  for (const float y : {38.0f, 54.0f}) Rivet(canvas, v(Vec2{80.0f, y}), kSteel, 2.2f);
  // The glint is drawn after the finish, here and in the other icons, so that it gets neither an
  // ink line nor a shadow and looks like light instead of a solid part. It still goes through `v`
  // to stay on the tilted blade.
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, v(Vec2{116.0f, 24.0f}), 11.0f, 0.9f);
  return done;
}

// One bit of the double axe, facing `side` (+1 right, -1 left), cut round by the same circle.
Shape AxeBit(float side) {
  // Distances are measured outwards from the handle at x = 80 and the sign picks the side, so both
  // bits come from one list of points. The circle is centred on the same line and trims the
  // outermost point from 62 px to 58 px away, which curves the two cutting edges alike.
  const auto at = [side](float dx, float y) { return Vec2{80.0f + side * dx, y}; };
  return Polygon({at(8.0f, 36.0f), at(24.0f, 30.0f), at(44.0f, 12.0f), at(62.0f, 52.0f), at(44.0f, 92.0f), at(24.0f, 74.0f), at(8.0f, 68.0f)}) &
         Circle({80.0f, 52.0f}, 58.0f);
}

Canvas GreatAxe() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // Both points are the same, so the axe only turns and shrinks in place. Upright it runs from y =
  // 2 at the spike to y = 158 at the pommel, which would leave no room on a 160 px canvas for the
  // ink and the shadow.
  const Xform v = Placed({80.0f, 84.0f}, {80.0f, 84.0f}, 0.84f, 0.42f);
  const Shape handle = TaperedCapsule({80.0f, 150.0f}, {80.0f, 14.0f}, 7.0f, 6.0f);
  Piece(canvas, v(handle), kDarkWood);
  Fitting(canvas, v(Polygon({{74.0f, 16.0f}, {86.0f, 16.0f}, {80.0f, 2.0f}})), kSteel);
  const Shape wrap = RoundedBox({72.0f, 104.0f}, {88.0f, 142.0f}, 4.0f);
  Fitting(canvas, v(wrap), kRed);
  for (int i = 0; i < 4; ++i) {
    const float y = 110.0f + 8.0f * static_cast<float>(i);
    // The slanted lines sit 8 px apart and stay within the wrap: the lowest starts at y = 137 and
    // the wrap ends at 142.
    canvas.Fill(v(Capsule({73.5f, y + 3.0f}, {86.5f, y - 2.0f}, 1.2f)), kRed.shade);
  }
  Fitting(canvas, v(Circle({80.0f, 150.0f}, 8.0f)), kGold);
  for (const float side : {-1.0f, 1.0f}) {
    const Shape bit = AxeBit(side);
    Piece(canvas, v(bit), kIron);
    // The radius of 50 is 8 px less than the circle that trims the bit, so the bright band is 8 px
    // wide where that circle shapes the edge.
    const Shape edge = bit - Circle({80.0f, 52.0f}, 50.0f);
    canvas.Fill(v(edge), Lighten(kSteel.light, 0.4f), {.opacity = 0.95f});
    canvas.Fill(v(bit & Circle({80.0f + side * 30.0f, 52.0f}, 9.0f)), kIron.shade, {.opacity = 0.55f});
  }
  // The socket has to follow both bits because it hides their inner ends. They begin 8 px from the
  // middle, and the socket covers 12 px to either side.
  const Shape socket = RoundedRect({80.0f, 52.0f}, {12.0f, 24.0f}, 5.0f);
  Piece(canvas, v(socket), kGold);
  Fitting(canvas, v(Ellipse({80.0f, 52.0f}, {6.0f, 8.0f})), kRuby);
  canvas.Fill(v(Circle({78.0f, 49.0f}, 2.0f)), kWhite, {.opacity = 0.9f});
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, v(Vec2{130.0f, 30.0f}), 12.0f, 0.9f);
  return done;
}

Canvas HatchetBelt() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // The belt sags a little across the icon; the hatchets hang through loops on it.
  std::vector<Vec2> line;
  // A quadratic curve whose middle point only pulls on it. At t = 0.5 the belt passes through
  // (78.5, 120) and not through (78, 146), a sag of 26 px below its ends. The hatchets, loops,
  // stitches, holes and buckle are all placed by t, so they follow if the curve changes.
  const auto along = [](float t) { return Bezier({26.0f, 94.0f}, {78.0f, 146.0f}, {132.0f, 94.0f}, t); };
  for (int i = 0; i <= 16; ++i) line.push_back(along(static_cast<float>(i) / 16.0f));
  const Shape belt = Curve(line, 11.0f, 11.0f);
  struct Hung {
    float t;
    float turn;
  };
  // Each entry holds a place along the belt and a lean, so the three hatchets fan out. The list is
  // walked twice: once for the hatchets, and again for their loops after the belt has been painted
  // over the handles.
  constexpr Hung kHung[] = {{0.2f, -0.5f}, {0.47f, -0.08f}, {0.74f, 0.3f}};
  for (const Hung& h : kHung) {
    // The hatchet's centre is set 36 px from the belt along its own lean, and the same angle turns
    // the hatchet itself. Using a different angle in one of the two would swing the handle away
    // from its loop.
    const Vec2 at = along(h.t) + Rotate({0.0f, -36.0f}, h.turn);
    const Xform view = Placed({28.0f, 28.0f}, at, 1.3f, h.turn);
    PaintHatchet(canvas, view);
  }
  canvas.Fill(belt.Grown(kPiece.outline), kInk);
  Piece(canvas, belt, kLeather);
  for (int i = 0; i < 15; ++i) {
    // Stitches() can only follow a straight line, so each stitch is laid between two points of the
    // curve instead, raised 7 px towards the belt's upper edge.
    const Vec2 a = along((static_cast<float>(i) + 0.25f) / 15.0f) + Vec2{0.0f, -7.0f};
    const Vec2 b = along((static_cast<float>(i) + 0.7f) / 15.0f) + Vec2{0.0f, -7.0f};
    canvas.Fill(Capsule(a, b, 1.1f), kLeather.light, {.opacity = 0.7f});
  }
  for (const Hung& h : kHung) {
    const Vec2 at = along(h.t);
    // Painted last of the three layers so that the loop wraps both handle and belt. Its
    // half-height of 15 against the belt's 11 lets it stand out 4 px above and below.
    Fitting(canvas, RoundedRect(at, {9.0f, 15.0f}, 3.0f).Rotated(h.turn, at), kDarkWood);
  }
  for (const float t : {0.03f, 0.08f}) canvas.Fill(Circle(along(t), 2.6f), kInk, {.opacity = 0.8f});
  // The buckle at the right end.
  const Vec2 buckle = along(0.9f);
  // Cutting the inner rectangle out leaves a bar 6.5 px wide on all sides, and the belt painted
  // earlier shows through the opening.
  const Shape frame = RoundedRect(buckle, {12.0f, 16.0f}, 4.0f) - RoundedRect(buckle, {5.5f, 9.5f}, 2.0f);
  Piece(canvas, frame, kGold);
  // The prong is laid over the finished frame. It starts on the left bar and ends on the right
  // one, 8 px from the middle, where the bar covers 5.5 to 12. The grown copy beneath it serves as
  // its ink line.
  canvas.Fill(Capsule(buckle + Vec2{-6.0f, 0.0f}, buckle + Vec2{8.0f, 0.0f}, 2.0f).Grown(1.4f), kInk);
  canvas.Fill(Capsule(buckle + Vec2{-6.0f, 0.0f}, buckle + Vec2{8.0f, 0.0f}, 2.0f), kSteel.base);
  return Finished(std::move(canvas), 4.0f);
}

// ---- Accessories ------------------------------------------------------------------------------------

Canvas LuckyCoin() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Vec2 c{80.0f, 80.0f};
  const Shape coin = Circle(c, 59.0f);
  Piece(canvas, coin, kGold);
  // A milled rim round a sunken face.
  for (int i = 0; i < 40; ++i) {
    // Forty notches, one every 9 degrees. They run from 53.5 to 57 px out, between the dark line
    // round the face, which ends at 50, and the coin's edge at 59.
    const float a = 2.0f * kPi * static_cast<float>(i) / 40.0f;
    const Vec2 d{std::cos(a), std::sin(a)};
    canvas.Fill(Capsule(c + d * 53.5f, c + d * 57.0f, 1.1f), kGold.shade, {.opacity = 0.6f});
  }
  const Shape face = Circle(c, 48.0f);
  canvas.Fill(face.Grown(2.0f), kGold.shade);
  canvas.Fill(face, RadialGradient(c + Vec2{-14.0f, -18.0f}, 70.0f, {{0.0f, kGold.light}, {0.6f, kGold.base}, {1.0f, Mix(kGold.base, kGold.shade, 0.5f)}}));
  // The copy moves up and to the left, so the light strip stays at the lower right. That is the
  // opposite of a raised disc, and it makes the face look sunken.
  canvas.Fill(face - face.Moved({-3.0f, -4.0f}), kGold.light, {.opacity = 0.7f});
  // The clover: four heart-shaped leaves pointing into the middle, and a curling stem.
  const Vec2 clover{80.0f, 76.0f};
  std::vector<Vec2> stem;
  for (int i = 0; i <= 8; ++i) stem.push_back(Bezier(clover, {86.0f, 102.0f}, {102.0f, 112.0f}, static_cast<float>(i) / 8.0f));
  // The stem starts at the middle of the clover and goes on before the leaves, which then cover
  // its root.
  Fitting(canvas, Curve(stem, 4.0f, 2.5f), kClover);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 at = clover + d * 16.0f;
    // An upright heart points straight down, at 90 degrees, and the extra quarter turn makes that
    // point face the middle. The first leaf sits at 45 degrees, to the lower right; it is turned
    // by 135, so its point ends at 225 and looks back up and to the left at the clover's centre.
    const Shape leaf = HeartShape(at, 0.78f).Rotated(a + kPi * 0.5f, at);
    DrawToon(canvas, leaf, kClover, {.outline = 2.0f, .shadeDepth = 4.0f, .rimDepth = 1.6f});
    canvas.Fill(Capsule(clover + d * 5.0f, clover + d * 22.0f, 1.0f), kClover.shade, {.opacity = 0.8f});
  }
  canvas.Fill(Circle(clover, 4.0f), kClover.light);
  DrawGloss(canvas, coin, c + Vec2{-30.0f, -36.0f}, {14.0f, 7.0f}, 0.65f);
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, {124.0f, 32.0f}, 14.0f, 0.95f);
  DrawSparkle(done, {34.0f, 118.0f}, 8.0f, 0.8f);
  return done;
}

// A paw print: the big pad and four toes.
void PawPrint(Canvas& canvas, Vec2 at, float size, Color colour) {
  // Every offset and radius is multiplied by `size` before being added to `at`, so the print grows
  // about that point and keeps its proportions.
  const Shape paw = Ellipse(at + Vec2{0.0f, 4.0f} * size, Vec2{7.5f, 6.0f} * size) | Circle(at + Vec2{-8.5f, -4.0f} * size, 3.2f * size) |
                    Circle(at + Vec2{-3.2f, -9.0f} * size, 3.4f * size) | Circle(at + Vec2{3.2f, -9.0f} * size, 3.4f * size) |
                    Circle(at + Vec2{8.5f, -4.0f} * size, 3.2f * size);
  canvas.Fill(paw, colour);
}

Canvas DogWhistle() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // A pea whistle lying on its side, the mouthpiece to the left, hung on a red cord.
  const Xform v = Placed({80.0f, 90.0f}, {80.0f, 96.0f}, 1.06f, -0.38f);
  std::vector<Vec2> cord;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    // The angle runs from 0.95 pi to 2.2 pi. With y downwards, the part between pi and 2 pi is the
    // upper half, so the cord arches over the whistle and dips a little at both ends. It starts
    // near (43, 57), at the top of the ring, and the ring is painted afterwards to cover that end.
    const float a = kPi * (0.95f + 1.25f * t);
    cord.push_back(Vec2{92.0f, 52.0f} + Vec2{std::cos(a) * 50.0f, std::sin(a) * 30.0f});
  }
  Fitting(canvas, v(Curve(cord, 3.2f, 3.2f)), kRed);
  const Shape ring = Ring({44.0f, 66.0f}, 8.0f, 4.0f);
  // The ring goes on before the body, so the tube hides its lower part and the ring seems to be
  // fixed behind it.
  Fitting(canvas, v(ring), kBrass);
  const Shape chamber = Circle({104.0f, 92.0f}, 28.0f);
  const Shape tube = RoundedBox({30.0f, 68.0f}, {106.0f, 94.0f}, 7.0f);
  const Shape whistle = SmoothUnion(chamber, tube, 8.0f);
  Piece(canvas, v(whistle), kBrass);
  // The slot the air leaves through, on top of the chamber.
  canvas.Fill(v(RoundedBox({80.0f, 66.0f}, {96.0f, 74.0f}, 2.0f)), kHollow);
  canvas.Fill(v(Capsule({36.0f, 76.0f}, {36.0f, 86.0f}, 2.0f)), kBrass.shade, {.opacity = 0.9f});
  canvas.Fill(v(Circle({104.0f, 94.0f}, 18.0f)), kBrass.shade, {.opacity = 0.35f});
  // Only the position goes through `v`. The paw itself is drawn in canvas coordinates, so it stays
  // upright and unscaled on the tilted whistle.
  PawPrint(canvas, v(Vec2{104.0f, 95.0f}), 1.15f, Darken(kBrass.shade, 0.35f));
  DrawGloss(canvas, v(whistle), v(Vec2{56.0f, 74.0f}), {18.0f, 3.5f}, 0.7f);
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, v(Vec2{120.0f, 70.0f}), 10.0f, 0.9f);
  return done;
}

Canvas RubyAmulet() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // A gold chain hanging in a U to the pendant: links turned along the curve by turns.
  const Vec2 pendant{80.0f, 104.0f};
  for (const float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 9; ++i) {
      // Dividing by 9 while i stops at 8 ends the chain short of the curve's last point. The small
      // bail painted over the middle below closes the gap.
      const float t = static_cast<float>(i) / 9.0f;
      const Vec2 a = Bezier({80.0f + side * 50.0f, 22.0f}, {80.0f + side * 50.0f, 70.0f}, {80.0f + side * 8.0f, 76.0f}, t);
      const Vec2 b = Bezier({80.0f + side * 50.0f, 22.0f}, {80.0f + side * 50.0f, 70.0f}, {80.0f + side * 8.0f, 76.0f}, t + 0.05f);
      // The direction of the chain is taken from a second point slightly further along the same
      // curve. Both calls must use the same three control points, or the links would not lie along
      // the chain.
      const float turn = std::atan2(b.y - a.y, b.x - a.x);
      // Even links are open ovals seen from the front and odd ones are thin solid ovals seen from
      // the side, as in a real chain where each link is turned a quarter against the next.
      const Shape link = i % 2 == 0 ? Ellipse(a, {6.5f, 4.0f}).Rotated(turn, a) - Ellipse(a, {3.5f, 1.6f}).Rotated(turn, a)
                                    : Ellipse(a, {5.5f, 2.2f}).Rotated(turn, a);
      DrawToon(canvas, link, kGold, {.outline = 1.6f, .shadeDepth = 1.6f, .rimDepth = 0.0f});
    }
  }
  Fitting(canvas, RoundedRect({80.0f, 76.0f}, {8.0f, 6.0f}, 3.0f), kGold);
  // The setting: a scalloped gold disc round the gem.
  Shape setting = Circle(pendant, 30.0f);
  for (int i = 0; i < 10; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
    // Ten bumps of radius 6, centred 29 px out on a disc of 30, push the edge to 35 px. They are
    // merged into one shape before painting so that a single outline runs round the whole
    // scalloped edge.
    setting = setting | Circle(pendant + Vec2{std::cos(a), std::sin(a)} * 29.0f, 6.0f);
  }
  Piece(canvas, setting, kGold);
  canvas.Fill(Ring(pendant, 26.0f, 1.6f), kGold.shade, {.opacity = 0.7f});
  // The ruby: an octagon cut with a table and lit facets.
  std::vector<Vec2> outer;
  std::vector<Vec2> table;
  for (int i = 0; i < 8; ++i) {
    // The half step puts the corners at 22.5 degrees, 67.5 degrees and so on, which gives the
    // octagon flat sides at the top, bottom, left and right.
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / 8.0f;
    outer.push_back(pendant + Vec2{std::cos(a), std::sin(a)} * 22.0f);
    // The table is moved 2 px up and left of the gem's centre, so the facets facing the light look
    // narrower than those on the far side.
    table.push_back(pendant + Vec2{-2.0f, -2.0f} + Vec2{std::cos(a), std::sin(a)} * 12.0f);
  }
  const Shape gem = Polygon(outer);
  canvas.Fill(gem.Grown(2.0f), kInk);
  canvas.Fill(gem, RadialGradient(pendant + Vec2{-6.0f, -8.0f}, 30.0f, {{0.0f, kRuby.light}, {0.45f, kRuby.base}, {1.0f, kRuby.shade}}));
  // The copy moves towards the light, so what remains is a strip on the far side, darkened to give
  // the stone thickness.
  canvas.Fill(gem - gem.Moved(kTowardsLight * 5.0f), Darken(kRuby.shade, 0.3f), {.opacity = 0.7f});
  const Shape facet = Polygon(table);
  canvas.Fill(facet, kRuby.base);
  canvas.Fill(facet & HalfPlane(pendant, {0.7f, 0.7f}), kRuby.light, {.opacity = 0.8f});
  // Corners 4 and 5 lie at 202.5 and 247.5 degrees, so this is the facet facing up and to the
  // left. The indices depend on the half-step start and on there being eight corners.
  canvas.Fill(Polygon({outer[4], outer[5], table[5], table[4]}), kWhite, {.opacity = 0.45f});
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, pendant + Vec2{-9.0f, -10.0f}, 11.0f, 1.0f);
  DrawSparkle(done, {120.0f, 112.0f}, 7.0f, 0.8f);
  return done;
}

// ---- Feet -------------------------------------------------------------------------------------------

// A pair of boots: the second one behind and to the right, a little smaller, in shade.
template <typename PaintBoot>
Canvas BootPair(PaintBoot paint) {
  // Each boot gets a canvas of its own because the tint and the outline act on everything painted
  // there; on a shared canvas the front boot would be darkened as well. `paint` runs once for each
  // boot and must place everything through the transform it is given, or the two boots would have
  // parts in the same spot.
  Canvas back(kItemIconSize, kItemIconSize);
  // Both placements bring the bottom of the sole, (80, 140), to a chosen point at the same 0.86
  // scale. The back boot lands at (100, 128) and the front one at (74, 140), so the back one
  // stands 26 px to the right and 12 px higher.
  paint(back, Placed({80.0f, 140.0f}, {100.0f, 128.0f}, 0.86f, 0.0f));
  Tint(back, Darken(kInk, 0.2f), 0.25f);
  AddOutline(back, 2.2f, kInk);
  Canvas canvas(kItemIconSize, kItemIconSize);
  canvas.Draw(back, 0, 0);
  Canvas front(kItemIconSize, kItemIconSize);
  paint(front, Placed({80.0f, 140.0f}, {74.0f, 140.0f}, 0.86f, 0.0f));
  // This line keeps the front boot apart from the one behind it. The finish below only draws round
  // the two together and would leave no edge where they overlap.
  AddOutline(front, 2.6f, kInk);
  canvas.Draw(front, 0, 0);
  return Finished(std::move(canvas), 3.5f);
}

Canvas LeatherBoots() {
  return BootPair([](Canvas& canvas, const Xform& v) {
    Piece(canvas, v(BootShape()), kLeather);
    Fitting(canvas, v(BootSole()), kDarkWood);
    Fitting(canvas, v(RoundedBox({34.0f, 20.0f}, {92.0f, 42.0f}, 8.0f)), kTan);
    // Stitches() and Rivet() work in canvas coordinates, so the points are transformed before the
    // call. Their thickness is not scaled with the boot.
    Stitches(canvas, v(Vec2{40.0f, 36.0f}), v(Vec2{86.0f, 36.0f}), 7, kTan.shade);
    // Laces crossing up the front of the shaft.
    for (int i = 0; i < 4; ++i) {
      // Each cross is 10 px high and the step is 14, which leaves 4 px between one cross and the
      // next.
      const float y = 56.0f + 14.0f * static_cast<float>(i);
      canvas.Fill(v(Capsule({74.0f, y}, {88.0f, y + 10.0f}, 1.8f)), kTan.light);
      canvas.Fill(v(Capsule({88.0f, y}, {74.0f, y + 10.0f}, 1.8f)), kTan.base);
    }
    canvas.Fill(v(Ellipse({110.0f, 110.0f}, {10.0f, 5.0f})), kLeather.light, {.opacity = 0.5f});
  });
}

Canvas IronGreaves() {
  return BootPair([](Canvas& canvas, const Xform& v) {
    Piece(canvas, v(BootShape()), kSteel);
    Fitting(canvas, v(BootSole()), kIron);
    // Lames across the foot and shin, and a knee guard flaring over the top.
    for (const float y : {66.0f, 84.0f, 102.0f}) canvas.Fill(v(Capsule({42.0f, y}, {86.0f, y}, 1.6f)), kIron.base, {.opacity = 0.8f});
    canvas.Fill(v(Capsule({92.0f, 104.0f}, {104.0f, 128.0f}, 1.6f)), kIron.base, {.opacity = 0.8f});
    // Painted after the lames so that the guard covers the top of the shaft, with its gold centre
    // laid on it next.
    Piece(canvas, v(Ellipse({62.0f, 30.0f}, {34.0f, 20.0f})), kSteel);
    Fitting(canvas, v(Ellipse({62.0f, 30.0f}, {14.0f, 9.0f})), kGold);
    for (const Vec2 at : {Vec2{46.0f, 56.0f}, Vec2{80.0f, 56.0f}, Vec2{100.0f, 118.0f}}) Rivet(canvas, v(at), kGold, 2.6f);
    canvas.Fill(v(Capsule({48.0f, 60.0f}, {48.0f, 110.0f}, 2.5f)), kWhite, {.opacity = 0.6f});
  });
}

Canvas WingedSandals() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Xform v = Placed({80.0f, 100.0f}, {88.0f, 94.0f}, 0.9f, -0.12f);
  // A wing on the heel, three feathers fanning up and back.
  for (int i = 2; i >= 0; --i) {
    // The count runs down so that the top feather is painted last and overlaps the others. Feather
    // 2 ends 42 px left and only 2 px up from the root, while feather 0 ends 30 px left and 34 px
    // up.
    const float f = static_cast<float>(i);
    const Vec2 root{52.0f, 86.0f};
    const Vec2 tip = root + Vec2{-30.0f - 6.0f * f, -34.0f + 16.0f * f};
    DrawToon(canvas, v(TaperedCapsule(root, tip, 10.0f - f, 5.0f)), kFeather, kPiece);
  }
  // The sole, thick at the heel, and the straps that climb round the ankle.
  const Shape sole = SmoothUnion(RoundedBox({30.0f, 118.0f}, {140.0f, 134.0f}, 8.0f), Ellipse({50.0f, 126.0f}, {22.0f, 12.0f}), 6.0f);
  Piece(canvas, v(sole), kSandal);
  canvas.Fill(v(RoundedBox({32.0f, 130.0f}, {138.0f, 136.0f}, 3.0f)), kLeather.base);
  // Crossed straps from the sole up to a loop round the ankle, and an arch over the toes.
  const Vec2 ankle{74.0f, 72.0f};
  // All the straps form one shape, so the toon outline runs round them together and draws no line
  // where they cross. The toe arch is the upper half of a ring, cut at y = 120 where it meets the
  // sole.
  const Shape straps = Capsule({54.0f, 118.0f}, {90.0f, 76.0f}, 5.0f) | Capsule({98.0f, 118.0f}, {58.0f, 76.0f}, 5.0f) |
                       (Ellipse(ankle, {25.0f, 11.0f}) - Ellipse(ankle, {16.0f, 4.0f})) |
                       (Ring({122.0f, 120.0f}, 15.0f, 9.0f) & HalfPlane({0.0f, 120.0f}, {0.0f, 1.0f}));
  Piece(canvas, v(straps), kTan);
  // The rivets cover places where straps meet: this one sits close to the crossing, and the last
  // one sits on the top of the toe arch, 15 px above its centre.
  Rivet(canvas, v(Vec2{76.0f, 97.0f}), kGold, 4.0f);
  Rivet(canvas, v(Vec2{96.0f, 74.0f}), kGold, 3.0f);
  Rivet(canvas, v(Vec2{122.0f, 105.0f}), kGold, 3.0f);
  // A second, smaller wing at the ankle, in front of the straps.
  for (int i = 1; i >= 0; --i) {
    const float f = static_cast<float>(i);
    const Vec2 root{62.0f, 72.0f};
    const Vec2 tip = root + Vec2{-26.0f - 4.0f * f, -30.0f + 14.0f * f};
    DrawToon(canvas, v(TaperedCapsule(root, tip, 8.0f - f, 4.0f)), kFeather, kPiece);
  }
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, {30.0f, 30.0f}, 9.0f, 0.8f);
  return done;
}

// ---- Head -------------------------------------------------------------------------------------------

Canvas LeatherCap() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // The cut at y = 104 lies behind the band, which spans 92 to 112 and is painted later.
  const Shape dome = Ellipse({80.0f, 92.0f}, {54.0f, 64.0f}) & HalfPlane({0.0f, 104.0f}, {0.0f, 1.0f});
  // Ear flaps hanging from the band, tied with thongs.
  for (const float side : {-1.0f, 1.0f}) {
    std::vector<Vec2> tie;
    // The thongs are painted before the flaps, so their upper ends disappear behind the leather
    // and only the loose part shows.
    for (int i = 0; i <= 6; ++i) tie.push_back(Bezier({80.0f + side * 44.0f, 128.0f}, {80.0f + side * 42.0f, 142.0f}, {80.0f + side * 26.0f, 138.0f}, static_cast<float>(i) / 6.0f));
    Fitting(canvas, Curve(tie, 2.4f, 1.8f), kLeather);
  }
  const Shape flaps = TaperedCapsule({36.0f, 100.0f}, {44.0f, 126.0f}, 14.0f, 10.0f) | TaperedCapsule({124.0f, 100.0f}, {116.0f, 126.0f}, 14.0f, 10.0f);
  Piece(canvas, SmoothUnion(dome, flaps, 8.0f), kTan);
  for (const float side : {-1.0f, 1.0f}) {
    canvas.Fill(TaperedCapsule({80.0f + side * 44.0f, 104.0f}, {80.0f + side * 36.0f, 126.0f}, 8.0f, 5.0f), kTan.shade, {.opacity = 0.35f});
  }
  // Seams running over the crown, and a button on top.
  for (const float side : {-1.0f, 1.0f}) {
    std::vector<Vec2> seam;
    // Sampled as nine points along a curve from the crown to y = 96. That end goes under the band,
    // and the button at the top covers the spot where the seams meet, so neither end needs a clean
    // finish.
    for (int i = 0; i <= 8; ++i) seam.push_back(Bezier({80.0f, 36.0f}, {80.0f + side * 34.0f, 46.0f}, {80.0f + side * 36.0f, 96.0f}, static_cast<float>(i) / 8.0f));
    canvas.Fill(Curve(seam, 1.5f, 1.5f), kTan.shade, {.opacity = 0.9f});
  }
  canvas.Fill(Capsule({80.0f, 36.0f}, {80.0f, 96.0f}, 1.5f), kTan.shade, {.opacity = 0.9f});
  const Shape band = RoundedBox({22.0f, 92.0f}, {138.0f, 112.0f}, 8.0f);
  Piece(canvas, band, kLeather);
  Stitches(canvas, {30.0f, 102.0f}, {130.0f, 102.0f}, 11, kTan.light);
  Fitting(canvas, Circle({80.0f, 34.0f}, 7.0f), kLeather);
  DrawGloss(canvas, dome, {58.0f, 56.0f}, {12.0f, 7.0f}, 0.5f);
  return Finished(std::move(canvas), 4.0f);
}

Canvas IronHelmet() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  // A red plume swept back over the crown.
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    std::vector<Vec2> lock;
    for (int k = 0; k <= 8; ++k) {
      // All three locks grow from (82, 40), just inside the dome, whose top is at 36. Painting the
      // helmet afterwards hides the roots. Each further lock ends 6 px further left and 12 px
      // lower.
      lock.push_back(Bezier({82.0f, 40.0f}, {92.0f - 10.0f * f, 10.0f + 2.0f * f}, {128.0f - 6.0f * f, 22.0f + 12.0f * f}, static_cast<float>(k) / 8.0f));
    }
    DrawToon(canvas, Curve(lock, 8.0f, 3.0f), kRed, kPiece);
  }
  const Shape helmet = HelmetShape();
  Piece(canvas, helmet, kSteel);
  // The face opening between the cheek guards, dark inside.
  canvas.Fill(RoundedBox({58.0f, 106.0f}, {102.0f, 140.0f}, 8.0f) - RoundedBox({73.0f, 90.0f}, {87.0f, 126.0f}, 5.0f), kHollow);
  Fitting(canvas, RoundedBox({26.0f, 88.0f}, {134.0f, 106.0f}, 7.0f), kIron);
  Fitting(canvas, RoundedBox({73.0f, 96.0f}, {87.0f, 126.0f}, 5.0f), kSteel);
  canvas.Fill(Capsule({80.0f, 40.0f}, {80.0f, 86.0f}, 4.0f), kSteel.shade, {.opacity = 0.7f});
  // Six rivets from x = 36 to x = 36 + 5 * 17.6 = 124, which is the same distance from the middle
  // on both sides.
  for (int i = 0; i < 6; ++i) Rivet(canvas, {36.0f + 17.6f * static_cast<float>(i), 97.0f}, kGold, 2.6f);
  canvas.Fill(Capsule({40.0f, 112.0f}, {40.0f, 126.0f}, 2.0f), kSteel.shade);
  canvas.Fill(Capsule({120.0f, 112.0f}, {120.0f, 126.0f}, 2.0f), kSteel.shade);
  DrawGloss(canvas, helmet, {56.0f, 58.0f}, {12.0f, 8.0f}, 0.8f);
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, {50.0f, 50.0f}, 10.0f, 0.9f);
  return done;
}

Canvas WizardHat() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape brim = Ellipse({80.0f, 124.0f}, {66.0f, 17.0f});
  Piece(canvas, brim, kWizard);
  // The cone, its tip bent over to the right.
  std::vector<Vec2> spine;
  for (int i = 0; i <= 12; ++i) spine.push_back(Bezier({78.0f, 112.0f}, {76.0f, 36.0f}, {126.0f, 22.0f}, static_cast<float>(i) / 12.0f));
  // The curve is 36 px thick at its foot, so its round end would hang down to y = 148, below the
  // brim. Cutting it at 124, the middle of the brim, makes the cone appear to stand on it.
  const Shape cone = Curve(spine, 36.0f, 4.0f) & HalfPlane({0.0f, 124.0f}, {0.0f, 1.0f});
  Piece(canvas, cone, kWizard);
  // Two half planes facing opposite ways keep the slice from y = 98 to 114. Because the slice is
  // taken from the cone itself, the band's ends follow its slanted sides.
  const Shape band = cone & HalfPlane({0.0f, 98.0f}, {0.0f, -1.0f}) & HalfPlane({0.0f, 114.0f}, {0.0f, 1.0f});
  Piece(canvas, band, kGold);
  Fitting(canvas, Star({78.0f, 106.0f}, 8.0f, 3.5f, 4), kWizard);
  // Gold stars and a moon sprinkled over it.
  struct Spot {
    Vec2 at;
    float size;
  };
  // The last two stars lie on the brim and the others on the cone. They are painted after the band
  // so that nothing covers them.
  constexpr Spot kStars[] = {{{72.0f, 72.0f}, 10.0f}, {{92.0f, 52.0f}, 7.0f}, {{60.0f, 92.0f}, 5.5f}, {{36.0f, 126.0f}, 6.0f}, {{122.0f, 126.0f}, 6.5f}};
  for (const Spot& s : kStars) Fitting(canvas, Star(s.at, s.size, s.size * 0.45f, 5), kGold);
  Fitting(canvas, Circle({96.0f, 82.0f}, 7.0f) - Circle({99.0f, 79.0f}, 6.0f), kGold);
  Fitting(canvas, Star({128.0f, 22.0f}, 10.0f, 4.5f, 5, 0.2f), kGold);
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, {136.0f, 46.0f}, 9.0f, 0.9f);
  return done;
}

// ---- Torso ------------------------------------------------------------------------------------------

Canvas PaddedVest() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape vest = TorsoShape(false);
  Piece(canvas, vest, kQuilt);
  // Quilted diamonds: stitched lines both ways, a puff of light in each.
  const Shape inside = vest.Grown(-5.0f);
  for (int i = -6; i <= 6; ++i) {
    // Every step gives one line leaning each way, 18 px from its neighbour, and together they form
    // the diamonds. The thirteen pairs start well outside the vest so that its corners are filled
    // too, and `inside` trims them 5 px short of the edge.
    const float x = 80.0f + 18.0f * static_cast<float>(i);
    canvas.Fill(Capsule({x - 60.0f, 20.0f}, {x + 60.0f, 160.0f}, 1.3f) & inside, kQuilt.shade, {.opacity = 0.75f});
    canvas.Fill(Capsule({x + 60.0f, 20.0f}, {x - 60.0f, 160.0f}, 1.3f) & inside, kQuilt.shade, {.opacity = 0.75f});
  }
  canvas.Fill(Capsule({80.0f, 76.0f}, {80.0f, 142.0f}, 2.2f), kQuilt.shade);
  for (int i = 0; i < 4; ++i) Fitting(canvas, Circle({86.0f, 88.0f + 14.0f * static_cast<float>(i)}, 4.0f), kLeather);
  // A darker hem along the neck and the bottom.
  canvas.Fill(vest - vest.Grown(-5.0f), kQuilt.shade, {.opacity = 0.6f});
  // The hem is cut from the vest's own shape, so it follows the rounded lower corners. It comes
  // after the quilting in order to cover it.
  canvas.Fill(vest & HalfPlane({0.0f, 132.0f}, {0.0f, -1.0f}), kLeather.base);
  DrawGloss(canvas, vest, {56.0f, 74.0f}, {8.0f, 14.0f}, 0.35f);
  return Finished(std::move(canvas), 4.0f);
}

Canvas ChainMail() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape shirt = TorsoShape(true);
  Piece(canvas, shirt, kSteel);
  // Rows of rings, every other row shifted by half a ring.
  const Shape inside = shirt.Grown(-3.0f);
  for (int row = 0; row < 16; ++row) {
    // The grid runs from y = 26 to 146 and from x = 12 to 147, enough to cover the shirt and its
    // sleeves. Rings outside the shirt are cut away by `inside`, so a wider shirt would need more
    // columns and not a new clip.
    const float y = 26.0f + 8.0f * static_cast<float>(row);
    const float shift = row % 2 == 0 ? 0.0f : 4.5f;
    for (int col = 0; col < 16; ++col) {
      const Vec2 at{12.0f + shift + 9.0f * static_cast<float>(col), y};
      canvas.Fill(Ring(at, 3.4f, 1.4f) & inside, kIron.base, {.opacity = 0.7f});
    }
  }
  // Laid over the finished rings so that metal and gaps darken together along the side away from
  // the light.
  canvas.Fill(shirt - shirt.Moved(kTowardsLight * 9.0f), kIron.shade, {.opacity = 0.45f});
  // A leather belt and a rolled collar.
  const Shape belt = RoundedBox({42.0f, 112.0f}, {118.0f, 124.0f}, 4.0f);
  Piece(canvas, belt, kLeather);
  Fitting(canvas, RoundedRect({80.0f, 118.0f}, {8.0f, 8.0f}, 2.0f) - RoundedRect({80.0f, 118.0f}, {3.5f, 3.5f}, 1.0f), kGold);
  // The ring follows the edge of the neck hole. It is kept below y = 18 and within 3 px of the
  // shirt, which stops it from closing across the open neck.
  Fitting(canvas, Ring({80.0f, 24.0f}, 17.0f, 5.0f) & HalfPlane({0.0f, 18.0f}, {0.0f, -1.0f}) & shirt.Grown(3.0f), kIron);
  for (const float x : {30.0f, 130.0f}) canvas.Fill(Capsule({x - 6.0f, 81.0f}, {x + 6.0f, 85.0f}, 2.0f), kIron.base);
  return Finished(std::move(canvas), 4.0f);
}

Canvas HolyTunic() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape tunic = TorsoShape(true);
  Piece(canvas, tunic, kLinen);
  // Gold trims at the neck, sleeves and hem.
  Fitting(canvas, Ring({80.0f, 24.0f}, 17.0f, 5.0f) & tunic.Grown(2.0f), kGold);
  Fitting(canvas, tunic & HalfPlane({0.0f, 130.0f}, {0.0f, -1.0f}), kGold);
  for (const float side : {-1.0f, 1.0f}) {
    // The two points trace the end of the sleeve in TorsoShape, mirrored by `side`. On the right
    // the trim runs from (142, 80) to (120, 89), and clipping to the tunic grown by 2 px lets it
    // stand just proud of the cloth.
    const Vec2 a{80.0f + side * 62.0f, 80.0f};
    const Vec2 b{80.0f + side * 40.0f, 89.0f};
    Fitting(canvas, Capsule(a, b, 4.0f) & tunic.Grown(2.0f), kGold);
  }
  canvas.Fill(Capsule({80.0f, 38.0f}, {80.0f, 128.0f}, 8.0f), kGold.light, {.opacity = 0.35f});
  // The sun on the chest: a disc in a crown of rays.
  const Vec2 sun{80.0f, 76.0f};
  // The rays are joined to a central disc before painting, so the sun gets one outline and no
  // lines between its parts.
  Shape rays = Circle(sun, 12.0f);
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    const Vec2 d{std::cos(a), std::sin(a)};
    // `side` is at right angles to the ray and gives it a base 10 px wide. The first ray points
    // right, with its base from (92, 71) to (92, 81) and its tip at (108, 76). Every second ray is
    // 6 px shorter.
    const Vec2 side{-d.y, d.x};
    const float reach = i % 2 == 0 ? 28.0f : 22.0f;
    rays = rays | Polygon({sun + d * 12.0f + side * 5.0f, sun + d * reach, sun + d * 12.0f - side * 5.0f});
  }
  DrawToon(canvas, rays, kGold, {.outline = 2.0f, .shadeDepth = 3.0f, .rimDepth = 1.4f});
  canvas.Fill(Circle(sun, 10.0f), RadialGradient(sun + Vec2{-3.0f, -4.0f}, 13.0f, {{0.0f, kWhite}, {0.5f, kGold.light}, {1.0f, kGold.base}}));
  Canvas done = Finished(std::move(canvas), 4.0f);
  DrawSparkle(done, sun + Vec2{16.0f, -18.0f}, 10.0f, 0.9f);
  return done;
}

// ---- Legs -------------------------------------------------------------------------------------------

Canvas ClothTrousers() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape trousers = TrousersShape();
  Piece(canvas, trousers, kDenim);
  canvas.Fill(Capsule({62.0f, 84.0f}, {60.0f, 132.0f}, 1.4f), kDenim.shade, {.opacity = 0.8f});
  canvas.Fill(Capsule({98.0f, 84.0f}, {100.0f, 132.0f}, 1.4f), kDenim.shade, {.opacity = 0.8f});
  // Rolled cuffs and a rope belt tied in a bow.
  Fitting(canvas, trousers & HalfPlane({0.0f, 128.0f}, {0.0f, -1.0f}), {kDenim.light, Lighten(kDenim.base, 0.25f), kDenim.base});
  Piece(canvas, RoundedBox({38.0f, 20.0f}, {122.0f, 34.0f}, 6.0f), kSandal);
  for (int i = 0; i < 10; ++i) {
    // Short slanted marks 8 px apart make the plain band look like twisted rope.
    const float x = 42.0f + 8.0f * static_cast<float>(i);
    canvas.Fill(Capsule({x, 31.0f}, {x + 5.0f, 23.0f}, 1.2f), kSandal.shade, {.opacity = 0.8f});
  }
  Fitting(canvas, Capsule({96.0f, 34.0f}, {90.0f, 58.0f}, 3.0f) | Capsule({96.0f, 34.0f}, {104.0f, 56.0f}, 3.0f), kSandal);
  // The knot comes after the two loose ends because it covers the point where both begin.
  Fitting(canvas, Circle({96.0f, 30.0f}, 6.0f), kSandal);
  Stitches(canvas, {46.0f, 50.0f}, {70.0f, 46.0f}, 4, kDenim.light);
  return Finished(std::move(canvas), 4.0f);
}

Canvas PlateLegs() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape legs = TrousersShape();
  Piece(canvas, legs, kSteel);
  // Overlapping plates down each leg, a knee guard on each, a gold-trimmed waist.
  for (const float y : {64.0f, 80.0f, 118.0f, 130.0f}) {
    // One line crosses both legs, and the clip breaks it at the gap between them and 2 px inside
    // the edges. No line is needed near y = 100, since the knee guards cover 85 to 115 there.
    canvas.Fill(Capsule({36.0f, y}, {124.0f, y}, 1.6f) & legs.Grown(-2.0f), kIron.base, {.opacity = 0.85f});
  }
  for (const float x : {60.0f, 100.0f}) {
    Piece(canvas, Circle({x, 100.0f}, 15.0f), kSteel);
    Fitting(canvas, Star({x, 100.0f}, 8.0f, 4.0f, 4), kGold);
  }
  Piece(canvas, RoundedBox({36.0f, 20.0f}, {124.0f, 38.0f}, 6.0f), kGold);
  for (int i = 0; i < 5; ++i) Rivet(canvas, {48.0f + 16.0f * static_cast<float>(i), 29.0f}, kSteel, 2.6f);
  canvas.Fill(Capsule({48.0f, 46.0f}, {50.0f, 132.0f}, 2.5f) & legs, kWhite, {.opacity = 0.55f});
  return Finished(std::move(canvas), 4.0f);
}

Canvas RangerPants() {
  Canvas canvas(kItemIconSize, kItemIconSize);
  const Shape pants = TrousersShape();
  Piece(canvas, pants, kRanger);
  canvas.Fill(Capsule({62.0f, 84.0f}, {60.0f, 136.0f}, 1.4f), kRanger.shade, {.opacity = 0.8f});
  Fitting(canvas, RoundedBox({42.0f, 50.0f}, {64.0f, 70.0f}, 4.0f), kRanger);
  Piece(canvas, RoundedBox({38.0f, 20.0f}, {122.0f, 34.0f}, 6.0f), kLeather);
  Fitting(canvas, RoundedRect({80.0f, 27.0f}, {8.0f, 8.0f}, 2.0f) - RoundedRect({80.0f, 27.0f}, {3.5f, 3.5f}, 1.0f), kBrass);
  // The patch on the right thigh: a stitched square with a horseshoe magnet on it.
  const Vec2 at{100.0f, 88.0f};
  // The same 0.12 turn appears in the stitching below. Change both together, or the stitches will
  // not run parallel to the edge of the patch.
  const Shape patch = RoundedRect(at, {17.0f, 17.0f}, 4.0f).Rotated(0.12f, at);
  Piece(canvas, patch, kPatch);
  for (int i = 0; i < 4; ++i) {
    const float a = 0.12f + kPi * 0.5f * static_cast<float>(i);
    // The top side of a square is turned by quarter steps to give all four sides. The stitches run
    // 13 px from the centre and the patch reaches 17, so they stay 4 px inside its edge.
    const Vec2 c0 = at + Rotate({-13.0f, -13.0f}, a);
    const Vec2 c1 = at + Rotate({13.0f, -13.0f}, a);
    Stitches(canvas, c0, c1, 4, kPatch.shade, 0.9f);
  }
  // The lower half of a ring makes the bend. With a radius of 9 and a width of 6 it covers 6 to 12
  // px from the middle, the same span as the two arms. The arms reach half a pixel past the cut so
  // that no seam shows.
  const Shape horseshoe = (Ring(at + Vec2{0.0f, 2.0f}, 9.0f, 6.0f) & HalfPlane(at + Vec2{0.0f, 2.0f}, {0.0f, -1.0f})) |
                          RoundedBox(at + Vec2{-12.0f, -10.0f}, at + Vec2{-6.0f, 2.5f}, 1.0f) | RoundedBox(at + Vec2{6.0f, -10.0f}, at + Vec2{12.0f, 2.5f}, 1.0f);
  DrawToon(canvas, horseshoe, kRed, {.outline = 1.6f, .shadeDepth = 2.0f, .rimDepth = 1.0f});
  for (const float x : {-9.0f, 9.0f}) canvas.Fill(RoundedBox(at + Vec2{x - 3.0f, -12.0f}, at + Vec2{x + 3.0f, -6.0f}, 1.0f), kSteel.light);
  return Finished(std::move(canvas), 4.0f);
}

// ---- Slots and markers ------------------------------------------------------------------------------

// Every tile, slot and frame shares this card, so they stack exactly.
const Shape& TileCard() {
  // Sits 1 px higher than centred, with 9 px free above and 11 below, which gives the tile's drop
  // shadow a little more room. It is created once and shared by reference; moving it moves tiles,
  // empty slots and equipped frames together.
  static const Shape card = RoundedBox({10.0f, 9.0f}, {kTile - 10.0f, kTile - 11.0f}, 28.0f);
  return card;
}

// The icon-sized silhouette of what goes in a slot, before it is shrunk to the slot mark.
Shape SlotSilhouette(Slot slot) {
  switch (slot) {
    case Slot::Weapon: {
      const AxeParts axe = AxeLayout();
      // The handle is made 2 px thicker all round so that it does not fade to a hairline when the
      // mark is shrunk.
      return AxeView()(axe.handle.Grown(2.0f) | axe.poll | axe.blade);
    }
    case Slot::Accessory: {
      const Vec2 gem{80.0f, 104.0f};
      // The lower half of a ring with radius 44 forms the hanging chain. The two upright bars
      // carry on from its ends at x = 80 - 44 and 80 + 44, and the disc overlaps its lowest point.
      return (Ring({80.0f, 52.0f}, 44.0f, 10.0f) & HalfPlane({0.0f, 52.0f}, {0.0f, -1.0f})) | Circle(gem, 30.0f) |
             Capsule({36.0f, 52.0f}, {36.0f, 24.0f}, 5.0f) | Capsule({124.0f, 52.0f}, {124.0f, 24.0f}, 5.0f);
    }
    case Slot::Feet:
      return BootShape().Moved({6.0f, 0.0f});
    case Slot::Head:
      // The shift centres the shape on the layout. The helmet spans y = 36 to 136 with its middle
      // at 86, so moving it up by 6 puts it at 80.
      return HelmetShape().Moved({0.0f, -6.0f});
    case Slot::Torso:
      return TorsoShape(true).Moved({0.0f, -4.0f});
    case Slot::Legs:
      return TrousersShape().Moved({0.0f, -2.0f});
  }
  // Reached only when the value matches no case, for example a number cast to the enum. With no
  // default branch, compilers can also warn when a new slot has not been handled.
  throw std::invalid_argument("unknown equipment slot");
}

}  // namespace

// Every item has its own distinct key. A new item also needs a case in SlotOf and in DrawItemIcon;
// if one is left out the code still builds, but that function throws when it is asked for the
// item.
std::string ItemName(Item item) {
  switch (item) {
    case Item::IronAxe: return "iron_axe";
    case Item::GreatAxe: return "great_axe";
    case Item::HatchetBelt: return "hatchet_belt";
    case Item::LuckyCoin: return "lucky_coin";
    case Item::DogWhistle: return "dog_whistle";
    case Item::RubyAmulet: return "ruby_amulet";
    case Item::LeatherBoots: return "leather_boots";
    case Item::IronGreaves: return "iron_greaves";
    case Item::WingedSandals: return "winged_sandals";
    case Item::LeatherCap: return "leather_cap";
    case Item::IronHelmet: return "iron_helmet";
    case Item::WizardHat: return "wizard_hat";
    case Item::PaddedVest: return "padded_vest";
    case Item::ChainMail: return "chain_mail";
    case Item::HolyTunic: return "holy_tunic";
    case Item::ClothTrousers: return "cloth_trousers";
    case Item::PlateLegs: return "plate_legs";
    case Item::RangerPants: return "ranger_pants";
  }
  throw std::invalid_argument("unknown item");
}

Slot SlotOf(Item item) {
  switch (item) {
    case Item::IronAxe:
    case Item::GreatAxe:
    case Item::HatchetBelt: return Slot::Weapon;
    case Item::LuckyCoin:
    case Item::DogWhistle:
    case Item::RubyAmulet: return Slot::Accessory;
    case Item::LeatherBoots:
    case Item::IronGreaves:
    case Item::WingedSandals: return Slot::Feet;
    case Item::LeatherCap:
    case Item::IronHelmet:
    case Item::WizardHat: return Slot::Head;
    case Item::PaddedVest:
    case Item::ChainMail:
    case Item::HolyTunic: return Slot::Torso;
    case Item::ClothTrousers:
    case Item::PlateLegs:
    case Item::RangerPants: return Slot::Legs;
  }
  throw std::invalid_argument("unknown item");
}

std::string SlotName(Slot slot) {
  switch (slot) {
    case Slot::Weapon: return "weapon";
    case Slot::Accessory: return "accessory";
    case Slot::Feet: return "feet";
    case Slot::Head: return "head";
    case Slot::Torso: return "torso";
    case Slot::Legs: return "legs";
  }
  throw std::invalid_argument("unknown equipment slot");
}

std::string RarityName(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return "normal";
    case Rarity::Good: return "good";
    case Rarity::Best: return "best";
    case Rarity::Rare: return "rare";
    case Rarity::Legendary: return "legendary";
  }
  throw std::invalid_argument("unknown rarity");
}

// DrawRarityTile mixes all its shades from this one colour, apart from the ink and the white
// highlights, so a change here recolours the border, the window and the glow together.
Color RarityColour(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return Color::Hex(0xd0d0d0);
    case Rarity::Good: return Color::Hex(0x72ffd5);
    case Rarity::Best: return Color::Hex(0x7ef1ff);
    case Rarity::Rare: return Color::Hex(0xedb9ff);
    case Rarity::Legendary: return Color::Hex(0xffd632);
  }
  throw std::invalid_argument("unknown rarity");
}

// Every call paints the icon afresh on a canvas of its own and hands it over to the caller.
// Nothing is cached except the axe's shared tilt.
Canvas DrawItemIcon(Item item) {
  switch (item) {
    case Item::IronAxe: return IronAxe();
    case Item::GreatAxe: return GreatAxe();
    case Item::HatchetBelt: return HatchetBelt();
    case Item::LuckyCoin: return LuckyCoin();
    case Item::DogWhistle: return DogWhistle();
    case Item::RubyAmulet: return RubyAmulet();
    case Item::LeatherBoots: return LeatherBoots();
    case Item::IronGreaves: return IronGreaves();
    case Item::WingedSandals: return WingedSandals();
    case Item::LeatherCap: return LeatherCap();
    case Item::IronHelmet: return IronHelmet();
    case Item::WizardHat: return WizardHat();
    case Item::PaddedVest: return PaddedVest();
    case Item::ChainMail: return ChainMail();
    case Item::HolyTunic: return HolyTunic();
    case Item::ClothTrousers: return ClothTrousers();
    case Item::PlateLegs: return PlateLegs();
    case Item::RangerPants: return RangerPants();
  }
  throw std::invalid_argument("unknown item");
}

Canvas DrawRarityTile(Rarity rarity) {
  Canvas canvas(kItemTileSize, kItemTileSize);
  const Color base = RarityColour(rarity);
  const Shape& card = TileCard();
  const Shape window = card.Grown(-10.0f);
  // The bright border, lit along the top, round a window that deepens towards the bottom.
  canvas.Fill(card, LinearGradient({0.0f, 8.0f}, {0.0f, kTile - 8.0f}, {{0.0f, Lighten(base, 0.8f)}, {0.5f, Lighten(base, 0.5f)}, {1.0f, base}}));
  // Reaches 2 px beyond the window, so a dark line remains between the border and the window once
  // the window is filled over it.
  canvas.Fill(window.Grown(2.0f), Darken(base, 0.55f));
  canvas.Fill(window, LinearGradient({0.0f, 18.0f}, {0.0f, kTile - 18.0f}, {{0.0f, Lighten(base, 0.12f)}, {0.55f, Darken(base, 0.12f)}, {1.0f, Darken(base, 0.42f)}}));
  // A soft glow where the icon sits, and a faint gloss over the top of the window.
  canvas.Fill(Circle({kTile * 0.5f, kTile * 0.46f}, 40.0f) & window, Lighten(base, 0.55f), {.opacity = 0.45f, .feather = 50.0f});
  canvas.Fill(window & Ellipse({kTile * 0.5f, 10.0f}, {130.0f, 62.0f}), kWhite, {.opacity = 0.14f});
  // A dark strip 5 px deep along the top of the window, as though the border cast a shadow into
  // it.
  canvas.Fill(window - window.Moved({0.0f, 5.0f}), Darken(base, 0.6f), {.opacity = 0.45f});
  const Shape lit = card.Grown(-2.5f);
  canvas.Fill(lit - lit.Moved({0.0f, 3.0f}), kWhite, {.opacity = 0.65f});
  if (rarity == Rarity::Legendary) {
    // A band of shine across the window, and glints on the border.
    const Shape streak = Polygon({{40.0f, 192.0f}, {84.0f, 192.0f}, {192.0f, 60.0f}, {192.0f, 16.0f}}) & window;
    canvas.Fill(streak, kWhite, {.opacity = 0.22f});
    // A second, narrower streak beside the first. Both are clipped to the window and painted
    // before the outline, so they look like reflections on the tile's surface.
    canvas.Fill(Polygon({{96.0f, 192.0f}, {108.0f, 192.0f}, {192.0f, 88.0f}, {192.0f, 74.0f}}) & window, kWhite, {.opacity = 0.18f});
  }
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.4f));
  // Checked a second time because the glints must come after the outline and the shadow, while the
  // streaks had to come before them.
  if (rarity == Rarity::Legendary) {
    DrawSparkle(canvas, {30.0f, 30.0f}, 12.0f, 1.0f);
    DrawSparkle(canvas, {162.0f, 150.0f}, 8.0f, 0.9f);
  }
  return canvas;
}

Canvas DrawSlotIcon(Slot slot) {
  Canvas canvas(kSlotIconSize, kSlotIconSize);
  // Drawn at icon size, then shrunk so the whole 160 px layout fits the mark with room for its line.
  const float shrink = (static_cast<float>(kSlotIconSize) - 10.0f) / kIcon;
  // The shape shrinks about the middle of the icon and is then moved by half the difference in
  // size to the middle of the mark. With a 60 px mark the move is -50 each way, which takes (80,
  // 80) to (30, 30).
  const Shape mark = SlotSilhouette(slot).Scaled({shrink, shrink}, {kIcon * 0.5f, kIcon * 0.5f}).Moved(Vec2{-1.0f, -1.0f} * (kIcon - static_cast<float>(kSlotIconSize)) * 0.5f);
  // The toon outline is turned off because AddOutline draws the line next, at a width that does
  // not depend on the shrinking.
  DrawToon(canvas, mark, kSilhouette, {.outline = 0.0f, .shadeDepth = 2.0f, .rimDepth = 0.0f});
  AddOutline(canvas, 3.0f, kInk);
  return canvas;
}

Canvas DrawEmptySlot() {
  Canvas canvas(kItemTileSize, kItemTileSize);
  const Shape& card = TileCard();
  // The fills are partly transparent, so the screen behind an empty slot shows through. They add
  // up where they overlap, which makes the inside darker than the 2 px rim around it.
  canvas.Fill(card.Grown(2.0f), kInk, {.opacity = 0.55f});
  canvas.Fill(card, Color::Hex(0x1a1433), {.opacity = 0.55f});
  // Sunk into the screen: shadowed under its top edge, a faint line of light round the inside.
  canvas.Fill(card - card.Moved({0.0f, 7.0f}), kInk, {.opacity = 0.45f});
  const Shape inner = card.Grown(-9.0f);
  canvas.Fill(inner - inner.Grown(-2.5f), kWhite, {.opacity = 0.16f});
  // Here the copy moves up, so the strip of light lies along the bottom edge, opposite the shadow
  // at the top.
  canvas.Fill(card - card.Moved({0.0f, -3.0f}), kWhite, {.opacity = 0.12f});
  return canvas;
}

Canvas DrawEquippedFrame() {
  Canvas canvas(kItemTileSize, kItemTileSize);
  const Shape& card = TileCard();
  const Shape frame = card.Grown(2.0f) - card.Grown(-12.0f);
  // Ink from 5 px outside the card to 15 px inside it. The green frame covers 2 outside to 12
  // inside, which leaves a 3 px line on either side. The middle stays empty so that the tile and
  // the icon beneath it can be seen.
  canvas.Fill(card.Grown(5.0f) - card.Grown(-15.0f), kInk);
  canvas.Fill(frame, LinearGradient({0.0f, 6.0f}, {0.0f, kTile - 6.0f}, {{0.0f, kEquipped.light}, {0.4f, kEquipped.base}, {1.0f, kEquipped.shade}}));
  const Shape lit = frame & card.Grown(-1.0f);
  // The frame is hollow, so subtracting a lowered copy lights the top of the upper bar and also
  // the top of the lower one.
  canvas.Fill(lit - lit.Moved({0.0f, 3.0f}), kWhite, {.opacity = 0.6f});
  canvas.Fill(Ellipse({60.0f, 10.0f}, {26.0f, 3.0f}) & frame, kWhite, {.opacity = 0.75f});
  // The check badge on the lower-right corner.
  const Vec2 badge{kTile - 30.0f, kTile - 30.0f};
  const Shape disc = Circle(badge, 20.0f);
  canvas.Fill(disc.Grown(3.5f), kInk);
  // No toon outline, because the grown disc painted just before already serves as the ink ring.
  DrawToon(canvas, disc, kEquipped, {.outline = 0.0f, .shadeDepth = 4.0f, .rimDepth = 2.0f});
  // Both strokes share the point (-3, 8), and their round ends join there without a gap.
  const Shape check = Capsule(badge + Vec2{-10.0f, 0.0f}, badge + Vec2{-3.0f, 8.0f}, 3.6f) | Capsule(badge + Vec2{-3.0f, 8.0f}, badge + Vec2{10.0f, -8.0f}, 3.6f);
  canvas.Fill(check.Grown(2.0f), kInk);
  canvas.Fill(check, kWhite);
  DrawGloss(canvas, disc, badge + Vec2{-7.0f, -9.0f}, {6.0f, 3.0f}, 0.6f);
  return canvas;
}

Canvas DrawNewDot() {
  Canvas canvas(kNewDotSize, kNewDotSize);
  const Vec2 c = canvas.Centre();
  const Shape dot = Circle(c, 16.5f);
  // The ink is painted as a larger disc beneath the dot, 19.5 px in radius, so it has to come
  // before the red fill.
  canvas.Fill(dot.Grown(3.0f), kInk);
  canvas.Fill(dot, RadialGradient(c + Vec2{-5.0f, -6.0f}, 24.0f, {{0.0f, kRed.light}, {0.5f, kRed.base}, {1.0f, kRed.shade}}));
  DrawGloss(canvas, dot, c + Vec2{-6.0f, -9.0f}, {6.0f, 3.0f}, 0.55f);
  // An exclamation mark: a bar that narrows downwards with a round point below it. It reaches
  // about 13.6 px up and 12.7 px down from the centre, which keeps it inside the dot's radius of
  // 16.5.
  const Shape mark = TaperedCapsule(c + Vec2{0.0f, -10.0f}, c + Vec2{0.0f, 3.0f}, 3.6f, 2.4f) | Circle(c + Vec2{0.0f, 9.5f}, 3.2f);
  canvas.Fill(mark.Grown(1.2f), Darken(kRed.shade, 0.5f), {.opacity = 0.6f});
  canvas.Fill(mark, kWhite);
  // Added last so that the shadow is cast by the whole badge, ink included.
  AddDropShadow(canvas, {0.0f, 1.5f}, 1.0f, kInk.WithAlpha(0.45f));
  return canvas;
}

}  // namespace hb::art
