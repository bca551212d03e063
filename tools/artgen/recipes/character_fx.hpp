#pragma once
// Effects shared by every character's frames (hit flashes, puffs of smoke, dizzy stars, motion arcs)
// and by the pickups and props (glints).
#include "raster/canvas.hpp"

namespace hb::art {

// The look of frame `frame` of a damaged sequence: a bright flash, then red fading back to normal.
void HitFlash(Canvas& canvas, int frame);

// A cartoon cloud of round puffs around `centre`; t runs 0 (a tight burst) .. 1 (spread and gone).
void DrawPoof(Canvas& canvas, Vec2 centre, float radius, float t, unsigned seed);

// Little stars circling over a knocked-out head; `phase` turns them.
void DrawDizzyStars(Canvas& canvas, Vec2 centre, Vec2 radii, float phase, float size);

// A four-pointed white glint `size` px in reach, with a soft halo: gems, metal, glass.
void DrawSparkle(Canvas& canvas, Vec2 at, float size, float opacity = 1.0f);

// A swept band along an elliptical path, brightest at `head` and fading over `span` radians
// behind it (towards larger angles); angles measure around `centre` with 0 to the right and
// pi/2 towards the viewer (down on screen). `keep` limits where it is drawn.
struct Sweep {
  Vec2 centre;
  Vec2 radii;
  float head = 0.0f;
  float span = 1.0f;
  float inner = 0.6f;   // band from inner * radii out to outer * radii
  float outer = 1.08f;
  float opacity = 0.8f;
};
void DrawSweep(Canvas& canvas, const Sweep& sweep, const Shape& keep);

}  // namespace hb::art
