#pragma once
// Keeps the level camera on the hero and eases its size when a wave asks for another one.
#include "frame/class_state.hpp"
#include "platform/component.hpp"

namespace hb {

struct GameChannels;

class Camera;
class Vector3EventChannelSO;
struct Vector3;

class CameraController : public Component {
 public:
  inline static CameraController* cameraControllerReference = nullptr;
  // Back to a fresh process: no controller in use. ClassState::ResetAll() runs it.
  static void ResetStatics() { cameraControllerReference = nullptr; }
  inline static const ClassState::Registration classStateReset{"CameraController", &ResetStatics};

  // The level camera looks at the ground (z 0) from here.
  static constexpr float kCameraZ = -10.0f;

  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  Vector3EventChannelSO* PlayerMovedChannel = nullptr;
  Camera* levelCamera = nullptr;
  Camera* uiCamera = nullptr;
  float cameraSizeChangeTime = 1.0f;

  Camera* LevelCamera() const { return levelCamera; }
  Camera* UICamera() const { return uiCamera; }
  float TargetCameraSize() const { return targetCameraSize; }

  void ChangeCameraSize(float newSize);
  void OnPlayerMoved(Vector3 playerPosition);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float targetCameraSize = 0.0f;
};

}  // namespace hb
