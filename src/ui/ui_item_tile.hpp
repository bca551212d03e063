#pragma once
// The item tile every item list shows: the rarity's background, the item's picture, its slot in a corner, its
// level, the equipped frame and the "new" marker. ItemsController fills a copy for an item.
#include "platform/scene.hpp"

namespace hb {

class GameObject;
class Transform;

namespace ui {

// The tile as a template (its root carries the UIShopItemPreviewElement), 200x200 reference pixels.
ObjectTemplate ItemPreviewTileTemplate();

// Puts a tile into a holder: whatever the holder held is destroyed first; the tile fills it, at scale 1.
GameObject& PlaceItemTile(Transform& holder, GameObject& tile);

}  // namespace ui
}  // namespace hb
