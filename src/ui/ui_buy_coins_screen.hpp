#pragma once
// The coin packs for real money, with the store's prices. Opened from the shop, by a purchase the purse cannot pay,
// and by the add-coins buttons; opened over a run it holds the run until it closes.
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class PremiumShopItemSO;
class Transform;
class UIText;

// One coin pack's tile.
class UICoinsShopItem : public Component {
 public:
  const PremiumShopItemSO* linkedPremiumItem = nullptr;
  UIText* _costLabel = nullptr;
  UIText* _receivedLabel = nullptr;

  void SetUp();
  void OnClicked();
};

class UIBuyCoinsScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIBuyCoinsScreen";

  std::vector<UICoinsShopItem*> coinsShopItems;

  static UIBuyCoinsScreen& Build(Transform& canvas, const std::vector<const PremiumShopItemSO*>& packs);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnBackButtonClicked();

 private:
  std::optional<float> timeScaleBefore_;
};

}  // namespace hb
