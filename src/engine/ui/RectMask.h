#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"

namespace engine {

// Clips the drawing of everything below its object to the object's rect, and lets pointers
// find those graphics only inside it (a scroll view's viewport carries one).
class RectMask : public Component {};

}  // namespace engine
