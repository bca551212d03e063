/*
 * Checks how an orthographic camera maps world points to the viewport (0 to 1 across the view) and
 * the 1080 by 1920 screen and back, and which camera counts as the main one. The fixture owns the
 * engine whose scene takes the cameras, so a test starts with none and places its own through the
 * helper. The last test does without the fixture because it needs no engine to exist.
 */
#include "platform/camera.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"

namespace hb {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const std::string& name, Vector3 position, const std::string& tag = "Untagged") {
    GameObject& object = CreateObject(name);
    object.tag = tag;
    object.transform().SetPosition(position);
    return object.AddComponent<Camera>();
  }

  Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct KnownPoint {
  const char* where;
  Vector3 world;
  Vector3 viewport;
  Vector3 screen;
};

// A camera at (2, 1) seeing 5 units above and below: 192 pixels a unit, 2.8125 units each side.
TEST_F(CameraTest, ProjectsKnownPointsOntoTheReferenceScreen) {
  Camera& camera = MakeCamera("Camera", {2, 1, -10});
  camera.orthographicSize = 5;
  const KnownPoint points[] = {
      {"centre", {2, 1, 0}, {0.5f, 0.5f, 0}, {540, 960, 0}},
      {"top middle", {2, 6, 0}, {0.5f, 1, 0}, {540, 1920, 0}},
      {"bottom-left corner", {-0.8125f, -4, 0}, {0, 0, 0}, {0, 0, 0}},
      {"top-right corner", {4.8125f, 6, 0}, {1, 1, 0}, {1080, 1920, 0}},
      {"one unit up-right, z kept", {3, 2, 7}, {0.5f + 1 / 5.625f, 0.6f, 7}, {732, 1152, 7}},
      {"off screen below", {2, -9, 0}, {0.5f, -0.5f, 0}, {540, -960, 0}},
  };
  // Both directions are checked for each row. For the point one unit up-right, x is 0.5 + 1 /
  // 5.625 = 0.678 of 1080, so 732 pixels, and y is 0.6 of 1920, so 1152, while z passes through
  // unscaled.
  for (const KnownPoint& p : points) {
    SCOPED_TRACE(p.where);
    ExpectNear(camera.WorldToViewportPoint(p.world), p.viewport, 1e-5f);
    ExpectNear(camera.WorldToScreenPoint(p.world), p.screen, 1e-3f);
    ExpectNear(camera.ViewportToWorldPoint(p.viewport), p.world, 1e-5f);
    ExpectNear(camera.ScreenToWorldPoint(p.screen), p.world, 1e-5f);
  }
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForAnySizeAndPosition) {
  Camera& camera = MakeCamera("Camera", {});
  const struct {
    float size;
    Vector3 position;
  } setups[] = {{5, {0, 0, -10}}, {12.5f, {-40, 300, 0}}, {0.75f, {0.3f, -0.1f, 5}}};
  for (const auto& setup : setups) {
    camera.orthographicSize = setup.size;
    camera.transform().SetPosition(setup.position);
    for (const Vector3 screen : {Vector3{0, 0}, Vector3{1080, 1920}, Vector3{17.5f, 1500}, Vector3{-200, 2400, 3}}) {
      const Vector3 world = camera.ScreenToWorldPoint(screen);
      // Float rounding sets the tolerance: near y = 300 neighbouring floats lie about 0.00003
      // apart, and at size 12.5 a unit is 76.8 pixels, so rounding alone can cost over 0.001
      // pixel.
      ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f);
      ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f);
    }
  }
}

TEST_F(CameraTest, FollowsItsWorldPositionThroughParents) {
  GameObject& rig = CreateObject("Rig");
  rig.transform().SetPosition({10, 20, 0});
  GameObject& holder = CreateObject("Camera", &rig.transform());
  holder.transform().SetLocalPosition({1, -2, -10});
  Camera& camera = holder.AddComponent<Camera>();
  ExpectNear(camera.WorldToScreenPoint({11, 18, 0}), {540, 960, 0}, 1e-3f);
  // The camera stood at (10, 20) + (1, -2) = (11, 18). Moving the parent alone must shift the view
  // at once, with no engine step between.
  rig.transform().SetPosition({0, 0, 0});
  ExpectNear(camera.WorldToScreenPoint({1, -2, 0}), {540, 960, 0}, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheEnabledCameraTaggedMainCamera) {
  MakeCamera("Minimap", {});
  Camera& tagged = MakeCamera("Main", {}, "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);

  // The untagged camera was made first and is the fallback. A disabled component and an inactive
  // object are tried separately, so the camera is enabled again before its object is switched off.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main()->gameObject().name, "Minimap");
  tagged.SetEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main()->gameObject().name, "Minimap");
}

TEST_F(CameraTest, MainIsNullWithoutAnEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("Off", {}, "MainCamera").SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraWithoutEngine, MainIsNull) { EXPECT_EQ(Camera::main(), nullptr); }

}  // namespace
}  // namespace hb
