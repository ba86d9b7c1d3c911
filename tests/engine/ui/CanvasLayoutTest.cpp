#include <gtest/gtest.h>

#include "support/UiTest.h"

namespace engine {
namespace {

class CanvasLayoutTest : public testsupport::UiTest {
 protected:
  static Rect ScreenRect(const GameObject* object) {
    Vec3 c[4];
    object->transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

// The same canvas on a half-size screen and on a taller phone: the scaler matches the width,
// so the half-size screen halves everything and the taller one keeps sizes and moves what is
// anchored to the top.
TEST_F(CanvasLayoutTest, AnchoredRectsFollowTheScreenThroughTheScaler) {
  struct Case {
    int width, height;
    Rect topRight, bottomStretch, centreChild;
  };
  const Case cases[] = {
      {1080, 1920, {860, 1790, 200, 100}, {50, 0, 980, 200}, {490, 910, 100, 100}},
      {540, 960, {430, 895, 100, 50}, {25, 0, 490, 100}, {245, 455, 50, 50}},
      {1080, 2400, {860, 2270, 200, 100}, {50, 0, 980, 200}, {490, 1150, 100, 100}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* topRight = MakeRect("TopRight", canvas, {-20, -30}, {200, 100});
  topRight->transform().SetAnchorMin({1, 1});
  topRight->transform().SetAnchorMax({1, 1});
  topRight->transform().SetPivot({1, 1});
  GameObject* bottom = MakeRect("Bottom", canvas, {0, 0}, {-100, 200});
  bottom->transform().SetAnchorMin({0, 0});
  bottom->transform().SetAnchorMax({1, 0});
  bottom->transform().SetPivot({0.5f, 0});
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
  GameObject* child = MakeRect("Child", panel, {0, 0}, {100, 100});

  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    Canvas::UpdateAllLayouts();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(ScreenRect(topRight), c.topRight);
    EXPECT_EQ(ScreenRect(bottom), c.bottomStretch);
    EXPECT_EQ(ScreenRect(child), c.centreChild);
  }
}

TEST_F(CanvasLayoutTest, ExpandKeepsTheWholeReferenceAreaOnAWideScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
  Screen::SetSize(1080, 1080);
  Canvas::UpdateAllLayouts();
  // The height is the tighter side: 1080 / 1920 pixels per unit, so the canvas is wider
  // than the reference and every reference unit of height still fits.
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1080.f / 1920.f);
  EXPECT_FLOAT_EQ(canvas->transform().size().y, 1920);
  EXPECT_FLOAT_EQ(canvas->transform().size().x, 1920);
}

}  // namespace
}  // namespace engine
