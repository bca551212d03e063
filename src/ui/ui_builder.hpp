#pragma once
// Compact layout code for the screens: every screen builds its objects with these, so the game's screens share
// one look (the "ui" atlas, the game's font, readable sizes at phone size) and one way of being laid out.
// Positions and sizes are reference pixels of the 1080x1920 portrait screen.
#include <functional>
#include <string>
#include <utility>

#include "platform/math.hpp"
#include "platform/renderer.hpp"

namespace hb {

class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIImage;
class UIText;
struct Sprite;

namespace ui {

// The look shared by the screens.
namespace style {
inline const Color kInk = Color::Hex(0x2B1D2E);       // dark text on light panels
inline const Color kLight = Color::Hex(0xFFF6E0);     // light text on dark backgrounds
inline const Color kGold = Color::Hex(0xFFD35A);
inline const Color kDim{0.0f, 0.0f, 0.0f, 0.62f};     // the background behind a dialog
inline constexpr float kTitleSize = 76.0f;
inline constexpr float kTextSize = 46.0f;
inline constexpr float kSmallSize = 36.0f;
}  // namespace style

// What a builder writes into a text: a fixed string, or a localisation key (made with Key) that the text stays
// bound to, so that it follows every change of language.
struct Text {
  Text(const char* fixed) : plain(fixed) {}
  Text(std::string fixed) : plain(std::move(fixed)) {}
  std::string plain;
  std::string key;
  bool empty() const { return plain.empty() && key.empty(); }
};
// The translation of `key`, kept in the current language: Key("UI.PLAY").
Text Key(std::string key);
// Writes `what` into `label`: bound to its key, or as the fixed string.
void Write(UIText& label, const Text& what);

// A sprite of the "ui" atlas ("ui/<name>"); a missing one is logged once and draws as a plain rectangle.
const Sprite* UISprite(const std::string& name);

// A screen's root: named after its class, filling the screen, starting hidden. Add the screen component to it.
GameObject& ScreenRoot(Transform& canvas, const std::string& className);

// An empty child that fills `parent` with margins, or is placed at `anchor` + `position` with `size`.
GameObject& Node(Transform& parent, const std::string& name);
GameObject& Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);

// The sound every button makes when it is pressed.
inline constexpr const char* kButtonClickSound = "ButtonClick01";

// A picture: a sliced panel when `sliced` > 0 (the border in texture pixels).
UIImage& Picture(Transform& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, float sliced = 0.0f);
// A rectangle of one colour covering `parent` (dimming backgrounds).
UIImage& Shade(Transform& parent, const std::string& name, Color color);
// The menu screens' backdrop, covering `parent`: the "backgrounds/menu_pattern" tile repeated at its size, drifting
// slowly down and to the right on a material of its own. The scene assembly hands that material to the screen
// manager (UIController::scrollableMaterials), which moves it in real time, so it drifts on while the game is
// held. Opaque: the screen hides whatever lies behind it. Without the sprite, a flat colour of the same tone.
UIImage& MenuBackground(Transform& parent);
// A text.
UIText& Label(Transform& parent, const std::string& name, const Text& text, Vector2 anchor, Vector2 position,
              Vector2 size, float fontSize = style::kTextSize, Color color = style::kInk,
              TextAlignment alignment = TextAlignment::MiddleCenter);
// The text with a dark outline, for text over pictures and dark plates.
UIText& Outlined(UIText& text);
// A button on a sliced sprite with a label (empty: none) and an optional icon; named after its handler without the
// leading "On" and trailing "Clicked" (OnPlayButtonClicked: "PlayButton").
UIButton& Button(Transform& parent, const std::string& name, const std::string& sprite, const Text& label,
                 Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick,
                 const std::string& icon = "");
// Moves an icon-only button's icon from the middle to `x` across, for a text of the screen's own beside it.
void ShiftIcon(UIButton& button, float x);
// A bar: a background and a fill image (returned) filled horizontally from the left.
UIImage& Bar(Transform& parent, const std::string& name, const std::string& fillSprite, Vector2 anchor,
             Vector2 position, Vector2 size);
// The same with a dark rim of `outline` pixels all round, for a bar drawn over the busy world (the hero's health).
// The object `name` holds the rim, the trough ("Back") and the fill.
UIImage& OutlinedBar(Transform& parent, const std::string& name, const std::string& fillSprite, Vector2 anchor,
                     Vector2 position, Vector2 size, float outline);

}  // namespace ui
}  // namespace hb
