#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/render/WorldRenderTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MaskInteraction;
using engine::SpriteMask;
using engine::SpriteRenderer;
using engine::WorldText;
using testsupport::Rgb;

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color GREEN{0, 1, 0, 1};
const Rgb BLACK{0, 0, 0};

class WorldDrawingTest : public testsupport::WorldRenderTest {
 protected:
  SpriteRenderer* Block(const std::string& name, Color color, float z, int order, float scale = 1) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition({0, 0, z});
    object->transform().SetLocalScale({scale, scale, 1});
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = BLOCK;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
  }
  Rgb Centre() { return testsupport::PixelAt(DrawFrame(), WIDTH / 2, HEIGHT / 2); }
};

// Two overlapping blocks: the layer decides first, then the order, then the distance (nearer
// covers farther), whatever order the renderers were made in.
TEST_F(WorldDrawingTest, LayerThenOrderThenDistanceDecideWhatIsOnTop) {
  engine::SortingLayers::SetNames({"Default", "Front"});
  struct Case {
    const char* what;
    float redZ, blueZ;
    int redOrder, blueOrder;
    const char* redLayer;
    Rgb top;
  };
  const std::vector<Case> cases = {
      {"higher order on top", 0, 0, 1, 0, "Default", {255, 0, 0}},
      {"lower order below", 0, 0, 0, 1, "Default", {0, 0, 255}},
      {"higher order wins over nearness", 0, 5, 0, 1, "Default", {0, 0, 255}},
      {"same order: nearer covers farther", 0, 5, 3, 3, "Default", {255, 0, 0}},
      {"same order: farther is covered", 5, 0, 3, 3, "Default", {0, 0, 255}},
      {"a later layer wins over any order", 0, 0, -50, 50, "Front", {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* red = Block("Red", RED, c.redZ, c.redOrder, 2);
    SpriteRenderer* blue = Block("Blue", BLUE, c.blueZ, c.blueOrder, 2);
    red->sortingLayerName = c.redLayer;
    EXPECT_TRUE(testsupport::Near(Centre(), c.top)) << Centre();
    GameObject::DestroyImmediate(red->gameObject());
    GameObject::DestroyImmediate(blue->gameObject());
  }
  engine::SortingLayers::SetNames({"Default"});
}

// A balloon's lettering is drawn at the balloon's order + 2, so it shows on the balloon; a
// text ordered below a sprite is hidden by it. The colour outside tags is the text's own and
// a <color> tag replaces it.
TEST_F(WorldDrawingTest, TextMeshesSortWithSpritesAndKeepTheirTagColours) {
  SpriteRenderer* balloon = Block("Balloon", BLUE, 0, 70, 3);
  GameObject* textObject = GameObject::Create("MessageText", balloon->gameObject());
  auto* text = textObject->AddComponent<WorldText>();
  text->font = "DejaVuSans";
  text->fontSize = 120;
  text->text = "\u2588";
  text->color = GREEN;
  text->sortingOrder = 72;
  EXPECT_TRUE(testsupport::Near(Centre(), {0, 255, 0})) << Centre();

  text->text = "<color=#FF0000>\u2588</color>";
  EXPECT_TRUE(testsupport::Near(Centre(), {255, 0, 0})) << Centre();

  text->color.a = 0.5f;
  EXPECT_TRUE(testsupport::Near(Centre(), {128, 0, 128}, 16)) << Centre();

  text->sortingOrder = 69;
  EXPECT_TRUE(testsupport::Near(Centre(), {0, 0, 255})) << Centre();
}

// Twice as far from the eye, a text is half as wide on screen, as a sprite would be.
TEST_F(WorldDrawingTest, TextMeshesShrinkWithDepth) {
  auto* text = GameObject::Create("Text")->AddComponent<WorldText>();
  text->font = "DejaVuSans";
  text->fontSize = 100;
  text->text = "\u2588\u2588\u2588\u2588";
  text->color = GREEN;
  auto greenWidth = [&](float z) {
    text->transform().SetLocalPosition({0, 0, z});
    engine::Picture frame = DrawFrame();
    int count = 0;
    for (int x = 0; x < WIDTH; ++x) count += testsupport::Near(testsupport::PixelAt(frame, x, HEIGHT / 2), {0, 255, 0}, 60);
    return count;
  };
  int nearWidth = greenWidth(0);
  int farWidth = greenWidth(10);
  ASSERT_GT(nearWidth, 40);
  EXPECT_NEAR(farWidth, nearWidth / 2.0, 2);
}

// A masked renderer shows only inside a mask whose range covers its order, and not at all
// without one; renderers that ignore masks are not clipped.
TEST_F(WorldDrawingTest, MasksClipTheRenderersTheyCover) {
  SpriteRenderer* big = Block("Big", RED, 0, 10, 4);
  big->maskInteraction = MaskInteraction::VisibleInsideMask;
  GameObject* maskObject = GameObject::Create("Mask");
  auto* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = BLOCK;
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 10;
  mask->frontSortingOrder = 15;
  // The block is 3.6 units wide at 100 pixels a unit; the mask covers a quarter of its width.
  const int outside = WIDTH / 2 + 45;
  const int inside = WIDTH / 2 + 15;

  engine::Picture frame = DrawFrame();
  EXPECT_TRUE(testsupport::Near(testsupport::PixelAt(frame, inside, HEIGHT / 2), {255, 0, 0}));
  EXPECT_TRUE(testsupport::Near(testsupport::PixelAt(frame, outside, HEIGHT / 2), BLACK));

  big->sortingOrder = 16;
  EXPECT_TRUE(testsupport::Near(Centre(), BLACK)) << "outside the mask's range";

  big->sortingOrder = 12;
  mask->SetEnabled(false);
  EXPECT_TRUE(testsupport::Near(Centre(), BLACK)) << "no mask at all";

  big->maskInteraction = MaskInteraction::None;
  frame = DrawFrame();
  EXPECT_TRUE(testsupport::Near(testsupport::PixelAt(frame, outside, HEIGHT / 2), {255, 0, 0}));
}

TEST_F(WorldDrawingTest, CanvasesDrawOverTheWorld) {
  Block("Near", RED, -5, 1000, 3);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->transform().AddRect();
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = GameObject::Create("Panel", canvas);
  panel->transform().AddRect({{0.4f, 0.4f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {}, {0, 0}});
  panel->AddComponent<engine::Image>()->color = GREEN;
  engine::Picture frame = DrawFrame();
  EXPECT_TRUE(testsupport::Near(testsupport::PixelAt(frame, WIDTH / 2, HEIGHT / 2), {0, 255, 0}));
  EXPECT_TRUE(testsupport::Near(testsupport::PixelAt(frame, WIDTH / 2 + 30, HEIGHT / 2), {255, 0, 0}));
}

// The software renderer draws a picture that keeps its size from a copy scaled once to that
// size; the copy looks as the scaled picture does, and goes when nothing draws it at that size.
TEST_F(WorldDrawingTest, APictureThatKeepsItsSizeIsDrawnFromAScaledCopy) {
  SDL_Renderer* renderer = engine::Display::Current()->renderer();
  GameObject* object = GameObject::Create("Star");
  object->transform().SetLocalScale({3.3f, 3.3f, 1});
  auto* star = object->AddComponent<SpriteRenderer>();
  star->sprite = "sprites/sample/Star";
  // Untinted: a tinted picture is drawn by the sampler straight into the headless picture.
  star->color = {1, 1, 1, 1};
  const engine::Picture scaledEachFrame = DrawFrame();
  const size_t textures = engine::TextureCache::TextureCount(renderer);
  DrawFrame();
  EXPECT_EQ(engine::TextureCache::TextureCount(renderer), textures + 1) << "the second frame makes the copy";
  const engine::Picture fromTheCopy = DrawFrame();
  EXPECT_EQ(engine::TextureCache::TextureCount(renderer), textures + 1);
  int far = 0;
  int drawn = 0;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      far += !testsupport::Near(testsupport::PixelAt(scaledEachFrame, x, y), testsupport::PixelAt(fromTheCopy, x, y), 4);
      drawn += !testsupport::Near(testsupport::PixelAt(fromTheCopy, x, y), BLACK, 0);
    }
  }
  EXPECT_EQ(far, 0);
  EXPECT_GT(drawn, 1000) << "the star is on the screen";

  // Coming closer, it changes size every frame: no copies, and the last one is dropped.
  for (int frame = 0; frame < 4; ++frame) {
    object->transform().SetLocalPosition({0, 0, -0.5f * static_cast<float>(frame + 1)});
    DrawFrame();
  }
  EXPECT_EQ(engine::TextureCache::TextureCount(renderer), textures);
}

}  // namespace
