#pragma once
// The interface atlas: panels, buttons and bars the screens stretch to any size (9-sliced), the
// joystick, stars, skill plates, icons and the small pieces of celebration (rays, confetti).
//
// A sliced sprite keeps `border` pixels of each edge as they are and stretches what lies between,
// so everything between the slicing lines is plain: each row of the middle band is one colour
// across, each column of the middle band one colour down. The rounded corners, the gloss and the
// lip all sit inside the border.
#include <string>

#include "raster/canvas.hpp"
#include "recipes/skill_icons.hpp"

namespace hb::art {

// The slicing borders, in texture pixels on each edge.
inline constexpr int kPanelBorder = 48;
inline constexpr int kButtonBorder = 44;
inline constexpr int kBarBorder = 22;
inline constexpr int kTitleBorder = 56;
inline constexpr int kDangerEdgeBorder = 180;

// A cream parchment panel with a dark outline and a soft inner bevel, 256x256.
Canvas DrawUiPanel();
// A rounded, about 80% opaque dark blue-purple plate for the HUD, 256x256.
Canvas DrawUiPanelDark();

enum class ButtonColour { Green, Orange, Blue, Red, Grey };
inline constexpr ButtonColour kButtonColours[] = {ButtonColour::Green, ButtonColour::Orange, ButtonColour::Blue, ButtonColour::Red,
                                                  ButtonColour::Grey};
// "green", "orange", "blue", "red", "grey".
std::string ButtonColourName(ButtonColour colour);
// A glossy rounded button standing on a darker lip, 256x128.
Canvas DrawUiButton(ButtonColour colour);

enum class BarFill { Red, Blue, Yellow };
inline constexpr BarFill kBarFills[] = {BarFill::Red, BarFill::Blue, BarFill::Yellow};
// "red", "blue", "yellow".
std::string BarFillName(BarFill fill);
// The dark trough of a bar, 128x48; the fills below have exactly its shape.
Canvas DrawBarBack();
Canvas DrawBarFill(BarFill fill);

// The joystick: a see-through ring the thumb moves in (256x256) and the solid knob (128x128).
Canvas DrawJoystickBase();
Canvas DrawJoystickKnob();

// A gold star earned, or the dark slot of one not earned yet; 64x64, the same shape.
Canvas DrawStarBadge(bool earned);

// A rounded-square plate for a skill icon in the skill's colour, 180x180.
Canvas DrawSkillPlate(SkillColour colour);

// Soft golden rays from the centre, mostly see-through, to turn slowly behind a reward; 256x256.
Canvas DrawLightRays();
// A bright swallow-tailed ribbon the game writes "NEW" on, 128x56; its middle is plain.
Canvas DrawNewLabel();
// A red title banner with folded tails, 512x128, sliced.
Canvas DrawTitleFrame();
// A seamless 256x256 tile of soft shapes on dark teal and purple for menu backgrounds.
Canvas DrawMenuBackground();

enum class UiIcon { Coin, Clock, Skull, Pause, Plus, Lock, Play, Video, Heart, Exp, WifiOff, Sound, Music, Language, Cross };
inline constexpr UiIcon kUiIcons[] = {UiIcon::Coin,  UiIcon::Clock, UiIcon::Skull,   UiIcon::Pause,    UiIcon::Plus,
                                      UiIcon::Lock,  UiIcon::Play,  UiIcon::Video,   UiIcon::Heart,    UiIcon::Exp,
                                      UiIcon::WifiOff, UiIcon::Sound, UiIcon::Music, UiIcon::Language, UiIcon::Cross};
// The sprite name: "icon_coin", ..., "wifi_off".
std::string UiIconName(UiIcon icon);
inline constexpr int kUiIconSize = 96;
Canvas DrawUiIcon(UiIcon icon);

// A chunky arrow for paging through menus, 96x128, pointing right or left; the two are mirror
// images in shape, both lit from the upper left.
Canvas DrawArrow(bool right);

// Confetti pieces in bright colours, each a different shape, 32x32.
inline constexpr int kConfettiPieces = 6;
Canvas DrawConfetti(int piece);

// The game's emblem for the opening: a red shield with a gold rim, cracked, two hatchets crossed over it and the
// horde peeking out behind, on a gold burst; 384x384.
Canvas DrawLogo();
// The edge of the screen going red while the hero's health is low, 384x384, sliced by kDangerEdgeBorder: clear
// in the middle, red strongest at the rim; every pixel's colour depends only on its distance to the nearest edge.
Canvas DrawDangerEdge();

}  // namespace hb::art
