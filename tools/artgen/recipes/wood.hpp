#pragma once
// Woodwork shared by the props: grained planks with a lit and a shaded edge, and iron nails.
#include <cstdint>

#include "raster/canvas.hpp"
#include "recipes/palette.hpp"

namespace hb::art {

// Wood colour with soft lengthwise grain, for planks running along `along`.
Paint WoodGrain(const palette::Ramp& ramp, Vec2 along, std::uint32_t seed);

// One plank: ink edge, grain, shade along its lower edge, lit upper edge.
void DrawPlank(Canvas& canvas, const Shape& plank, const palette::Ramp& ramp, Vec2 along, std::uint32_t seed);

// A round iron nail head.
void DrawNail(Canvas& canvas, Vec2 at);

}  // namespace hb::art
