#include "engine/input/CircleCollider2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace engine
