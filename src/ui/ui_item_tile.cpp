/*
 * Builds the item tile in two steps that callers combine. The template's function lays out a fresh
 * root and stores pointers to its children in the preview element, which is how later code fills
 * the tile without searching by name. The placing function then fits a finished tile to its
 * holder, replacing the template's own size.
 */
#include "ui/ui_item_tile.hpp"

#include "items/ui_shop_item_preview_element.hpp"
#include "platform/game_object.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb::ui {

ObjectTemplate ItemPreviewTileTemplate() {
  return {"ItemPreview", [](GameObject& root) {
            RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
            UIShopItemPreviewElement& element = root.AddComponent<UIShopItemPreviewElement>();
            Transform& t = root.transform();
            // Children draw in the order they are added, so the background must come first and the
            // marks last.
            UIImage& background = Node(t, "Background").AddComponent<UIImage>();
            // No image or label here takes presses, so they reach whatever lies behind the tile.
            background.raycastTarget = false;
            element.Background = &background;
            GameObject& picture = Node(t, "Preview");
            RectOf(picture).Stretch(22.0f);
            UIImage& preview = picture.AddComponent<UIImage>();
            preview.preserveAspect = true;
            preview.raycastTarget = false;
            element.Preview = &preview;
            UIImage& frame = Node(t, "EquippedFrame").AddComponent<UIImage>();
            frame.sprite = SpriteLibrary::Find("items/equipped_frame");
            frame.raycastTarget = false;
            element.EquippedFrame = &frame.gameObject();
            // Over the equipped frame, so its rim never hides them.
            UIImage& icon = Picture(t, "TypeIcon", "", {0.0f, 1.0f}, {38.0f, -38.0f}, {56.0f, 56.0f});
            icon.raycastTarget = false;
            element.TypeIcon = &icon;
            // Bottom left: the corners above hold the slot and the new mark, the one on the right the check.
            UIText& level = Label(t, "LevelLabel", "1", {0.0f, 0.0f}, {62.0f, 40.0f}, {90.0f, 56.0f},
                                  style::kSmallSize, style::kLight, TextAlignment::MiddleLeft);
            level.effect = UIText::Effect::Outline;
            level.raycastTarget = false;
            element.LevelLabel = &level;
            // Centred 22 in from the corner and 52 wide, the mark reaches 4 past the tile's edges
            // (26 - 22).
            UIImage& dot = Picture(t, "NewItemIndicator", "", {1.0f, 1.0f}, {-22.0f, -22.0f}, {52.0f, 52.0f});
            dot.sprite = SpriteLibrary::Find("items/new_dot");
            dot.raycastTarget = false;
            element.NewItemIndicator = &dot.gameObject();
          }};
}

GameObject& PlaceItemTile(Transform& holder, GameObject& tile) {
  // Clearing must precede parenting, or the new tile would go too; for the same reason, never pass
  // a tile already in this holder.
  ClearChildren(holder);
  tile.transform().SetParent(&holder, false);
  tile.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  RectOf(tile).Stretch();
  return tile;
}

}  // namespace hb::ui
