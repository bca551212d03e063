// The horde's tests make plain instances of the level and camera controllers (never attached to a scene, so
// the engine never calls them) to reach the current world and the level camera, and reset the hero's
// class-wide statistics. The engine callbacks of those controllers are completed in their own folders; these
// weak definitions only let the tests link until then, and the real ones take their place once linked.
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "player/player_controller.hpp"

namespace hb {

[[gnu::weak]] void LevelController::Awake() {}
[[gnu::weak]] void LevelController::Start() {}
[[gnu::weak]] void LevelController::Update() {}
[[gnu::weak]] void LevelController::OnDestroy() {}

[[gnu::weak]] void CameraController::Awake() {}
[[gnu::weak]] void CameraController::Start() {}
[[gnu::weak]] void CameraController::OnDestroy() {}

[[gnu::weak]] void PlayerController::Awake() {}
[[gnu::weak]] void PlayerController::Start() {}
[[gnu::weak]] void PlayerController::Update() {}
[[gnu::weak]] void PlayerController::OnDestroy() {}

}  // namespace hb
