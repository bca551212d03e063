#pragma once
// The world camera: orthographic, looking down the z axis at the x-y plane, filling the portrait
// reference screen. It sees `orthographicSize` world units above and below its position, and as much
// sideways as the screen's aspect allows.
//
// Coordinate spaces:
//   world     - scene units, y up
//   viewport  - 0..1 across the screen, origin bottom-left
//   screen    - pixels of the 1080x1920 reference screen, origin bottom-left
// The z of a point is carried through every projection unchanged, so a pointer position converts to
// a world point on the ground (z 0).
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/screen.hpp"

namespace hb {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the visible height, in world units
  Color backgroundColor = Color::Hex(0x1d2433);

  // Width over height of what the camera shows (the reference screen's).
  static constexpr float aspect = Screen::aspect;

  // The camera's position in the world (its transform's, z ignored).
  Vector2 center() const;
  // Half the visible width and height, in world units.
  Vector2 halfExtents() const { return {orthographicSize * aspect, orthographicSize}; }
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // The camera the game draws with: the first enabled camera tagged "MainCamera", else the first
  // enabled camera, else null (also when no engine is running).
  static Camera* main();
};

}  // namespace hb
