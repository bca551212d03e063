// The interface's icons (96x96), the paging arrows and the confetti. Icons are large, simple
// symbols with the shared ink line and toon shading, centred on their canvas so they sit well on
// buttons and plates.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "raster/effects.hpp"
#include "recipes/combat.hpp"
#include "recipes/palette.hpp"
#include "recipes/rig.hpp"
#include "recipes/sprites.hpp"
#include "recipes/toon.hpp"
#include "recipes/ui_kit.hpp"

namespace hb::art {

namespace {

using namespace palette;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kIcon = static_cast<float>(kUiIconSize);
constexpr Vec2 kMiddle{kIcon * 0.5f, kIcon * 0.5f};

// These ramps run light, base, shade, from brightest to darkest.
constexpr Ramp kCream{Color::Hex(0xffffff), Color::Hex(0xfff4df), Color::Hex(0xe0c8a6)};
constexpr Ramp kBone{Color::Hex(0xffffff), Color::Hex(0xf1e8d4), Color::Hex(0xc4b596)};
constexpr Ramp kGem{Color::Hex(0xb4ecff), Color::Hex(0x3eaaff), Color::Hex(0x2163d6)};
constexpr Color kHollow = Color::Hex(0x3a2a48);

// The outline is off because Finished inks the whole silhouette at once. A piece that overlaps
// another part of its icon needs its own ink, through the style or a grown fill beneath it, since
// that edge is not on the silhouette.
constexpr ToonStyle kIconToon{.outline = 0.0f, .shadeDepth = 5.0f, .rimDepth = 2.4f};

// The finish every icon shares: the ink silhouette and a soft shadow below it.
Canvas Finished(Canvas canvas) {
  // Call this once, after the last piece is painted. The outline comes before the shadow so that
  // the shadow falls from the inked shape and is not inked itself.
  AddOutline(canvas, 3.5f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.45f));
  return canvas;
}

// Painted back to front: the crown, stem and side button go first so that the case covers their
// inner ends. The stem reaches down to y = 22.5, while the case starts at y = 19.
Canvas Clock() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  const Vec2 c{48.0f, 52.0f};
  // A stopwatch: crown and side button, a blue case round a cream face.
  DrawToon(canvas, RoundedRect({48.0f, 14.0f}, {8.0f, 4.5f}, 2.0f), kSteel, {.outline = 1.8f, .shadeDepth = 2.0f, .rimDepth = 1.2f});
  DrawToon(canvas, RoundedRect({48.0f, 19.5f}, {3.5f, 3.0f}, 1.0f), kIron, {.outline = 1.6f, .shadeDepth = 1.5f, .rimDepth = 0.0f});
  // The button sits 36 from the centre and is turned by the same 0.8 radians as its offset, so it
  // points straight out. With a half height of 3.5 its inner edge is at 32.5, just under the
  // case's radius of 33.
  const Vec2 side = c + Rotate({0.0f, -36.0f}, 0.8f);
  DrawToon(canvas, RoundedRect(side, {5.0f, 3.5f}, 1.5f).Rotated(0.8f, side), kSteel, {.outline = 1.8f, .shadeDepth = 1.5f, .rimDepth = 1.0f});
  const Shape body = Circle(c, 33.0f);
  DrawToon(canvas, body, kTunic, kIconToon);
  const Shape face = Circle(c, 25.0f);
  // The face has no outline of its own, so this slightly larger disc shows as a dark ring, 1.8
  // wide, between the case and the face.
  canvas.Fill(face.Grown(1.8f), kInk, {.opacity = 0.85f});
  DrawToon(canvas, face, kCream, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 0.0f});
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    // Sine for x and minus cosine for y start the marks at twelve o'clock and go clockwise, as y
    // points down: i = 3 gives (1, 0), three o'clock. Each third mark is a quarter, longer and
    // thicker, and all of them end 22 out, inside the face's radius of 25.
    const Vec2 dir{std::sin(a), -std::cos(a)};
    const bool quarter = i % 3 == 0;
    canvas.Fill(Capsule(c + dir * (quarter ? 17.0f : 19.5f), c + dir * 22.0f, quarter ? 1.8f : 1.1f), kInk, {.opacity = 0.85f});
  }
  canvas.Fill(Capsule(c, c + Vec2{0.0f, -17.0f}, 2.4f), kInk);
  // The shorter hand points to four o'clock: (11, 6.5) lies about 120 degrees clockwise from the
  // top. The hub is filled after both hands to hide where they meet.
  canvas.Fill(Capsule(c, c + Vec2{11.0f, 6.5f}, 2.4f), kRed.shade);
  canvas.Fill(Circle(c, 3.6f), kInk);
  DrawGloss(canvas, body, c + Vec2{-17.0f, -20.0f}, {7.0f, 4.0f}, 0.75f);
  return Finished(std::move(canvas));
}

Canvas Skull() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  const Shape cranium = Circle({48.0f, 42.0f}, 29.0f);
  const Shape jaw = RoundedBox({31.0f, 52.0f}, {65.0f, 80.0f}, 9.0f);
  // Blending the two into one shape lets shade and rim follow the whole head, with no seam where
  // the jaw meets the cranium.
  const Shape skull = SmoothUnion(cranium, jaw, 6.0f);
  DrawToon(canvas, skull, kBone, kIconToon);
  for (const float x : {36.5f, 59.5f}) {
    const Shape eye = Ellipse({x, 47.0f}, {8.5f, 9.5f});
    canvas.Fill(eye, kHollow);
    // Taking away the socket moved down by 3 leaves a darker crescent along its upper edge, which
    // makes the hole look deep.
    canvas.Fill(eye - eye.Moved({0.0f, 3.0f}), Darken(kHollow, 0.6f));
  }
  canvas.Fill(Polygon({{48.0f, 57.0f}, {43.5f, 65.0f}, {52.5f, 65.0f}}).Grown(1.0f), kHollow);
  // Gaps between the teeth. With the round end they reach y = 79.4, just short of the jaw's edge
  // at 80.
  for (const float x : {40.0f, 48.0f, 56.0f}) canvas.Fill(Capsule({x, 70.0f}, {x, 78.0f}, 1.4f), kHollow, {.opacity = 0.9f});
  DrawGloss(canvas, skull, {36.0f, 24.0f}, {8.0f, 4.5f}, 0.8f);
  return Finished(std::move(canvas));
}

Canvas Pause() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // The x values are left edges. The bars cover 26 to 42 and 54 to 70, so both side margins are
  // 26; keep that balance when changing the bar width.
  for (const float x : {26.0f, 54.0f}) {
    const Shape bar = RoundedBox({x, 19.0f}, {x + 16.0f, 77.0f}, 5.0f);
    DrawToon(canvas, bar, kCream, kIconToon);
    DrawGloss(canvas, bar, {x + 5.0f, 27.0f}, {3.0f, 5.0f}, 0.7f);
  }
  return Finished(std::move(canvas));
}

Canvas Plus() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // Joined before shading, because two bars drawn one after the other would show a rim and shade
  // across the middle.
  const Shape plus = RoundedRect(kMiddle, {12.0f, 33.0f}, 5.5f) | RoundedRect(kMiddle, {33.0f, 12.0f}, 5.5f);
  DrawToon(canvas, plus, kGreenButton, kIconToon);
  DrawGloss(canvas, plus, {41.0f, 24.0f}, {4.0f, 6.0f}, 0.7f);
  DrawGloss(canvas, plus, {25.0f, 41.0f}, {6.0f, 3.5f}, 0.6f);
  return Finished(std::move(canvas));
}

Canvas Lock() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // The shackle: an arch of steel going down into the body.
  const Vec2 top{48.0f, 36.0f};
  // The half plane keeps the upper half of the ring. The ring is 7.5 wide at radius 16, so the
  // legs below continue it at x = 48 - 16 and 48 + 16 with a radius of 3.75, half that width.
  const Shape arch = Ring(top, 16.0f, 7.5f) & HalfPlane(top, {0.0f, 1.0f});
  const Shape shackle = arch | Capsule({32.0f, 36.0f}, {32.0f, 50.0f}, 3.75f) | Capsule({64.0f, 36.0f}, {64.0f, 50.0f}, 3.75f);
  DrawToon(canvas, shackle, kSteel, {.outline = 2.2f, .shadeDepth = 3.0f, .rimDepth = 1.4f});
  const Shape body = RoundedBox({22.0f, 45.0f}, {74.0f, 84.0f}, 9.0f);
  // The body goes over the shackle, hiding the legs' ends at y = 50 behind its top edge at 45.
  // This ink separates gold from steel where they overlap.
  canvas.Fill(body.Grown(2.2f), kInk);
  DrawToon(canvas, body, kGold, kIconToon);
  const Shape keyhole = Circle({48.0f, 60.0f}, 5.5f) | Polygon({{44.5f, 62.0f}, {51.5f, 62.0f}, {53.5f, 74.0f}, {42.5f, 74.0f}});
  canvas.Fill(keyhole, kHollow);
  DrawGloss(canvas, body, {33.0f, 52.0f}, {7.0f, 3.5f}, 0.75f);
  return Finished(std::move(canvas));
}

Canvas Play() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A rounded triangle whose box is centred, nudged right so its weight sits in the middle.
  const Shape play = Polygon({{34.0f, 24.0f}, {72.0f, 48.0f}, {34.0f, 72.0f}}).Grown(6.0f);
  DrawToon(canvas, play, kCream, kIconToon);
  DrawGloss(canvas, play, {38.0f, 34.0f}, {4.0f, 6.0f}, 0.7f);
  return Finished(std::move(canvas));
}

Canvas Video() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A film camera: two reels on top of a red body, the lens hood to the right.
  for (const Vec2 reel : {Vec2{30.0f, 31.0f}, Vec2{55.0f, 28.0f}}) {
    // The left reel, at x = 30, gets the smaller radius and the right one, at x = 55, the larger.
    // Moving a reel across x = 40 would change its size.
    const float r = reel.x < 40.0f ? 11.5f : 13.0f;
    const Shape disc = Circle(reel, r);
    canvas.Fill(disc.Grown(2.2f), kInk);
    DrawToon(canvas, disc, kIron, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.5f});
    for (int i = 0; i < 3; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + 0.5f;
      // Three holes a third of a turn apart, scaled with the reel. They reach in to 0.28 of the
      // radius, 3.2 on the smaller reel, so they stay clear of the hub of radius 2.
      canvas.Fill(Circle(reel + Vec2{std::cos(a), std::sin(a)} * r * 0.5f, r * 0.22f), kHollow);
    }
    canvas.Fill(Circle(reel, 2.0f), kSteel.base);
  }
  const Shape hood = Polygon({{62.0f, 56.0f}, {84.0f, 46.0f}, {84.0f, 78.0f}, {62.0f, 68.0f}}).Grown(1.5f);
  // The hood is drawn before the body, which covers its narrow end: the hood starts left of x = 62
  // and the body reaches 66.
  canvas.Fill(hood.Grown(2.2f), kInk);
  DrawToon(canvas, hood, kIron, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.5f});
  const Shape body = RoundedBox({12.0f, 42.0f}, {66.0f, 80.0f}, 8.0f);
  canvas.Fill(body.Grown(2.2f), kInk);
  DrawToon(canvas, body, kRed, kIconToon);
  canvas.Fill(Circle({22.0f, 51.0f}, 3.0f), Color::Hex(0xfff06a));
  DrawGloss(canvas, body, {30.0f, 49.0f}, {10.0f, 3.5f}, 0.7f);
  return Finished(std::move(canvas));
}

Canvas Heart() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  constexpr float kSize = 2.0f;
  // The heart's box runs from 13.7 above its middle to 17.1 below: centre that on the canvas.
  PaintHeart(canvas, {48.0f, 48.0f - 1.7f * kSize}, kSize);
  return Finished(std::move(canvas));
}

Canvas Exp() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A big star of the experience gems' blue, a gold star struck in its middle.
  const Vec2 c{48.0f, 50.5f};
  const Shape badge = Star(c, 39.0f, 21.0f, 5).Grown(3.0f);
  DrawToon(canvas, badge, kGem, kIconToon);
  // Nearly the same proportions as the badge, 15 to 28 against 21 to 39, so the band left between
  // them follows the points evenly. The dark line and the gradient, brightest up and to the left,
  // make the middle look sunken.
  const Shape inner = Star(c, 28.0f, 15.0f, 5);
  canvas.Fill(inner.Grown(1.5f) - inner, Darken(kGem.shade, 0.4f));
  canvas.Fill(inner, RadialGradient(c + Vec2{-6.0f, -8.0f}, 30.0f, {{0.0f, kGem.base}, {1.0f, kGem.shade}}));
  const Shape star = Star(c + Vec2{0.0f, 1.0f}, 17.0f, 7.5f, 5).Grown(1.2f);
  // The gold star lies wholly inside the badge, where the final silhouette ink does not reach, so
  // it brings its own ink.
  canvas.Fill(star.Grown(2.0f), kInk);
  DrawToon(canvas, star, kGold, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.4f});
  DrawGloss(canvas, badge, {36.0f, 30.0f}, {7.0f, 3.5f}, 0.6f);
  return Finished(std::move(canvas));
}

Canvas WifiOff() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  const Vec2 base{48.0f, 74.0f};
  // Three round-ended waves fanning out above a dot, crossed out by a red bar with a gap round it.
  Shape waves = Circle(base, 6.5f);
  for (const float r : {19.0f, 33.0f, 47.0f}) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 10; ++i) {
      // i = 5 gives minus half pi, straight up with y down; i = 0 and i = 10 lie 0.7 radians,
      // about 40 degrees, to either side.
      const float a = -kPi * 0.5f + 0.7f * (static_cast<float>(i) / 5.0f - 1.0f);
      arc.push_back(base + Vec2{std::cos(a), std::sin(a)} * r);
    }
    // The waves are gathered with the dot into one shape, so they are shaded in a single pass.
    waves = waves | Curve(arc, 4.2f, 4.2f);
  }
  DrawToon(canvas, waves, kSteel, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  const Shape slash = Capsule({22.0f, 17.0f}, {76.0f, 77.0f}, 5.5f);
  // Erasing has to come after the waves and before the bar, or it would wipe out the bar as well.
  // It clears 4.5 beyond the bar on each side.
  canvas.Fill(slash.Grown(4.5f), kWhite, {.blend = Blend::Erase});
  DrawToon(canvas, slash, kRed, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  return Finished(std::move(canvas));
}


Canvas Sound() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A loudspeaker facing right, two sound waves in front of it.
  const Shape speaker = RoundedBox({16.0f, 36.0f}, {34.0f, 60.0f}, 3.0f) |
                        Polygon({{30.0f, 36.0f}, {52.0f, 18.0f}, {52.0f, 78.0f}, {30.0f, 60.0f}}).Grown(2.5f);
  DrawToon(canvas, speaker, kCream, kIconToon);
  DrawGloss(canvas, speaker, {42.0f, 32.0f}, {3.0f, 6.0f}, 0.7f);
  const Vec2 mouth{54.0f, 48.0f};
  for (const float r : {13.0f, 26.0f}) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 10; ++i) {
      // The same sweep as a wave of the wifi icon, but centred on angle 0 so that it opens to the
      // right: i = 5 points straight at the listener, and the ends are 0.75 radians above and
      // below.
      const float a = 0.75f * (static_cast<float>(i) / 5.0f - 1.0f);
      arc.push_back(mouth + Vec2{std::cos(a), std::sin(a)} * r);
    }
    DrawToon(canvas, Curve(arc, 4.0f, 4.0f), kCream, {.outline = 0.0f, .shadeDepth = 2.0f, .rimDepth = 1.0f});
  }
  return Finished(std::move(canvas));
}

Canvas Music() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // Two beamed eighth notes.
  const Shape heads = Ellipse({29.0f, 70.0f}, {11.0f, 8.5f}).Rotated(-0.35f, {29.0f, 70.0f}) |
                      Ellipse({65.0f, 62.0f}, {11.0f, 8.5f}).Rotated(-0.35f, {65.0f, 62.0f});
  // The second stem is the first moved 36 right and 8 up, just like the heads. The beam climbs at
  // nearly the same slope, 9 over 40, and both round stem tops end inside it, so neither pokes out
  // above.
  const Shape stems = Capsule({38.0f, 68.0f}, {38.0f, 26.0f}, 3.2f) | Capsule({74.0f, 60.0f}, {74.0f, 18.0f}, 3.2f);
  const Shape beam = Polygon({{36.0f, 21.0f}, {76.0f, 12.0f}, {76.0f, 24.0f}, {36.0f, 33.0f}}).Grown(1.5f);
  const Shape note = heads | stems | beam;
  DrawToon(canvas, note, kCream, kIconToon);
  DrawGloss(canvas, note, {25.0f, 66.0f}, {4.0f, 2.5f}, 0.7f);
  return Finished(std::move(canvas));
}

Canvas Language() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A globe: a blue sphere with its meridians and parallels.
  const Shape globe = Circle(kMiddle, 36.0f);
  DrawToon(canvas, globe, kGem, kIconToon);
  // The scaled ring is squeezed to 0.55 of its width and gives the two curved meridians. The
  // straight lines are as long as the full diameter and would stick out at y = 30 and 66, where
  // the globe is only about 31 wide to each side; the final intersection trims them 1.5 inside its
  // edge.
  const Shape lines = (Capsule({12.0f, 48.0f}, {84.0f, 48.0f}, 1.8f) | Capsule({48.0f, 12.0f}, {48.0f, 84.0f}, 1.8f) |
                       Ring(kMiddle, 36.0f, 1.8f).Scaled({0.55f, 1.0f}, kMiddle) |
                       Capsule({12.0f, 30.0f}, {84.0f, 30.0f}, 1.6f) | Capsule({12.0f, 66.0f}, {84.0f, 66.0f}, 1.6f)) &
                      Circle(kMiddle, 34.5f);
  // One fill of the joined lines keeps the tint even; separate fills at this opacity would darken
  // each crossing.
  canvas.Fill(lines, kInk, {.opacity = 0.55f});
  DrawGloss(canvas, globe, {34.0f, 28.0f}, {9.0f, 5.0f}, 0.75f);
  return Finished(std::move(canvas));
}

Canvas Cross() {
  Canvas canvas(kUiIconSize, kUiIconSize);
  // A red diagonal bar, laid over an icon whose switch is off.
  const Shape bar = Capsule({18.0f, 18.0f}, {78.0f, 78.0f}, 7.0f);
  DrawToon(canvas, bar, kRed, {.outline = 0.0f, .shadeDepth = 3.0f, .rimDepth = 1.2f});
  return Finished(std::move(canvas));
}

}  // namespace

// Gives the sprite name for an icon. A new icon needs a case here and in DrawUiIcon; both throw
// for a value they have no case for.
std::string UiIconName(UiIcon icon) {
  switch (icon) {
    case UiIcon::Coin:
      return "icon_coin";
    case UiIcon::Clock:
      return "icon_clock";
    case UiIcon::Skull:
      return "icon_skull";
    case UiIcon::Pause:
      return "icon_pause";
    case UiIcon::Plus:
      return "icon_plus";
    case UiIcon::Lock:
      return "icon_lock";
    case UiIcon::Play:
      return "icon_play";
    case UiIcon::Video:
      return "icon_video";
    case UiIcon::Heart:
      return "icon_heart";
    case UiIcon::Exp:
      return "icon_exp";
    case UiIcon::WifiOff:
      // The one name without the icon_ prefix, so names cannot be built by adding the prefix to a
      // word.
      return "wifi_off";
    case UiIcon::Sound:
      return "icon_sound";
    case UiIcon::Music:
      return "icon_music";
    case UiIcon::Language:
      return "icon_language";
    case UiIcon::Cross:
      return "icon_cross";
  }
  throw std::invalid_argument("unknown icon");
}

Canvas DrawUiIcon(UiIcon icon) {
  switch (icon) {
    case UiIcon::Coin: {
      // The coin of the run, facing the viewer, drawn large.
      Canvas coin = DrawCoin(0.0f, kUiIconSize, 3.5f);
      AddDropShadow(coin, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.45f));
      return coin;
    }
    case UiIcon::Clock:
      return Clock();
    case UiIcon::Skull:
      return Skull();
    case UiIcon::Pause:
      return Pause();
    case UiIcon::Plus:
      return Plus();
    case UiIcon::Lock:
      return Lock();
    case UiIcon::Play:
      return Play();
    case UiIcon::Video:
      return Video();
    case UiIcon::Heart:
      return Heart();
    case UiIcon::Exp:
      return Exp();
    case UiIcon::WifiOff:
      return WifiOff();
    case UiIcon::Sound:
      return Sound();
    case UiIcon::Music:
      return Music();
    case UiIcon::Language:
      return Language();
    case UiIcon::Cross:
      return Cross();
  }
  throw std::invalid_argument("unknown icon");
}

Canvas DrawArrow(bool right) {
  Canvas canvas(96, 128);
  // Laid out pointing right and mirrored for the left one; the shading follows the light either way.
  const auto at = [right](float x, float y) { return Vec2{right ? x : 96.0f - x, y}; };
  const Shape head = Polygon({at(44.0f, 22.0f), at(80.0f, 64.0f), at(44.0f, 106.0f)}).Grown(5.0f);
  // A box takes its left corner first, and mirroring swaps left and right, so the x values are
  // swapped beforehand. For the left arrow, 52 and 14 become 44 and 82; for the right one, 14 and
  // 52 stay as they are.
  const Shape shaft = RoundedBox(at(right ? 14.0f : 52.0f, 47.0f), at(right ? 52.0f : 14.0f, 81.0f), 7.0f);
  const Shape arrow = SmoothUnion(head, shaft, 4.0f);
  DrawToon(canvas, arrow, kGold, {.outline = 0.0f, .shadeDepth = 6.0f, .rimDepth = 2.6f});
  // The shine is not mirrored: it lands at x = 28 on the right arrow and at 96 - 64 = 32 on the
  // left one, staying on the side the light comes from.
  DrawGloss(canvas, arrow, at(right ? 28.0f : 64.0f, 54.0f), {9.0f, 3.5f}, 0.7f);
  // The same finish as the icons but with a heavier line, 4 instead of 3.5.
  AddOutline(canvas, 4.0f, kInk);
  AddDropShadow(canvas, {0.0f, 3.0f}, 1.5f, kInk.WithAlpha(0.45f));
  return canvas;
}

Canvas DrawConfetti(int piece) {
  // Checked before drawing, because the switch's default would otherwise turn a bad number into a
  // diamond. In-range pieces above 4 share that default, so a new kind needs its own case.
  if (piece < 0 || piece >= kConfettiPieces) throw std::invalid_argument("confetti piece out of range");
  Canvas canvas(32, 32);
  const Vec2 c{16.0f, 16.0f};
  // Shallower shade and rim than the icons use, and a smaller inset, to suit pieces as thin as the
  // strip, which is 8 across.
  constexpr ToonStyle kBit{.outline = 0.0f, .shadeDepth = 2.0f, .rimDepth = 1.0f, .rimInset = 0.8f};
  switch (piece) {
    case 0:  // a paper strip
      DrawToon(canvas, RoundedRect(c, {11.0f, 4.0f}, 1.5f).Rotated(0.5f, c), kRed, kBit);
      break;
    case 1:  // a round dot
      DrawToon(canvas, Circle(c, 8.0f), kGold, kBit);
      break;
    case 2:  // a triangle
      DrawToon(canvas, Polygon({{16.0f, 7.0f}, {25.0f, 23.0f}, {7.0f, 23.0f}}).Grown(1.0f).Rotated(0.3f, c), kTunic, kBit);
      break;
    case 3:  // a little star
      DrawToon(canvas, Star(c, 11.0f, 5.0f, 5, 0.2f).Grown(0.8f), kGreenButton, kBit);
      break;
    case 4:  // a curl of ribbon
      DrawToon(canvas, Curve({{7.0f, 20.0f}, {11.0f, 10.0f}, {16.5f, 17.0f}, {21.0f, 24.0f}, {25.5f, 12.0f}}, 2.6f, 2.6f),
               {Color::Hex(0xf0c4ff), Color::Hex(0xb564f2), Color::Hex(0x7430c0)}, kBit);
      break;
    default:  // a diamond
      // The order matters: the square is turned onto its corner first and then stretched, which
      // gives an upright diamond. Scaling first would give a tilted rectangle. Before rounding,
      // the half diagonal of 9.9 becomes 7.9 across and 12.4 down, which leaves room for the ink
      // on the 32 pixel canvas.
      DrawToon(canvas, RoundedRect(c, {7.0f, 7.0f}, 1.5f).Rotated(kPi / 4.0f, c).Scaled({0.8f, 1.25f}, c), {Color::Hex(0xb8fff4), kZoneTeal, Color::Hex(0x17a3a8)}, kBit);
      break;
  }
  // Confetti gets a thin line and no drop shadow, unlike the icons and arrows.
  AddOutline(canvas, 1.6f, kInk);
  return canvas;
}

}  // namespace hb::art
