// Equipment: the statistic rule, levels from the rank, prices, equipping, selling and upgrading, and the item save
// link that mirrors the collection in the save database.
#include "items/items_controller.hpp"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "items/item_controller_database_linking.hpp"
#include "persistence/database_controller.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "player/player_controller.hpp"
#include "support/log_lines.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

// A modifier of 0 means the item lacks that statistic altogether, so neither rarity nor level adds
// to it later.
std::unique_ptr<ShopItemSO> Template(const std::string& id, ItemType type, int attack, int defence, int hp) {
  auto item = std::make_unique<ShopItemSO>(id);
  item->_id = id;
  item->_nameLocalizationKey = id + "Name";
  item->_itemType = type;
  item->_attackModifier = attack;
  item->_defenceModifier = defence;
  item->_hpModifier = hp;
  return item;
}

// Runs the controller against a real database in a temporary directory. SetUp prepares the
// templates and the database but steps no frame, so a test can still write its own save file
// before Start loads it.
class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    templates_.push_back(Template("Sword", ItemType::Weapon, 3, 0, 0));
    templates_.push_back(Template("Axe", ItemType::Weapon, 1, 0, 2));
    templates_.push_back(Template("Boots", ItemType::Feet, 0, 2, -1));
    // The Items table also holds an entry that is no item, which loading has to pass over.
    test::WriteFile(dir_ / "initial.json", R"({"Items": {"ShopController": {"SmallTreasureAvailableAt": ""}}})");
    GameObject& dbObject = engine_.scene().CreateObject("DatabaseController");
    database_ = &dbObject.AddComponent<DatabaseController>();
    database_->runtimePath = dir_ / "save.json";
    database_->initialPath = dir_ / "initial.json";
    database_->dataText = "{}";
  }

  // The controller with its link on one object, as the scene has them; loaded on the next frame.
  ItemsController& Start() {
    GameObject& object = engine_.scene().CreateObject("ItemsController");
    ItemsController& items = object.AddComponent<ItemsController>();
    for (const auto& t : templates_) items.itemTemplates.push_back(t.get());
    link_ = &object.AddComponent<ItemControllerDatabaseLinking>();
    link_->Connect(*database_);
    // Loading happens in this frame, so the templates and the database link must be in place
    // before it: saved entries name their template by ID and are unreadable without a match.
    engine_.Step();
    return items;
  }
  // Forces a save and reads the file back, so the tests compare what reached the disk and not the
  // database's memory.
  nlohmann::json SavedItems() {
    database_->SaveNow();
    return nlohmann::json::parse(test::ReadFile(dir_ / "save.json"))["Items"];
  }

  Engine engine_;
  test::TempDir dir_;
  // Held by pointer so that the addresses stay the same while the vector grows: the controller
  // gets raw pointers to the templates, and items refer to them too. Tests use the order Sword,
  // Axe, Boots.
  std::vector<std::unique_ptr<ShopItemSO>> templates_;
  DatabaseController* database_ = nullptr;
  // Null until Start has run.
  ItemControllerDatabaseLinking* link_ = nullptr;
};

// The rarity bonuses in these cases are Normal 0, Good 2, Best 4, Rare 6 and Legendary 8. A Rare
// sword of level 4 has attack 3 + 6 + 3 = 12, and Legendary boots of level 10 have health -1 + 8 +
// 9 = 16.
TEST_F(ItemsTest, AStatisticIsZeroWithoutABaseElseBasePlusTheRarityBonusPlusTheLevelBeyondTheFirst) {
  const ShopItemSO& sword = *templates_[0];  // attack 3, nothing else
  const ShopItemSO& boots = *templates_[2];  // defence 2, health -1
  const struct {
    ItemRarity rarity;
    int level;
    int attack;
    int bootsDefence;
    int bootsHp;
  } cases[] = {{ItemRarity::Normal, 1, 3, 2, -1},   {ItemRarity::Good, 1, 5, 4, 1},
               {ItemRarity::Rare, 4, 12, 11, 8},    {ItemRarity::Legendary, 10, 20, 19, 16},
               {ItemRarity::Best, 2, 8, 7, 4}};
  for (const auto& c : cases) {
    const ShopItem item(c.rarity, c.level, &sword, false);
    EXPECT_EQ(item.AttackModifier(), c.attack) << ItemRarityName(c.rarity) << " " << c.level;
    EXPECT_EQ(item.DefenceModifier(), 0) << "no base, nothing at any rarity or level";
    const ShopItem pair(c.rarity, c.level, &boots, false);
    EXPECT_EQ(pair.DefenceModifier(), c.bootsDefence);
    EXPECT_EQ(pair.HpModifier(), c.bootsHp) << "a negative base adds the same way";
    EXPECT_EQ(pair.AttackModifier(), 0);
  }
}

TEST_F(ItemsTest, TheRarityIsReadInAnyLetterCaseAndAnyOtherTextIsRefusedByName) {
  for (const char* text : {"legendary", "Legendary", "LEGENDARY", "lEgEnDaRy"}) {
    EXPECT_EQ(ItemsController::StringToItemRarity(text), ItemRarity::Legendary) << text;
  }
  // Only the letter case is forgiven: a trailing space or digit makes the text invalid, and
  // nothing is trimmed.
  for (const char* text : {"", "Epic", "Legendary ", "Normal1"}) {
    try {
      ItemsController::StringToItemRarity(text);
      // Reached only if the call did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), std::string(text) + " is not a valid rarity");
    }
  }
}

// The level is the rank minus 1, 2 or 3, raised to 1 where it falls below. Rank 5 gives 2 to 4,
// rank 4 gives 1 to 3, and rank 2 would give -1 to 1, so all its draws end at 1.
TEST_F(ItemsTest, ATreasureDrawsLevelsOneToThreeBelowTheRankAndNeverBelowOne) {
  ItemsController& items = Start();
  const RarityWeights weights{{ItemRarity::Normal, 1.0f}};
  const std::map<int, std::pair<int, int>> ranks{{1, {1, 1}}, {2, {1, 1}}, {4, {1, 3}}, {5, {2, 4}}, {10, {7, 9}}};
  for (const auto& [rank, range] : ranks) {
    PlayerController::SetCurrentRank(rank);
    // A set keeps the levels sorted, so its first and last elements are the lowest and highest
    // drawn. Sixty draws make it practically certain that both ends of a range of three levels
    // turn up.
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(items.CreateRandomItemFromTresure(weights)->Level());
    EXPECT_EQ(*seen.begin(), range.first) << "rank " << rank;
    EXPECT_EQ(*seen.rbegin(), range.second) << "rank " << rank;
  }
  EXPECT_TRUE(items.GetOwnedItem(0)->IsNew()) << "a treasure's item is always new";
}

TEST_F(ItemsTest, RarityWeightsGiveTheirShareAndAnEmptyTableFails) {
  // A fixed seed makes the measured share the same on each run.
  Random::InitState(11);
  const RarityWeights weights{{ItemRarity::Normal, 3.0f}, {ItemRarity::Rare, 1.0f}};
  int normal = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) normal += ItemsController::RandomRarityFromTresure(weights) == ItemRarity::Normal;
  // Weights need not add up to 1: the share is 3 / (3 + 1) = 0.75. With 4000 draws the standard
  // deviation is about 0.007, so the tolerance is more than four times that.
  EXPECT_NEAR(static_cast<double>(normal) / kDraws, 0.75, 0.03);
  try {
    ItemsController::RandomRarityFromTresure({});
    ADD_FAILURE() << "an empty table has no rarity";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Something went wrong with Treasure rarity randomization");
  }
}

// The hero has 5 attack and 20 health of his own. The Good axe of level 2 adds 1 + 2 + 1 = 4
// attack and 2 + 2 + 1 = 5 health. Had the sword's 3 stayed on him, the attack would be 12 and not
// 9.
TEST_F(ItemsTest, EquippingASecondWeaponKeepsTheFirstAndTheHeroGetsOnlyTheSecondsBonus) {
  ItemsController& items = Start();
  const ShopItemRef sword = items.CreateItem("Sword", ItemRarity::Normal, 1, false, true);
  const ShopItemRef axe = items.CreateItem("Axe", ItemRarity::Good, 2, false, true);
  items.EquipItem(sword, true);
  EXPECT_EQ(PlayerController::Attack.GetValue(), 5.0f + 3.0f);
  items.EquipItem(axe, true);
  EXPECT_EQ(items.EquippedItem(ItemType::Weapon), axe);
  EXPECT_EQ(items.OwnedItemsCount(), 2);
  EXPECT_EQ(PlayerController::Attack.GetValue(), 5.0f + 4.0f);
  EXPECT_EQ(PlayerController::MaxHP.GetValue(), 20.0f + 5.0f);
  // Two alike items are two items: only the equipped one is marked.
  const ShopItemRef twin = items.CreateItem("Axe", ItemRarity::Good, 2, false, true);
  EXPECT_TRUE(items.IsEquipped(axe.get()));
  EXPECT_FALSE(items.IsEquipped(twin.get()));
}

TEST_F(ItemsTest, SellingPaysByRarityAloneUnequipsAndLowersTheHero) {
  ItemsController& items = Start();
  // Indexed by the numeric value of the rarity, so the order must follow the enum.
  const int prices[] = {5, 10, 15, 20, 25};
  for (int r = 0; r < ShopItem::kRarityCount; ++r) {
    // Level 7 for each rarity: the price depends on the rarity, so the level must not show in it.
    const ShopItemRef item = items.CreateItem("Axe", static_cast<ItemRarity>(r), 7, false, true);
    items.EquipItem(item, true);
    // Would double any gold that counts as gained; the sale has to pay the plain price despite it.
    PlayerController::GoldGainedMultiplier.AddModifier(Modifier("Greedy", "Test", ModifierType::Multiplier, 2.0f));
    const int before = PlayerController::CurrentGold();
    items.SellItem(item);
    EXPECT_EQ(PlayerController::CurrentGold() - before, prices[r]) << "never multiplied";
    EXPECT_EQ(items.EquippedItem(ItemType::Weapon), nullptr);
    EXPECT_EQ(PlayerController::Attack.GetValue(), 5.0f);
  }
  EXPECT_EQ(items.OwnedItemsCount(), 0);
  items.SellItem(nullptr);  // nothing to sell: nothing happens
}

// Best boots of level 3 have defence 2 + 4 + 2 = 8. As Rare they have 2 + 6 + 2 = 10, so the hero
// gains the difference of 2 and not the whole 10 again.
TEST_F(ItemsTest, AnUpgradeRaisesEachNonZeroStatisticByTheRarityStepAndTheHeroWithIt) {
  ItemsController& items = Start();
  const ShopItemRef boots = items.CreateItem("Boots", ItemRarity::Best, 3, false, true);
  items.EquipItem(boots, true);
  // Read after equipping, so the later comparison sees the upgrade alone.
  const float defence = PlayerController::Defense.GetValue();
  EXPECT_EQ(ItemsController::PriceToUpgradeItemToRarity().at(ItemRarity::Rare), 80);
  items.ChangeItemRarity(boots, ItemRarity::Rare);
  EXPECT_EQ(boots->DefenceModifier(), 2 + 6 + 2);
  EXPECT_EQ(boots->AttackModifier(), 0);
  EXPECT_EQ(PlayerController::Defense.GetValue(), defence + 2.0f);
  // Normal has no upgrade price, so a lookup with at() must be guarded by contains().
  EXPECT_FALSE(ItemsController::PriceToUpgradeItemToRarity().contains(ItemRarity::Normal));
}

// Entries are named by position in the collection, not by a lasting identity. When the sword goes,
// the axe moves from Item1 to Item0 and the boots from Item2 to Item1, and the old Item2 has to
// disappear or the boots would load twice.
TEST_F(ItemsTest, TheSaveMirrorsTheCollectionInOrderAndASaleLeavesNoEntryBehind) {
  ItemsController& items = Start();
  const ShopItemRef first = items.CreateItem("Sword", ItemRarity::Normal, 1, true, true);
  const ShopItemRef second = items.CreateItem("Axe", ItemRarity::Rare, 3, false, true);
  items.CreateItem("Boots", ItemRarity::Legendary, 2, true, true);
  items.EquipItem(second, true);
  nlohmann::json saved = SavedItems();
  // Three items and nothing else: the ShopController entry of the initial file is not written into
  // this table.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved["Item1"],
            (nlohmann::json{{"TemplateID", "Axe"}, {"Rarity", "Rare"}, {"Level", 3}, {"Equipped", true}, {"IsNew", false}}));
  EXPECT_EQ(saved["Item0"]["Equipped"], false);
  EXPECT_EQ(saved["Item2"]["Equipped"], false);
  items.SellItem(first);
  saved = SavedItems();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved["Item0"]["TemplateID"], "Axe");
  EXPECT_EQ(saved["Item1"]["TemplateID"], "Boots");
  // Everything sold: the table stays, empty, so nothing comes back from the initial database.
  items.SellItem(items.GetOwnedItem(0));
  // Index 0 again, because the sale before moved the remaining item to the front.
  items.SellItem(items.GetOwnedItem(0));
  EXPECT_TRUE(SavedItems().empty());
}

// Item1 and Item3 load. Item0 has an unknown rarity, Item2 an unknown template and Item4 no rarity
// at all, so these three are kept as raw entries. ShopController is in neither group: it is
// skipped as no item.
TEST_F(ItemsTest, LoadingSkipsNonItemsReadsAMissingNewMarkAsNewAndKeepsBadEntriesWithoutLosingTheRest) {
  // Has to be on disk before Start, whose first frame reads it.
  test::WriteFile(dir_ / "save.json", R"({"Items": {
    "ShopController": {"SmallTreasureAvailableAt": ""},
    "Item0": {"TemplateID": "Sword", "Rarity": "Epic", "Level": 2, "Equipped": false},
    "Item1": {"TemplateID": "Axe", "Rarity": "GOOD", "Level": 2, "Equipped": true},
    "Item2": {"TemplateID": "Shield", "Rarity": "Rare", "Level": 1, "Equipped": false, "IsNew": false},
    "Item3": {"TemplateID": "Boots", "Rarity": "Best", "Level": -4, "Equipped": true, "IsNew": false},
    "Item4": {"TemplateID": "Sword", "Level": 1, "Equipped": false}
  }})");
  ItemsController& items = Start();
  ASSERT_EQ(items.OwnedItemsCount(), 2);
  EXPECT_EQ(items.GetOwnedItem(0)->ItemTemplate()->ID(), "Axe");
  EXPECT_TRUE(items.GetOwnedItem(0)->IsNew()) << "no mark saved: new";
  EXPECT_EQ(items.GetOwnedItem(1)->Level(), 1) << "a level below 1 reads as 1";
  EXPECT_FALSE(items.GetOwnedItem(1)->IsNew());
  EXPECT_EQ(link_->KeptUnreadableEntries(), 3);
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "'Epic' is not a valid rarity"));
  EXPECT_TRUE(test::LogMentions(LogLevel::Warning, "there is no item template 'Shield'"));
  // Loaded bonuses are on the hero: the good axe and the best boots.
  EXPECT_EQ(PlayerController::Attack.GetValue(), 5.0f + 1.0f + 2.0f + 1.0f);
  // The next save writes the loaded items first and the unreadable entries after them, as they were.
  items.RemoveNewStatusFromAllOwnedItems();
  const nlohmann::json saved = SavedItems();
  // Two loaded items take Item0 and Item1, and the three kept entries follow as Item2 to Item4 in
  // their old order, so the former Item0 is now Item2.
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved["Item2"]["Rarity"], "Epic");
  EXPECT_EQ(saved["Item3"]["TemplateID"], "Shield");
  EXPECT_FALSE(saved["Item4"].contains("Rarity"));
}

TEST_F(ItemsTest, NewMarksAreCountedPerSlotAndClearedForOneSlotOrAll) {
  ItemsController& items = Start();
  items.CreateItem("Sword", ItemRarity::Normal, 1, true, true);
  items.CreateItem("Boots", ItemRarity::Normal, 1, true, true);
  EXPECT_TRUE(items.NewItemsOfType(ItemType::Weapon));
  EXPECT_FALSE(items.NewItemsOfType(ItemType::Head));
  items.RemoveNewStatusFromAllOwnedItems(ItemType::Weapon);
  EXPECT_FALSE(items.NewItemsOfType(ItemType::Weapon));
  EXPECT_TRUE(items.NewItemsOfType(ItemType::Feet));
  // Item1 is the boots, created second. Clearing the weapon slot must leave their mark in the save
  // as well as in memory.
  EXPECT_EQ(SavedItems()["Item1"]["IsNew"], true);
  items.RemoveNewStatusFromAllOwnedItems();
  EXPECT_FALSE(items.NewItemsOfType(ItemType::Feet));
  EXPECT_EQ(SavedItems()["Item1"]["IsNew"], false);
}

// The sword gives 3 + 8 + 4 = 15 attack, so the hero stands at 20 before the reset and at his own
// 5 after it. The reset is called on the database, yet the collection is empty at once, with no
// frame in between.
TEST_F(ItemsTest, AProgressResetEmptiesTheCollectionAndTakesTheBonusesOffTheHero) {
  ItemsController& items = Start();
  items.EquipItem(items.CreateItem("Sword", ItemRarity::Legendary, 5, false, true), true);
  ASSERT_GT(PlayerController::Attack.GetValue(), 5.0f);
  database_->ResetProgress();
  EXPECT_EQ(items.OwnedItemsCount(), 0);
  EXPECT_EQ(PlayerController::Attack.GetValue(), 5.0f);
}

}  // namespace
}  // namespace hb
