#include "level/camera_controller.hpp"

#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/tween.hpp"

namespace hb {

void CameraController::Awake() { cameraControllerReference = this; }

void CameraController::Start() {
  if (PlayerMovedChannel) PlayerMovedChannel->OnEventRaised.Add(this, &CameraController::OnPlayerMoved);
  if (levelCamera) targetCameraSize = levelCamera->orthographicSize;
}

void CameraController::OnDestroy() {
  if (PlayerMovedChannel) PlayerMovedChannel->OnEventRaised.Remove(this, &CameraController::OnPlayerMoved);
  if (cameraControllerReference == this) cameraControllerReference = nullptr;
}

void CameraController::OnPlayerMoved(Vector3 playerPosition) {
  if (!levelCamera) return;
  // Exactly on the hero, without lag or smoothing: the hero stays in the middle of the screen.
  levelCamera->transform().SetPosition({playerPosition.x, playerPosition.y, kCameraZ});
}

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

void CameraController::BindChannels(GameChannels& channels) {
  PlayerMovedChannel = &channels.playerMoved;
}

}  // namespace hb
