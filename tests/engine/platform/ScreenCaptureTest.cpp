#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>

#include "engine/render/WorldRenderTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using testsupport::Near;
using testsupport::PixelAt;
using testsupport::Rgb;

// A 200×200 screen with a black background and a red 40×50 block whose lower-left corner is
// at (20, 30) in screen points (y up); a canvas without a scaler keeps one unit per pixel.
class ScreenCaptureTest : public testsupport::WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* block = GameObject::Create("Block", canvas);
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.anchoredPosition = {20, 30};
    layout.sizeDelta = {40, 50};
    block->transform().AddRect(layout);
    block->AddComponent<Image>()->color = {1, 0, 0, 1};
    Step();
  }
  static void ExpectAt(const Picture& picture, int x, int y, Rgb colour) {
    Rgb seen = PixelAt(picture, x, y);
    EXPECT_TRUE(Near(seen, colour)) << "at " << x << "," << y << ": " << seen;
  }
  static constexpr Rgb RED{255, 0, 0};
  static constexpr Rgb BLACK{0, 0, 0};
};

TEST_F(ScreenCaptureTest, TheWholeScreenHasItsRowsFromTheTop) {
  Picture whole = ScreenCapture::Capture();
  ASSERT_EQ(whole.width, WIDTH);
  ASSERT_EQ(whole.height, HEIGHT);
  // The block's rows 30 to 79 from the bottom are rows 120 to 169 from the top.
  ExpectAt(whole, 21, 121, RED);
  ExpectAt(whole, 58, 168, RED);
  ExpectAt(whole, 21, 118, BLACK);
  ExpectAt(whole, 21, 171, BLACK);
}

TEST_F(ScreenCaptureTest, ARectangleIsCutToTheScreen) {
  struct Case {
    const char* name;
    Rect area;
    int width, height;
    Rgb bottomLeft;
  };
  const Case cases[] = {
      {"exactly the block", {20, 30, 40, 50}, 40, 50, RED},
      {"around the block", {10, 20, 60, 70}, 60, 70, BLACK},
      {"between pixels", {20.5f, 30.5f, 39.9f, 49.9f}, 39, 49, RED},
      {"past the lower-left corner", {-10, -20, 40, 60}, 30, 40, BLACK},
      {"past the upper-right corner", {180, 190, 50, 50}, 20, 10, BLACK},
      {"wholly off the screen", {300, 300, 10, 10}, 0, 0, BLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture = ScreenCapture::Capture(c.area);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    if (picture.empty()) continue;
    ExpectAt(picture, 0, picture.height - 1, c.bottomLeft);
  }
  Picture block = ScreenCapture::Capture(Rect{20, 30, 40, 50});
  ASSERT_FALSE(block.empty());
  for (int y : {0, 25, 49})
    for (int x : {0, 20, 39}) ExpectAt(block, x, y, RED);
}

TEST(ScreenCaptureWithoutDisplayTest, GivesAnEmptyPicture) {
  EXPECT_TRUE(ScreenCapture::Capture().empty());
  EXPECT_TRUE(ScreenCapture::Capture(Rect{0, 0, 10, 10}).empty());
}

}  // namespace
}  // namespace engine
