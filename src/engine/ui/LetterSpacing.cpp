#include "engine/ui/LetterSpacing.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LetterSpacing);

}  // namespace engine
