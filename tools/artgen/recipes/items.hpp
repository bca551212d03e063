#pragma once
// The equipment atlas: an icon for every piece the hero can wear, the rarity tiles they sit on, the
// slot marks and what the hero screen lays over a tile (the equipped frame, the "new" dot).
//
// A tile on screen is built in layers, all centred on one spot: the rarity tile (kItemTileSize), the
// item's icon (kItemIconSize), the slot mark in the top-left corner, then the equipped frame and the
// new dot in the top-right corner when they apply.
#include <string>

#include "raster/canvas.hpp"

namespace hb::art {

enum class Item {
  IronAxe,
  GreatAxe,
  HatchetBelt,
  LuckyCoin,
  DogWhistle,
  RubyAmulet,
  LeatherBoots,
  IronGreaves,
  WingedSandals,
  LeatherCap,
  IronHelmet,
  WizardHat,
  PaddedVest,
  ChainMail,
  HolyTunic,
  ClothTrousers,
  PlateLegs,
  RangerPants,
};
inline constexpr Item kItems[] = {Item::IronAxe,      Item::GreatAxe,      Item::HatchetBelt, Item::LuckyCoin,  Item::DogWhistle,
                                  Item::RubyAmulet,   Item::LeatherBoots,  Item::IronGreaves, Item::WingedSandals, Item::LeatherCap,
                                  Item::IronHelmet,   Item::WizardHat,     Item::PaddedVest,  Item::ChainMail,  Item::HolyTunic,
                                  Item::ClothTrousers, Item::PlateLegs,    Item::RangerPants};

// Where a piece is worn.
enum class Slot { Weapon, Accessory, Feet, Head, Torso, Legs };
inline constexpr Slot kSlots[] = {Slot::Weapon, Slot::Accessory, Slot::Feet, Slot::Head, Slot::Torso, Slot::Legs};

enum class Rarity { Normal, Good, Best, Rare, Legendary };
inline constexpr Rarity kRarities[] = {Rarity::Normal, Rarity::Good, Rarity::Best, Rarity::Rare, Rarity::Legendary};

// Sprite names: "iron_axe", ...; "weapon", ... (the sprite is "slot_<name>"); "normal", ... (the
// sprite is "rarity_<name>").
std::string ItemName(Item item);
std::string SlotName(Slot slot);
std::string RarityName(Rarity rarity);
Slot SlotOf(Item item);
// The colour a rarity is known by: grey, mint, cyan, violet, gold.
Color RarityColour(Rarity rarity);

inline constexpr int kItemIconSize = 160;
inline constexpr int kItemTileSize = 192;
inline constexpr int kSlotIconSize = 64;
inline constexpr int kNewDotSize = 48;

// The piece itself, large and lit from the upper left, with the shared ink line; kItemIconSize square.
Canvas DrawItemIcon(Item item);
// A rounded square in the rarity's colour, darker towards the bottom, with a bright border; the
// legendary one shines. kItemTileSize square.
Canvas DrawRarityTile(Rarity rarity);
// A plain white silhouette of what goes in the slot, with a dark outline; kSlotIconSize square.
Canvas DrawSlotIcon(Slot slot);
// An equipment slot with nothing in it: a dark see-through rounded square with a faint inner border.
Canvas DrawEmptySlot();
// A thick green frame with a check badge in its lower-right corner, clear inside, drawn over the tile
// of what the hero wears. kItemTileSize square.
Canvas DrawEquippedFrame();
// A red badge with a white "!": something new. kNewDotSize square.
Canvas DrawNewDot();

}  // namespace hb::art
