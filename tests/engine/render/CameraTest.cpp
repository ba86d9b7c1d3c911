#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vec3;

class CameraTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    GameObject* object = GameObject::Create("Main Camera");
    object->transform().SetLocalPosition({0, 0, -10});
    camera = object->AddComponent<Camera>();
  }

  // How far from the vanishing point (the screen's centre) a world point appears, in pixels.
  float OffsetFromCentre(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return std::hypot(s.x - Screen::width() / 2.f, s.y - Screen::height() / 2.f);
  }

  Camera* camera = nullptr;
};

// The corridor: a balloon drifting from far away towards the viewer grows and moves out from
// the vanishing point; each step nearer must be larger and farther from the centre, by the
// pinhole rule (pixels per unit = half the screen height / (distance × tan(fov / 2))).
TEST_F(CameraTest, GreaterDepthIsSmallerAndNearerTheVanishingPoint) {
  const std::vector<float> depths = {-2, 0, 3, 6, 12, 30};
  const Vec3 corner{1.5f, -1.0f, 0};
  float previousOffset = INFINITY, previousScale = INFINITY;
  for (float z : depths) {
    SCOPED_TRACE("depth " + std::to_string(z));
    float distance = z + 10;
    float expected = 1920.f / (2 * distance * std::tan(30.f * 3.14159265f / 180.f));
    EXPECT_NEAR(camera->PixelsPerUnitAt(distance), expected, expected * 1e-4f);
    float offset = OffsetFromCentre({corner.x, corner.y, z});
    EXPECT_NEAR(offset, std::hypot(corner.x, corner.y) * expected, 0.05f);
    EXPECT_LT(offset, previousOffset);
    EXPECT_LT(expected, previousScale);
    previousOffset = offset;
    previousScale = expected;
  }
  // The point straight ahead of the eye is the vanishing point itself at every depth.
  EXPECT_NEAR(OffsetFromCentre({0, 0, 5}), 0, 1e-3f);
  EXPECT_NEAR(OffsetFromCentre({0, 0, 500}), 0, 1e-3f);
}

// A camera that bobs (moves down while walking) moves the view: what it looks at goes up.
TEST_F(CameraTest, MovingTheCameraMovesTheViewAndScreenPointsMapBack) {
  Vec3 before = camera->WorldToScreenPoint({1, 1, 5});
  camera->transform().SetLocalPosition({0, -0.04f, -10});
  Vec3 after = camera->WorldToScreenPoint({1, 1, 5});
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_GT(after.y, before.y);

  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2.5f, -3, 7}, Vec3{-4, 6, 30}}) {
    Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
  // Behind the eye nothing is visible: the distance says so.
  EXPECT_LE(camera->WorldToScreenPoint({0, 0, -12}).z, 0);
}

TEST_F(CameraTest, OrthographicShowsTheSameSizeAtEveryDepth) {
  camera->orthographic = true;
  camera->orthographicSize = 9.6f;
  for (float distance : {1.f, 10.f, 100.f}) EXPECT_FLOAT_EQ(camera->PixelsPerUnitAt(distance), 100.f);
  EXPECT_NEAR(OffsetFromCentre({1, 0, 2}), OffsetFromCentre({1, 0, 40}), 1e-3f);
}

}  // namespace
