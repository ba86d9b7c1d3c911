/*
 * Builds character quads from small handmade layouts, without any font, and checks what a hook and
 * a rotation do to their corners. It also pins down the sign of angles and the order in which
 * transforms combine.
 */
#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TextLayout TwoQuads() {
  TextLayout layout;
  TextQuad first;
  first.x = 10.0f;
  first.y = 20.0f;
  first.width = 8.0f;
  first.height = 12.0f;
  first.character = U'a';
  first.charIndex = 0;
  TextQuad second = first;
  second.x = 30.0f;
  second.character = U'b';
  // Leaves a gap at 1, as a character without a quad would, so that the character index and the
  // position in the array differ.
  second.charIndex = 2;
  layout.quads = {first, second};
  return layout;
}

TEST(TextMeshTest, TheHookSeesEveryCharacterAndMovesItsQuad) {
  const TextLayout layout = TwoQuads();
  std::vector<CharacterQuad> plain;
  TextMesh::Build(layout, {}, plain);
  std::u32string seen;
  std::vector<CharacterQuad> moved;
  TextMesh::Build(layout, [&](CharacterQuad& quad) {
    seen.push_back(quad.character);
    quad.Move(0.0f, float(quad.index) * 5.0f);
    quad.Scale(2.0f);
    quad.color.a = 7;
  }, moved);
  EXPECT_EQ(seen, U"ab");
  ASSERT_EQ(moved.size(), 2u);
  // The second quad moves by 2 * 5 = 10, which shows that index is the character's index; its
  // array position would give 5. Scaling works about the centre, so it widens the quad from 8 to
  // 16 without shifting it.
  EXPECT_FLOAT_EQ(moved[1].Centre().y, plain[1].Centre().y + 10.0f);
  EXPECT_FLOAT_EQ(moved[1].Centre().x, plain[1].Centre().x);
  EXPECT_FLOAT_EQ(moved[0].corners[2].x - moved[0].corners[0].x, 16.0f);
  EXPECT_EQ(moved[0].color.a, 7);
}

TEST(TextMeshTest, RotationTurnsAnticlockwiseOnScreen) {
  TextLayout layout = TwoQuads();
  layout.quads.resize(1);
  layout.quads[0].rotation = 90.0f;
  layout.quads[0].pivotX = 10.0f;
  layout.quads[0].pivotY = 20.0f;
  std::vector<CharacterQuad> mesh;
  TextMesh::Build(layout, {}, mesh);
  // The top-right corner, 8 pixels right of the pivot, ends up 8 pixels above it.
  EXPECT_NEAR(mesh[0].corners[1].x, 10.0f, 1e-4f);
  EXPECT_NEAR(mesh[0].corners[1].y, 12.0f, 1e-4f);

  const SDL_FPoint turned = TextTransform::Rotation(90.0f).Apply(SDL_FPoint{8.0f, 0.0f});
  EXPECT_NEAR(turned.x, 0.0f, 1e-4f);
  EXPECT_NEAR(turned.y, -8.0f, 1e-4f);
  // The right-hand transform acts first: (1, 1) scales to (2, 3) and then moves to (102, 53). The
  // other order would give (202, 153).
  const TextTransform placed = TextTransform::Translation(100.0f, 50.0f) * TextTransform::Scaling(2.0f, 3.0f);
  const SDL_FPoint point = placed.Apply(SDL_FPoint{1.0f, 1.0f});
  EXPECT_FLOAT_EQ(point.x, 102.0f);
  EXPECT_FLOAT_EQ(point.y, 53.0f);
}

}  // namespace
}  // namespace engine
