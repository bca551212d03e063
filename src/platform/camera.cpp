/*
 * Converts points between world, viewport and screen space and picks the camera to draw with. The
 * screen conversions go through the viewport ones, so a change to those affects both. The
 * orthographic size is a divisor here and must not be zero.
 */
#include "platform/camera.hpp"

#include "platform/engine.hpp"
#include "platform/game_object.hpp"

namespace hb {

Vector2 Camera::center() const { return transform().position().xy(); }

float Camera::pixelsPerUnit() const {
  return static_cast<float>(Screen::height) / (2.0f * orthographicSize);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector2 c = center();
  const Vector2 half = halfExtents();
  // With the camera at y 0 and size 5, a point at y 2.5 gives 2.5 / 10 + 0.5 = 0.75.
  return {(world.x - c.x) / (2.0f * half.x) + 0.5f, (world.y - c.y) / (2.0f * half.y) + 0.5f, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 c = center();
  const Vector2 half = halfExtents();
  return {c.x + (viewport.x - 0.5f) * 2.0f * half.x, c.y + (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(Screen::width), screen.y / static_cast<float>(Screen::height), screen.z});
}

Camera* Camera::main() {
  if (!Engine::Exists()) return nullptr;
  Camera* firstEnabled = nullptr;
  for (Camera* camera : Engine::Current().scene().FindComponents<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    // A tagged camera wins even when an untagged one came earlier, but a disabled one was already
    // skipped.
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!firstEnabled) firstEnabled = camera;
  }
  return firstEnabled;
}

}  // namespace hb
