#pragma once
// The shop: the two chest offers, each with its price and either a countdown to its next free opening or the
// button that opens it for free after a rewarded video; and the chest panel that plays an opening and reveals its
// items one by one.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/items_controller.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class GameObject;
class ShopTreasure;
class Transform;
class UIImage;
class UIText;
class UITopBar;
class AnimationUIController;

// One chest offer.
class UIShopTresureElement : public Component {
 public:
  static constexpr const char* buyAnalyticsEventName = "_OpenCoins";
  static constexpr const char* adAnalyticsEventName = "_OpenFree";

  const ShopTreasure* myTreasure = nullptr;
  UIText* nameLabel = nullptr;
  UIText* descriptionLabel = nullptr;
  UIText* costLabel = nullptr;
  UIText* adTimeLabel = nullptr;
  GameObject* adButton = nullptr;
  Transform* iconHolder = nullptr;
  long long adAvailableIn = 0;  // seconds
  std::function<void(const ShopTreasure&)> onTresureOpenened;
  float secondTimer = 0.0f;
  // Starts a rewarded video; the action runs once it was watched to its end. Set by the scene assembly.
  std::function<void(std::function<void()>)> playRewardedAd;

  void SetUp(std::function<void(const ShopTreasure&)> openingAction);
  void OnBuyButtonClicked();
  void OnAdButtonClicked();
  void Update() override;

  // "5h 07:09" from an hour on, "59:59" below (the hours of a day or more are shown as hours).
  static std::string Countdown(long long seconds);

 private:
  void ShowTimeLeft();
};

// The chest panel: the opening, then one reveal per item.
class UIOpenChestTab : public Component {
 public:
  Transform* tresureHolder = nullptr;
  UIText* itemNameLabel = nullptr;
  GameObject* continueButton = nullptr;
  AnimationUIController* chestAnimationController = nullptr;
  const ShopTreasure* currentTresure = nullptr;
  float startingDelay = 0.5f;
  float itemAnimationDuration = 0.75f;
  int itemsShown = 0;
  GameObject* preview = nullptr;
  // The items of this opening, made and saved when it was paid for; the reveal only shows them.
  std::vector<ShopItemRef> items;
  std::function<void()> onAllShown;

  void SetUp(const ShopTreasure& treasure, std::vector<ShopItemRef> paidItems);
  void OnContinueButtonClicked();

 private:
  Routine Opening();
  Routine Reveal();
};

class UIShopMenu : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UIShopMenu";

  UIImage* Background = nullptr;
  Transform* HeroPreviewHolder = nullptr;
  GameObject* ShopTab = nullptr;
  UIOpenChestTab* OpenChestTab = nullptr;
  std::vector<UIShopTresureElement*> TresureElements;
  UITopBar* topBar = nullptr;

  // The screen under `canvas`, with an offer for each treasure.
  static UIShopMenu& Build(Transform& canvas, const std::vector<const ShopTreasure*>& treasures);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void OnHeroButtonClicked();
  void OnPlayButtonClicked();

  // Pays for an opening with its items: they are made and saved now, before anything is shown.
  void OpenTreasure(const ShopTreasure& treasure);
};

}  // namespace hb
