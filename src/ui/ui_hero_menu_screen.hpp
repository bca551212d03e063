#pragma once
// The hero between runs: the chosen hero, the attack, defence and health the equipment gives, and the six
// equipment slots with what is worn and whether new items wait in each. From here the player reaches the item
// lists, the hero choice, the special skills, the world map and the shop.
#include <array>
#include <optional>

#include "items/shop_item.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class GameObject;
class Transform;
class UIImage;
class UIText;
class UITopBar;

class UIHeroMenuScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIHeroMenuScreen";

  // Interface parts, filled by Build.
  UIImage* Background = nullptr;  // the drifting menu backdrop
  Transform* HeroPreviewHolder = nullptr;
  Transform* HeroPreviewSmallHolder = nullptr;
  UIText* PreviewedHeroName = nullptr;
  UIText* AttackLabel = nullptr;
  UIText* DefenceLabel = nullptr;
  UIText* HPLabel = nullptr;
  // By ItemType: the slot displays and their new-item markers.
  std::array<Transform*, ShopItem::kTypeCount> Slots{};
  std::array<GameObject*, ShopItem::kTypeCount> SlotIndicators{};
  UITopBar* topBar = nullptr;

  static UIHeroMenuScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void SetUp();

  void OnChangeHeroButtonClicked();
  void OnSlotButtonClicked(ItemType type);
  void OnAllItemsButtonClicked();
  void OnSpecialSkillsButtonClicked();
  void OnPlayButtonClicked();
  void OnShopButtonClicked();
};

}  // namespace hb
