#include "level/camera_controller.hpp"

#include "platform/camera.hpp"
#include "platform/tween.hpp"

namespace hb {

void CameraController::ChangeCameraSize(float newSize) {
  if (!levelCamera || newSize == targetCameraSize) return;
  Camera* camera = levelCamera;
  // A tween already running is left alone: both write the size until each ends.
  Tweens::To([camera] { return camera->orthographicSize; }, [camera](float size) { camera->orthographicSize = size; },
             newSize, cameraSizeChangeTime)
      .SetEase(Ease::OutQuad)
      .SetLink(*camera);
  targetCameraSize = newSize;
}

}  // namespace hb
