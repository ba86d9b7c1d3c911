#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/QuadSampler.h"
#include "engine/render/ScaledCopies.h"

namespace engine {

class TextureSource;

// One corner of a triangle: a screen point (pixels, y up), a texture coordinate (0..1 across
// the texture, v down as in image files) and a colour that multiplies the texture.
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// The frame's drawing, in order: triangles with a texture (or plain colour) and an optional
// clip rectangle, plus custom steps that draw on the renderer directly. Graphics add to it
// while the scene renderer walks them in drawing order; Execute then draws it all, joining
// neighbouring triangles that share a texture and clip into one call.
//
// A texture without an alpha channel drawn at full opacity covers what lies below it, so it is
// copied rather than blended: the pixels are the same, and SDL's software renderer copies a
// scaled picture several times faster than it blends one. Each call takes only its own
// vertices, since SDL checks every vertex it is given.
//
// On the software renderer, the upright quads of a picture in one colour that SDL would scale or
// tint are drawn from copies at their size when they keep it from frame to frame and are
// untinted (ScaledCopies); the others, when the picture SDL draws into is at hand, are drawn
// straight into it (QuadSampler), as are upright quads of plain colour. Without that picture, an
// upright opaque quad of plain colour is filled without blending, which SDL always does.
//
// This is the extension point for every kind of drawable: a UI text adds one quad per
// character with its glyph atlas as the texture source, a world text mesh projects its
// quads through the camera first, and anything that must talk to SDL itself adds a custom
// step (which draws inside the screen area with the current clip).
class DrawList {
 public:
  using CustomStep = std::function<void(SDL_Renderer*)>;

  // Starts a new frame for a screen of the given height (y is flipped for SDL).
  void Clear(int screenHeight);
  // Later commands are clipped to this screen rectangle (none: the whole screen).
  void SetClip(std::optional<Rect> clip);
  const std::optional<Rect>& clip() const { return clip_; }

  // The two triangles of a quad whose four vertices go round it in order, split along the
  // diagonal from the second to the fourth. SDL's software renderer recognises a quad given
  // this way, when it is upright with one colour, and copies it as a rectangle several times
  // faster than it fills two triangles; the other diagonal it fills triangle by triangle.
  static constexpr int QUAD_INDICES[6] = {0, 1, 3, 1, 2, 3};

  // texture may be null for plain colour. indices name vertices of this call (0-based).
  void AddTriangles(TextureSource* texture, std::span<const DrawVertex> vertices, std::span<const int> indices);
  // A quad from its corners (bottom-left, top-left, top-right, bottom-right) and the texture
  // area it shows (uv of the top-left corner and size).
  void AddQuad(TextureSource* texture, const Vec2 corners[4], Rect uv, Color color);
  void AddCustom(CustomStep step);

  // Draws the frame on `renderer`; `target`, when given, is the picture a software renderer draws
  // into, which quads may then be drawn into directly.
  void Execute(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

  size_t commandCount() const { return commands_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  // Triangles that share a texture and clip; their indices count from the command's first
  // vertex.
  struct Command {
    TextureSource* texture = nullptr;
    int clip = -1;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    int custom = -1;
    // Every vertex of the command is fully opaque.
    bool opaque = true;
  };
  Command& CommandFor(TextureSource* texture);
  // An upright quad in one colour (AddQuad's triangles), as SDL's software renderer reads it:
  // its top-left and bottom-right corners (SDL's coordinates) and its colour.
  struct UprightQuad {
    SDL_FRect screen;
    SDL_Color color;
    // The texture coordinates of the two corners.
    SDL_FPoint uvTopLeft;
    SDL_FPoint uvBottomRight;
    // The texture coordinates run as the corners do, inside the texture: a picture shown
    // unturned and unmirrored.
    bool uvUpright = false;
  };
  std::optional<UprightQuad> UprightQuadAt(const Command& command, int at) const;
  // The texels a quad shows unturned, when its edges lie on whole texels of `pixels`.
  static std::optional<SDL_Rect> WholeTexels(const UprightQuad& quad, const SDL_Surface* pixels);
  // Draws the command's triangles of indices first..end - 1.
  void DrawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const Command& command, int first, int end) const;
  // The software renderer's ways with a command's upright quads (see above).
  // `viewport` and `visible` (the viewport cut to the command's clip) are in pixels of `target`.
  void DrawPicture(SDL_Renderer* renderer, const Command& command, SDL_Texture* texture, SDL_Surface* target,
                   const SDL_Rect& viewport, const SDL_Rect& visible);
  void DrawPlain(SDL_Renderer* renderer, const Command& command, SDL_Surface* target, const SDL_Rect& viewport,
                 const SDL_Rect& visible);
  // The viewport cut to the command's clip, in pixels of the picture drawn into; empty when
  // nothing of it shows.
  SDL_Rect VisibleArea(const Command& command, const SDL_Rect& viewport) const;

  int screenHeight_ = 0;
  std::optional<Rect> clip_;
  int clipIndex_ = -1;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  std::vector<CustomStep> custom_;
  ScaledCopies copies_;
  QuadSampler sampler_;
};

}  // namespace engine
