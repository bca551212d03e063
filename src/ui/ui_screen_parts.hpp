#pragma once
// Parts the game's screens share: the end-of-run screens' dimmed background, panel, title and rows of figures,
// and the previews of heroes and worlds that the selection screens copy from the records.
#include <optional>
#include <string>

#include "platform/math.hpp"
#include "platform/routine.hpp"

namespace hb {

class Component;
class GameObject;
class Transform;
struct ObjectTemplate;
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
