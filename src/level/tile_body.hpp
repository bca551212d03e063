#pragma once
// A ground tile, built from its record: a square of the world's small tiles, picked by a seed so that every tile
// looks different, with what stands on it (chests, and pickups that come back or not at every new run).
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace hb {

struct Sprite;

// Something that stands on a ground tile, at `position` from the tile's centre.
struct TileProp {
  ObjectTemplate body;
  Vector2 position;
};

// A `TileTemplate` of a world's `LevelTiles` in levels.json.
struct TileBodyRecord {
  std::vector<const Sprite*> pieces;  // the world's small tiles, all of one size; at least one
  int seed = 0;                       // picks the pieces
  int grid = 1;                       // pieces along each side
  std::vector<TileProp> props;
};

// A tile `tileSize` across: the record's grid of pieces scaled to fill it, then its props.
ObjectTemplate TileBody(const std::string& name, const TileBodyRecord& body, Vector2 tileSize);

}  // namespace hb
