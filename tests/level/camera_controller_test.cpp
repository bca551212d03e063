// The level camera follows the hero exactly and eases to the sizes the waves ask for.
#include "level/camera_controller.hpp"

#include <gtest/gtest.h>

#include "level/level_fixture.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"

namespace hb {
namespace {

// Quarter seconds fall exactly on the tween's times.
constexpr double kQuarter = 0.25;

class CameraControllerTest : public test::LevelRunFixture {
 protected:
  void SetUp() override {
    LevelRunFixture::SetUp();
    camera = &CreateObject("LevelCamera").AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    controller = &CreateObject("CameraController").AddComponent<CameraController>();
    controller->PlayerMovedChannel = &playerMoved;
    controller->levelCamera = camera;
    engine.Step();
  }

  void StepQuarters(int quarters) {
    for (int i = 0; i < quarters; ++i) engine.Step(kQuarter);
  }

  Camera* camera = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, TheLevelCameraSitsOnTheHero) {
  EXPECT_EQ(CameraController::cameraControllerReference, controller);

  playerMoved.RaiseEvent({3.5f, -2.0f, 0.0f});

  EXPECT_EQ(camera->transform().position(), (Vector3{3.5f, -2.0f, -10.0f}));
}

TEST_F(CameraControllerTest, TheSizeReachesItsTargetAfterTheChangeTime) {
  controller->cameraSizeChangeTime = 0.5f;

  controller->ChangeCameraSize(8.0f);
  EXPECT_EQ(controller->TargetCameraSize(), 8.0f);
  StepQuarters(1);
  EXPECT_GT(camera->orthographicSize, 5.0f);
  EXPECT_LT(camera->orthographicSize, 8.0f);
  StepQuarters(1);
  EXPECT_EQ(camera->orthographicSize, 8.0f);

  StepQuarters(2);
  EXPECT_EQ(camera->orthographicSize, 8.0f) << "the camera keeps the size it reached";
}

TEST_F(CameraControllerTest, AskingAgainForTheSizeUnderWayStartsNoSecondChange) {
  controller->ChangeCameraSize(8.0f);
  StepQuarters(2);

  // A second tween would start from the size reached so far and end half a second later.
  controller->ChangeCameraSize(8.0f);
  StepQuarters(2);

  EXPECT_EQ(camera->orthographicSize, 8.0f) << "the one change ends after its second";
}

TEST_F(CameraControllerTest, AskingForTheStartingSizeChangesNothing) {
  controller->ChangeCameraSize(5.0f);
  camera->orthographicSize = 6.0f;

  StepQuarters(4);

  EXPECT_EQ(camera->orthographicSize, 6.0f) << "no tween writes the size";
}

}  // namespace
}  // namespace hb
