/*
 * Turns a tile record into a template whose build function fills the root with a grid of sprites
 * and then the props. The scale is worked out once, when the template is made; the pieces are
 * picked during each build by a generator that restarts from the seed, so one template gives the
 * same pieces each time.
 */
#include "level/tile_body.hpp"

#include <cstdint>

#include "frame/layers.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {
namespace {

void PlaceProps(GameObject& root, const std::vector<TileProp>& props) {
  for (const TileProp& prop : props) {
    GameObject& object = CreateObject(prop.body.name, &root.transform());
    object.transform().SetLocalPosition({prop.position.x, prop.position.y, 0});
    prop.body.build(object);
  }
}

}  // namespace

ObjectTemplate TileBody(const std::string& name, const TileBodyRecord& body, Vector2 tileSize) {
  const Vector2 pieceSize = body.pieces.front()->worldSize();
  const int grid = body.grid;
  // A tile 12 wide with grid 3 and pieces 2 wide gives 12 / (2 * 3) = 2. Each axis has its own
  // scale, so pieces can be stretched.
  const Vector2 scale{tileSize.x / (pieceSize.x * static_cast<float>(grid)),
                      tileSize.y / (pieceSize.y * static_cast<float>(grid))};
  // The record is captured by value and may go away after this call; its sprites are held by
  // pointer and must outlive the template.
  return {name, [body, pieceSize, scale](GameObject& root) {
            uint32_t state = static_cast<uint32_t>(body.seed) * 2654435761u + 1u;
            for (int iy = 0; iy < body.grid; ++iy) {
              for (int ix = 0; ix < body.grid; ++ix) {
                state = state * 1664525u + 1013904223u;
                GameObject& piece = CreateObject("Piece", &root.transform());
                // Centres the grid on the root: grid 3 puts columns at -1, 0 and 1 piece widths,
                // grid 2 at -0.5 and 0.5.
                const float half = static_cast<float>(body.grid - 1) / 2.0f;
                piece.transform().SetLocalPosition({(static_cast<float>(ix) - half) * pieceSize.x * scale.x,
                                                    (static_cast<float>(iy) - half) * pieceSize.y * scale.y, 0});
                piece.transform().SetLocalScale({scale.x, scale.y, 1});
                SpriteRenderer& r = piece.AddComponent<SpriteRenderer>();
                // The low bits of such a generator repeat after few steps, so they are shifted
                // out. Seed 0 gives 1015568748 at the first piece, 3967065 after the shift, and
                // index 1 of four pieces.
                r.sprite = body.pieces[(state >> 8) % body.pieces.size()];
                r.sortingOrder = kGroundSortingOrder;
              }
            }
            PlaceProps(root, body.props);
          }};
}

}  // namespace hb
