#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/WorldRenderTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using testsupport::Rgb;

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb RED{255, 0, 0};

// Interface images drawn on a black 200×200 screen by a canvas without a scaler, so that one
// canvas unit is one pixel and the canvas's centre is the screen's.
class UiDrawingTest : public testsupport::WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A rect of the given size centred at an offset from its parent's centre.
  static GameObject* Rect(const std::string& name, GameObject* parent, Vec2 size, Vec2 offset = {}) {
    GameObject* object = GameObject::Create(name, parent);
    RectLayout layout;
    layout.anchoredPosition = offset;
    layout.sizeDelta = size;
    object->transform().AddRect(layout);
    return object;
  }
  static Image* Block(GameObject* parent, Color color, Vec2 size = {100, 100}) {
    Image* image = Rect("Block", parent, size)->AddComponent<Image>();
    image->color = color;
    return image;
  }
  // The colour at a screen point (y up) of a drawn frame.
  static Rgb At(const Picture& frame, int x, int y) { return testsupport::PixelAt(frame, x, HEIGHT - 1 - y); }
  static void Expect(const Picture& frame, std::initializer_list<std::pair<int, int>> points, Rgb colour) {
    for (auto [x, y] : points) {
      Rgb seen = At(frame, x, y);
      EXPECT_TRUE(testsupport::Near(seen, colour)) << "at " << x << "," << y << ": " << seen << ", not " << colour;
    }
  }

  GameObject* canvas = nullptr;
};

// The block covers 50..150 on both axes; each case names points that must be filled and
// points that must stay empty.
TEST_F(UiDrawingTest, AFilledImageShowsOnlyItsShareFromItsOrigin) {
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::initializer_list<std::pair<int, int>> filled, empty;
  };
  const Case cases[] = {
      {"a quarter from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {{55, 100}, {70, 140}}, {{80, 100}, {140, 100}}},
      {"a quarter from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {{145, 100}, {130, 60}}, {{120, 100}, {60, 100}}},
      {"half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {{100, 55}, {60, 95}}, {{100, 105}, {100, 145}}},
      {"half from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, {{100, 145}, {140, 105}}, {{100, 95}, {100, 55}}},
      {"a clockwise quarter turn from the bottom", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {{70, 70}},
       {{130, 70}, {70, 130}, {130, 130}}},
      {"an anticlockwise quarter turn from the bottom", FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f,
       {{130, 70}}, {{70, 70}, {70, 130}, {130, 130}}},
      {"three quarters clockwise from the top", FillMethod::Radial360, FillOrigin::Top, true, 0.75f,
       {{130, 130}, {130, 70}, {70, 70}}, {{70, 130}}},
      {"nothing", FillMethod::Horizontal, FillOrigin::Left, true, 0, {}, {{55, 100}, {100, 100}}},
      {"a whole turn", FillMethod::Radial360, FillOrigin::Left, true, 1, {{70, 70}, {130, 70}, {70, 130}, {130, 130}}, {}},
  };
  Image* image = Block(canvas, {1, 0, 0, 1});
  image->type = ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    Picture frame = DrawFrame();
    Expect(frame, c.filled, RED);
    Expect(frame, c.empty, BLACK);
  }
}

// The sample block sprite is 360×160 pixels: in a square it keeps its shape only when asked,
// and its native size gives the rect the sprite's own size.
TEST_F(UiDrawingTest, ASpriteKeepsItsAspectWhenAskedAndGivesItsNativeSize) {
  Image* image = Block(canvas, {1, 0, 0, 1});
  image->SetSprite(BLOCK);
  Expect(DrawFrame(), {{100, 100}, {100, 55}, {100, 145}}, RED);

  image->preserveAspect = true;
  // 100 wide gives 44 high, centred on the rect's pivot: rows 78 to 122.
  Picture kept = DrawFrame();
  Expect(kept, {{100, 100}, {55, 120}, {145, 80}}, RED);
  Expect(kept, {{100, 75}, {100, 125}}, BLACK);

  image->SetNativeSize();
  EXPECT_EQ(image->transform().size(), (Vec2{360, 160}));
  Picture native = DrawFrame();
  Expect(native, {{0, 25}, {199, 175}}, RED);
  Expect(native, {{100, 15}, {100, 185}}, BLACK);
}

// A captured picture shown on an image: its left half red and its right half blue, 20×10
// pixels, stretched over the rect or at its own size.
TEST_F(UiDrawingTest, AnImageShowsAPictureMadeWhileTheGameRuns) {
  Picture picture{20, 10, std::vector<std::uint8_t>(20 * 10 * 3)};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) picture.pixels[(y * 20 + x) * 3 + (x < 10 ? 0 : 2)] = 255;
  Image* image = Block(canvas, {1, 1, 1, 1});
  image->SetPicture(picture);
  Picture stretched = DrawFrame();
  Expect(stretched, {{55, 55}, {95, 145}}, RED);
  Expect(stretched, {{105, 55}, {145, 145}}, {0, 0, 255});

  image->SetNativeSize();
  EXPECT_EQ(image->transform().size(), (Vec2{20, 10}));
  Picture native = DrawFrame();
  Expect(native, {{92, 100}}, RED);
  Expect(native, {{108, 100}}, {0, 0, 255});
  Expect(native, {{100, 108}, {85, 100}}, BLACK);

  // A sprite name takes the picture's place for good: tinted green, the picture's red and
  // blue halves would both show black, the white block and a plain colour show green.
  image->color = {0, 1, 0, 1};
  image->SetSprite(BLOCK);
  Expect(DrawFrame(), {{92, 100}, {108, 100}}, {0, 255, 0});
  image->sprite.clear();
  Expect(DrawFrame(), {{92, 100}, {108, 100}}, {0, 255, 0});
}

// A group fades everything under it, nested groups multiply, and a group that ignores its
// parents starts afresh.
TEST_F(UiDrawingTest, CanvasGroupsFadeWhatLiesUnderThem) {
  struct Case {
    float outer, inner;
    bool innerIgnoresParents;
    int red;
  };
  const Case cases[] = {
      {1, 1, false, 255}, {0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64}, {0.5f, 0.5f, true, 128}, {0, 1, false, 0},
  };
  GameObject* outer = Rect("Outer", canvas, {200, 200});
  GameObject* inner = Rect("Inner", outer, {200, 200});
  Block(inner, {1, 0, 0, 1});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outer) + " over " + std::to_string(c.inner) + (c.innerIgnoresParents ? " ignoring" : ""));
    outerGroup->alpha = c.outer;
    innerGroup->alpha = c.inner;
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    Expect(DrawFrame(), {{100, 100}}, {c.red, 0, 0});
  }
}

}  // namespace
}  // namespace engine
