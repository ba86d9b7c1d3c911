#include "engine/AutoTestMarker.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void AutoTestMarker::Start() { Log::AutoTestEvent(event.empty() ? gameObject()->Path() : event); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::AutoTestMarker, "AutoTestMarker");
