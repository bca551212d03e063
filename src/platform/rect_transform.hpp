#pragma once
// Where a piece of the user interface sits: a rectangle inside its parent's rectangle (the 1080x1920 reference
// screen for a root), given by anchors, a pivot, a position and a size, as interface layouts are usually made.
// Screen positions are reference pixels with the origin bottom-left, like every screen position of the game.
//
// The object's transform still applies on top: its local scale grows or shrinks the rectangle about its pivot
// and its z rotation turns it about the pivot, through all parents (screens open by scaling their frame from
// 0 to 1; a light effect turns behind an icon).
#include <array>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/transform.hpp"

namespace hb {

class RectTransform : public Component {
 public:
  // Fractions of the parent's rectangle: equal min and max pin the pivot to one point of the parent;
  // different ones stretch the rectangle with the parent.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // The rectangle's own point that the position places (fractions of its size, from the bottom-left).
  Vector2 pivot{0.5f, 0.5f};
  // The pivot's offset from the anchors' reference point, in pixels.
  Vector2 anchoredPosition{0.0f, 0.0f};
  // The size in pixels beyond the anchors' span (the whole size when the anchors are one point).
  Vector2 sizeDelta{100.0f, 100.0f};
  // An extra scale about the pivot on top of the transform's, for the feedback of controls (a pressed button
  // shrinks) without fighting the tweens that animate the transform's scale.
  float feedbackScale = 1.0f;

  // The rectangle in its parent's space before this object's scale and rotation (origin the parent's
  // bottom-left corner).
  Rect LocalRect() const;
  // The unscaled size.
  Vector2 Size() const;
  // The four corners on the screen, counter-clockwise from the lower-left, after every scale and rotation.
  std::array<Vector2, 4> ScreenCorners() const;
  // Maps the rectangle's own space (origin its lower-left corner, unscaled pixels) to the screen.
  Affine2D ScreenMatrix() const;
  // The pivot's place on the screen.
  Vector2 ScreenPivot() const;
  // Whether a screen point falls inside the (possibly scaled and turned) rectangle.
  bool Contains(Vector2 screenPoint) const;
  // Moves the rectangle so that its pivot lands on a screen point (through the parents' layout).
  void SetScreenPivot(Vector2 screenPoint);

  // Layout shorthands.
  // Pins the pivot to `anchor` of the parent at `position`, with a fixed size.
  RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 ownPivot = {0.5f, 0.5f});
  // Fills the parent with margins (pixels from its left, bottom, right and top edges).
  RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rect transform of the nearest ancestor that has one; null for a root.
  RectTransform* ParentRect() const;

 private:
  // The rectangle in a parent of `parentSize`.
  Rect LocalRectIn(Vector2 parentSize) const;
  struct Placement {
    Affine2D toScreen;
    Vector2 size;
  };
  // The screen matrix and size together, in one walk up the parents.
  Placement Placed() const;
};

// The rect transform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace hb
