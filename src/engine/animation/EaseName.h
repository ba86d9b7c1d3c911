#pragma once

#include <optional>
#include <string_view>

#include "engine/Easing.h"

namespace engine {

// The easing curves by the names data files use for them: exactly the names of
// EasingFunction::Ease ("EaseInSine", "Linear", "EaseOutBounce"...).
std::optional<EasingFunction::Ease> EaseFromName(std::string_view name);

}  // namespace engine
