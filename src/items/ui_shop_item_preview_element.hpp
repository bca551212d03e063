#pragma once
// The parts of an item's preview tile, filled by ItemsController::GetItemPreviewObject.
#include "platform/component.hpp"

namespace hb {

class GameObject;
class UIImage;
class UIText;

class UIShopItemPreviewElement : public Component {
 public:
  UIImage* Background = nullptr;
  UIImage* Preview = nullptr;
  UIImage* TypeIcon = nullptr;
  UIText* LevelLabel = nullptr;
  GameObject* EquippedFrame = nullptr;
  GameObject* NewItemIndicator = nullptr;
};

}  // namespace hb
