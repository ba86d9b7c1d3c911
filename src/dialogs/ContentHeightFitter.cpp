#include "dialogs/ContentHeightFitter.h"

#include <cmath>

#include "engine/ComponentType.h"
#include "engine/GameObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

ENGINE_REGISTER_COMPONENT(ContentHeightFitter);

void ContentHeightFitter::LateUpdate() {
  auto* group = gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  engine::Transform& rect = gameObject()->transform();
  if (group == nullptr || !rect.HasRect()) return;
  group->LayoutNow();
  const float height = std::ceil(group->TotalSizes(1).preferred);
  if (rect.sizeDelta().y == height) return;
  rect.SetSizeDelta({rect.sizeDelta().x, height});
  // The rows were placed in the old height; the new one moves them with it.
  group->LayoutNow();
}
