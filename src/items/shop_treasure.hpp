#pragma once
// The shop's records: a treasure chest offer and a coin pack.
#include <string>

#include "items/items_controller.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace hb {

// One chest offer. Its record name ("SmallTreasure" or "BigTreasure") names its free-opening timer.
class ShopTreasure : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  const std::string& NameLocalizationKey() const { return _nameLocalizationKey; }
  const std::string& DescriptionLocalizationKey() const { return _descriptionLocalizationKey; }
  const ObjectTemplate& ChestTemplate() const { return _chestTemplate; }
  int Cost() const { return _cost; }
  const RarityWeights& RarityProbabilityWeight() const { return _rarityProbabilityWeight; }
  int NumberOfItems() const { return _numberOfItems; }
  const std::string& InternalName() const { return _internalName; }

  // Filled by the record loader.
  std::string _nameLocalizationKey;
  std::string _descriptionLocalizationKey;
  ObjectTemplate _chestTemplate;  // the chest's animated picture; its "Opening" animation plays at an opening
  int _cost = 0;
  RarityWeights _rarityProbabilityWeight;
  int _numberOfItems = 1;
  std::string _internalName;
};

// One coin pack: the store's product id and the gold it gives.
class PremiumShopItemSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  std::string Id;
  int Amount = 0;
};

}  // namespace hb
