#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentType.h"

namespace engine {

// Marks a point of interest for automated runs: when the object first updates, the log gets
// the line "AutoTestEvent:" + event (for example when a scene has come up).
class AutoTestMarker : public Component {
 public:
  std::string event;

  void Start() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("event", &AutoTestMarker::event);
  }
};

}  // namespace engine
