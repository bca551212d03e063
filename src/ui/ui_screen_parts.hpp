#pragma once
// Parts the game's screens share: the end-of-run screens' dimmed background, panel, title and rows of figures,
// and the previews of heroes and worlds that the selection screens copy from the records.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/math.hpp"
#include "platform/routine.hpp"

namespace hb {

class Component;
class GameObject;
class Transform;
struct ObjectTemplate;
class UIButton;
class UIImage;
class UIText;

namespace ui {

// The opening animation of a screen (background fade, then the frame growing in), started once per opening.
// A screen may open again before its last opening has finished, or after a hide cut it short; the background
// then fades in to the colour it had when the screen was first shown, never to a half-faded one.
class ScreenOpening {
 public:
  void Start(Component& screen, UIImage* background, GameObject* frame);

 private:
  RoutineHandle routine_;
  std::optional<Color> backgroundColor_;
};

struct EndScreenFrame {
  UIImage* background = nullptr;  // the dimming that fades in
  GameObject* frame = nullptr;    // the panel and everything on it, scaled up by the opening animation
};

// Under the screen's root: "Background", then "Frame" (centred, `size`) holding "Panel" and "Title".
EndScreenFrame EndScreenPanel(Transform& root, Vector2 size, const std::string& titleKey);

// The panel of figures shared by the victory and the game-over screen: under the title the world's label, four
// rows of figures, and at the bottom the one button.
struct FigureRowLayout {
  const char* name;        // of the value label
  const char* icon;        // "ui" atlas sprite
  const char* captionKey;  // translated
};
struct FiguresPanelParts {
  EndScreenFrame frame;
  UIText* worldLabel = nullptr;  // "WorldLabel"
  std::array<UIText*, 4> figures{};
  UIButton* button = nullptr;  // the way on
};
FiguresPanelParts FiguresPanel(Transform& root, const std::string& titleKey, const std::array<FigureRowLayout, 4>& rows,
                               const std::string& buttonName, const std::string& buttonKey,
                               std::function<void()> onClick);

// "World 3" in the current language: the translated "UI.WORLD", a space and the number.
std::string WorldText(int number);
// How a world is named everywhere: "World 3 · Sunscorch Dunes" (the number alone when no such world is known).
std::string WorldTitle(int number);

// Shows WorldTitle(number) in `label`, kept in the current language; nothing without a label.
void ShowWorldTitle(UIText* label, int number);

// Sets a label's text; nothing without a label.
void SetText(UIText* label, const std::string& text);

// A row of the panel at `y` below the frame's top: "<name>Icon" and "<name>Caption" with the translated caption
// on the left, "<name>" (returned) for the value on the right.
UIText& FigureRow(Transform& frame, const std::string& name, const std::string& icon, const std::string& captionKey,
                  float y);

// Destroys every child of `holder` (they go at the end of the frame).
void ClearChildren(Transform& holder);

// Copies a record's preview into `holder`, filling it, and starts its "Idle" animation when it has an interface
// animator. Returns the copy.
GameObject& PlacePreview(Transform& holder, const ObjectTemplate& preview);

}  // namespace ui
}  // namespace hb
