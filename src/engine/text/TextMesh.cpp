/*
 * Computes where the corners of laid-out characters end up. TextMesh::Build turns each upright
 * rectangle of a layout into four free corners, applies the layout's own rotation about its pivot,
 * and then passes the character to the hook, which can use Move, Scale and Rotate on it.
 * TextTransform is a separate, later step that maps finished corners to the target. Angles are in
 * degrees throughout, with y pointing down.
 */
#include "engine/text/TextMesh.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// On screen y points down, so an anticlockwise turn of a vector (x, y) by theta gives
// (x cos + y sin, -x sin + y cos).
SDL_FPoint Turn(SDL_FPoint point, SDL_FPoint centre, float degrees) {
  // At 90 degrees, a point one pixel right of the centre has dx = 1 and dy = 0, and lands at dx =
  // 0, dy = -1, which is straight up on screen.
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const float dx = point.x - centre.x;
  const float dy = point.y - centre.y;
  return SDL_FPoint{centre.x + dx * cosine + dy * sine, centre.y - dx * sine + dy * cosine};
}

}  // namespace

// The average of the corners, not the middle of a bounding box, so it follows a quad that has been
// turned or skewed.
SDL_FPoint CharacterQuad::Centre() const {
  SDL_FPoint centre{0.0f, 0.0f};
  for (const SDL_FPoint& corner : corners) {
    centre.x += corner.x * 0.25f;
    centre.y += corner.y * 0.25f;
  }
  return centre;
}

void CharacterQuad::Move(float dx, float dy) {
  for (SDL_FPoint& corner : corners) {
    corner.x += dx;
    corner.y += dy;
  }
}

void CharacterQuad::Scale(float factor) {
  // Taken once before the loop, since the corners it is computed from change as the loop runs. A
  // factor of 0 collapses the quad onto this point.
  const SDL_FPoint centre = Centre();
  for (SDL_FPoint& corner : corners) {
    corner.x = centre.x + (corner.x - centre.x) * factor;
    corner.y = centre.y + (corner.y - centre.y) * factor;
  }
}

void CharacterQuad::Rotate(float degrees) {
  const SDL_FPoint centre = Centre();
  for (SDL_FPoint& corner : corners) {
    corner = Turn(corner, centre, degrees);
  }
}

TextTransform TextTransform::Translation(float x, float y) {
  TextTransform transform;
  transform.tx = x;
  transform.ty = y;
  return transform;
}

TextTransform TextTransform::Rotation(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  TextTransform transform;
  // The signs of b and c follow Turn: x' = x cos + y sin and y' = -x sin + y cos.
  transform.a = std::cos(radians);
  transform.b = -std::sin(radians);
  transform.c = std::sin(radians);
  transform.d = std::cos(radians);
  return transform;
}

TextTransform TextTransform::Scaling(float x, float y) {
  TextTransform transform;
  transform.a = x;
  transform.d = y;
  return transform;
}

TextTransform TextTransform::operator*(const TextTransform& inner) const {
  TextTransform result;
  // Order matters: Translation(10, 0) * Scaling(2, 2) takes x = 3 to 16, while the reverse product
  // takes it to 26.
  result.a = a * inner.a + c * inner.b;
  result.b = b * inner.a + d * inner.b;
  result.c = a * inner.c + c * inner.d;
  result.d = b * inner.c + d * inner.d;
  result.tx = a * inner.tx + c * inner.ty + tx;
  result.ty = b * inner.tx + d * inner.ty + ty;
  return result;
}

SDL_FPoint TextTransform::Apply(SDL_FPoint point) const {
  return SDL_FPoint{a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

void TextMesh::Build(const TextLayout& layout, const VertexHook& hook, std::vector<CharacterQuad>& out) {
  out.clear();
  out.reserve(layout.quads.size());
  for (const TextQuad& quad : layout.quads) {
    CharacterQuad character;
    // Clockwise on screen from the top left. TextRenderer::Draw pairs texture coordinates with
    // corners by index, so both must keep this order.
    character.corners[0] = SDL_FPoint{quad.x, quad.y};
    character.corners[1] = SDL_FPoint{quad.x + quad.width, quad.y};
    character.corners[2] = SDL_FPoint{quad.x + quad.width, quad.y + quad.height};
    character.corners[3] = SDL_FPoint{quad.x, quad.y + quad.height};
    if (quad.rotation != 0.0f) {
      const SDL_FPoint pivot{quad.pivotX, quad.pivotY};
      for (SDL_FPoint& corner : character.corners) {
        corner = Turn(corner, pivot, quad.rotation);
      }
    }
    character.color = quad.color;
    character.glyph = quad.glyph;
    character.character = quad.character;
    character.index = quad.charIndex;
    // Calling an empty std::function throws, so a missing hook has to be tested for.
    if (hook) {
      hook(character);
    }
    out.push_back(character);
  }
}

}  // namespace engine
