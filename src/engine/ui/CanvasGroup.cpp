#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
