#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"

namespace engine {

// Settings for a whole subtree of a canvas: its opacity (multiplied into every graphic
// below), whether its controls react, and whether pointers stop on its graphics or pass
// through them to what lies behind. A group that ignores its parent groups starts afresh.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  // Whether every enabled group from the object up (to one that ignores its parents) lets
  // controls react.
  static bool AllowsInteraction(const GameObject* object);
};

}  // namespace engine
