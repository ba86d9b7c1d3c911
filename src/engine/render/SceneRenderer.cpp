#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawOrder.h"
#include "engine/ui/Graphic.h"

namespace engine {

Color SceneRenderer::Background() {
  Camera* camera = Camera::main();
  return camera != nullptr ? camera->backgroundColor : Color::Black();
}

void SceneRenderer::Build() {
  list_.Clear(Screen::height());
  BuildWorld();
  BuildCanvases();
}

void SceneRenderer::Render(SDL_Renderer* renderer, SDL_Surface* target) {
  Build();
  list_.Execute(renderer, target);
}

void SceneRenderer::BuildWorld() {
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  struct Entry {
    WorldRenderer* renderer;
    int layer;
    int order;
    float distance;
    size_t sequence;
  };
  std::vector<Entry> entries;
  const auto& enabled = WorldRenderer::Enabled();
  entries.reserve(enabled.size());
  float eye = camera->transform().position().z;
  for (size_t i = 0; i < enabled.size(); ++i) {
    WorldRenderer* r = enabled[i];
    entries.push_back({r, r->sortingLayer(), r->sortingOrder, r->transform().position().z - eye, i});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
  for (const Entry& e : entries) {
    if (e.renderer->maskInteraction == MaskInteraction::None) {
      list_.SetClip(std::nullopt);
      e.renderer->PopulateDraw(list_, *camera);
      continue;
    }
    for (SpriteMask* mask : SpriteMask::Enabled()) {
      if (!mask->Covers(e.order)) continue;
      std::optional<Rect> area = mask->ScreenArea(*camera);
      if (!area) continue;
      list_.SetClip(area);
      e.renderer->PopulateDraw(list_, *camera);
    }
  }
  list_.SetClip(std::nullopt);
}

void SceneRenderer::BuildCanvases() {
  Canvas::UpdateAllLayouts();
  for (const CanvasLayer& layer : CanvasDrawOrder::Collect()) {
    for (const CanvasGraphic& g : layer.graphics) {
      list_.SetClip(g.clip);
      g.graphic->PopulateDraw(list_, g.alpha);
    }
  }
  list_.SetClip(std::nullopt);
}

}  // namespace engine
