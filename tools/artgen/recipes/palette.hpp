#pragma once
// The game's shared colours. Every recipe picks from here so new sprites match the old ones.
#include "raster/color.hpp"

namespace hb::art::palette {

// Three tones per material: lit side, body colour, side away from the light.
struct Ramp {
  Color light;
  Color base;
  Color shade;
};

// Ink for outlines: a deep plum reads as black at phone size but is softer than pure black.
inline constexpr Color kInk = Color::Hex(0x2a1f3d);

inline constexpr Ramp kSkin{Color::Hex(0xffe3c8), Color::Hex(0xffc9a0), Color::Hex(0xea9f7c)};
inline constexpr Ramp kTunic{Color::Hex(0x7cc0ff), Color::Hex(0x3d8cf0), Color::Hex(0x2a5fc7)};
inline constexpr Ramp kSteel{Color::Hex(0xffffff), Color::Hex(0xd4dde9), Color::Hex(0x93a3bd)};
inline constexpr Ramp kGold{Color::Hex(0xfff3a6), Color::Hex(0xffcc3a), Color::Hex(0xe58f17)};
inline constexpr Ramp kRed{Color::Hex(0xff8a7a), Color::Hex(0xf5474a), Color::Hex(0xbf2b3f)};
inline constexpr Ramp kLeather{Color::Hex(0xa67456), Color::Hex(0x7b4f38), Color::Hex(0x573426)};
inline constexpr Ramp kWood{Color::Hex(0xeab77a), Color::Hex(0xcd8b4c), Color::Hex(0x9c5f30)};
inline constexpr Ramp kDarkWood{Color::Hex(0xb27445), Color::Hex(0x8e5530), Color::Hex(0x6a3b21)};
inline constexpr Ramp kIron{Color::Hex(0x9aa6bb), Color::Hex(0x66708a), Color::Hex(0x454c63)};
inline constexpr Ramp kGreenButton{Color::Hex(0xb4f56a), Color::Hex(0x62d23a), Color::Hex(0x2f9a2a)};
inline constexpr Ramp kOrangeButton{Color::Hex(0xffd57a), Color::Hex(0xffa23a), Color::Hex(0xd9631e)};

inline constexpr Color kEye = Color::Hex(0x231a33);
inline constexpr Color kBlush = Color::Hex(0xff7f8f);
inline constexpr Color kZoneTeal = Color::Hex(0x2fe6d2);
inline constexpr Color kZoneCore = Color::Hex(0xd6fff9);
inline constexpr Color kPanel = Color::Hex(0x18203c);
inline constexpr Color kPanelEdge = Color::Hex(0x4a5c96);
inline constexpr Color kGroundShadow = Color::Hex(0x1c1530);

}  // namespace hb::art::palette
