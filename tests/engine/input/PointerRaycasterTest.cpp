#include "engine/input/PointerRaycaster.h"

#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "support/UiTest.h"

namespace engine {
namespace {

class PointerRaycasterTest : public testsupport::UiTest {
 protected:
  static std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : PointerRaycaster::RaycastAll(point)) names.push_back(hit.object->name());
    return names;
  }
  static constexpr Vec2 CENTRE{540, 960};
};

TEST_F(PointerRaycasterTest, HigherSortOrderThenLaterSiblingComesFirst) {
  // The front canvas is made first, so only its sort order can put it in front.
  GameObject* front = MakeCanvas("Front", 5);
  MakeImage("FrontImage", front, {}, {300, 300});
  GameObject* back = MakeCanvas("Back", 0);
  Image* first = MakeImage("First", back, {}, {300, 300});
  MakeImage("Second", back, {}, {300, 300});

  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"FrontImage", "Second", "First"}));
  first->gameObject()->SetAsLastSibling();
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"FrontImage", "First", "Second"}));
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"First", "Second", "FrontImage"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

// A canvas drawn through the camera lies with the world, under every overlay canvas whatever
// its sort order; among camera canvases the sort order decides.
TEST_F(PointerRaycasterTest, CameraCanvasesLieUnderOverlayCanvases) {
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>();
  eye->transform().SetLocalPosition({0, 0, -10});
  GameObject* overlay = MakeCanvas("Overlay", 0);
  MakeImage("OverlayImage", overlay, {}, {300, 300});
  for (auto [name, order] : {std::pair{"Behind", 50}, std::pair{"Above", 100}}) {
    GameObject* canvas = MakeCanvas(name, order);
    auto* c = canvas->GetComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = eye->GetComponent<Camera>();
    MakeImage(std::string(name) + "Image", canvas, {}, {300, 300});
  }
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"OverlayImage", "AboveImage", "BehindImage"}));
}

TEST_F(PointerRaycasterTest, PointersPassThroughNonTargetsAndNonBlockingGroups) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Bottom", canvas, {}, {300, 300});
  GameObject* panel = MakeRect("Panel", canvas, {}, {300, 300});
  Image* cover = MakeImage("Cover", panel, {}, {300, 300});
  Image* label = MakeImage("Label", canvas, {}, {300, 300});
  auto* group = panel->AddComponent<CanvasGroup>();

  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Label", "Cover", "Bottom"}));
  label->raycastTarget = false;
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Cover", "Bottom"}));
  // A group that only stops its controls reacting still catches pointers.
  group->interactable = false;
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Cover", "Bottom"}));
  group->blocksRaycasts = false;
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Bottom"}));
  cover->gameObject()->SetActive(false);
  group->blocksRaycasts = true;
  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Bottom"}));
}

TEST_F(PointerRaycasterTest, WorldTouchAreasLieBehindTheCanvases) {
  GameObject* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;  // 192 pixels per unit on a 1920-pixel-high screen
  eye->transform().SetLocalPosition({0, 0, -10});
  GameObject* near = GameObject::Create("Near");
  near->AddComponent<BoxCollider2D>();
  GameObject* far = GameObject::Create("Far");
  far->transform().SetLocalPosition({0, 0, 5});
  far->AddComponent<BoxCollider2D>()->size = {4, 4};
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Button", canvas, {0, -300}, {200, 200});

  EXPECT_EQ(NamesAt(CENTRE), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(NamesAt({540 + 150, 960}), (std::vector<std::string>{"Far"}));
  EXPECT_EQ(NamesAt({540, 960 - 300}), (std::vector<std::string>{"Button", "Far"}));
  EXPECT_TRUE(NamesAt({540 + 500, 960}).empty());
}

}  // namespace
}  // namespace engine
