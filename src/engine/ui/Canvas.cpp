/*
 * Keeps the list of enabled canvases, finds a canvas's root by walking up the object tree, and
 * fits root canvases to the screen. Only active and enabled canvases count as parents, so a nested
 * canvas becomes a root when those above it are disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

std::vector<Canvas*>& EnabledList() {
  static std::vector<Canvas*> list;
  return list;
}

Canvas* ParentCanvas(const Canvas& canvas) {
  for (GameObject* o = canvas.gameObject()->parent(); o != nullptr; o = o->parent())
    for (Canvas* c : o->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Canvas);

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledList(); }

void Canvas::Awake() {
  // UpdateLayout writes to the rect, so it must exist before the canvas is enabled.
  if (!transform().HasRect()) transform().AddRect();
}

void Canvas::OnEnable() {
  // Set before the UpdateLayout call below, which returns at once without it.
  enabled_ = true;
  EnabledList().push_back(this);
  UpdateLayout();
}

void Canvas::OnDisable() {
  enabled_ = false;
  std::erase(EnabledList(), this);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  while (Canvas* parent = ParentCanvas(*root)) root = parent;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  // This is the scale UpdateLayout last stored, so it reflects a new screen size only after the
  // next layout.
  return root->transform().localScale().x;
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

RenderMode Canvas::effectiveRenderMode() const { return const_cast<Canvas*>(this)->rootCanvas()->renderMode; }

void Canvas::UpdateLayout() {
  if (!enabled_ || !isRootCanvas()) return;
  Vec2 screen = Screen::size();
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  float scale = scaler != nullptr && scaler->isActiveAndEnabled() ? scaler->ScaleFor(screen) : 1.f;
  Transform& t = transform();
  RectLayout& layout = t.rectLayout();
  layout.anchorMin = layout.anchorMax = layout.pivot = {0.5f, 0.5f};
  // On a 1920 x 1080 screen with scale 1.5 the rect is 1280 x 720. Scaled about its centre pivot
  // and placed at (960, 540), it covers the screen exactly, with its lower-left corner at (0, 0).
  layout.sizeDelta = screen * (1.f / scale);
  t.SetLocalEulerAngles({});
  t.SetLocalScale({scale, scale, 1});
  t.SetPosition({screen.x / 2, screen.y / 2, 0});
}

void Canvas::UpdateAllLayouts() {
  // Iterates over a copy so that the loop stays valid if the list changes during a layout.
  std::vector<Canvas*> copy = EnabledList();
  for (Canvas* c : copy) c->UpdateLayout();
}

}  // namespace engine
