#pragma once
// The ground of each world: a set of square tiles the game lays out around the hero in any order,
// and a round badge for menus.
//
// Every tile of a world shares the same ground along a band at its edges, so any tile joins any
// other without a seam; the variety (patches, rocks, flowers, puddles, paths) lives inside.
#include <string>

#include "raster/canvas.hpp"

namespace hb::art {

inline constexpr int kWorldCount = 5;
inline constexpr int kGroundTileSize = 256;
inline constexpr int kGroundTilesPerWorld = 12;
// Width of the edge band every tile of a world has in common, in pixels; beyond it the ground
// blends over kBlendWidth pixels into the tile's own.
inline constexpr float kSharedBorder = 6.0f;
inline constexpr float kBlendWidth = 36.0f;

// Worlds count from 1: 1 meadow, 2 autumn forest, 3 desert, 4 snow and ice, 5 volcanic ash.
std::string WorldAtlasName(int world);  // "ground_world01" ..
Canvas DrawWorldTile(int world, int index);
Canvas DrawWorldIcon(int world);

}  // namespace hb::art
