#pragma once
// The shop atlas: two treasure chests to buy (at rest, and bursting open), coin pack pictures, and the shop
// screen's own pieces: the title ribbon, the card an offer sits on, the price plate and the "no ads" badge.
#include <string>

#include "raster/canvas.hpp"

namespace hb::art {

enum class Treasure { Small, Big };
inline constexpr Treasure kTreasures[] = {Treasure::Small, Treasure::Big};
// "small_treasure", "big_treasure": the sprites are "<name>_idle_<i>" and "<name>_opening_<i>".
std::string TreasureName(Treasure treasure);

inline constexpr int kTreasureIdleFrames = 4;
inline constexpr int kTreasureOpeningFrames = 8;
// The square canvas of every frame of a chest: 256 for the small one, 288 for the big one.
int TreasureSize(Treasure treasure);

// At rest: the chest breathes on its base (the base never moves) while a glint runs over its metal; loops.
Canvas DrawTreasureIdle(Treasure treasure, int frame);
// Opening, played once: the chest winds up, the lid bursts open with rays and sparkles, and the last frame
// stays, open and glowing. The base sits on the same spot of every frame.
Canvas DrawTreasureOpening(Treasure treasure, int frame);

inline constexpr int kCoinPacks = 4;
inline constexpr int kCoinPackSize = 220;
// Pack 0 a small stack, 1 a pile, 2 a sack of coins, 3 a chest overflowing with them; kCoinPackSize square.
Canvas DrawCoinPack(int pack);

// A bright ribbon with folded tails for the shop's title, plain in the middle for the text; 900x180.
Canvas DrawShopBanner();
// The card a treasure offer sits on: a gold frame round a deep violet field that glows where the chest sits,
// with a darker plate at the bottom for the price; 460x720.
Canvas DrawTreasurePanel();
// A small gold-rimmed dark plate the price is written on; 220x90.
Canvas DrawPriceTag();
// "No ads": a screen with a play sign, crossed out by a red ring and bar, on a round badge; 220x220.
Canvas DrawRemoveAds();

}  // namespace hb::art
