#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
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

// A screen half as wide as the reference and as high: matching the width halves the scale,
// matching the height keeps it, and the factor between blends the two in log space so that
// the halfway point is the geometric mean.
TEST_F(CanvasLayoutTest, TheScalerMatchesWidthOrHeightByItsFactor) {
  struct Case {
    const char* name;
    ScaleMode scaleMode;
    ScreenMatchMode matchMode;
    float match;
    float scale;
  };
  const Case cases[] = {
      {"match the width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
      {"match the height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {"halfway", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.70710678f},
      {"a factor past the height counts as the height", ScaleMode::ScaleWithScreenSize,
       ScreenMatchMode::MatchWidthOrHeight, 3, 1},
      {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1},
      {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 0.5f},
      {"a constant size", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  Screen::SetSize(540, 1920);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scaler->uiScaleMode = c.scaleMode;
    scaler->screenMatchMode = c.matchMode;
    scaler->matchWidthOrHeight = c.match;
    Canvas::UpdateAllLayouts();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
    // Whatever the scale, the canvas covers the screen exactly.
    EXPECT_NEAR(canvas->transform().size().x * c.scale, 540, 1e-2f);
    EXPECT_NEAR(canvas->transform().size().y * c.scale, 1920, 1e-2f);
  }
}

// A reference resolution without a size cannot scale anything: the canvas keeps the screen's
// pixels, and the log says why once, not at every layout.
TEST_F(CanvasLayoutTest, ABadReferenceResolutionFallsBackToPixelsAndIsReportedOnce) {
  LogCapture log;
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<CanvasScaler>()->referenceResolution = {0, 1920};
  for (int i = 0; i < 3; ++i) Canvas::UpdateAllLayouts();
  Step(3);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1);
  const std::string& text = log.Text();
  const std::string warning = "reference resolution must be positive";
  size_t first = text.find(warning);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
